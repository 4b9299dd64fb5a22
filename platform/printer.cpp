/*
 * Turns the LODEX_PRINTER setting into a printer device. parsePrinterSetting reads the value into
 * a kind and a name, and printerFromEnvironment builds the matching CUPS, file or PDF device from
 * that. A value it cannot read becomes a device that refuses every call and names the setting in
 * its failure. environmentPrinter builds the device on first use and returns that same one
 * afterwards.
 */
#include "platform/printer.h"

#include <csignal>
#include <cstdlib>

#include "platform/cups_printer.h"
#include "platform/printer_setting.h"

namespace lodex {

namespace {

// A setting that names no device: never ready, and says why.
class UnknownPrinter : public PrinterDevice {
public:
    explicit UnknownPrinter(const std::string& value)
        : failure_(Failure::saying("LODEX_PRINTER=\"" + value + "\" is not cups, cups:NAME, pdf:DIR or a path")) {}
    bool ready() override { return false; }
    bool open(const PrintJob&) override { return false; }
    bool write(std::string_view) override { return false; }
    bool close() override { return false; }
    Failure failure() const override { return failure_; }

private:
    Failure failure_;
};

}  // namespace

// The prefixes are tested before the slash, so "cups:/x" is the CUPS destination "/x", not a file;
// rfind(..., 0) == 0 is a test for a prefix.
PrinterSetting parsePrinterSetting(const char* value) {
    std::string v = value ? value : "";
    if (v.empty() || v == "cups") return {PrinterSetting::Kind::Cups, ""};
    if (v.rfind("cups:", 0) == 0) return {PrinterSetting::Kind::Cups, v.substr(5)};
    if (v.rfind("pdf:", 0) == 0) return {PrinterSetting::Kind::Pdf, v.size() > 4 ? v.substr(4) : "."};
    if (v.find('/') != std::string::npos) return {PrinterSetting::Kind::File, v};
    return {PrinterSetting::Kind::Invalid, v};
}

std::unique_ptr<PrinterDevice> printerFromEnvironment() {
    PrinterSetting s = parsePrinterSetting(std::getenv("LODEX_PRINTER"));
    switch (s.kind) {
        case PrinterSetting::Kind::Cups: return cupsPrinter(s.name);
        case PrinterSetting::Kind::File: return filePrinter(s.name);
        case PrinterSetting::Kind::Pdf: return pdfPrinter(s.name);
        case PrinterSetting::Kind::Invalid: break;
    }
    return std::make_unique<UnknownPrinter>(s.name);
}

PrinterDevice& environmentPrinter() {
    // A function-local static: LODEX_PRINTER is read only on the first call, so a later change to
    // the variable is not seen.
    static std::unique_ptr<PrinterDevice> fromEnvironment = printerFromEnvironment();
    return *fromEnvironment;
}

// Ignoring the signal makes a write to a closed pipe fail with EPIPE instead.
void ignoreBrokenPipes() { std::signal(SIGPIPE, SIG_IGN); }

}  // namespace lodex
