#pragma once
// The data path: put in front of the data files' names as it is, so that
// "/srv/data/" gives /srv/data/LODEX.DTA and "/srv/data/a-" gives
// /srv/data/a-LODEX.DTA.

#include <string>
#include <string_view>
#include <vector>

namespace lodex {

// The command-line text without its leading blanks. Without one, the current
// directory. A text naming an existing directory means that directory even
// without its trailing "/".
std::string dataPath(std::string_view commandLineText);

// The command-line text: the program's arguments joined by blanks.
std::string commandLineText(const std::vector<std::string>& args);

}  // namespace lodex
