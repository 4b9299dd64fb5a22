#include "commissions/commission_screen.h"

#include <cstdint>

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
        PRINTTEXT(Q$$SPACE(7));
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

void drawInHouse(const CommissionRecord& r) {
    int text = shared().textColor;
    label("Sale price         :", 7, LEFT_LABEL);
    amount(r.salePrice(), 7, LEFT_AMOUNT);
    label("Commission rate %  :", 8, LEFT_LABEL);
    percentage(r.commissionRate(), 8, LEFT_PERCENT);
    label("Gross commission   :", 9, LEFT_LABEL);
    amount(r.grossCommission(), 9, LEFT_AMOUNT);
    PRINTAT("CO-OP COMM RECEIVED  " + rule(10, '\xC4'), 10, LEFT_LABEL, text);
    label("% of ttl co-op comm:", 11, LEFT_LABEL);
    percentage(r.coopPercentage(), 11, LEFT_PERCENT);
    label("$ of co-op fee recd:", 12, LEFT_LABEL);
    amount(r.coopFeeReceived(), 12, LEFT_AMOUNT);
    label("$ of co-op fee paid:", 13, LEFT_LABEL);
    amount(r.coopFeePaid(), 13, LEFT_AMOUNT);
    label("GROSS IN-HOUSE COMM:", 14, LEFT_LABEL);
    amount(r.grossInHouse(), 14, LEFT_AMOUNT);
    PRINTAT("EXPENSES FROM IN-HSE " + rule(10, '\xC4'), 16, LEFT_LABEL, text);
    LOCATE(17, LEFT_LABEL);
    COLOR(shared().messagePair);
    TPLPRINT("Service fee ##.##% :", {shared().serviceFee});
    amount(r.serviceFee(), 17, LEFT_AMOUNT);
    label("Referral fees paid :", 18, LEFT_LABEL);
    amount(r.referralFeesPaid(), 18, LEFT_AMOUNT);
    label("% of referral side :", 19, LEFT_LABEL);
    percentage(r.referralPercentage(), 19, LEFT_PERCENT);
    label("$ amt of referral  :", 20, LEFT_LABEL);
    amount(r.referralAmount(), 20, LEFT_AMOUNT);
    label("Other              :", 21, LEFT_LABEL);
    amount(r.inHouseOther1(), 21, LEFT_AMOUNT);
    label("Other              :", 22, LEFT_LABEL);
    amount(r.inHouseOther2(), 22, LEFT_AMOUNT);
    label("NET IN-HOUSE COMM  :", 23, LEFT_LABEL);
    amount(r.netInHouse(), 23, LEFT_AMOUNT);
}

void drawAgent(const CommissionRecord& r) {
    int text = shared().textColor;
    PRINTAT("AGENT COMMISSION     " + rule(10, '\xC4'), 7, RIGHT_LABEL, text);
    label("Agent:", 8, RIGHT_LABEL);
    atCursor(shared().agentName, 8, AGENT_NAME);
    label("List or Sell? (L/S):", 9, RIGHT_LABEL);
    atCursor(listOrSellText(r.listOrSell()), 9, RIGHT_AMOUNT);
    label("Commission % level :", 10, RIGHT_LABEL);
    percentage(r.commissionLevel(), 10, RIGHT_PERCENT);
    label("Agent gross commiss:", 11, RIGHT_LABEL);
    amount(r.agentGross(), 11, RIGHT_AMOUNT);
    PRINTAT("AGENT EXPENSES       " + rule(10, '\xC4'), 13, RIGHT_LABEL, text);
    label("E & O              :", 14, RIGHT_LABEL);
    amount(r.eAndO(), 14, RIGHT_AMOUNT);
    label("Other agt com share:", 15, RIGHT_LABEL);
    amount(r.otherAgentShare(), 15, RIGHT_AMOUNT);
    label("Agent adj in comm  :", 16, RIGHT_LABEL);
    amount(r.agentAdjustment(), 16, RIGHT_AMOUNT);
    label("Other              :", 17, RIGHT_LABEL);
    amount(r.agentOther1(), 17, RIGHT_AMOUNT);
    label("Other              :", 18, RIGHT_LABEL);
    amount(r.agentOther2(), 18, RIGHT_AMOUNT);
    PRINTAT(Q$$SPACE(21) + rule(10, '\xC4'), 19, RIGHT_LABEL, text);
    label("NET COMM TO AGENT  :", 20, RIGHT_LABEL);
    amount(r.netToAgent(), 20, RIGHT_AMOUNT);
    PRINTAT(Q$$SPACE(21) + rule(10, '\xCD'), 21, RIGHT_LABEL, text);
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
