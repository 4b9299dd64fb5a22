#include "lodexcom_commands.h"

#include "command_line.h"
#include "commission_export.h"
#include "commission_report_text.h"
#include "commissions/commission_document.h"
#include "commissions/lodexcom.h"
#include "commissions/report_lines.h"
#include "data_files.h"
#include "settings/config_file.h"
#include "toolkit/printer_prompts.h"

namespace lodex {

namespace {

const std::string PROGRAM = "LODEXCOM";

const std::string EXAMPLES =
    "  LODEXCOM report --data ~/lodex-data -o commissions.txt\n"
    "  LODEXCOM report --data ~/lodex-data --format csv\n"
    "  LODEXCOM export --data ~/lodex-data -o sales.csv\n";

struct Options {
    std::string dataDir, output, style;
    ReportFormat format = ReportFormat::Text;
    TextEncoding encoding = TextEncoding::Automatic;
    CsvTexts texts = CsvTexts::Guarded;
};

std::string commissionFilePath(const std::string& dataDir) { return commandDataPath(dataDir) + COMMISSION_FILE_NAME; }

// Every sale of the file, which a report totals and an export lists: a file
// beyond the index's capacity is refused rather than counted in part.
int readEverySale(const Options& o, std::vector<CommissionRecord>& sales) {
    if (int status = refuseMissingDataFolder(PROGRAM, o.dataDir)) return status;
    std::string path = commissionFilePath(o.dataDir);
    std::size_t held = 0;
    if (int status = readDataFile(PROGRAM, path, COMMISSION_CAPACITY, sales, held)) return status;
    return refuseBeyondCapacity(PROGRAM, path, held, COMMISSION_CAPACITY);
}

int reportCommand(const Options& o) {
    if (int status = checkOutput(PROGRAM, o.output, commandDataPath(o.dataDir))) return status;
    std::vector<CommissionRecord> sales;
    if (int status = readEverySale(o, sales)) return status;
    if (sales.empty()) return commandFailed(PROGRAM, "No records to process");
    sales = salesInNameOrder(sales);
    SharedSettings s;
    loadConfiguration(s);
    std::string today = todayText();
    std::string out = o.format == ReportFormat::Csv ? commissionReportCsv(sales, o.texts)
                                                    : commissionReportText(sales, today, s.companyName, s.agentName);
    PrintJob job = reportJob(COMMISSION_REPORT_TITLE, s.agentName, s.agentName, today);
    if (designedPdf(o.format, o.style))
        job.designed = std::make_shared<DesignedDocument>(commissionDocument(sales, s.companyName, s.agentName, today));
    return deliverReport(PROGRAM, o.output, o.format, out, job, o.encoding);
}

int exportCommand(const Options& o) {
    if (int status = checkOutput(PROGRAM, o.output, commandDataPath(o.dataDir))) return status;
    std::vector<CommissionRecord> sales;
    if (int status = readEverySale(o, sales)) return status;
    return deliver(PROGRAM, o.output, commissionsCsv(sales, o.texts));
}

}  // namespace

int runLodexcomCommand(const std::vector<std::string>& args) {
    CLI::App app;
    describeProgram(app, PROGRAM, "Commission disbursement of an agent's sales, browsed by seller.", EXAMPLES);

    Options report;
    CLI::App* reportCmd =
        app.add_subcommand("report", "the commission report, sales in order of the seller's last name");
    addDataOption(reportCmd, report.dataDir);
    addFormatOption(reportCmd, report.format);
    addStyleOption(reportCmd, report.style);
    addEncodingOption(reportCmd, report.encoding);
    addRawOption(reportCmd, report.texts);
    addOutputOption(reportCmd, report.output);

    Options exportOptions;
    CLI::App* exportCmd = app.add_subcommand("export", "every sale as CSV");
    addDataOption(exportCmd, exportOptions.dataDir);
    addRawOption(exportCmd, exportOptions.texts);
    addOutputOption(exportCmd, exportOptions.output);

    if (int status = parseCommand(app, PROGRAM, args); status >= 0) return status;
    if (reportCmd->parsed()) return reportCommand(report);
    return exportCommand(exportOptions);
}

}  // namespace lodex
