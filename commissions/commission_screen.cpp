#include "commissions/commission_screen.h"

#include <cstdint>
#include <span>

#include "commissions/amount_text.h"
#include "commissions/disbursement.h"
#include "commissions/lodexcom.h"
#include "settings/shared_settings.h"
#include "toolkit/keys.h"
#include "toolkit/pictures.h"
#include "toolkit/screen.h"

namespace lodex {

namespace {

using namespace commission_screen;

std::string rule(int n, char ch) { return std::string(static_cast<std::size_t>(n), ch); }

void label(std::string_view text, int row, int col) { PRINTAT(text, row, col, shared().messageColor); }

void amount(std::int32_t cents, int row, int col) { PRINTAT(NUM2STR(cents), row, col, shared().textColor); }

// A percentage through its template, or blanks for 0 (not applicable).
void percentage(double value, int row, int col) {
    LOCATE(row, col);
    COLOR(shared().textPair);
    if (value != 0)
        TPLPRINT("###.###", {value});
    else
        PRINTTEXT(QSPACE(7));
}

void atCursor(std::string_view text, int row, int col) {
    LOCATE(row, col);
    COLOR(shared().textPair);
    PRINTTEXT(text);
}

std::string listOrSellText(char flag) {
    if (flag == 'L') return "List";
    if (flag == 'S') return "Sell";
    return std::string(1, flag) + "   ";
}

void drawParties(const CommissionRecord& r) {
    int text = shared().textColor;
    label("Date   :", 3, LEFT_LABEL);
    PRINTAT(dashedField(r.saleDate()), 3, DATE_COL, text);
    label("Seller :", 4, LEFT_LABEL);
    PRINTAT(r.seller(), 4, DATE_COL, text);
    label("Buyer  :", 5, LEFT_LABEL);
    PRINTAT(r.buyer(), 5, DATE_COL, text);
    label("Property address:", 3, 41);
    PRINTAT(r.propertyLine1(), 3, PROPERTY_COL, text);
    label("Property address:", 4, 41);
    PRINTAT(r.propertyLine2(), 4, PROPERTY_COL, text);
    label("Date of closing :", 5, 41);
    PRINTAT(dashedField(r.closingDate()), 5, PROPERTY_COL, text);
    CENTERTEXT(6, rule(25, '\xC4') + " COMMISSION DISBURSEMENT " + rule(25, '\xC4'), text);
}

// A labelled line of a column: an amount, or a percentage when `percent`
// is given.
struct ValueLine {
    int row;
    const char* label;
    CentsGetter cents = nullptr;
    PercentGetter percent = nullptr;
};

using R = CommissionRecord;

const ValueLine IN_HOUSE_LINES[] = {
    {7, "Sale price         :", &R::salePrice},
    {8, "Commission rate %  :", nullptr, &R::commissionRate},
    {9, "Gross commission   :", &R::grossCommission},
    {11, "% of ttl co-op comm:", nullptr, &R::coopPercentage},
    {12, "$ of co-op fee recd:", &R::coopFeeReceived},
    {13, "$ of co-op fee paid:", &R::coopFeePaid},
    {14, "GROSS IN-HOUSE COMM:", &R::grossInHouse},
    {18, "Referral fees paid :", &R::referralFeesPaid},
    {19, "% of referral side :", nullptr, &R::referralPercentage},
    {20, "$ amt of referral  :", &R::referralAmount},
    {21, "Other              :", &R::inHouseOther1},
    {22, "Other              :", &R::inHouseOther2},
    {23, "NET IN-HOUSE COMM  :", &R::netInHouse},
};

const ValueLine AGENT_LINES[] = {
    {10, "Commission % level :", nullptr, &R::commissionLevel},
    {11, "Agent gross commiss:", &R::agentGross},
    {14, "E & O              :", &R::eAndO},
    {15, "Other agt com share:", &R::otherAgentShare},
    {16, "Agent adj in comm  :", &R::agentAdjustment},
    {17, "Other              :", &R::agentOther1},
    {18, "Other              :", &R::agentOther2},
    {20, "NET COMM TO AGENT  :", &R::netToAgent},
};

void drawColumn(std::span<const ValueLine> lines, int labelCol, int amountCol, int percentCol, const R& r) {
    for (const ValueLine& line : lines) {
        label(line.label, line.row, labelCol);
        if (line.percent)
            percentage((r.*line.percent)(), line.row, percentCol);
        else
            amount((r.*line.cents)(), line.row, amountCol);
    }
}

void drawInHouse(const CommissionRecord& r) {
    int text = shared().textColor;
    drawColumn(IN_HOUSE_LINES, LEFT_LABEL, LEFT_AMOUNT, LEFT_PERCENT, r);
    PRINTAT("CO-OP COMM RECEIVED  " + rule(10, '\xC4'), 10, LEFT_LABEL, text);
    PRINTAT("EXPENSES FROM IN-HSE " + rule(10, '\xC4'), 16, LEFT_LABEL, text);
    LOCATE(17, LEFT_LABEL);
    COLOR(shared().messagePair);
    TPLPRINT("Service fee ##.##% :", {shared().serviceFee});
    amount(r.serviceFee(), 17, LEFT_AMOUNT);
}

void drawAgent(const CommissionRecord& r) {
    int text = shared().textColor;
    drawColumn(AGENT_LINES, RIGHT_LABEL, RIGHT_AMOUNT, RIGHT_PERCENT, r);
    PRINTAT("AGENT COMMISSION     " + rule(10, '\xC4'), 7, RIGHT_LABEL, text);
    label("Agent:", 8, RIGHT_LABEL);
    atCursor(shared().agentName, 8, AGENT_NAME);
    label("List or Sell? (L/S):", 9, RIGHT_LABEL);
    atCursor(listOrSellText(r.listOrSell()), 9, RIGHT_AMOUNT);
    PRINTAT("AGENT EXPENSES       " + rule(10, '\xC4'), 13, RIGHT_LABEL, text);
    PRINTAT(QSPACE(21) + rule(10, '\xC4'), 19, RIGHT_LABEL, text);
    PRINTAT(QSPACE(21) + rule(10, '\xCD'), 21, RIGHT_LABEL, text);
    label("Note:", 22, NOTE_LABEL);
    atCursor(r.note1(), 22, NOTE_TEXT);
    label("Note:", 23, NOTE_LABEL);
    atCursor(r.note2(), 23, NOTE_TEXT);
}

void drawHelpLines(int lastKey) {
    int window = shared().windowColor;
    if (lastKey == key::F2 || lastKey == key::F3) {
        PRINTAT(rule(78, '\xC4'), 24, 2, window);
        BOTMSG("<F10>=save    <Esc>=exit", window);
    } else {
        CENTERTEXT(24, "<A-Z>=last name   <Up>=previous   <Dn>=next", window);
        BOTMSG("<F2>=add       <F3>=edit       <F4>=reports      <F5>=configure      <Esc>=exit", window);
    }
}

}  // namespace

std::string dashedField(std::string_view d) {
    std::string t(d.substr(0, 8));
    t.resize(8, ' ');
    return t.substr(0, 2) + "-" + t.substr(2, 2) + "-" + t.substr(4, 4);
}

void drawCommissionScreen() {
    LodexcomState& st = lodexcom();
    CommissionRecord& r = st.record;
    applyDisbursement(r, shared().serviceFee);
    int window = shared().windowColor;
    PRINTAT(rule(20, '\xFF'), 1, 1, window);
    PRINTAT(st.modeLabel + " " + std::to_string(st.browsePosition) + rule(8, '\xC4'), 2, 4, window);
    drawParties(r);
    drawInHouse(r);
    drawAgent(r);
    drawHelpLines(st.lastKey);
}

}  // namespace lodex
