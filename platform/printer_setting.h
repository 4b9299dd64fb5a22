#pragma once
// What the environment variable LODEX_PRINTER asks for, read apart from the
// devices so that the reading can be checked on its own.

#include <string>

namespace lodex {

struct PrinterSetting {
    enum class Kind { Cups, File, Pdf, Invalid };
    Kind kind = Kind::Cups;
    // Cups: the destination's name, empty for the default destination.
    // File: the path. Pdf: the directory. Invalid: the value as it was
    // given.
    std::string name;
};

// Unset, empty or "cups": the default CUPS destination; "cups:NAME": that
// destination ("cups:" alone is the default one); "pdf:DIR": PDF files in
// DIR ("pdf:" alone is the current directory); anything else containing
// "/": a file. Any other value names none of these and is refused, so that a
// mistyped setting does not print somewhere unexpected.
PrinterSetting parsePrinterSetting(const char* value);

}  // namespace lodex
