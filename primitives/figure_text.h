#pragma once
// Figures written for the designed pages: in full, with no padding and no
// overflow mark, from the same pictures the printed reports use.

#include <string>

#include "primitives/pictures.h"
#include "primitives/trim.h"

namespace lodex {

// "$12,345,678.90"
inline std::string dollarsText(double value) { return std::string(trimmed(PICFMT(value, PIC_MONEY))); }
// "12,345,678.90", for a column of amounts under a heading that says dollars.
inline std::string amountText(double value) { return std::string(trimmed(PICFMT(value, "##,###,###.##"))); }

}  // namespace lodex
