#pragma once
// Template output on the screen: the picture texts (primitives/pictures.h)
// written at the cursor.

#include <string_view>
#include <vector>

#include "primitives/pictures.h"

namespace lodex {

// Writes TPLFORMAT's text at the cursor in the current colour pair (see
// LOCATE, COLOR).
void TPLPRINT(std::string_view tpl, const std::vector<TplValue>& values);

}  // namespace lodex
