#include "program_main.h"

#include <cstdio>
#include <cstring>

#include "command_line.h"
#include "platform/console.h"
#include "platform/fatal.h"
#include "platform/files.h"
#include "platform/printer.h"
#include "platform/program_switch.h"
#include "platform/system_clock.h"
#include "platform/terminal_console.h"
#include "settings/handover.h"
#include "settings/shared_settings.h"
#include "toolkit/program.h"

namespace lodex {

int programMain(int argc, char** argv, const ProgramInfo& info) {
    std::vector<std::string> args(argv + 1, argv + argc);
    ignoreFileSizeLimitSignal();
    // A command dates its reports as the screens do: a fixed today that is
    // no date is refused, never replaced by the clock.
    Failure badToday;
    if (isCommand(args) && !fixedTodayIsValid(&badToday)) {
        std::fprintf(stderr, "%s: %s\n", info.name, badToday.text().c_str());
        return 1;
    }
    if (isCommand(args)) return info.command(args);
    if (int status = mistypedCommand(info.name, args, info.command); status >= 0) return status;
    Program running;
    installProgram(&running);

    // The hand-over is read before anything else can open descriptors.
    std::string problem;
    bool handedOver = false;
    Failure why;
    if (auto bytes = receiveHandover(&why)) {
        if (unpackSettings(*bytes, shared(), &why))
            handedOver = true;
        else
            problem = "Settings handed over refused: " + why.text();
    } else if (!why.reason.empty()) {
        problem = "Settings handed over refused: " + why.text();
    }

    // Checked before the terminal is taken over, so that the message reaches
    // the user's shell as it is.
    if (!fixedTodayIsValid(&why)) {
        std::fprintf(stderr, "%s: %s\n", info.name, why.text().c_str());
        return 1;
    }
    std::unique_ptr<TerminalConsole> terminal = TerminalConsole::open(&why);
    if (!terminal) {
        std::fprintf(stderr, "%s: %s\n", info.name, why.text().c_str());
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
