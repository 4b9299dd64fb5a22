#pragma once
// One program replacing itself by its sibling in the same directory, with the
// shared settings travelling in an inherited anonymous memory file.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/failure.h"

namespace lodex {

// The environment variable that holds the memory file's descriptor number.
inline constexpr const char* HANDOVER_ENV = "LODEX_HANDOVER_FD";

// The directory of the running executable (from /proc/self/exe), where its
// sibling program and the libraries it loads late live; empty when unknown.
std::string ownDirectory();

// Replaces the running program by `program` from the directory of the running
// executable, with the given arguments and hand-over bytes; the claim on the
// data folder goes with it, and the console gives the terminal's modes back
// meanwhile. Returns only when that failed, and then says why.
Failure switchProgram(Console& console, const std::string& program, const std::vector<std::string>& args,
                      const std::vector<std::uint8_t>& handover);

// The hand-over bytes this program was started with, if any. The descriptor
// is closed and the environment variable removed. On a descriptor that cannot
// be read nothing is returned and *why says so.
std::optional<std::vector<std::uint8_t>> receiveHandover(Failure* why);

}  // namespace lodex
