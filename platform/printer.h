#pragma once
// The printer device behind the environment variable LODEX_PRINTER:
//   unset, "cups"   the default CUPS destination
//   "cups:NAME"     the CUPS destination NAME
//   a path (has /)  a file the printed lines are appended to
// The device receives exactly the bytes it is given: report lines with their
// CR LF and form feeds.

#include <memory>
#include <string>
#include <string_view>

namespace lodex {

class PrinterDevice {
public:
    virtual ~PrinterDevice() = default;
    // Whether the device can take a job now (the destination exists, is
    // enabled and accepts jobs; the file can be opened for appending).
    virtual bool ready() = 0;
    // Starts a job. False when the device cannot take it.
    virtual bool open() = 0;
    // Sends bytes of the job. False when the device failed.
    virtual bool write(std::string_view bytes) = 0;
    // Ends the job (for CUPS, submits it). False when that failed.
    virtual bool close() = 0;
    // Why the last call failed, in words for a message box.
    virtual std::string lastError() const = 0;
};

std::unique_ptr<PrinterDevice> printerFromEnvironment();
std::unique_ptr<PrinterDevice> filePrinter(const std::string& path);

// The printer of the process (the programs install the one the environment
// names; tests install their own).
PrinterDevice& printer();
void setPrinter(PrinterDevice* p);

}  // namespace lodex
