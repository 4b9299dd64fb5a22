#pragma once
// A disk that fills up while the program runs and is freed again by the
// user, for the data files that cannot be written.

#include <signal.h>
#include <sys/resource.h>

#include <functional>
#include <utility>

#include "platform/console.h"
#include "platform/scripted_console.h"
#include "toolkit/program.h"

namespace lodex::test {

// While it is full, no file of the test process grows beyond `bytes`: the
// kernel's limit on the size of the files a process writes (its signal
// ignored) fails a write beyond it with EFBIG, as a full disk fails one with
// ENOSPC. Files already there can still be rewritten in place.
class FullDisk {
public:
    explicit FullDisk(rlim_t bytes = 0) {
        previousHandler_ = ::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &previous_);
        rlimit limit = previous_;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FullDisk() { free(); }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    void free() {
        if (!full_) return;
        ::setrlimit(RLIMIT_FSIZE, &previous_);
        ::signal(SIGXFSZ, previousHandler_);
        full_ = false;
    }

private:
    rlimit previous_{};
    sighandler_t previousHandler_ = SIG_DFL;
    bool full_ = true;
};

// The test's scripted console with something the user does outside the
// program while it waits: `action` runs just before the key script is down
// to `keysLeft` keys. In place from construction to destruction.
class UserActsAt : public Console {
public:
    UserActsAt(ScriptedConsole& keys, std::size_t keysLeft, std::function<void()> action)
        : keys_(keys), keysLeft_(keysLeft), action_(std::move(action)) {
        setConsole(this);
    }
    ~UserActsAt() override { setConsole(&keys_); }
    UserActsAt(const UserActsAt&) = delete;
    UserActsAt& operator=(const UserActsAt&) = delete;

    int readKey() override {
        if (action_ && keys_.keysLeft() == keysLeft_) std::exchange(action_, nullptr)();
        return keys_.readKey();
    }
    void present(const Screen& s) override { keys_.present(s); }
    std::optional<int> pollKey() override { return keys_.pollKey(); }
    void flushKeys() override { keys_.flushKeys(); }
    void waitForKeyOrOutput(int fd, int ms) override { keys_.waitForKeyOrOutput(fd, ms); }
    void bell() override { keys_.bell(); }
    void soundCue(int cue) override { keys_.soundCue(cue); }
    long long monotonicMs() override { return keys_.monotonicMs(); }
    void sleepMs(int ms) override { keys_.sleepMs(ms); }
    TimeOfDay timeOfDay() override { return keys_.timeOfDay(); }
    CivilDate today() override { return keys_.today(); }

private:
    ScriptedConsole& keys_;
    std::size_t keysLeft_;
    std::function<void()> action_;
};

}  // namespace lodex::test
