#include "platform/console.h"

namespace lodex {

namespace {
Console* current = nullptr;
long long lastPresentMs = -1000;
}  // namespace

Screen& screen() {
    static Screen s;
    return s;
}

Console& console() { return *current; }

void setConsole(Console* c) {
    current = c;
    // A new console keeps a clock of its own.
    lastPresentMs = -1000;
}

void presentIfDue() {
    long long now = current->monotonicMs();
    if (now - lastPresentMs >= 16) {
        current->present(screen());
        lastPresentMs = now;
    }
}

}  // namespace lodex
