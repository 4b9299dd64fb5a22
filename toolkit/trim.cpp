/*
 * Copies the text, as trimmed gives it, into an owned string.
 */
#include "toolkit/trim.h"

#include "primitives/trim.h"

namespace lodex {

std::string TRIMBOTH(std::string_view text) { return std::string(trimmed(text)); }

}  // namespace lodex
