#pragma once
// Money held to the cent: every payment, interest and balance the programs
// work out is taken to cents this one way.

#include <cmath>

namespace lodex {

// The cents of a value, halves going up.
inline double toCents(double value) { return std::floor(value * 100 + 0.5) / 100; }

}  // namespace lodex
