// Names typed as they are spelled on a UTF-8 terminal: the letters reach the
// client file as their code page 437 bytes and come back on the screen.

#include <gtest/gtest.h>

#include <filesystem>

#include "e2e/lodex_steps.h"
#include "e2e/tmux_session.h"

namespace lodex::e2e {
namespace {

using namespace std::chrono_literals;

TEST(NamesInATerminal, AccentedLettersAreTypedSavedAndShown) {
    std::string dir = tempDir();
    TmuxSession t(binaryDir() + "/LODEX", dir, {{"LODEX_TODAY", "1993-12-02"}});
    toMainMenu(t);
    toNewClient(t);
    t.send({"Enter"});
    // Not a key name: tmux sends the text's characters, each in its UTF-8
    // bytes; the euro sign is not in code page 437 and is refused.
    t.send({"Ren\u00e9 M\u00fcller\u20ac"});
    ASSERT_TRUE(t.waitForText("Ren\u00e9 M\u00fcller", 3s));
    t.send({"Enter"});
    t.send({"Se\u00f1or Street"});
    t.send({"Enter", "F10"});
    ASSERT_TRUE(t.waitForText("Main Menu", 3s));
    std::string record = readFile(dir + "/LODEX.DTA");
    ASSERT_EQ(record.size(), 280u);
    EXPECT_EQ(record.substr(0, 20), "Ren\x82 M\x81ller" + std::string(9, ' '));
    EXPECT_EQ(record.substr(20, 20), "Se\xA4or Street" + std::string(8, ' '));

    t.send({"Enter"});
    ASSERT_TRUE(t.waitForText(" 1   Ren\u00e9 M\u00fcller", 3s));
    t.send({"Escape"});
    ASSERT_TRUE(t.waitForText("Main Menu", 3s));
    t.send({"Escape", "y"});
    pastClosingScreen(t);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace lodex::e2e
