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

// The data files a data path can lead to; either one there means the path
// holds data.
inline constexpr const char* DATA_FILE_NAMES[] = {"LODEX.DTA", "LODEX.CMM"};

// What a data path (as dataPath makes it) leads to, before any file is made.
enum class DataPathKind {
    Folder,        // an existing folder, the path ending in "/"
    ExistingData,  // a prefix under which LODEX.DTA or LODEX.CMM exists
    NewDatabase,   // a prefix in an existing folder, with no data yet
    NoSuchFolder,  // a prefix whose folder part does not exist
};
DataPathKind dataPathKind(const std::string& path);

// The folder part of a data path: up to its last "/", "./" when it has none.
std::string dataPathFolder(const std::string& path);

// The command-line text: the program's arguments joined by blanks.
std::string commandLineText(const std::vector<std::string>& args);

}  // namespace lodex
