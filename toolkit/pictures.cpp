/*
 * Formats the template with TPLFORMAT and prints it through PRINTTEXT.
 */
#include "toolkit/pictures.h"

#include "toolkit/screen.h"

namespace lodex {

void TPLPRINT(std::string_view tpl, const std::vector<TplValue>& values) { PRINTTEXT(TPLFORMAT(tpl, values)); }

}  // namespace lodex
