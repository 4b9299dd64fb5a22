/*
 * Presents only when 16 ms have passed since the last present.
 */
#include "platform/console.h"

namespace lodex {

void Console::presentIfDue(const Screen& s) {
    long long now = monotonicMs();
    if (now - lastPresentMs_ >= 16) {
        present(s);
        lastPresentMs_ = now;
    }
}

}  // namespace lodex
