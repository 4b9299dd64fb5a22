#pragma once
// The data path: put in front of the data files' names as it is, so that
// "/srv/data/" gives /srv/data/LODEX.DTA and "/srv/data/a-" gives
// /srv/data/a-LODEX.DTA.

#include <string>
#include <string_view>

namespace lodex {

// The command-line text without its leading blanks. Without one, the current
// directory. A text naming an existing directory means that directory even
// without its trailing "/".
std::string dataPath(std::string_view commandLineText);

}  // namespace lodex
