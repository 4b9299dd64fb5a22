#pragma once
// Steps of LODEX that many end-to-end runs take on the way to what they check.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "e2e/tmux_session.h"

namespace lodex::e2e {

// Past the welcome screen, whose first three seconds throw keys away, to the
// main menu.
inline void toMainMenu(TmuxSession& t) {
    using namespace std::chrono_literals;
    ASSERT_TRUE(t.waitForText("W  E  L  C  O  M  E", 10s));
    std::this_thread::sleep_for(3300ms);
    t.send({"x"});
    ASSERT_TRUE(t.waitForText("Main Menu", 5s));
}

// From the main menu to the mortgage data screen of a new client, the cursor
// in its first field.
inline void toNewClient(TmuxSession& t) {
    using namespace std::chrono_literals;
    t.send({"Enter"});
    ASSERT_TRUE(t.waitForText("ADD New Client...", 3s));
    t.send({"Enter"});
    ASSERT_TRUE(t.waitForText("MORTGAGE DATA", 3s));
}

// From the closing screen (its banner up) to the end of the program: the
// banner's key after its three seconds, status 0, the terminal as it was.
inline void pastClosingScreen(TmuxSession& t) {
    using namespace std::chrono_literals;
    ASSERT_TRUE(t.waitForText("T  H  A  N  K  S", 5s));
    std::this_thread::sleep_for(3300ms);
    t.send({"x"});
    ASSERT_TRUE(t.waitFor([&](const auto&) { return t.ended(); }, 10s));
    EXPECT_EQ(t.exitStatus(), 0);
    EXPECT_TRUE(t.terminalRestored());
}

}  // namespace lodex::e2e
