/*
 * Keeps one registered terminal restorer and runs it before a fatal exit.
 */
#include "platform/fatal.h"

#include <cstdio>
#include <cstdlib>

namespace lodex {

namespace {
void (*restorer)() = nullptr;
}

void setTerminalRestorer(void (*restore)()) { restorer = restore; }

void restoreTerminal() {
    if (restorer) {
        // Cleared before the call, so a second restoreTerminal, even from inside the restorer,
        // does nothing.
        auto r = restorer;
        restorer = nullptr;
        r();
    }
}

void fatal(const std::string& message) {
    restoreTerminal();
    std::fprintf(stderr, "%s\n", message.c_str());
    std::exit(1);
}

void fatalFileError(const std::string& path, const Failure& why) { fatal(path + ": " + why.text()); }

}  // namespace lodex
