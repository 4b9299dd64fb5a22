#pragma once
// The end of the program for an error it cannot recover from: the user's
// terminal is restored, one line goes to stderr, and the exit status is 1.

#include <string>

#include "platform/failure.h"

namespace lodex {

// The console that owns the terminal registers how to give it back.
void setTerminalRestorer(void (*restore)());
void restoreTerminal();

[[noreturn]] void fatal(const std::string& message);
// "<path>: <why>"
[[noreturn]] void fatalFileError(const std::string& path, const Failure& why);

}  // namespace lodex
