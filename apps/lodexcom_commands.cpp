#include "lodexcom_commands.h"

#include "command_line.h"
#include "commission_export.h"
#include "commissions/lodexcom.h"
#include "data_files.h"

namespace lodex {

namespace {

const std::string PROGRAM = "LODEXCOM";

const std::string EXAMPLES =
    "  LODEXCOM export --data ~/lodex-data -o sales.csv\n";

struct Options {
    std::string dataDir, output;
};

std::string commissionFilePath(const std::string& dataDir) {
    return commandDataPath(dataDir) + COMMISSION_FILE_NAME;
}

int exportCommand(const Options& o) {
    std::vector<CommissionRecord> sales;
    if (int status = readDataFile(PROGRAM, commissionFilePath(o.dataDir), o.output, sales)) return status;
    return deliver(PROGRAM, o.output, commissionsCsv(sales));
}

}  // namespace

int runLodexcomCommand(const std::vector<std::string>& args) {
    CLI::App app;
    describeProgram(app, PROGRAM, "Commission disbursement of an agent's sales, browsed by seller.", EXAMPLES);

    Options exportOptions;
    CLI::App* exportCmd = app.add_subcommand("export", "every sale as CSV");
    addDataOption(exportCmd, exportOptions.dataDir);
    addOutputOption(exportCmd, exportOptions.output);

    if (int status = parseCommand(app, PROGRAM, args); status >= 0) return status;
    return exportCommand(exportOptions);
}

}  // namespace lodex
