// The key script's marks: a test names the screen it checks by a place in
// the script.

#include <gtest/gtest.h>

#include "platform/scripted_console.h"

namespace lodex {
namespace {

// A zeroed screen with only the first cell set, so the screens presented in a test can be told
// apart by one character.
Screen withFirstCell(char c) {
    Screen s{};
    s.cells[0].ch = static_cast<std::uint8_t>(c);
    return s;
}

char firstCell(const Screen& s) { return static_cast<char>(s.cells[0].ch); }

TEST(ScriptMarks, AMarkHoldsTheScreenShownWhileTheNextKeyWasAwaited) {
    ScriptedConsole con;
    // A mark refers to the screen that was presented when the key after it was read. "before b"
    // therefore gets screen '2', and a mark at the end gets the screen shown when reading ran out.
    con.keys({'a', mark("before b"), 'b', 'c', mark("at the end")});
    con.present(withFirstCell('1'));
    EXPECT_EQ(con.readKey(), 'a');
    con.present(withFirstCell('2'));
    EXPECT_EQ(con.readKey(), 'b');
    con.present(withFirstCell('3'));
    EXPECT_EQ(con.readKey(), 'c');
    con.present(withFirstCell('4'));
    // Reading past the last key throws ScriptEnded rather than returning a value.
    EXPECT_THROW(con.readKey(), ScriptEnded);

    EXPECT_EQ(firstCell(con.screenAt("before b")), '2');
    EXPECT_EQ(firstCell(con.screenAt("at the end")), '4');
    // A name that was never marked makes screenAt throw std::out_of_range.
    EXPECT_THROW(con.screenAt("never placed"), std::out_of_range);
}

TEST(ScriptMarks, AMarkOnAKeyThrownAwayPassesToTheNextKey) {
    ScriptedConsole con;
    // Keys given with keyAt are timed. x comes at 10 and y at 20, then the mark and an untimed z.
    con.keyAt(10, 'x');
    con.mark("after the flush").keyAt(20, 'y').key('z');
    con.sleepMs(30);
    // After sleeping 30 ms, flushKeys throws away x and y. The mark that stood before y moves on
    // to z.
    con.flushKeys();
    con.present(withFirstCell('5'));
    EXPECT_EQ(con.readKey(), 'z');
    EXPECT_EQ(firstCell(con.screenAt("after the flush")), '5');
}

}  // namespace
}  // namespace lodex
