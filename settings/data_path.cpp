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
    if (path.back() != '/' && isDirectory(path)) path += '/';
    return path;
}

std::string commandLineText(const std::vector<std::string>& args) {
    std::string text;
    for (const std::string& a : args) text += (text.empty() ? "" : " ") + a;
    return text;
}

}  // namespace lodex
