/*
 * Plays a key script to the program under test and runs a virtual clock. Builders push Scripted
 * entries onto a queue, and pending marks attach to the next key pushed. readKey and pollKey take
 * keys off the front and store the last presented screen under their marks. A timed key moves the
 * clock forward only as the clock reaches its moment. When no key is left, marks not yet passed
 * get the final screen and ScriptEnded is thrown.
 */
#include "platform/scripted_console.h"

#include <poll.h>

#include <algorithm>

#include "platform/key_decoder.h"

namespace lodex {

ScriptedConsole::ScriptedConsole() = default;

void ScriptedConsole::push(int code, long long atMs, bool refused) {
    // The marks placed since the last key move into this key; the clear leaves the moved-from
    // vector in a known empty state.
    script_.push_back({code, atMs, std::move(pendingMarks_), refused});
    pendingMarks_.clear();
}

ScriptedConsole& ScriptedConsole::key(int code) {
    push(code, -1);
    return *this;
}

ScriptedConsole& ScriptedConsole::keys(std::initializer_list<ScriptStep> steps) {
    for (const ScriptStep& s : steps) {
        if (s.isMark)
            mark(s.markName);
        else
            key(s.code);
    }
    return *this;
}

ScriptedConsole& ScriptedConsole::mark(const std::string& name) {
    pendingMarks_.push_back(name);
    return *this;
}

const Screen& ScriptedConsole::screenAt(const std::string& name) const {
    auto it = marked_.find(name);
    if (it == marked_.end()) throw std::out_of_range("no screen at the mark \"" + name + "\"");
    return it->second;
}

// Called as the key is read: the screen shown then is the one at its marks.
void ScriptedConsole::passMarks(const Scripted& k) {
    for (const std::string& name : k.marks) marked_[name] = lastPresented_;
}

ScriptedConsole& ScriptedConsole::type(const std::string& text) {
    for (char c : text) key(static_cast<unsigned char>(c));
    return *this;
}

ScriptedConsole& ScriptedConsole::terminalBytes(std::string_view bytes) {
    KeyDecoder decoder;
    for (char b : bytes) decoder.put(static_cast<unsigned char>(b));
    // quiet() makes the decoder give out a sequence left incomplete at the end of the bytes
    // instead of holding it.
    decoder.quiet();
    while (auto e = decoder.next()) push(e->code, -1, e->kind == KeyEvent::Refused);
    return *this;
}

ScriptedConsole& ScriptedConsole::keyAt(long long ms, int code) {
    push(code, ms);
    return *this;
}

void ScriptedConsole::setTimeOfDay(TimeOfDay t) {
    // The default 09:00:00.00, for example, gives ((9*60+0)*60+0)*1000 = 32,400,000 ms.
    startOfDayMs_ = ((t.hours * 60LL + t.minutes) * 60 + t.seconds) * 1000 + t.hundredths * 10;
}

void ScriptedConsole::present(const Screen& s) {
    ++presents_;
    lastPresented_ = s;
}

void ScriptedConsole::scriptEnded() {
    for (const std::string& name : pendingMarks_) marked_[name] = lastPresented_;
    throw ScriptEnded();
}

int ScriptedConsole::readKey() {
    if (script_.empty()) {
        scriptEnded();
    }
    Scripted k = std::move(script_.front());
    script_.pop_front();
    // A waiting read jumps the clock forward to a timed key, never back; an untimed key (-1)
    // leaves it as it is.
    if (k.atMs > nowMs_) nowMs_ = k.atMs;
    pollsWithoutKey_ = 0;
    passMarks(k);
    if (k.refused) {
        bell();
        // A refused entry rings the bell and is replaced by the next key, which is read the same
        // way.
        return readKey();
    }
    if (keepScreensAtKeys_) screensAtKeys_.push_back(lastPresented_);
    return k.code;
}

std::optional<int> ScriptedConsole::pollKey() {
    // A poll takes a little time, so a loop of polls lets the clock run on
    // towards keys pressed later.
    nowMs_ += 1;
    if (script_.empty()) {
        // A program that polls forever for a key that will not come would
        // hang the test; end it the same way as a waiting read.
        if (pollsWithoutKey_++ > 100000) {
            scriptEnded();
        }
        return std::nullopt;
    }
    // A timed key is seen only once the clock has reached it, and each poll moves the clock by 1
    // ms towards it.
    if (script_.front().atMs > nowMs_) return std::nullopt;
    pollsWithoutKey_ = 0;
    Scripted k = std::move(script_.front());
    script_.pop_front();
    passMarks(k);
    if (k.refused) {
        bell();
        return pollKey();
    }
    if (keepScreensAtKeys_) screensAtKeys_.push_back(lastPresented_);
    int code = k.code;
    return code;
}

void ScriptedConsole::flushKeys() {
    // The marks of a key thrown away stay in place for the next one.
    std::vector<std::string> marks;
    // Only timed keys already due are thrown away; untimed keys stay queued, since they stand for
    // keys pressed later.
    while (!script_.empty() && script_.front().atMs >= 0 && script_.front().atMs <= nowMs_) {
        for (std::string& name : script_.front().marks) marks.push_back(std::move(name));
        script_.pop_front();
    }
    if (marks.empty()) return;
    // The kept marks go in front of the next key's own marks, so their order matches the script.
    std::vector<std::string>& next = script_.empty() ? pendingMarks_ : script_.front().marks;
    next.insert(next.begin(), marks.begin(), marks.end());
}

void ScriptedConsole::waitForKeyOrOutput(int fd, int ms) {
    if (fd >= 0) {
        pollfd p{fd, POLLOUT, 0};
        if (::poll(&p, 1, 0) > 0) return;
    }
    long long end = nowMs_ + std::max(ms, 0);
    // The wait stops at the next key's moment; an untimed key at the front (-1) gives max(-1, now)
    // = now, so the clock does not move.
    if (!script_.empty()) end = std::min(end, std::max(script_.front().atMs, nowMs_));
    nowMs_ = end;
}

void ScriptedConsole::sleepMs(int ms) {
    if (ms > 0) nowMs_ += ms;
}

TimeOfDay ScriptedConsole::timeOfDay() {
    // The time wraps at midnight: 9:00 plus 54,000,000 ms gives 86,400,000 % 86,400,000 = 0, that
    // is 00:00.
    long long ms = (startOfDayMs_ + nowMs_) % (24 * 3600 * 1000LL);
    TimeOfDay t;
    t.hundredths = static_cast<int>(ms / 10 % 100);
    t.seconds = static_cast<int>(ms / 1000 % 60);
    t.minutes = static_cast<int>(ms / 60000 % 60);
    t.hours = static_cast<int>(ms / 3600000);
    return t;
}

}  // namespace lodex
