#include "support/pdf_text.h"

#include <cstdio>
#include <sstream>

#include "platform/cp437.h"

namespace lodex::test {

namespace {

std::string run(const std::string& command) {
    std::string out;
    FILE* p = ::popen(command.c_str(), "r");
    if (!p) return out;
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    ::pclose(p);
    return out;
}

std::string quoted(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

std::string squeezed(std::string_view line) {
    std::string out;
    for (char c : line) {
        if (c == '\r') continue;
        if (c == ' ' && (out.empty() || out.back() == ' ')) continue;
        out += c;
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

// Pages split at form feeds; a last piece without words is what follows the
// last page's end (pdftotext ends every page with a form feed), not a page.
PageLines pagesOf(std::string_view utf8) {
    PageLines pages(1);
    std::size_t start = 0;
    for (std::size_t i = 0; i <= utf8.size(); ++i) {
        if (i < utf8.size() && utf8[i] != '\n' && utf8[i] != '\f') continue;
        std::string line = squeezed(utf8.substr(start, i - start));
        if (!line.empty()) pages.back().push_back(line);
        if (i < utf8.size() && utf8[i] == '\f') pages.emplace_back();
        start = i + 1;
    }
    if (pages.size() > 1 && pages.back().empty()) pages.pop_back();
    return pages;
}

}  // namespace

PageLines printedPages(std::string_view bytes) { return pagesOf(cp437Utf8(bytes)); }

PageLines pdfPages(const std::string& path) { return pagesOf(run("pdftotext -layout " + quoted(path) + " -")); }

std::string pdfInfo(const std::string& path, const std::string& field) {
    std::istringstream info(run("pdfinfo " + quoted(path) + " 2>/dev/null"));
    std::string line;
    while (std::getline(info, line)) {
        if (line.rfind(field + ":", 0) != 0) continue;
        std::size_t value = line.find_first_not_of(' ', field.size() + 1);
        return value == std::string::npos ? "" : line.substr(value);
    }
    return {};
}

}  // namespace lodex::test
