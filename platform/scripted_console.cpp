#include "platform/scripted_console.h"

namespace lodex {

ScriptedConsole::ScriptedConsole() = default;

ScriptedConsole& ScriptedConsole::key(int code) {
    script_.push_back({code, -1});
    return *this;
}

ScriptedConsole& ScriptedConsole::keys(std::initializer_list<int> codes) {
    for (int c : codes) key(c);
    return *this;
}

ScriptedConsole& ScriptedConsole::type(const std::string& text) {
    for (unsigned char c : text) key(c);
    return *this;
}

ScriptedConsole& ScriptedConsole::keyAt(long long ms, int code) {
    script_.push_back({code, ms});
    return *this;
}

void ScriptedConsole::setTimeOfDay(TimeOfDay t) {
    startOfDayMs_ = ((t.hours * 60LL + t.minutes) * 60 + t.seconds) * 1000 + t.hundredths * 10;
}

void ScriptedConsole::present(const Screen& s) {
    ++presents_;
    lastPresented_ = s;
}

int ScriptedConsole::readKey() {
    if (script_.empty()) throw ScriptEnded();
    Scripted k = script_.front();
    script_.pop_front();
    if (k.atMs > nowMs_) nowMs_ = k.atMs;
    pollsWithoutKey_ = 0;
    screensAtKeys_.push_back(lastPresented_);
    return k.code;
}

std::optional<int> ScriptedConsole::pollKey() {
    // A poll takes a little time, so a loop of polls lets the clock run on
    // towards keys pressed later.
    nowMs_ += 1;
    if (script_.empty()) {
        // A program that polls forever for a key that will not come would
        // hang the test; end it the same way as a waiting read.
        if (pollsWithoutKey_++ > 100000) throw ScriptEnded();
        return std::nullopt;
    }
    if (script_.front().atMs > nowMs_) return std::nullopt;
    pollsWithoutKey_ = 0;
    int code = script_.front().code;
    script_.pop_front();
    screensAtKeys_.push_back(lastPresented_);
    return code;
}

void ScriptedConsole::flushKeys() {
    while (!script_.empty() && script_.front().atMs >= 0 && script_.front().atMs <= nowMs_)
        script_.pop_front();
}

void ScriptedConsole::sleepMs(int ms) {
    if (ms > 0) nowMs_ += ms;
}

TimeOfDay ScriptedConsole::timeOfDay() {
    long long ms = (startOfDayMs_ + nowMs_) % (24 * 3600 * 1000LL);
    TimeOfDay t;
    t.hundredths = static_cast<int>(ms / 10 % 100);
    t.seconds = static_cast<int>(ms / 1000 % 60);
    t.minutes = static_cast<int>(ms / 60000 % 60);
    t.hours = static_cast<int>(ms / 3600000);
    return t;
}

}  // namespace lodex
