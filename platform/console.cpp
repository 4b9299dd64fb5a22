#include "platform/console.h"

namespace lodex {

namespace {
Console* current = nullptr;
}  // namespace

Screen& screen() {
    static Screen s;
    return s;
}

Console& console() { return *current; }

void setConsole(Console* c) { current = c; }

void Console::presentIfDue(const Screen& s) {
    long long now = monotonicMs();
    if (now - lastPresentMs_ >= 16) {
        present(s);
        lastPresentMs_ = now;
    }
}

void presentIfDue() { current->presentIfDue(screen()); }

}  // namespace lodex
