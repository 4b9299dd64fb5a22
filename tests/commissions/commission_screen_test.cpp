/*
 * Checks what `drawCommissionScreen` puts on the screen for the record in the fixture's state.
 * That covers texts, columns and colour attributes cell by cell, the amounts it calculates and
 * leaves in the record, and how it shows overlong, zero and out-of-range values, the L/S flag and
 * the help lines. `SetUp` gives the three colours distinct values and sets a known agent name, so
 * each cell's attribute and the agent line can be told apart. Most tests start from `knownSale`,
 * whose figures can be worked out by hand.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "commissions/commission_screen.h"
#include "commissions/lodexcom.h"
#include "lodexcom_fixture.h"
#include "toolkit/keys.h"
#include "toolkit/screen.h"

namespace lodex {
namespace {

using test::allAttr;
using test::attrAt;
using test::dump;
using test::textAt;

// Three distinct attributes, so a cell drawn in the wrong colour fails `allAttr`.
constexpr int TEXT = 0x1F, WINDOW = 0x70, MESSAGE = 0x30;

class CommissionScreenTest : public test::LodexcomTest {
protected:
    void SetUp() override {
        LodexcomTest::SetUp();
        SharedSettings& s = shared();
        s.textColor = TEXT;
        s.windowColor = WINDOW;
        s.messageColor = MESSAGE;
        s.textPair = ATTRSPLIT(TEXT);
        s.windowPair = ATTRSPLIT(WINDOW);
        s.messagePair = ATTRSPLIT(MESSAGE);
        // Shown in the agent line of the right column.
        s.agentName = "Pat Agent";
    }

    // A sale of 150,000.00 at 6 % with a 6 % service fee, half of the net
    // in-house commission to the agent and 25.00 of E & O.
    static CommissionRecord knownSale() {
        CommissionRecord r;
        set(r, commission::SALE_DATE, "07041993");
        set(r, commission::SELLER, "Mary Ann Smith");
        set(r, commission::BUYER, "Bob Buyer");
        set(r, commission::PROPERTY_LINE1, "12 Elm Street");
        set(r, commission::PROPERTY_LINE2, "Springfield");
        set(r, commission::CLOSING_DATE, "08151993");
        set(r, commission::SALE_PRICE, 15'000'000);
        set(r, commission::COMMISSION_RATE, 6);
        set(r, commission::COMMISSION_LEVEL, 50);
        set(r, commission::E_AND_O, 2500);
        set(r, commission::LIST_OR_SELL, 'L');
        set(r, commission::NOTE1, "First note");
        set(r, commission::NOTE2, "Second note");
        return r;
    }
};

// Pads or cuts to exactly n characters, the width of the field being checked.
std::string pad(std::string s, std::size_t n) {
    s.resize(n, ' ');
    return s;
}

TEST_F(CommissionScreenTest, ShowsAWorkedOutSaleCellForCell) {
    shared().serviceFee = 6;
    LodexcomState& st = lodexcom();
    st.record = knownSale();
    st.browsePosition = 3;
    // The gross at 6 % of 150,000.00 is 9,000.00 and the 6 % service fee 540.00, leaving 8,460.00
    // net in-house. Half of that, 4,230.00, goes to the agent, less 25.00 of E & O, for 4,205.00
    // net to the agent.
    drawCommissionScreen();

    // The calculation comes first and stays in the record buffer.
    EXPECT_EQ(get(st.record, commission::GROSS_COMMISSION), 900'000);
    EXPECT_EQ(get(st.record, commission::SERVICE_FEE), 54'000);
    EXPECT_EQ(get(st.record, commission::NET_IN_HOUSE), 846'000);
    EXPECT_EQ(get(st.record, commission::AGENT_GROSS), 423'000);
    EXPECT_EQ(get(st.record, commission::NET_TO_AGENT), 420'500);

    struct Cell {
        int row, col;
        std::string text;
        int attr;
    };
    // Ten rule characters, the line drawn to the right of each section heading.
    const std::string rule10(10, '\xC4');
    // Labels are drawn in the message colour, values and rules in the text colour, and the title
    // frame in the window colour. "Display 3" comes from `browsePosition`, and a co-op percentage
    // of 0 shows as blanks.
    const Cell cells[] = {
        {1, 1, std::string(20, '\xFF'), WINDOW},
        {2, 4, "Display 3" + std::string(8, '\xC4'), WINDOW},
        {3, 4, "Date   :", MESSAGE},
        {3, 13, "07-04-1993", TEXT},
        {4, 4, "Seller :", MESSAGE},
        {4, 13, pad("Mary Ann Smith", 20), TEXT},
        {5, 4, "Buyer  :", MESSAGE},
        {5, 13, pad("Bob Buyer", 20), TEXT},
        {3, 41, "Property address:", MESSAGE},
        {3, 59, pad("12 Elm Street", 20), TEXT},
        {4, 41, "Property address:", MESSAGE},
        {4, 59, pad("Springfield", 20), TEXT},
        {5, 41, "Date of closing :", MESSAGE},
        {5, 59, "08-15-1993", TEXT},
        {6, 4, std::string(25, '\xC4') + " COMMISSION DISBURSEMENT " + std::string(25, '\xC4'), TEXT},
        // Left column: amounts at 25, percentages at 28.
        {7, 4, "Sale price         :", MESSAGE},
        {7, 25, " 150000.00", TEXT},
        {8, 4, "Commission rate %  :", MESSAGE},
        {8, 28, "  6.000", TEXT},
        {9, 4, "Gross commission   :", MESSAGE},
        {9, 25, "   9000.00", TEXT},
        {10, 4, "CO-OP COMM RECEIVED  " + rule10, TEXT},
        {11, 4, "% of ttl co-op comm:", MESSAGE},
        {11, 28, "       ", TEXT},  // 0: not applicable
        {12, 4, "$ of co-op fee recd:", MESSAGE},
        {12, 25, std::string(10, ' '), TEXT},
        {13, 4, "$ of co-op fee paid:", MESSAGE},
        {14, 4, "GROSS IN-HOUSE COMM:", MESSAGE},
        {14, 25, "   9000.00", TEXT},
        {16, 4, "EXPENSES FROM IN-HSE " + rule10, TEXT},
        {17, 4, "Service fee  6.00% :", MESSAGE},
        {17, 25, "    540.00", TEXT},
        {18, 4, "Referral fees paid :", MESSAGE},
        {19, 4, "% of referral side :", MESSAGE},
        {20, 4, "$ amt of referral  :", MESSAGE},
        {21, 4, "Other              :", MESSAGE},
        {22, 4, "Other              :", MESSAGE},
        {23, 4, "NET IN-HOUSE COMM  :", MESSAGE},
        {23, 25, "   8460.00", TEXT},
        // Right column: amounts at 66, percentages at 69.
        {7, 45, "AGENT COMMISSION     " + rule10, TEXT},
        {8, 45, "Agent:", MESSAGE},
        {8, 52, "Pat Agent", TEXT},
        {9, 45, "List or Sell? (L/S):", MESSAGE},
        {9, 66, "List", TEXT},
        {10, 45, "Commission % level :", MESSAGE},
        {10, 69, " 50.000", TEXT},
        {11, 45, "Agent gross commiss:", MESSAGE},
        {11, 66, "   4230.00", TEXT},
        {13, 45, "AGENT EXPENSES       " + rule10, TEXT},
        {14, 45, "E & O              :", MESSAGE},
        {14, 66, "     25.00", TEXT},
        {15, 45, "Other agt com share:", MESSAGE},
        {16, 45, "Agent adj in comm  :", MESSAGE},
        {17, 45, "Other              :", MESSAGE},
        {18, 45, "Other              :", MESSAGE},
        {19, 45, std::string(21, ' ') + rule10, TEXT},
        {20, 45, "NET COMM TO AGENT  :", MESSAGE},
        {20, 66, "   4205.00", TEXT},
        {21, 45, std::string(21, ' ') + std::string(10, '\xCD'), TEXT},
        {22, 40, "Note:", MESSAGE},
        {22, 46, pad("First note", 33), TEXT},
        {23, 40, "Note:", MESSAGE},
        {23, 46, pad("Second note", 33), TEXT},
    };
    for (const Cell& c : cells) {
        int len = static_cast<int>(c.text.size());
        // `dump` puts the whole screen into the failure message, so a shifted cell can be found.
        EXPECT_EQ(textAt(c.row, c.col, len), c.text) << "row " << c.row << " col " << c.col << "\n" << dump();
        EXPECT_TRUE(allAttr(c.row, c.col, len, c.attr)) << "row " << c.row << " col " << c.col;
    }
}

// An amount too long for its ten places is shown in full after the
// overflow mark, into the blanks right of it, which the next record's
// amount blanks again. A derived amount stopped at an end of the 32-bit
// range is no figure and keeps the ten "*".
TEST_F(CommissionScreenTest, ALongAmountShowsInFullAfterTheOverflowMark) {
    shared().serviceFee = 6;
    LodexcomState& st = lodexcom();
    st.record = knownSale();
    set(st.record, commission::E_AND_O, 999'999'999);  // 9,999,999.99 of E & O
    set(st.record, commission::AGENT_OTHER1, 999'999'999);
    drawCommissionScreen();
    // Exactly ten places fit the amount's field, and the three columns after it stay blank.
    EXPECT_EQ(textAt(14, 66, 13), "9999999.99   ");
    // The net to the agent is 4,230.00 − 9,999,999.99 − 9,999,999.99 = −19,995,769.98, twelve
    // characters and too many for ten places. So the overflow mark comes first and the figure runs
    // three columns past the field.
    EXPECT_EQ(textAt(20, 66, 13), "%-19995769.98") << dump();
    EXPECT_TRUE(allAttr(20, 66, 13, TEXT));

    st.record = knownSale();
    drawCommissionScreen();
    // Drawing this record's ten places blanks the three columns the long figure used.
    EXPECT_EQ(textAt(20, 66, 13), "   4205.00   ");

    set(st.record, commission::IN_HOUSE_OTHER1, 999'999'999);
    set(st.record, commission::IN_HOUSE_OTHER2, 999'999'999);
    set(st.record, commission::REFERRAL_FEES_PAID, 999'999'999);
    set(st.record, commission::REFERRAL_PERCENTAGE, 100);
    drawCommissionScreen();
    // The calculation stops at the lowest 32-bit value rather than wrapping, and the screen shows
    // that stopped value as ten stars, not as a figure.
    EXPECT_EQ(get(st.record, commission::NET_IN_HOUSE), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(textAt(23, 25, 13), "**********   ");
    EXPECT_EQ(textAt(21, 25, 13), "9999999.99   ") << "a stored amount of ten places";
}

TEST_F(CommissionScreenTest, AZeroRateShowsBlanksAndKeepsTheStoredGross) {
    LodexcomState& st = lodexcom();
    st.record = knownSale();
    set(st.record, commission::COMMISSION_RATE, 0);
    set(st.record, commission::GROSS_COMMISSION, 12345);
    drawCommissionScreen();
    // A zero rate blanks the rate's seven places, and the gross commission is not worked out
    // again, so the stored 123.45 is shown and kept.
    EXPECT_EQ(textAt(8, 28, 7), "       ");
    EXPECT_EQ(textAt(9, 25, 10), "    123.45");
    EXPECT_EQ(get(st.record, commission::GROSS_COMMISSION), 12345);
}

TEST_F(CommissionScreenTest, TheFlagShowsListSellOrItselfWithBlanks) {
    // Only upper-case L and S are spelled out. A blank or a NUL shows four blanks, and any other
    // byte, lower-case l included, shows itself followed by three blanks.
    const std::pair<char, std::string> cases[] = {{'L', "List"},  {'S', "Sell"}, {' ', "    "},
                                                  {'\0', "    "}, {'x', "x   "}, {'l', "l   "}};
    for (const auto& [flag, shown] : cases) {
        set(lodexcom().record, commission::LIST_OR_SELL, flag);
        drawCommissionScreen();
        // `int(flag)` names the case in a failure, since a NUL or a blank would print as nothing.
        EXPECT_EQ(textAt(9, 66, 4), shown) << int(flag);
    }
}

TEST_F(CommissionScreenTest, HelpLinesFollowTheLastKey) {
    const std::string browse = "<F2>=add       <F3>=edit       <F4>=reports      <F5>=configure      <Esc>=exit";
    LodexcomState& st = lodexcom();
    // F2 and F3 show the same edit help: a rule over columns 2 to 79 and the save and exit keys on
    // row 25, all in the window colour.
    for (int lastKey : {key::F2, key::F3}) {
        st.lastKey = lastKey;
        drawCommissionScreen();
        EXPECT_EQ(textAt(24, 2, 78), std::string(78, '\xC4'));
        EXPECT_EQ(test::rowText(25), pad("<F10>=save    <Esc>=exit", 80));
        EXPECT_TRUE(allAttr(24, 2, 78, WINDOW));
        EXPECT_TRUE(allAttr(25, 1, 80, WINDOW));
    }
    st.lastKey = 0;
    drawCommissionScreen();
    const std::string help = "<A-Z>=last name   <Up>=previous   <Dn>=next   <Del>=delete";
    // The browse help is centred on column 41: its 58 characters start at 41 − 29 = 12.
    EXPECT_EQ(textAt(24, 41 - static_cast<int>(help.size()) / 2, static_cast<int>(help.size())), help);
    EXPECT_EQ(test::rowText(25), pad(browse, 80));
    EXPECT_TRUE(allAttr(25, 1, 80, WINDOW));
    // No sale at all: said in place of the moves, which would go nowhere;
    // the keys of the message line stay.
    st.browsePosition = 0;
    drawCommissionScreen();
    std::string rule(30, '\xC4');
    // Thirty rule characters, one more, the 17-character message and thirty more fill the 78
    // columns from 2 to 79.
    EXPECT_EQ(textAt(24, 2, 78), rule + "\xC4No sales recorded" + rule);
    EXPECT_EQ(test::rowText(25), pad(browse, 80));
}

}  // namespace
}  // namespace lodex
