// The client list screen and its pick list.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client_screen_fixture.h"
#include "clients/pick_list.h"
#include "clients/screens.h"

namespace lodex {
namespace {

using namespace test;

const std::string RULE(3, '\xC4');
const std::string UP_MARK = " \x18 ";
const std::string DOWN_MARK = " \x19 ";

class ClientList : public ClientScreenTest {
protected:
    // A line of the list as it shows in the box: 25 characters from column 29.
    static std::string line(const Screen& s, int row) { return textAt(s, row, 29, 25); }
    static bool selected(const Screen& s, int row) { return attrAt(s, row, 29) == 7 && attrAt(s, row, 53) == 7; }
};

TEST_F(ClientList, AnEmptyFileOffersOnlyTheNewClientLine) {
    start();
    con.mark("list").key(key::Enter);
    EXPECT_FALSE(run(clientDatabase));
    const Screen& list = con.screenAt("list");
    EXPECT_EQ(textAt(list, 2, 34, 15), "Client Database");
    EXPECT_EQ(textAt(list, 6, 29, 24), "     Client Database    ");
    EXPECT_EQ(textAt(list, 7, 29, 25), std::string(25, '\xC4'));
    EXPECT_EQ(line(list, 8), " 1   ADD New Client...   ");
    EXPECT_TRUE(selected(list, 8));
    // The box holds one line: its bottom border is the next row, unmarked.
    EXPECT_EQ(textAt(list, 9, 28, 1), "\xC0");
    EXPECT_EQ(textAt(list, 9, 40, 3), RULE);
    EXPECT_EQ(textAt(list, 7, 40, 3), RULE);
    EXPECT_EQ(textAt(list, 25, 1, 71), "<\x12>=move   <Enter>=select   <A-Z>=find   </>=find in names   <Esc>=exit");
    // Enter opened the mortgage data screen on the empty record 1.
    EXPECT_EQ(textAt(2, 35, 13), "Mortgage Data");
    EXPECT_EQ(lodex().current.number, 1);
    EXPECT_EQ(lodex().current.record.bytes, ClientRecord{}.bytes);
}

TEST_F(ClientList, FewerThanTenLinesShrinkTheBox) {
    start({sample(1, "Adams"), sample(2, "Baker"), sample(3, "Clark")});
    con.mark("list").key(key::Esc);
    EXPECT_TRUE(run(clientDatabase));
    const Screen& list = con.screenAt("list");
    EXPECT_EQ(line(list, 8), " 1   Adams               ");
    EXPECT_EQ(line(list, 10), " 3   Clark               ");
    EXPECT_EQ(line(list, 11), " 4   ADD New Client...   ");
    EXPECT_EQ(textAt(list, 12, 28, 27), "\xC0" + std::string(25, '\xC4') + "\xD9");
    EXPECT_EQ(textAt(list, 5, 28, 1), "\xDA");
}

TEST_F(ClientList, TheChosenClientIsReadAndOpened) {
    start({sample(1, "Adams"), sample(2, "Baker")});
    lodex().current.number = 0;
    con.keys({key::Down, key::Enter});
    EXPECT_FALSE(run(clientDatabase));
    EXPECT_EQ(lodex().current.number, 2);
    EXPECT_EQ(get(lodex().current.record, client::PROPERTY), "Property 2");
    EXPECT_EQ(textAt(5, 14, 5), "Baker");
}

TEST_F(ClientList, EscReturnsWithoutReadingARecord) {
    start({sample(1, "Adams")});
    lodex().current.number = 42;
    con.key(key::Esc);
    EXPECT_TRUE(run(clientDatabase));
    EXPECT_EQ(lodex().current.number, 42);
}

TEST_F(ClientList, AtFiveHundredRecordsTheListOpensButAddsNothing) {
    // Beyond 500 only the first 500 are listed, and the line after them
    // must not open a hidden client, nor a save overwrite it.
    for (std::size_t held : {500u, 501u, 600u}) {
        SCOPED_TRACE(std::to_string(held) + " clients");
        std::vector<ClientRecord> clients(held, sample(1, "Adams"));
        clients[500 % held] = sample(1, "Hidden");
        resetLodexState();
        start(clients);
        std::string n = std::to_string(held);
        con.keys({mark("opened " + n)});
        if (held > 500) con.key('x');
        con.keys({key::End, mark("at the end " + n), key::Enter, mark("message " + n), 'x'});
        lodex().current.number = 42;
        EXPECT_TRUE(run(clientDatabase));
        EXPECT_EQ(messageShown(con.screenAt("opened " + n), "Only the first 500 records are shown"), held > 500);
        EXPECT_EQ(line(con.screenAt("at the end " + n), 17), "     Max = 500 records   ");
        EXPECT_TRUE(messageShown(con.screenAt("message " + n), "Max = 500 records"));
        EXPECT_EQ(lodex().current.number, 42);
        EXPECT_EQ(fileBytes(data.clientFile()).size(), held * CLIENT_RECORD_LENGTH);
    }

    con.keys({'x', key::Enter});  // past the notice, the first client still opens
    EXPECT_FALSE(run(clientDatabase));
    EXPECT_EQ(lodex().current.number, 1);
    EXPECT_EQ(textAt(2, 35, 13), "Mortgage Data");
}

TEST_F(ClientList, FourHundredNinetyNineRecordsLeaveRoomForTheLast) {
    start(std::vector<ClientRecord>(499, sample(1, "Adams")));
    con.keys({key::End, mark("at the end"), key::Esc});
    EXPECT_TRUE(run(clientDatabase));
    EXPECT_EQ(line(con.screenAt("at the end"), 17), " 500 ADD New Client...   ");
}

// The pick list over 25 lines, key by key: the window, the selected line and
// the scroll marks.
TEST_F(ClientList, ScrollingKeepsTheWindowAndTheMarks) {
    std::vector<std::string> lines;
    for (int n = 1; n <= 25; ++n) lines.push_back(clientListEntry(n, "Client " + std::to_string(n)));
    struct Step {
        int key;
        int first, selected;  // window from line `first`, ten rows
        bool upMark, downMark;
    };
    const std::vector<Step> steps{
        {0, 1, 1, false, true},  // as opened
        {key::End, 16, 25, true, false}, {key::PgUp, 6, 15, true, true},   {key::PgUp, 1, 5, false, true},
        {'a', 1, 5, false, true},  // letters, digits and other keys do nothing
        {'7', 1, 5, false, true},        {key::F1, 1, 5, false, true},     {key::PgDn, 11, 15, true, true},
        {key::Down, 11, 16, true, true}, {key::Home, 1, 1, false, true},   {key::Up, 1, 1, false, true},
        {key::PgDn, 11, 11, true, true}, {key::PgDn, 16, 21, true, false}, {key::Down, 16, 22, true, false},
    };
    auto stepName = [](std::size_t i) { return "step " + std::to_string(i); };
    con.mark(stepName(0));
    for (std::size_t i = 1; i < steps.size(); ++i) con.key(steps[i].key).mark(stepName(i));
    con.key(key::Enter);
    EXPECT_EQ(pickList("     Client Database    ", 10, lines, 112, 1, "05:29"), 22);
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const Step& st = steps[i];
        const Screen& s = con.screenAt(stepName(i));
        SCOPED_TRACE("step " + std::to_string(i) + "\n" + dump(s));
        for (int row = 8; row <= 17; ++row) {
            int n = st.first + row - 8;
            EXPECT_EQ(line(s, row), lines[static_cast<std::size_t>(n - 1)]) << "row " << row;
            EXPECT_EQ(selected(s, row), n == st.selected) << "row " << row;
        }
        EXPECT_EQ(textAt(s, 7, 40, 3), st.upMark ? UP_MARK : RULE);
        EXPECT_EQ(textAt(s, 18, 40, 3), st.downMark ? DOWN_MARK : RULE);
    }
}

TEST_F(ClientList, EscInThePickListGivesNothing) {
    con.keys({key::Down, key::Esc});
    EXPECT_EQ(pickList("Title", 3, {"one   ", "two   "}, 112, 1, "10:20"), 0);
    // The box follows the position and the title: rows 10 to 15, columns 19
    // to 26, the title at row 11, column 20.
    EXPECT_EQ(textAt(11, 20, 5), "Title");
    EXPECT_EQ(textAt(10, 19, 1), "\xDA");
    EXPECT_EQ(textAt(15, 26, 1), "\xD9");
    EXPECT_EQ(textAt(14, 20, 6), "two   ");
}

}  // namespace
}  // namespace lodex
