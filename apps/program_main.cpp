#include "program_main.h"

#include <cstdio>
#include <cstring>

#include "platform/console.h"
#include "platform/fatal.h"
#include "platform/printer.h"
#include "platform/program_switch.h"
#include "platform/terminal_console.h"
#include "settings/handover.h"
#include "settings/shared_settings.h"

#ifndef LODEX_VERSION
#define LODEX_VERSION "unknown"
#endif

namespace lodex {

namespace {

void printHelp(const ProgramInfo& info) {
    std::printf(
        "Usage: %s [DATA-PATH]\n"
        "%s\n\n"
        "DATA-PATH is put in front of the data files' names: a directory (with or\n"
        "without its trailing /) or a directory and a name prefix. Without it the\n"
        "data files are in the current directory. LODEX.CFG is always in the\n"
        "current directory.\n\n"
        "Environment:\n"
        "  LODEX_PRINTER  unset or \"cups\": the default CUPS printer; \"cups:NAME\":\n"
        "                 the CUPS printer NAME; \"pdf:DIR\": a PDF file in DIR for\n"
        "                 each report; a path (with a /): a file the printed lines\n"
        "                 are appended to\n"
        "  LODEX_PAPER    \"a4\": PDF pages on A4 paper; otherwise Letter\n\n"
        "  --help     show this help and exit\n"
        "  --version  show the version and exit\n",
        info.name, info.purpose);
}

}  // namespace

int programMain(int argc, char** argv, const ProgramInfo& info) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 1 && args[0] == "--help") {
        printHelp(info);
        return 0;
    }
    if (args.size() == 1 && args[0] == "--version") {
        std::printf("%s %s\n", info.name, LODEX_VERSION);
        return 0;
    }

    // The hand-over is read before anything else can open descriptors.
    std::string problem;
    bool handedOver = false;
    if (auto bytes = receiveHandover(&problem)) {
        std::string why;
        if (unpackSettings(*bytes, shared(), &why)) handedOver = true;
        else problem = "Settings handed over refused: " + why;
    } else if (!problem.empty()) {
        problem = "Settings handed over refused: " + problem;
    }

    std::string error;
    std::unique_ptr<TerminalConsole> terminal = TerminalConsole::open(&error);
    if (!terminal) {
        std::fprintf(stderr, "%s: %s\n", info.name, error.c_str());
        return 1;
    }
    setConsole(terminal.get());
    std::unique_ptr<PrinterDevice> device = printerFromEnvironment();
    setPrinter(device.get());

    int status = info.run(args, handedOver, problem);

    terminal->shutdown();
    setConsole(nullptr);
    return status;
}

}  // namespace lodex
