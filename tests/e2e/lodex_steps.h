#pragma once
// Steps of LODEX that many end-to-end runs take on the way to what they check.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "e2e/tmux_session.h"

namespace lodex::e2e {

// Past a banner (the welcome or the closing screen), whose first three
// seconds throw keys away: a key, sent again until the screen after the
// banner shows. A key too many meets a screen that ignores it.
inline ::testing::AssertionResult keyPastBanner(TmuxSession& t,
                                                const std::function<bool(const std::vector<std::string>&)>& past) {
    using namespace std::chrono_literals;
    auto deadline = std::chrono::steady_clock::now() + TmuxSession::DEADLINE;
    for (;;) {
        t.send({"x"});
        ::testing::AssertionResult shown = t.waitFor(past, 1s);
        if (shown || std::chrono::steady_clock::now() > deadline) return shown;
    }
}

// Past the welcome screen to the main menu.
inline void toMainMenu(TmuxSession& t) {
    ASSERT_TRUE(t.waitForText("W  E  L  C  O  M  E"));
    ASSERT_TRUE(keyPastBanner(t, [](const std::vector<std::string>& ls) {
        for (const auto& l : ls)
            if (l.find("Main Menu") != std::string::npos) return true;
        return false;
    }));
}

// From the main menu to the mortgage data screen of a new client, the cursor
// in its first field.
inline void toNewClient(TmuxSession& t) {
    using namespace std::chrono_literals;
    t.send({"Enter"});
    ASSERT_TRUE(t.waitForText("ADD New Client..."));
    t.send({"Enter"});
    ASSERT_TRUE(t.waitForText("MORTGAGE DATA"));
}

// From the closing screen (its banner up) to the end of the program: the
// banner's key after its three seconds, status 0, the terminal as it was.
inline void pastClosingScreen(TmuxSession& t) {
    using namespace std::chrono_literals;
    ASSERT_TRUE(t.waitForText("T  H  A  N  K  S"));
    ASSERT_TRUE(keyPastBanner(t, [&](const auto&) { return t.ended(); }));
    EXPECT_EQ(t.exitStatus(), 0);
    EXPECT_TRUE(t.terminalRestored());
}

}  // namespace lodex::e2e
