#pragma once
// What both programs do around their own work: a command for scripts run
// instead of the screens, or the terminal taken over and given back, the
// printer the environment names, and the settings handed over by the other
// program.

#include <string>
#include <vector>

namespace lodex {

struct ProgramInfo {
    const char* name;  // "LODEX"
    // A command of the program (its --help and --version included), with the
    // command line's words; returns the exit status.
    int (*command)(const std::vector<std::string>& args);
    // The program itself, with the command line's words. `handedOver` says
    // whether shared() holds settings handed over by the other program;
    // `handoverProblem` is non-empty when a hand-over came but was refused.
    int (*run)(const std::vector<std::string>& args, bool handedOver, const std::string& handoverProblem);
};

int programMain(int argc, char** argv, const ProgramInfo& info);

}  // namespace lodex
