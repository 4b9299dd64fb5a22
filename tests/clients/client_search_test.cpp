// Finding a client in the list by typing: the start of a name, or a part of
// it anywhere after "/".

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client_screen_fixture.h"
#include "clients/pick_list.h"
#include "clients/screens.h"

namespace lodex {
namespace {

using namespace test;

const std::string TITLE = "     Client Database    ";

class ClientSearch : public ClientScreenTest {
protected:
    // "Élise Roy" and "Müller" in code page 437.
    const std::vector<std::string> names{"Adams", "Baker", "Bates", "\x90lise Roy", "M\x81ller", "Thomas", "O'Neil"};
    // The line picked with Enter after the keys.
    int pick(const std::vector<int>& keys) {
        for (int k : keys) con.key(k);
        con.key(key::Enter);
        return pickNames();
    }
    int pickNames() {
        std::vector<std::string> lines;
        for (std::size_t i = 0; i < names.size(); ++i) lines.push_back(clientListEntry(int(i) + 1, names[i]));
        return pickList(TITLE, 10, lines, 112, 1, "05:29", PickSearch{names, "the key line"});
    }
};

TEST_F(ClientSearch, LettersSelectTheFirstNameBeginningWithThemWhateverTheirCase) {
    struct Case {
        std::vector<int> keys;
        int picked;
    };
    const std::vector<Case> cases{
        {{'b'}, 2},
        {{'B', 'A', 't'}, 3},
        {{'t', 'H'}, 6},
        {{0x82}, 4},            // é typed finds É
        {{0x9A}, 1},            // no name begins with Ü
        {{'m', 0x9A}, 5},       // Ü typed finds ü
        {{'o', '\'', 'n'}, 7},  // an apostrophe inside a name
        {{'b', 'a', 'x'}, 2},   // x finds nothing: "ba" stays
        {{'b', 'a', 't', key::Backspace}, 2},
        {{'z'}, 1},  // nothing found: nothing moves
        {{key::Down, key::Down, 'z'}, 3},
        {{'b', key::Down}, 3},  // the list's own keys keep their meaning
    };
    for (const Case& c : cases) {
        con = ScriptedConsole();
        EXPECT_EQ(pick(c.keys), c.picked) << ::testing::PrintToString(c.keys);
    }
}

TEST_F(ClientSearch, TheLettersShowOnTheMessageLineAndAMissRingsTheBell) {
    con.keys({'b', 'a', mark("ba"), 'x', mark("missed"), key::Backspace, key::Backspace, mark("none"), key::Enter});
    EXPECT_EQ(pickNames(), 2);
    EXPECT_EQ(textAt(con.screenAt("ba"), 25, 1, 25), "Find: ba   <Backspace>=ba");
    EXPECT_EQ(textAt(con.screenAt("missed"), 25, 1, 8), "Find: ba");
    EXPECT_EQ(textAt(con.screenAt("none"), 25, 1, 12), "the key line");
    EXPECT_EQ(con.bells(), 1);
}

TEST_F(ClientSearch, APauseOfASecondStartsANewSearch) {
    con.keyAt(0, 'b').keyAt(900, 'a').keyAt(1800, 't');  // "bat": each within a second
    con.keyAt(5000, 'a').keyAt(5500, 'd').key(key::Enter);
    EXPECT_EQ(pickNames(), 1);
    con = ScriptedConsole();
    con.keyAt(0, 'b').keyAt(900, 'a').keyAt(1800, 't').key(key::Enter);
    EXPECT_EQ(pickNames(), 3);
}

TEST_F(ClientSearch, SlashFindsAPartAnywhereAndAgainFindsTheNext) {
    EXPECT_EQ(pick({'/', 'M', 'A', key::Enter}), 6);
    con = ScriptedConsole();
    EXPECT_EQ(pick({'/', 'e', key::Enter}), 2);
    con = ScriptedConsole();
    EXPECT_EQ(pick({'/', 'e', key::Enter, '/', key::Enter}), 3);  // the part offered again: the next
    con = ScriptedConsole();
    EXPECT_EQ(pick({'/', 'e', key::Enter, '/', key::Enter, '/', key::Enter, '/', key::Enter}), 5);
    con = ScriptedConsole();
    EXPECT_EQ(pick({key::End, '/', 'd', 'a', key::Enter}), 1);  // round to the first
    con = ScriptedConsole();
    EXPECT_EQ(pick({'/', 'q', key::Enter}), 1);  // nowhere
    EXPECT_EQ(con.bells(), 1);
    con = ScriptedConsole();
    EXPECT_EQ(pick({key::Down, '/', 'e', key::Esc}), 2);  // Esc searches nothing
}

TEST_F(ClientSearch, TheClientListFindsByNameAndNamesItsKeys) {
    start({sample(1, "Adams"), sample(2, "Baker"), sample(3, "Clark")});
    con.mark("list").keys({'c', mark("typed"), key::Enter});
    run(clientDatabase);
    EXPECT_EQ(textAt(con.screenAt("list"), 25, 1, 71),
              "<\x12>=move   <Enter>=select   <A-Z>=find   </>=find in names   <Esc>=exit");
    EXPECT_EQ(textAt(con.screenAt("typed"), 25, 1, 7), "Find: c");
    EXPECT_EQ(lodex().current.number, 3);
}

}  // namespace
}  // namespace lodex
