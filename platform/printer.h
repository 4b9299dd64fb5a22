#pragma once
// The printer device behind the environment variable LODEX_PRINTER:
//   unset, "cups"   the default CUPS destination
//   "cups:NAME"     the CUPS destination NAME
//   a path (has /)  a file the printed lines are appended to
//   "pdf:DIR"       a PDF file in DIR for each job
// The device receives exactly the bytes it is given: report lines with their
// CR LF and form feeds.

#include <memory>
#include <string>
#include <string_view>

#include "platform/failure.h"
#include "platform/pdf/designed_document.h"

namespace lodex {

// What a job is, for the devices that name it: a CUPS queue lists it by its
// title, a PDF file is named after it. Code page 437 texts, as every text of
// the programs.
struct PrintJob {
    std::string title;   // "Amortization schedule - Jane Buyer - 2026-12-12"
    std::string author;  // the agent's name
    // The report as designed pages, for the PDF printer; the other devices
    // print the lines. None for a report that has no designed pages.
    std::shared_ptr<const DesignedDocument> designed = nullptr;
};

// The one who sends a job watches the printer while a device waits for it to
// take bytes: a pipe whose reader stops reading, a scheduler that stops
// answering. The device asks the watcher slice by slice, and the watcher
// waits on the keyboard beside the printer, so that the user can always get
// out. A device with no watcher waits as long as the printer takes.
class PrinterWatcher {
public:
    virtual ~PrinterWatcher() = default;
    // The printer took nothing. `fd` is the descriptor the device waits to
    // write to, for the watcher to wait on for a short slice together with
    // the keyboard; -1 when the device has just waited a slice of its own.
    // False stops the job.
    virtual bool waitForPrinter(int fd) = 0;
    // The printer took bytes: a wait is over.
    virtual void printerMoved() = 0;
};

class PrinterDevice {
public:
    virtual ~PrinterDevice() = default;
    // Who watches the printer during the calls that follow (none: no one).
    void setWatcher(PrinterWatcher* w) { watcher_ = w; }
    PrinterWatcher* watcher() const { return watcher_; }
    // Whether the device can take a job now (the destination exists, is
    // enabled and accepts jobs; the file can be opened for appending).
    virtual bool ready() = 0;
    // Starts a job. False when the device cannot take it.
    virtual bool open(const PrintJob& job) = 0;
    // Sends bytes of the job. False when the device failed.
    virtual bool write(std::string_view bytes) = 0;
    // Ends the job (for CUPS, submits it). False when that failed.
    virtual bool close() = 0;
    // Why the last call failed (its text goes in a message box).
    virtual Failure failure() const = 0;
    // The file the job that closed last went to, for the message line (code
    // page 437); empty for a device that has nothing to add.
    virtual std::string whereItWent() const { return {}; }

private:
    PrinterWatcher* watcher_ = nullptr;
};

std::unique_ptr<PrinterDevice> printerFromEnvironment();
std::unique_ptr<PrinterDevice> filePrinter(const std::string& path);
// PDF files in the directory, on the paper LODEX_PAPER names.
std::unique_ptr<PrinterDevice> pdfPrinter(const std::string& directory);

// The device LODEX_PRINTER names, made once for the process.
PrinterDevice& environmentPrinter();

// For the devices: a printer that is a pipe or a socket whose reader went
// away fails the write with EPIPE instead of ending the program with
// SIGPIPE. Ignoring the signal is process-wide and idempotent.
void ignoreBrokenPipes();

}  // namespace lodex
