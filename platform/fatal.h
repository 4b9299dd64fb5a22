#pragma once
// The end of the program for an error it cannot recover from: the user's
// terminal is restored, one line goes to stderr, and the exit status is 1.

#include <string>

namespace lodex {

// The console that owns the terminal registers how to give it back.
void setTerminalRestorer(void (*restore)());
void restoreTerminal();

[[noreturn]] void fatal(const std::string& message);
// "<path>: <strerror(err)>"
[[noreturn]] void fatalFileError(const std::string& path, int err);

}  // namespace lodex
