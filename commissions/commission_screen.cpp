/*
 * Draws the record buffer on the commission screen. drawCommissionScreen first tests whether the
 * disbursement fits, then works it out again into the shared record. After that it paints the mode
 * line, the parties and dates, the in-house and agent columns, and the help lines. Each column
 * comes from a table of labelled lines holding either an amount or a percentage field, and
 * drawColumn chooses the renderer by the field's type. The fit result is passed to every amount so
 * shownAmount can show it.
 */
#include "commissions/commission_screen.h"

#include <cstdint>
#include <span>
#include <variant>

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

// The three cells right of an amount belong to no other item: a long amount
// runs into them, and the next record's amount blanks them again.
void amount(std::int32_t cents, bool someStopped, int row, int col) {
    PRINTAT(shownAmount(cents, someStopped), row, col, shared().textColor);
}

// A percentage through its template, or blanks for 0 (not applicable).
void percentage(double value, int row, int col) {
    // TPLPRINT and PRINTTEXT print at the cursor, so the position and colour pair are set first;
    // the seven blanks cover the seven cells of the ###.### template.
    LOCATE(row, col);
    COLOR(shared().textPair);
    if (value != 0)
        TPLPRINT("###.###", {value});
    else
        PRINTTEXT(QSPACE(7));
}

// Prints at the cursor in the text pair, as the percentages do, rather than through PRINTAT.
void atCursor(std::string_view text, int row, int col) {
    LOCATE(row, col);
    COLOR(shared().textPair);
    PRINTTEXT(text);
}

// Only capital L and S are named. Any other byte is shown followed by three blanks, so all four
// cells of List or Sell are overwritten: 'l' shows as "l   ", and a zero byte, read as a blank,
// shows as four blanks.
std::string listOrSellText(char flag) {
    if (flag == 'L') return "List";
    if (flag == 'S') return "Sell";
    return std::string(1, flag) + "   ";
}

// Names and addresses are printed at their full stored width, so a shorter value blanks out what
// the previous record left there.
void drawParties(const CommissionRecord& r) {
    int text = shared().textColor;
    label("Date   :", 3, LEFT_LABEL);
    PRINTAT(dashedField(get(r, commission::SALE_DATE)), 3, DATE_COL, text);
    label("Seller :", 4, LEFT_LABEL);
    PRINTAT(get(r, commission::SELLER), 4, DATE_COL, text);
    label("Buyer  :", 5, LEFT_LABEL);
    PRINTAT(get(r, commission::BUYER), 5, DATE_COL, text);
    label("Property address:", 3, 41);
    PRINTAT(get(r, commission::PROPERTY_LINE1), 3, PROPERTY_COL, text);
    label("Property address:", 4, 41);
    PRINTAT(get(r, commission::PROPERTY_LINE2), 4, PROPERTY_COL, text);
    label("Date of closing :", 5, 41);
    PRINTAT(dashedField(get(r, commission::CLOSING_DATE)), 5, PROPERTY_COL, text);
    CENTERTEXT(6, rule(25, '\xC4') + " COMMISSION DISBURSEMENT " + rule(25, '\xC4'), text);
}

// A labelled line of a column: an amount, or a percentage.
struct ValueLine {
    int row;
    const char* label;
    // Which alternative is held decides whether drawColumn prints an amount or a percentage.
    std::variant<Int32Field, Real64Field> field;
};

// Rows 10, 16 and 17 are left out here because drawInHouse writes its two headings and the service
// fee line on them.
const ValueLine IN_HOUSE_LINES[] = {
    {7, "Sale price         :", commission::SALE_PRICE},
    {8, "Commission rate %  :", commission::COMMISSION_RATE},
    {9, "Gross commission   :", commission::GROSS_COMMISSION},
    {11, "% of ttl co-op comm:", commission::COOP_PERCENTAGE},
    {12, "$ of co-op fee recd:", commission::COOP_FEE_RECEIVED},
    {13, "$ of co-op fee paid:", commission::COOP_FEE_PAID},
    {14, "GROSS IN-HOUSE COMM:", commission::GROSS_IN_HOUSE},
    {18, "Referral fees paid :", commission::REFERRAL_FEES_PAID},
    {19, "% of referral side :", commission::REFERRAL_PERCENTAGE},
    {20, "$ amt of referral  :", commission::REFERRAL_AMOUNT},
    {21, "Other              :", commission::IN_HOUSE_OTHER1},
    {22, "Other              :", commission::IN_HOUSE_OTHER2},
    {23, "NET IN-HOUSE COMM  :", commission::NET_IN_HOUSE},
};

// Rows 7, 8, 9, 13, 19 and 21 to 23 are left to drawAgent's headings, agent name, list-or-sell
// flag, rules and notes.
const ValueLine AGENT_LINES[] = {
    {10, "Commission % level :", commission::COMMISSION_LEVEL},
    {11, "Agent gross commiss:", commission::AGENT_GROSS},
    {14, "E & O              :", commission::E_AND_O},
    {15, "Other agt com share:", commission::OTHER_AGENT_SHARE},
    {16, "Agent adj in comm  :", commission::AGENT_ADJUSTMENT},
    {17, "Other              :", commission::AGENT_OTHER1},
    {18, "Other              :", commission::AGENT_OTHER2},
    {20, "NET COMM TO AGENT  :", commission::NET_TO_AGENT},
};

void drawColumn(std::span<const ValueLine> lines, int labelCol, int amountCol, int percentCol,
                const CommissionRecord& r, bool someStopped) {
    for (const ValueLine& line : lines) {
        label(line.label, line.row, labelCol);
        // std::get cannot fail in the else branch, since the variant has only these two
        // alternatives.
        if (auto percent = std::get_if<Real64Field>(&line.field))
            percentage(get(r, *percent), line.row, percentCol);
        else
            amount(get(r, std::get<Int32Field>(line.field)), someStopped, line.row, amountCol);
    }
}

void drawInHouse(const CommissionRecord& r, bool someStopped) {
    int text = shared().textColor;
    drawColumn(IN_HOUSE_LINES, LEFT_LABEL, LEFT_AMOUNT, LEFT_PERCENT, r, someStopped);
    PRINTAT("CO-OP COMM RECEIVED  " + rule(10, '\xC4'), 10, LEFT_LABEL, text);
    PRINTAT("EXPENSES FROM IN-HSE " + rule(10, '\xC4'), 16, LEFT_LABEL, text);
    LOCATE(17, LEFT_LABEL);
    COLOR(shared().messagePair);
    // The configured service fee percentage is printed inside the label itself, while the record's
    // fee amount goes in the amount column.
    TPLPRINT("Service fee ##.##% :", {shared().serviceFee});
    amount(get(r, commission::SERVICE_FEE), someStopped, 17, LEFT_AMOUNT);
}

void drawAgent(const CommissionRecord& r, bool someStopped) {
    int text = shared().textColor;
    drawColumn(AGENT_LINES, RIGHT_LABEL, RIGHT_AMOUNT, RIGHT_PERCENT, r, someStopped);
    PRINTAT("AGENT COMMISSION     " + rule(10, '\xC4'), 7, RIGHT_LABEL, text);
    label("Agent:", 8, RIGHT_LABEL);
    // The agent name comes from the shared settings, not from the record.
    atCursor(shared().agentName, 8, AGENT_NAME);
    label("List or Sell? (L/S):", 9, RIGHT_LABEL);
    atCursor(listOrSellText(get(r, commission::LIST_OR_SELL)), 9, RIGHT_AMOUNT);
    PRINTAT("AGENT EXPENSES       " + rule(10, '\xC4'), 13, RIGHT_LABEL, text);
    // The 21 blanks skip the heading width, so these rules sit under the amount column like the
    // headings' rules.
    PRINTAT(QSPACE(21) + rule(10, '\xC4'), 19, RIGHT_LABEL, text);
    PRINTAT(QSPACE(21) + rule(10, '\xCD'), 21, RIGHT_LABEL, text);
    label("Note:", 22, NOTE_LABEL);
    atCursor(get(r, commission::NOTE1), 22, NOTE_TEXT);
    label("Note:", 23, NOTE_LABEL);
    atCursor(get(r, commission::NOTE2), 23, NOTE_TEXT);
}

// After F2 or F3 the form keys are shown. Otherwise the browsing keys are shown, or "No sales
// recorded" when the caller reports no sales.
void drawHelpLines(int lastKey, bool noSales) {
    int window = shared().windowColor;
    if (lastKey == key::F2 || lastKey == key::F3) {
        PRINTAT(rule(78, '\xC4'), 24, 2, window);
        BOTMSG("<F10>=save    <Esc>=exit", window);
    } else {
        PRINTAT(rule(78, '\xC4'), 24, 2, window);
        CENTERTEXT(24, noSales ? "No sales recorded" : "<A-Z>=last name   <Up>=previous   <Dn>=next   <Del>=delete",
                   window);
        BOTMSG("<F2>=add       <F3>=edit       <F4>=reports      <F5>=configure      <Esc>=exit", window);
    }
}

}  // namespace

// Cut to 8 characters, padded with blanks and split 2-2-4: "12345678" becomes "12-34-5678", and an
// empty text becomes "  -  -    ".
std::string dashedField(std::string_view d) {
    std::string t(d.substr(0, 8));
    t.resize(8, ' ');
    return t.substr(0, 2) + "-" + t.substr(2, 2) + "-" + t.substr(4, 4);
}

void drawCommissionScreen() {
    LodexcomState& st = lodexcom();
    CommissionRecord& r = st.record;
    // Tested before applyDisbursement, so the flag describes the record as it was handed in.
    bool someStopped = !disbursementFits(r, shared().serviceFee);
    // This changes the shared record: the derived amounts shown are stored back into st.record.
    applyDisbursement(r, shared().serviceFee);
    int window = shared().windowColor;
    PRINTAT(rule(20, '\xFF'), 1, 1, window);
    PRINTAT(st.modeLabel + " " + std::to_string(st.browsePosition) + rule(8, '\xC4'), 2, 4, window);
    drawParties(r);
    drawInHouse(r, someStopped);
    drawAgent(r, someStopped);
    // A browse position of 0 is taken to mean there are no sales.
    drawHelpLines(st.lastKey, st.browsePosition == 0);
}

}  // namespace lodex
