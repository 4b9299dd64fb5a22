#pragma once
// The names of the temporary files and folders a replacement makes beside
// what it replaces: "<name>.tmp<process number>", so that one left behind by
// a crash can be told from one that another program is writing right now.

#include <string>
#include <string_view>

namespace lodex {

inline constexpr std::string_view TEMPORARY_MARK = ".tmp";

// This process's temporary name for `path`.
std::string temporaryFor(const std::string& path);

// The process number in a temporary name "<name>.tmp<digits>" (the last
// mark counts), or 0 when the name is not one.
long temporaryOwner(std::string_view name);

// Whether a temporary of that owner was left behind: its process is this
// one (which has nothing on the way when it clears) or no longer runs.
bool leftBehind(long owner);

}  // namespace lodex
