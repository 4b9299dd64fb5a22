#pragma once
// A CUPS destination as the printer device (see platform/printer.h).

#include <memory>
#include <string>

#include "platform/printer.h"

namespace lodex {

// The destination `name`, or the default destination when it is empty.
std::unique_ptr<PrinterDevice> cupsPrinter(const std::string& name);

}  // namespace lodex
