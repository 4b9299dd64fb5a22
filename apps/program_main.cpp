#include "program_main.h"

#include <cstdio>
#include <cstring>

#include "command_line.h"
#include "platform/console.h"
#include "platform/fatal.h"
#include "platform/printer.h"
#include "platform/program_switch.h"
#include "platform/terminal_console.h"
#include "platform/system_clock.h"
#include "settings/handover.h"
#include "settings/shared_settings.h"

namespace lodex {

int programMain(int argc, char** argv, const ProgramInfo& info) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (isCommand(args)) return info.command(args);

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

    // Checked before the terminal is taken over, so that the message reaches
    // the user's shell as it is.
    if (std::string bad = fixedTodayProblem(); !bad.empty()) {
        std::fprintf(stderr, "%s: %s\n", info.name, bad.c_str());
        return 1;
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
