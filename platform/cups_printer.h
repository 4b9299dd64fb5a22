#pragma once
// A CUPS destination as the printer device (see platform/printer.h).

#include <memory>
#include <string>

#include "platform/printer.h"

namespace lodex {

// The CUPS client library of the system.
inline constexpr const char* CUPS_LIBRARY = "libcups.so.2";

// The destination `name`, or the default destination when it is empty,
// through the CUPS client library `library` (another file only in tests).
std::unique_ptr<PrinterDevice> cupsPrinter(const std::string& name, const char* library = CUPS_LIBRARY);

}  // namespace lodex
