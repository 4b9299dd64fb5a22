#pragma once
// The shared settings as they travel between LODEX and LODEXCOM: a small
// versioned binary record with a checksum, checked value by value before the
// receiver uses any of it.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/failure.h"
#include "settings/shared_settings.h"

namespace lodex {

std::vector<std::uint8_t> packSettings(const SharedSettings& s);

// Fills `s` from a packed record. False, with `s` unchanged, when the record is damaged: wrong size, version or
// checksum, a colour outside 0-255, a colour pair that does not belong to its colour, a name too long, a fee that is
// not a finite number, a returning flag other than 0 or -1.
bool unpackSettings(const std::vector<std::uint8_t>& bytes, SharedSettings& s, Failure* why);

// The longest name the record carries.
inline constexpr std::size_t HANDOVER_MAX_NAME = 4096;

}  // namespace lodex
