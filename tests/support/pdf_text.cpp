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

std::string pdfText(const std::string& path) { return run("pdftotext -raw " + quoted(path) + " -"); }

std::vector<std::string> pdfOutline(const std::string& path) {
    // cairo writes each outline entry as an uncompressed dictionary with its
    // /Title as a literal string.
    std::string bytes = run("cat " + quoted(path));
    std::vector<std::string> titles;
    const std::string key = "/Title (";
    for (std::size_t at = bytes.find(key); at != std::string::npos; at = bytes.find(key, at + 1)) {
        std::size_t end = bytes.find(')', at + key.size());
        if (end == std::string::npos) break;
        // The document's own /Title is in its information dictionary; an
        // outline entry's dictionary names its /Parent.
        std::size_t open = bytes.rfind("<<", at), close = bytes.find(">>", end);
        if (open == std::string::npos || bytes.substr(open, close - open).find("/Parent") == std::string::npos)
            continue;
        titles.push_back(bytes.substr(at + key.size(), end - at - key.size()));
    }
    return titles;
}

double pdfInkedShare(const std::string& path, int page, double top, double bottom) {
    // A grey map at 20 dots to the inch: "P5 width height 255" and a byte a dot.
    std::string pgm =
        run("pdftoppm -gray -r 20 -f " + std::to_string(page) + " -l " + std::to_string(page) + " " + quoted(path));
    std::istringstream header(pgm);
    std::string magic;
    std::size_t width = 0, height = 0, depth = 0;
    header >> magic >> width >> height >> depth;
    if (magic != "P5" || width == 0 || height == 0) return 0;
    const std::size_t start = static_cast<std::size_t>(header.tellg()) + 1;
    if (pgm.size() < start + width * height) return 0;
    const auto first = static_cast<std::size_t>(top * static_cast<double>(height));
    const auto last = static_cast<std::size_t>(bottom * static_cast<double>(height));
    std::size_t inked = 0, all = 0;
    for (std::size_t y = first; y < last && y < height; ++y)
        for (std::size_t x = 0; x < width; ++x, ++all)
            if (static_cast<unsigned char>(pgm[start + y * width + x]) < 200) ++inked;
    return all == 0 ? 0 : static_cast<double>(inked) / static_cast<double>(all);
}

}  // namespace lodex::test
