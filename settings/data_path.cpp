/*
 * Turns the command-line text into a data path and tells what it leads to. dataPathKind checks, in
 * order: an existing folder, then any of DATA_FILE_NAMES under the prefix, then whether
 * dataPathFolder exists.
 */
#include "settings/data_path.h"

#include "platform/files.h"

namespace lodex {

namespace {

std::string withSlash(std::string path) {
    if (path.empty() || path.back() != '/') path += '/';
    return path;
}

}  // namespace

std::string dataPath(std::string_view commandLineText) {
    std::size_t first = commandLineText.find_first_not_of(' ');
    if (first == std::string_view::npos) return withSlash(currentDirectory());
    std::string path(commandLineText.substr(first));
    // path is not empty here because first found a non-blank. "data" naming a directory becomes
    // "data/", while "data/a-" stays a prefix.
    if (path.back() != '/' && isDirectory(path)) path += '/';
    return path;
}

std::string dataPathFolder(const std::string& path) {
    std::size_t slash = path.rfind('/');
    // "/srv/data/a-" gives "/srv/data/"; "a-" gives "./".
    return slash == std::string::npos ? "./" : path.substr(0, slash + 1);
}

DataPathKind dataPathKind(const std::string& path) {
    // This is tested first, so a folder path is Folder even when data files are inside it.
    if (!path.empty() && path.back() == '/' && isDirectory(path)) return DataPathKind::Folder;
    for (const char* name : DATA_FILE_NAMES)
        if (fileExists(path + name)) return DataPathKind::ExistingData;
    return isDirectory(dataPathFolder(path)) ? DataPathKind::NewDatabase : DataPathKind::NoSuchFolder;
}

std::string commandLineText(const std::vector<std::string>& args) {
    std::string text;
    for (const std::string& a : args) text += (text.empty() ? "" : " ") + a;
    return text;
}

}  // namespace lodex
