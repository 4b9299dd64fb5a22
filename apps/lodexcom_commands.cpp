#include "lodexcom_commands.h"

#include "command_line.h"

namespace lodex {

namespace {

const std::string PROGRAM = "LODEXCOM";

const std::string EXAMPLES = "";

}  // namespace

int runLodexcomCommand(const std::vector<std::string>& args) {
    CLI::App app;
    describeProgram(app, PROGRAM, "Commission disbursement of an agent's sales, browsed by seller.", EXAMPLES);

    if (int status = parseCommand(app, PROGRAM, args); status >= 0) return status;
    // No command of its own yet: --help and --version.
    return 0;
}

}  // namespace lodex
