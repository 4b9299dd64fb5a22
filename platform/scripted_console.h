#pragma once
// The console of the tests: keystrokes come from a script, the clock is
// virtual (waits advance it at once), and bells, cues and presents are
// counted so that tests can look at them.

#include <deque>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console.h"

namespace lodex {

// Thrown when the code under test waits for a key the script does not have:
// the test ends there instead of hanging.
struct ScriptEnded : std::runtime_error {
    ScriptEnded() : std::runtime_error("the key script has run out") {}
};

// A named place in a key script: the screen shown while the program waits
// for the key after it is kept under that name, so that a test picks the
// screen it checks by what has happened, not by counting keys.
struct ScriptMark {
    std::string name;
};
inline ScriptMark mark(std::string name) { return {std::move(name)}; }

// One step of a key script: a key code, or a mark.
struct ScriptStep {
    ScriptStep(int keyCode) : code(keyCode) {}
    ScriptStep(ScriptMark m) : markName(std::move(m.name)), isMark(true) {}
    int code = 0;
    std::string markName;
    bool isMark = false;
};

class ScriptedConsole : public Console {
public:
    ScriptedConsole();

    // A key that is there whenever the program asks for one.
    ScriptedConsole& key(int code);
    ScriptedConsole& keys(std::initializer_list<ScriptStep> steps);
    // A mark at this place of the script (see ScriptMark).
    ScriptedConsole& mark(const std::string& name);
    // The characters of a text, each as a key.
    ScriptedConsole& type(const std::string& text);
    // Bytes as a terminal sends them (characters in UTF-8, escape sequences,
    // a bracketed paste), decoded as the terminal console decodes them: each
    // key they make in turn, and for each one the decoder refuses, the bell
    // when the program reads it.
    ScriptedConsole& terminalBytes(std::string_view bytes);
    // A key pressed at a moment of the virtual clock (milliseconds from the
    // start): a waiting read advances the clock to it, a poll sees it only
    // once the clock has passed it, and a flush after it throws it away.
    ScriptedConsole& keyAt(long long ms, int code);

    void setToday(CivilDate d) { today_ = d; }
    // The time of day at virtual clock 0.
    void setTimeOfDay(TimeOfDay t);

    std::size_t keysLeft() const { return script_.size(); }
    int bells() const { return bells_; }
    const std::vector<int>& cues() const { return cues_; }
    int presents() const { return presents_; }
    // The screen as the user saw it at each keystroke read so far, in order:
    // what was shown while the program waited for that key.
    const std::vector<Screen>& screensAtKeys() const { return screensAtKeys_; }
    // A caller that never looks at the screens of past keys (a fuzzer
    // running millions of key scripts) can spare their copies; marks still
    // keep theirs.
    void keepScreensAtKeys(bool keep) { keepScreensAtKeys_ = keep; }
    // The screen at a mark of the script; a mark with no key after it holds
    // the screen shown when the script ran out.
    const Screen& screenAt(const std::string& name) const;

    void present(const Screen& s) override;
    int readKey() override;
    std::optional<int> pollKey() override;
    void flushKeys() override;
    // A real descriptor is asked without waiting; otherwise the clock runs
    // on to the next scripted key or to the slice's end, so that a printer
    // that takes nothing for a minute costs a test no time.
    void waitForKeyOrOutput(int fd, int ms) override;
    void bell() override { ++bells_; }
    void soundCue(int cue) override { cues_.push_back(cue); }
    long long monotonicMs() override { return nowMs_; }
    void sleepMs(int ms) override;
    TimeOfDay timeOfDay() override;
    CivilDate today() override { return today_; }

private:
    struct Scripted {
        int code;
        long long atMs;                  // -1: whenever asked
        std::vector<std::string> marks;  // placed just before this key
        bool refused = false;            // no key: the bell rings as it is read
    };
    void push(int code, long long atMs, bool refused = false);
    void passMarks(const Scripted& k);
    [[noreturn]] void scriptEnded();
    std::deque<Scripted> script_;
    long long nowMs_ = 0;
    long long startOfDayMs_ = 9 * 3600 * 1000LL;
    CivilDate today_{1993, 7, 4};
    int bells_ = 0;
    std::vector<int> cues_;
    int presents_ = 0;
    Screen lastPresented_{};
    std::vector<Screen> screensAtKeys_;
    bool keepScreensAtKeys_ = true;
    long pollsWithoutKey_ = 0;
    std::vector<std::string> pendingMarks_;  // placed after the last key so far
    std::map<std::string, Screen> marked_;
};

}  // namespace lodex
