/*
 * Drives the commission entry form through a scripted console and checks what it stores, which
 * messages it shows and where its cursor waits. Keys are queued on `con` before `runForm` starts
 * the form. Marks placed between keys let a test read the screen as it stood when the next key was
 * read, and `fieldOn` turns that screen's cursor position into a field number through `FIELD_AT`.
 * Each test fills the fixture's record first, so the form opens on a record in a known state.
 * Amounts are in cents, so 100'000 stands for 1,000.00.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "commissions/commission_form.h"
#include "commissions/lodexcom.h"
#include "lodexcom_fixture.h"
#include "toolkit/fieldedit.h"
#include "toolkit/keys.h"
#include "toolkit/screen.h"

namespace lodex {
namespace {

using test::textAt;

// Where each of the 24 fields is edited, in the form's order.
const std::pair<int, int> FIELD_AT[] = {
    {3, 13},  {4, 13},  {5, 13},  {3, 59},  {4, 59},  {5, 59},  {7, 25},  {8, 28},
    {11, 28}, {12, 25}, {13, 25}, {18, 25}, {19, 28}, {21, 25}, {22, 25}, {9, 66},
    {10, 69}, {14, 66}, {15, 66}, {16, 66}, {17, 66}, {18, 66}, {22, 46}, {23, 46},
};

// gtest builds a new fixture for each test, but the table test runs many cases in one test and so
// resets the console and the record itself for each case.
class CommissionFormTest : public test::LodexcomTest {
protected:
    // The form edits this record in place, so tests set it up before `runForm` and read it back
    // afterward.
    CommissionRecord& record() { return lodexcom().record; }

    // Runs the form until it ends or the keys run out.
    std::optional<int> runForm() {
        // A script that runs out throws `ScriptEnded`. Returning nothing then tells a test that
        // the form was still waiting for a key, as after a refused field, rather than having ended
        // with an exit code.
        try {
            return runCommissionForm();
        } catch (const ScriptEnded&) {
            return std::nullopt;
        }
    }
    // The form opens on field 1 and Enter moves to the next field, so n − 1 Enters queue the form
    // onto field n. For n = 1 no key is queued.
    void toField(int n) {
        for (int i = 1; i < n; ++i) con.key(key::Enter);
    }
    // The field whose editor waited on a screen (1-based field number, 0
    // when the cursor stands at none).
    static int fieldOn(const Screen& s) {
        // Compares the cursor with each editing position, and a cursor at none of the 24 gives 0.
        // For example, a cursor at row 9, column 66 matches the 16th entry and gives field 16.
        for (int f = 0; f < 24; ++f)
            if (FIELD_AT[f].first == s.cursorRow && FIELD_AT[f].second == s.cursorCol) return f + 1;
        return 0;
    }
    // Reads the screen recorded when the key after `mark` was read, which shows where the field
    // then editing was waiting.
    int fieldAt(const std::string& mark) const { return fieldOn(con.screenAt(mark)); }
};

// Each case types a text into one field of a record made by `setup` and
// ends the edit with `endKey`. A refused text shows its message, stores
// nothing and has the same field edited again.
struct CheckCase {
    const char* what;
    // Runs on an empty record before the keys are played, to give a case stored values such as a
    // sale price.
    void (*setup)(CommissionRecord&);
    // The edited field's 1-based number, as `fieldOn` gives it.
    int field;
    std::optional<std::string> typed;  // nothing: the start text left as it is
    // Enter moves on to the next field, while F10 and Esc end the form once the text is accepted.
    int endKey;
    const char* message;  // "" when accepted
    // Checked after the run: the new value when accepted, the value from `setup` when refused.
    bool (*stored)(const CommissionRecord&);
};

// Leaves the record empty.
void nothing(CommissionRecord&) {}
// With a sale price set, the co-op fee is checked against it and the flag must be L or S; the
// cases without one accept any flag.
void sold(CommissionRecord& r) {
    set(r, commission::SALE_PRICE, 100'000);  // 1,000.00
    set(r, commission::LIST_OR_SELL, 'L');
}

// A co-op fee of 2,000.00 on a sale of 1,000.00 is already stored above the price. The form
// refuses it when the field is left with Enter, but not with Esc.
void overpaid(CommissionRecord& r) {
    sold(r);
    set(r, commission::COOP_FEE_RECEIVED, 200'000);
}

// Agent expenses of 19,999,999.98: the net commission to the agent is
// 21,474,836.48 below zero, the end of the cents' range, once the agent
// adjustment is 1,474,836.50.
void agentExpenses(CommissionRecord& r) {
    set(r, commission::E_AND_O, 999'999'999);
    set(r, commission::OTHER_AGENT_SHARE, 999'999'999);
}
// In-house expenses that take the net in-house commission beyond the range
// once the referral percentage is 100.
void inHouseExpenses(CommissionRecord& r) {
    set(r, commission::IN_HOUSE_OTHER1, 999'999'999);
    set(r, commission::IN_HOUSE_OTHER2, 999'999'999);
    set(r, commission::REFERRAL_FEES_PAID, 999'999'999);
}
// A record beyond the range already, as an older program stored it.
void beyondTheRange(CommissionRecord& r) {
    // The net in-house is out of range from the start. The cases on field 18 show that Enter still
    // accepts an entry there, while F10 refuses the record.
    inHouseExpenses(r);
    set(r, commission::REFERRAL_PERCENTAGE, 100);
}

const CheckCase CHECK_CASES[] = {
    {"sale price over the limit", nothing, 7, "9999999.01", key::Enter, "Max $9,999,999",
     [](const CommissionRecord& r) { return get(r, commission::SALE_PRICE) == 0; }},
    {"sale price at the limit", nothing, 7, "9999999", key::Enter, "",
     [](const CommissionRecord& r) { return get(r, commission::SALE_PRICE) == 999'999'900; }},
    {"rate beginning with a point", nothing, 8, ".5", key::Enter, "Commission rate = 1 to 25%",
     [](const CommissionRecord& r) { return get(r, commission::COMMISSION_RATE) == 0; }},
    {"rate below 1 with its 0", nothing, 8, "0.5", key::Enter, "",
     [](const CommissionRecord& r) { return get(r, commission::COMMISSION_RATE) == 0.5; }},
    {"stored rate 0.5 comes back as .5", [](CommissionRecord& r) { set(r, commission::COMMISSION_RATE, 0.5); }, 8,
     std::nullopt, key::Enter, "Commission rate = 1 to 25%",
     [](const CommissionRecord& r) { return get(r, commission::COMMISSION_RATE) == 0.5; }},
    {"stored rate 9.7 left as it is", [](CommissionRecord& r) { set(r, commission::COMMISSION_RATE, 9.7); }, 8,
     std::nullopt, key::Enter, "",
     [](const CommissionRecord& r) { return get(r, commission::COMMISSION_RATE) == 9.7; }},
    {"rate 30 with Esc ends the form unjudged", nothing, 8, "30", key::Esc, "",
     [](const CommissionRecord& r) { return get(r, commission::COMMISSION_RATE) == 0; }},
    {"rate 30 with F10", nothing, 8, "30", key::F10, "Commission rate = 1 to 25%",
     [](const CommissionRecord& r) { return get(r, commission::COMMISSION_RATE) == 0; }},
    {"rate 25 with F10", nothing, 8, "25", key::F10, "",
     [](const CommissionRecord& r) { return get(r, commission::COMMISSION_RATE) == 25; }},
    {"co-op percentage over 100", nothing, 9, "101", key::Enter, "% of total commission = 1 to 100%",
     [](const CommissionRecord& r) { return get(r, commission::COOP_PERCENTAGE) == 0; }},
    {"co-op fee above the sale price", sold, 10, "1000.01", key::Enter, "Invalid amount",
     [](const CommissionRecord& r) { return get(r, commission::COOP_FEE_RECEIVED) == 0; }},
    {"stored co-op fee above the sale price, left alone", overpaid, 10, std::nullopt, key::Enter, "Invalid amount",
     [](const CommissionRecord& r) { return get(r, commission::COOP_FEE_RECEIVED) == 200'000; }},
    {"stored co-op fee above the sale price, Esc", overpaid, 10, std::nullopt, key::Esc, "",
     [](const CommissionRecord& r) { return get(r, commission::COOP_FEE_RECEIVED) == 200'000; }},
    {"co-op fee equal to the sale price", sold, 10, "1000", key::Enter, "",
     [](const CommissionRecord& r) { return get(r, commission::COOP_FEE_RECEIVED) == 100'000; }},
    {"referral percentage over 100", nothing, 13, "100.5", key::Enter, "% of referral fee = 1 to 100%",
     [](const CommissionRecord& r) { return get(r, commission::REFERRAL_PERCENTAGE) == 0; }},
    {"flag of a sale that is neither L nor S", sold, 16, "x", key::Enter, "Enter L or S",
     [](const CommissionRecord& r) { return get(r, commission::LIST_OR_SELL) == 'L'; }},
    {"flag in lower case", sold, 16, "s", key::Enter, "",
     [](const CommissionRecord& r) { return get(r, commission::LIST_OR_SELL) == 'S'; }},
    {"any flag without a sale price", nothing, 16, "x", key::Enter, "",
     [](const CommissionRecord& r) { return get(r, commission::LIST_OR_SELL) == 'X'; }},
    {"blank flag without a sale price", nothing, 16, "", key::Enter, "",
     [](const CommissionRecord& r) { return r.bytes[commission::LIST_OR_SELL.offset] == ' '; }},
    {"commission level over 50", nothing, 17, "51", key::Enter, "Commission % level = 1 to 50%",
     [](const CommissionRecord& r) { return get(r, commission::COMMISSION_LEVEL) == 0; }},
    {"commission level 50", nothing, 17, "50", key::Enter, "",
     [](const CommissionRecord& r) { return get(r, commission::COMMISSION_LEVEL) == 50; }},
    {"sale date that is no date", nothing, 1, "13011993", key::Enter, "Invalid date",
     [](const CommissionRecord& r) { return get(r, commission::SALE_DATE) == "        "; }},
    {"closing date", nothing, 6, "02291996", key::Enter, "",
     [](const CommissionRecord& r) { return get(r, commission::CLOSING_DATE) == "02291996"; }},
    {"amount too long for its text", nothing, 18, "10000000", key::Enter, "Max $9,999,999.99",
     [](const CommissionRecord& r) { return get(r, commission::E_AND_O) == 0; }},
    {"amount that fills its text", nothing, 18, "9999999.99", key::Enter, "",
     [](const CommissionRecord& r) { return get(r, commission::E_AND_O) == 999'999'999; }},
    {"agent adjustment that takes the net to the end of the range", agentExpenses, 20, "1474836.50", key::Enter, "",
     [](const CommissionRecord& r) { return get(r, commission::AGENT_ADJUSTMENT) == 147'483'650; }},
    {"agent adjustment that takes the net beyond the range", agentExpenses, 20, "1474836.51", key::Enter,
     "Amount too large", [](const CommissionRecord& r) { return get(r, commission::AGENT_ADJUSTMENT) == 0; }},
    {"referral percentage that takes the net in-house beyond the range", inHouseExpenses, 13, "100", key::Enter,
     "Amount too large", [](const CommissionRecord& r) { return get(r, commission::REFERRAL_PERCENTAGE) == 0; }},
    {"entry into a record already beyond the range", beyondTheRange, 18, "1", key::Enter, "",
     [](const CommissionRecord& r) { return get(r, commission::E_AND_O) == 100; }},
    {"F10 on a record beyond the range", beyondTheRange, 18, "1", key::F10, "Amount too large",
     [](const CommissionRecord& r) { return get(r, commission::E_AND_O) == 0; }},
    {"stored amount too long for its text, left alone",
     [](CommissionRecord& r) { set(r, commission::IN_HOUSE_OTHER1, 2'000'000'000); }, 14, std::nullopt, key::Enter, "",
     [](const CommissionRecord& r) { return get(r, commission::IN_HOUSE_OTHER1) == 2'000'000'000; }},
    {"stored rate longer than its field, left alone",
     [](CommissionRecord& r) { set(r, commission::COMMISSION_RATE, 6.1234567); }, 8, std::nullopt, key::Enter, "",
     [](const CommissionRecord& r) { return get(r, commission::COMMISSION_RATE) == 6.1234567; }},
};

TEST_F(CommissionFormTest, ChecksEachFieldAndEditsARefusedOneAgain) {
    for (const CheckCase& c : CHECK_CASES) {
        // A fresh console and an empty record for each case, so that no keys or values of one case
        // carry into the next.
        con = ScriptedConsole();
        record() = CommissionRecord{};
        c.setup(record());
        toField(c.field);
        // Ctrl+Home comes first so the typed text takes the place of the start text. Without
        // `typed`, the field is left with what it showed.
        if (c.typed) con.key(key::CtrlHome).type(*c.typed);
        con.key(c.endKey);
        // An empty message marks an accepted text.
        bool refused = *c.message != '\0';
        if (refused) con.key(key::Enter);        // closes the message box
        con.mark("next field").key(key::Right);  // read by whichever field comes next

        // Ends with nothing when the form reads past the Right key, as after a refused text or an
        // Enter that moves on. An accepted F10 or Esc ends it with an exit code.
        std::optional<int> ended = runForm();

        std::vector<std::string> expected;
        if (refused) expected.push_back(c.message);
        EXPECT_EQ(messages(), expected) << c.what;
        EXPECT_TRUE(c.stored(record())) << c.what;
        if (refused) {
            EXPECT_FALSE(ended) << c.what;
            // A refused text keeps the cursor in place: the Right key is read by the same field.
            EXPECT_EQ(fieldAt("next field"), c.field) << c.what;
        } else if (c.endKey == key::F10 || c.endKey == key::Esc) {
            EXPECT_EQ(ended, c.endKey == key::F10 ? exitcode::F10 : exitcode::Esc) << c.what;
        } else {
            // An accepted Enter moves on, so a text typed in field 7 has field 8 read the Right
            // key.
            EXPECT_EQ(fieldAt("next field"), c.field + 1) << c.what;
        }
    }
}

// A sale price of 150,000.00 at 6 % gives 9,000.00 of gross commission, and 50 % of that presets
// the co-op fee to 4,500.00, shown left-aligned while the field is edited.
TEST_F(CommissionFormTest, TheCoopFeePresetReplacesAHandEnteredAmountWhenTheFieldIsEnteredAgain) {
    set(record(), commission::SALE_PRICE, 15'000'000);
    set(record(), commission::COMMISSION_RATE, 6);
    set(record(), commission::COOP_PERCENTAGE, 50);
    toField(10);
    // Up ends the edit as Enter does but moves back one field; the typed 1000 is stored before the
    // form leaves the field.
    con.mark("first visit").key(key::CtrlHome).type("1000").key(key::Up);  // stored, back to field 9
    con.mark("in field 9").key(key::Enter);                                // field 10 again
    con.mark("second visit").key(key::Esc);

    EXPECT_EQ(runForm(), exitcode::Esc);
    // On entry the field already shows the preset, before any key is typed.
    EXPECT_EQ(textAt(con.screenAt("first visit"), 12, 25, 10), "4500.00   ");
    // The hand-entered amount was stored and shown ...
    EXPECT_EQ(fieldAt("in field 9"), 9);
    EXPECT_EQ(textAt(con.screenAt("in field 9"), 12, 25, 10), "   1000.00");
    // ... until the field was entered again.
    EXPECT_EQ(fieldAt("second visit"), 10);
    EXPECT_EQ(textAt(con.screenAt("second visit"), 12, 25, 10), "4500.00   ");
    // The record ends with the preset 4,500.00 in place of the 1,000.00 stored on the first visit.
    EXPECT_EQ(get(record(), commission::COOP_FEE_RECEIVED), 450'000);
}

TEST_F(CommissionFormTest, F10RightAfterANewSalePriceStoresTheAmountsOfTheNewPrice) {
    // The service fee percentage comes from the shared settings, not from the record.
    shared().serviceFee = 6;
    set(record(), commission::SALE_PRICE, 15'000'000);
    set(record(), commission::COMMISSION_RATE, 6);
    set(record(), commission::COMMISSION_LEVEL, 50);
    set(record(), commission::E_AND_O, 2500);
    toField(7);
    con.key(key::CtrlHome).type("200000").key(key::F10);

    // With the price raised to 200,000.00 and F10 pressed inside the field, the gross at 6 % is
    // 12,000.00 and the service fee at 6 % is 720.00. That leaves 11,280.00 net in-house, half of
    // it 5,640.00 to the agent, less 25.00 of E & O.
    EXPECT_EQ(runForm(), exitcode::F10);
    EXPECT_EQ(get(record(), commission::SALE_PRICE), 20'000'000);
    EXPECT_EQ(get(record(), commission::GROSS_COMMISSION), 1'200'000);
    EXPECT_EQ(get(record(), commission::SERVICE_FEE), 72'000);
    EXPECT_EQ(get(record(), commission::NET_IN_HOUSE), 1'128'000);
    EXPECT_EQ(get(record(), commission::NET_TO_AGENT), 564'000 - 2500);
}

TEST_F(CommissionFormTest, UpGoesBackStopsAtTheFirstFieldAndTheLastFieldLeadsToTheFirst) {
    con.key(key::Up);        // field 1 stays
    con.key(key::Enter);     // to 2
    con.key(key::Up);        // back to 1
    con.key(key::ShiftTab);  // any other exit key goes on: to 2
    for (int f = 2; f < 24; ++f) con.key(key::Enter);
    con.key(key::Tab);  // from 24 round to 1
    con.key(key::Esc);

    EXPECT_EQ(runForm(), exitcode::Esc);
    // One screen is recorded per key read, so the list holds the field that read each of the 28
    // keys. Up, Enter, Up and Shift+Tab are read on fields 1, 1, 2 and 1, then 22 Enters on fields
    // 2 to 23, Tab on 24, and Esc back on 1.
    std::vector<int> visited;
    for (const Screen& s : con.screensAtKeys()) visited.push_back(fieldOn(s));
    std::vector<int> expected{1, 1, 2, 1};
    for (int f = 2; f <= 24; ++f) expected.push_back(f);
    expected.push_back(1);
    EXPECT_EQ(visited, expected);
}

// The form's text fields keep names as they are spelled on a UTF-8
// terminal, as the client screens do; a character outside code page 437
// rings the bell and is left out.
TEST_F(CommissionFormTest, ASellerIsKeptAsSpelled) {
    // Field 2 is the seller.
    toField(2);
    con.key(key::CtrlHome)
        .terminalBytes(
            "Nu\xC3\xB1"
            "ez \xE2\x82\xAC\xC3\x85s")
        .keys({key::Enter, key::Esc});
    EXPECT_EQ(runForm(), exitcode::Esc);
    // The typed bytes hold three multi-byte characters. Two are kept as one byte each and one is
    // dropped with a single bell, so the eight stored characters are padded with 12 blanks to the
    // field's 20.
    EXPECT_EQ(get(record(), commission::SELLER),
              "Nu\xA4"
              "ez \x8Fs" +
                  std::string(12, ' '));
    EXPECT_EQ(con.bells(), 1);
}

TEST_F(CommissionFormTest, AnEmptyRecordGetsTodayAndTheDefaultNames) {
    // Marked before the first key, so the screen shows field 1 as the form opened it.
    con.mark("sale date");
    // Enter walks through fields 1 to 6, and Esc at the sale price ends the form with the defaults
    // in the record.
    toField(7);
    con.key(key::Esc);
    EXPECT_EQ(runForm(), exitcode::Esc);
    const CommissionRecord& r = record();
    // Dates are stored as eight digits, month first, and shown with dashes in the field's mask.
    EXPECT_EQ(get(r, commission::SALE_DATE), "07041993");
    EXPECT_EQ(get(r, commission::CLOSING_DATE), "07041993");
    EXPECT_EQ(get(r, commission::SELLER), "Sellers Name        ");
    EXPECT_EQ(get(r, commission::BUYER), "Pending             ");
    EXPECT_EQ(get(r, commission::PROPERTY_LINE1), "Pending             ");
    EXPECT_EQ(get(r, commission::PROPERTY_LINE2), "Pending             ");
    // The date field showed its mask with today's digits.
    EXPECT_EQ(textAt(con.screenAt("sale date"), 3, 13, 10), "07-04-1993");
}

}  // namespace
}  // namespace lodex
