/*
 * Runs LODEXCOM's script commands: report, summary and export, each parsed by CLI11 into its own
 * Options before the chosen one runs. Each command checks the output path first, then reads the
 * whole commission file through readEverySale, returning that function's nonzero status when the
 * read is refused. The report keeps the sales closed in the chosen period and sorts them by name;
 * the summary totals one year; the export lists every sale as CSV. Report and summary load the
 * shared settings for the company and agent names and may attach a designed PDF to the print job
 * before deliverReport sends it.
 */
#include "lodexcom_commands.h"

#include <CLI/CLI.hpp>

#include <optional>

#include "command_line.h"
#include "commission_export.h"
#include "commission_report_text.h"
#include "commissions/commission_document.h"
#include "commissions/lodexcom.h"
#include "commissions/report_lines.h"
#include "commissions/sale_period.h"
#include "commissions/year_summary.h"
#include "commissions/year_summary_document.h"
#include "data_files.h"
#include "settings/config_file.h"
#include "toolkit/printer_prompts.h"
#include "year_summary_output.h"

namespace lodex {

namespace {

const std::string PROGRAM = "LODEXCOM";

// Shown with --help; each line is a whole command that a user can copy.
const std::string EXAMPLES =
    "  LODEXCOM report --data ~/lodex-data -o commissions.txt\n"
    "  LODEXCOM report --data ~/lodex-data --format csv\n"
    "  LODEXCOM report --data ~/lodex-data --year 1993\n"
    "  LODEXCOM report --data ~/lodex-data --from 01-01-1993 --to 06-30-1993\n"
    "  LODEXCOM summary --data ~/lodex-data --year 1993 --format pdf -o 1993.pdf\n"
    "  LODEXCOM export --data ~/lodex-data -o sales.csv\n";

// Each subcommand gets its own instance, so an option bound for one subcommand never fills
// another's fields.
struct Options {
    std::string dataDir, output, style;
    ReportFormat format = ReportFormat::Text;
    TextEncoding encoding = TextEncoding::Automatic;
    CsvTexts texts = CsvTexts::Guarded;
    std::string from, to;  // MM-DD-YYYY
    // The --year check admits only 1900 to 9999, so 0 cannot come from the command line and safely
    // marks "not given".
    int year = 0;          // 0: none given
};

// The period of --from, --to and --year (which exclude each other); every
// sale when none is given.
std::optional<SalePeriod> chosenPeriod(const Options& o, std::string& why) {
    // A year takes precedence; for the report, CLI11 refuses --year together with --from or --to.
    // `why` is filled only when periodBetween refuses the dates.
    if (o.year != 0) return yearPeriod(o.year);
    return periodBetween(o.from, o.to, &why);
}

// --year YYYY, four digits.
CLI::Option* addYearOption(CLI::App* command, int& year, const std::string& what) {
    return command->add_option("--year", year, what)->check(CLI::Range(1900, 9999))->option_text("YYYY");
}

std::string commissionFilePath(const std::string& dataDir) { return commandDataPath(dataDir) + COMMISSION_FILE_NAME; }

// Every sale of the file, which a report totals and an export lists: a file
// beyond the index's capacity is refused rather than counted in part.
int readEverySale(const Options& o, std::vector<CommissionRecord>& sales) {
    // Each step returns its nonzero status at once, so a later step runs only after every earlier
    // one succeeded.
    if (int status = refuseMissingDataFolder(PROGRAM, o.dataDir)) return status;
    std::string path = commissionFilePath(o.dataDir);
    std::size_t held = 0;
    // `held` is compared with the capacity below, so a file holding more sales than
    // COMMISSION_CAPACITY fails as a whole.
    if (int status = readDataFile(PROGRAM, path, COMMISSION_CAPACITY, sales, held)) return status;
    return refuseBeyondCapacity(PROGRAM, path, held, COMMISSION_CAPACITY);
}

int reportCommand(const Options& o) {
    if (int status = checkOutput(PROGRAM, o.output, commandDataPath(o.dataDir))) return status;
    std::vector<CommissionRecord> sales;
    if (int status = readEverySale(o, sales)) return status;
    // This runs before the dates are parsed, so an empty file is reported even when --from or --to
    // is malformed.
    if (sales.empty()) return commandFailed(PROGRAM, "No records to process");
    std::string why;
    std::optional<SalePeriod> period = chosenPeriod(o, why);
    if (!period) return badArguments(PROGRAM, why);
    // The sales are filtered before sorting, so only the kept sales are ordered by name.
    std::erase_if(sales, [&](const CommissionRecord& r) { return !closedIn(*period, r); });
    sales = salesInNameOrder(sales);
    SharedSettings s;
    loadConfiguration(s);
    std::string today = todayText();
    // CSV output does not use the settings or the period title; the text report needs both.
    std::string out = o.format == ReportFormat::Csv
                          ? commissionReportCsv(sales, o.texts)
                          : commissionReportText(sales, today, s.companyName, s.agentName, periodTitle(*period));
    PrintJob job = reportJob(COMMISSION_REPORT_TITLE, s.agentName, s.agentName, today);
    if (designedPdf(o.format, o.style)) {
        DesignedDocument designed = commissionDocument(sales, s.companyName, s.agentName, today);
        // The designed document gets the period as its title, the same heading the text report
        // receives.
        designed.title = periodTitle(*period);
        job.designed = std::make_shared<DesignedDocument>(std::move(designed));
    }
    return deliverReport(PROGRAM, o.output, o.format, out, job, o.encoding);
}

int summaryCommand(const Options& o) {
    if (int status = checkOutput(PROGRAM, o.output, commandDataPath(o.dataDir))) return status;
    std::vector<CommissionRecord> sales;
    if (int status = readEverySale(o, sales)) return status;
    std::string today = todayText();
    // todayText is read as MMDDYYYY, so characters 4 to 7 are the year: "06301993" gives 1993.
    // Unlike the report, an empty file is not refused here.
    int year = o.year != 0 ? o.year : std::stoi(today.substr(4, 4));
    YearSummary summary = summariseYear(sales, year);
    SharedSettings s;
    loadConfiguration(s);
    std::string out = o.format == ReportFormat::Csv ? yearSummaryCsv(summary)
                                                    : yearSummaryText(summary, today, s.companyName, s.agentName);
    PrintJob job = reportJob(YEAR_SUMMARY_TITLE, s.agentName, s.agentName, today);
    if (designedPdf(o.format, o.style))
        job.designed =
            std::make_shared<DesignedDocument>(yearSummaryDocument(summary, s.companyName, s.agentName, today));
    return deliverReport(PROGRAM, o.output, o.format, out, job, o.encoding);
}

int exportCommand(const Options& o) {
    if (int status = checkOutput(PROGRAM, o.output, commandDataPath(o.dataDir))) return status;
    std::vector<CommissionRecord> sales;
    if (int status = readEverySale(o, sales)) return status;
    // Export has no period, format or settings; it writes every sale as read.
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
    CLI::Option* from =
        reportCmd->add_option("--from", report.from, "the first closing date of the period")->option_text("MM-DD-YYYY");
    CLI::Option* to =
        reportCmd->add_option("--to", report.to, "the last closing date of the period")->option_text("MM-DD-YYYY");
    // The exclusions make CLI11 reject --year used with either date, which is the rule
    // chosenPeriod relies on.
    addYearOption(reportCmd, report.year, "the sales closed in that year")->excludes(from)->excludes(to);

    Options summary;
    CLI::App* summaryCmd =
        app.add_subcommand("summary", "the year-end summary: each month's sales listed and sold, gross and net");
    addDataOption(summaryCmd, summary.dataDir);
    addYearOption(summaryCmd, summary.year, "the year of the closing dates (this year by default)");
    addFormatOption(summaryCmd, summary.format);
    addEncodingOption(summaryCmd, summary.encoding);
    addStyleOption(summaryCmd, summary.style);
    addOutputOption(summaryCmd, summary.output);

    Options exportOptions;
    CLI::App* exportCmd = app.add_subcommand("export", "every sale as CSV");
    addDataOption(exportCmd, exportOptions.dataDir);
    addRawOption(exportCmd, exportOptions.texts);
    addOutputOption(exportCmd, exportOptions.output);

    // A status of zero or more means parsing already ended the run (help, version or an error); a
    // negative status means a subcommand is to run.
    if (int status = parseCommand(app, PROGRAM, args); status >= 0) return status;
    if (reportCmd->parsed()) return reportCommand(report);
    if (summaryCmd->parsed()) return summaryCommand(summary);
    // Export runs whenever neither report nor summary was parsed.
    return exportCommand(exportOptions);
}

}  // namespace lodex
