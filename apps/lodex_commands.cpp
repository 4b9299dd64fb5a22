/*
 * Defines the LODEX command-line program. runLodexCommand declares each subcommand with CLI11,
 * binds its options to a local options struct, parses, and hands the struct of the parsed
 * subcommand to its command function. A command checks its output first. It then turns typed texts
 * into a client record the way the screens would (loanRecord, prepaymentFrom), or reads the stored
 * client file. Finally it builds the report as text, CSV or a designed document and passes it to
 * deliverReport or deliver. Every refusal returns one line and an exit status before anything is
 * delivered.
 */
#include "lodex_commands.h"

#include <CLI/CLI.hpp>

#include "analysis_csv.h"
#include "backup_commands.h"
#include "client_export.h"
#include "client_lookup.h"
#include "clients/amortization.h"
#include "clients/analysis.h"
#include "clients/analysis_document.h"
#include "clients/client_file.h"
#include "clients/mortgage.h"
#include "clients/reports.h"
#include "clients/schedule_document.h"
#include "clients/what_if.h"
#include "clients/what_if_document.h"
#include "clients/what_if_report.h"
#include "cp437_text.h"
#include "csv.h"
#include "data_files.h"
#include "dates/date.h"
#include "primitives/pictures.h"
#include "printed_text.h"
#include "schedule_csv.h"
#include "settings/config_file.h"
#include "toolkit/printer_prompts.h"
#include "toolkit/trim.h"

namespace lodex {

namespace {

// This name goes to describeProgram and to every refusal.
const std::string PROGRAM = "LODEX";

// These lines are passed to describeProgram as they stand; nothing checks them against the options
// declared below.
const std::string EXAMPLES =
    "  LODEX payment --amount 80000 --rate 8 --years 30\n"
    "  LODEX schedule --amount 80000 --rate 8 --years 30 --first 01-01-1994 -o schedule.txt\n"
    "  LODEX report schedule --client Smith --data ~/lodex-data --format csv\n"
    "  LODEX report analysis --client \"Mary Smith\" --data ~/lodex-data\n"
    "  LODEX export --data ~/lodex-data -o clients.csv\n"
    "  LODEX schedule --amount 80000 --rate 8 --years 30 --first 01-01-1994 --extra 200 --lump 10000@24\n"
    "  LODEX compare --amount 80000 --rate 8,6.5 --years 15,30\n"
    "  LODEX whatif --client Smith --data ~/lodex-data --extra 200 --biweekly\n"
    "  LODEX backups --data ~/lodex-data\n"
    "  LODEX restore 2026-12-01 --data ~/lodex-data\n";

// The figures of a loan as typed on the command line.
struct Loan {
    // The figures are kept as typed, so loanRecord can give the screen's own range refusals
    // instead of a parse error.
    std::string amount, rate, years;
};

void addLoanOptions(CLI::App* command, Loan& loan) {
    // PLAIN_DECIMAL refuses a malformed number at parse time; the ranges are checked later, in
    // loanRecord.
    command->add_option("--amount", loan.amount, "the mortgage amount in dollars")
        ->required()
        ->check(PLAIN_DECIMAL)
        ->type_name("A");
    command->add_option("--rate", loan.rate, "the interest rate, percent a year")
        ->required()
        ->check(PLAIN_DECIMAL)
        ->type_name("R");
    command->add_option("--years", loan.years, "the term in years")->required()->check(PLAIN_DECIMAL)->type_name("Y");
}

// The loan and its payment (P&I) put into the record as the mortgage data
// screen stores them; empty, or the refusal, as that screen would say it.
std::string loanRecord(const Loan& loan, ClientRecord& r) {
    double amount = readDecimal(loan.amount);
    // The test is written as the negation of the range, so a NaN amount is refused too, since
    // every comparison with NaN is false.
    if (!(amount > 0 && amount <= MAX_PURCHASE_PRICE)) return "--amount: Mortgage amount = $1 to $99,999,999";
    // The rate is checked as text by interestRateRefusal before it is converted.
    if (std::string why = interestRateRefusal(loan.rate); !why.empty()) return "--rate: " + why;
    double years = readDecimal(loan.years);
    if (std::string why = termRefusal(years); !why.empty()) return "--years: " + why;
    // Rate and term are narrowed to float before paymentPI runs, so the payment is worked from the
    // same values the record keeps.
    auto rate = static_cast<float>(readDecimal(loan.rate));
    auto term = static_cast<float>(years);
    set(r, client::MORTGAGE_AMOUNT, amount);
    set(r, client::INTEREST_RATE, rate);
    set(r, client::TERM, term);
    set(r, client::PAYMENT_PI, paymentPI(amount, rate, term));
    return "";
}

// What a borrower would pay beyond the regular payment, as typed.
struct PrepaymentOptions {
    std::string extra, lump;  // AMOUNT, AMOUNT@N
    bool biweekly = false;
};

void addPrepaymentOptions(CLI::App* command, PrepaymentOptions& p) {
    command->add_option("--extra", p.extra, "extra principal paid with every payment, in dollars")
        ->check(PLAIN_DECIMAL)
        ->type_name("AMOUNT");
    command->add_option("--lump", p.lump, "a lump sum of principal paid once, with payment N")->type_name("AMOUNT@N");
    command->add_flag("--biweekly", p.biweekly, "half the monthly payment every 14 days (26 a year)");
}

bool digitsOnly(const std::string& text) {
    return !text.empty() && text.size() <= 6 && text.find_first_not_of("0123456789") == std::string::npos;
}

// The prepayment the options give for a loan of `payments` monthly
// payments: empty, or the refusal.
std::string prepaymentFrom(const PrepaymentOptions& o, int payments, Prepayment& p) {
    // These are stored before any check; when a later check refuses, the callers drop p along with
    // the refusal.
    p.extraPrincipal = readDecimal(o.extra);
    p.biweekly = o.biweekly;
    if (p.extraPrincipal > MAX_PURCHASE_PRICE) return "--extra: Extra principal = $0 to $99,999,999";
    if (o.lump.empty()) return "";
    std::size_t at = o.lump.find('@');
    // Without an '@', the whole text is the amount and the number is empty, which is refused
    // below. "10000@24" splits into "10000" and "24".
    std::string amount = o.lump.substr(0, at), number = at == std::string::npos ? "" : o.lump.substr(at + 1);
    // The amount may hold digits and at most one point: find and rfind agree only when there is no
    // point or one.
    bool plain = !amount.empty() && amount.find_first_not_of("0123456789.") == std::string::npos &&
                 amount.find('.') == amount.rfind('.');
    // N is bounded by periodCount for the loan's monthly payments and the biweekly choice, so the
    // range follows the schedule actually run.
    int periods = periodCount(payments, p.biweekly);
    // A number that is not digits, or that runs past six digits, becomes 0 and so fails the n < 1
    // test.
    int n = digitsOnly(number) ? std::stoi(number) : 0;
    if (!plain || n < 1) return "--lump: give AMOUNT@N, the amount and the number of the payment it goes with";
    if (n > periods)
        return "--lump: the loan makes " + std::to_string(periods) + " payments; N = 1 to " + std::to_string(periods);
    p.lumpSum = readDecimal(amount);
    if (p.lumpSum > MAX_PURCHASE_PRICE) return "--lump: Lump sum = $0 to $99,999,999";
    p.lumpAt = n;
    return "";
}

// The settings are loaded afresh on each call.
SharedSettings configuration() {
    SharedSettings s;
    loadConfiguration(s);
    return s;
}

struct ScheduleOptions {
    Loan loan;
    PrepaymentOptions prepayment;
    std::string first, client, property, output, style;
    ReportFormat format = ReportFormat::Text;
    TextEncoding encoding = TextEncoding::Automatic;
};

// The output is checked before the loan, so a bad -o is reported even when the loan figures are
// also wrong.
int scheduleCommand(const ScheduleOptions& o) {
    // schedule has no --data, so the check uses commandDataPath of an empty folder.
    if (int status = checkOutput(PROGRAM, o.output, commandDataPath(""))) return status;
    ClientRecord r;
    if (std::string why = loanRecord(o.loan, r); !why.empty()) return badArguments(PROGRAM, why);
    std::string first = undashedDate(o.first);
    DateParts parts;
    // The length test demands the ten characters of MM-DD-YYYY; DATECHECK then sees only the
    // undashed text. Client and property texts follow as code page 437, where a character the page
    // lacks becomes "?".
    if (o.first.size() != 10 || DATECHECK(first, parts) != 0) return badArguments(PROGRAM, "--first: Invalid date");
    set(r, client::FIRST_PAYMENT_DATE, first);
    set(r, client::CLIENT_NAME, cp437FromUtf8(o.client));
    set(r, client::PROPERTY, cp437FromUtf8(o.property));
    Prepayment prepayment;
    // The payment count comes from the term as stored (the float), so --lump's range matches the
    // schedule that is built.
    if (std::string why = prepaymentFrom(o.prepayment, paymentCount(get(r, client::TERM)), prepayment); !why.empty())
        return badArguments(PROGRAM, why);
    std::string agent = configuration().agentName;
    std::string today = todayText();
    std::string out = scheduleReport(r, o.format, agent, today, prepayment);
    PrintJob job = reportJob(SCHEDULE_TITLE, get(r, client::CLIENT_NAME), agent, today);
    // Only a designed PDF needs the document; every other format is delivered from out.
    if (designedPdf(o.format, o.style))
        job.designed = std::make_shared<DesignedDocument>(
            scheduleDocument(r, configuration().companyName, agent, dashedDate(today), prepayment));
    return deliverReport(PROGRAM, o.output, o.format, out, job, o.encoding);
}

// The file name is appended to commandDataPath's result as is, the same joining outputRefusal
// uses.
std::string clientFilePath(const std::string& dataDir) { return commandDataPath(dataDir) + CLIENT_FILE_NAME; }

struct ReportOptions {
    std::string which, client, dataDir, output, style;
    PrepaymentOptions prepayment;  // whatif
    std::string record;            // the number the client list shows, empty when not given
    bool byName = false;           // --client was given
    ReportFormat format = ReportFormat::Text;
    TextEncoding encoding = TextEncoding::Automatic;
    CsvTexts texts = CsvTexts::Guarded;
};

// --client NAME or --record N; the first, to know whether it was given.
CLI::Option* addClientOptions(CLI::App* command, ReportOptions& o) {
    // The --client option is returned so the caller can count it after parsing; excludes makes
    // giving both options a parse error.
    CLI::Option* byName =
        command->add_option("--client", o.client, "the client's name, or a part of it")->type_name("NAME");
    command->add_option("--record", o.record, "the client's number in the client list")
        ->type_name("N")
        ->excludes(byName);
    return byName;
}

// The pages that have no CSV: text or PDF only. 0, or the status after
// saying so.
int refuseCsv(ReportFormat format, const char* what) {
    // Any other format returns 0, so a caller can chain this test with its other checks.
    if (format != ReportFormat::Csv) return 0;
    return badArguments(PROGRAM, std::string("--format csv: ") + what + " is printed as text or pdf");
}

// The candidates a name could mean, as the client list shows them.
std::string candidateList(const std::vector<ClientRecord>& clients, const std::vector<int>& numbers) {
    std::string list;
    // Numbers are one-based, as the client list shows them, hence the minus one when indexing.
    for (int n : numbers)
        list += "\n  " +
                utf8FromCp437(clientListEntry(n, get(clients[static_cast<std::size_t>(n) - 1], client::CLIENT_NAME)));
    return list;
}

// The client the options mean, by its number or its name: 0 with the
// number found, or the exit status after one line on standard error.
int chosenClient(const ReportOptions& o, const std::vector<ClientRecord>& clients, std::size_t held, int& number) {
    // The clients beyond the list's capacity are as hidden here as on the
    // screen, but never without a word.
    std::string hidden = held > clients.size() ? " (only the first " + std::to_string(clients.size()) + " of " +
                                                     std::to_string(held) + " clients are read, as the list shows them)"
                                               : "";
    if (clients.empty()) return badArguments(PROGRAM, "no clients are on file");
    if (!o.record.empty()) {
        // Six digits at most keeps std::stoi within int. Any other text becomes 0, which the range
        // test refuses.
        bool digits = o.record.size() <= 6 && o.record.find_first_not_of("0123456789") == std::string::npos;
        number = digits ? std::stoi(o.record) : 0;
        // With 3 clients read, --record 0 and --record 4 are both refused with the range 1 to 3.
        if (number < 1 || static_cast<std::size_t>(number) > clients.size())
            return badArguments(PROGRAM, "--record: no client " + o.record + "; the client list numbers them 1 to " +
                                             std::to_string(clients.size()) + hidden);
        return 0;
    }
    // clientsNamed gives one-based numbers. Exactly one match is taken; no match or several
    // matches are refused.
    std::vector<int> found = clientsNamed(clients, o.client);
    if (found.size() == 1) {
        number = found.front();
        return 0;
    }
    std::vector<int> everyone;
    for (std::size_t i = 1; i <= clients.size(); ++i) everyone.push_back(static_cast<int>(i));
    // With no match, every client read is listed; with several, only the matches are listed, so
    // one can be picked with --record.
    std::string why =
        found.empty()
            ? "no client is named \"" + o.client + "\"" + hidden +
                  "; the clients are:" + candidateList(clients, everyone)
            : "\"" + o.client + "\" may be any of these clients (give --record N):" + candidateList(clients, found);
    return badArguments(PROGRAM, why);
}

// The stored client the options name: 0 with its record, or the exit status
// after one line on standard error.
int storedClient(const ReportOptions& o, ClientRecord& r) {
    // These argument checks come before checkOutput and any file read, so a missing name never
    // touches the data folder.
    if (!o.byName && o.record.empty()) return badArguments(PROGRAM, "give --client NAME or --record N");
    // The name is converted and trimmed as the record would hold it, so a name of blanks alone is
    // refused.
    if (o.byName && TRIMBOTH(cp437FromUtf8(o.client)).empty())
        return badArguments(PROGRAM, "--client: the name is empty; give a client's name or --record N");
    if (int status = checkOutput(PROGRAM, o.output, commandDataPath(o.dataDir))) return status;
    if (int status = refuseMissingDataFolder(PROGRAM, o.dataDir)) return status;
    std::vector<ClientRecord> clients;
    std::size_t held = 0;
    // Only the first MAX_CLIENTS records are read, while held still counts them all for the note
    // about hidden clients.
    if (int status = readDataFile(PROGRAM, clientFilePath(o.dataDir), MAX_CLIENTS, clients, held)) return status;
    int number = 0;
    if (int status = chosenClient(o, clients, held, number)) return status;
    r = clients[static_cast<std::size_t>(number) - 1];
    return 0;
}

int reportCommand(const ReportOptions& o) {
    ClientRecord r;
    if (int status = storedClient(o, r)) return status;
    SharedSettings s = configuration();
    std::string today = todayText();
    // The REPORT validator leaves only schedule or analysis, so any other value here is the
    // analysis.
    bool schedule = o.which == "schedule";
    // o.texts reaches the analysis only; scheduleReport takes no text mode.
    std::string out = schedule ? scheduleReport(r, o.format, s.agentName, today)
                               : analysisReport(r, o.format, s.companyName, s.agentName, o.texts);
    PrintJob job =
        reportJob(schedule ? SCHEDULE_TITLE : ANALYSIS_TITLE, get(r, client::CLIENT_NAME), s.agentName, today);
    if (designedPdf(o.format, o.style))
        job.designed = std::make_shared<DesignedDocument>(
            schedule ? scheduleDocument(r, s.companyName, s.agentName, dashedDate(today))
                     : analysisDocument(r, s.companyName, s.agentName, dashedDate(today)));
    return deliverReport(PROGRAM, o.output, o.format, out, job, o.encoding);
}

int whatIfCommand(const ReportOptions& o) {
    // CSV is refused before the client is looked up, so the data folder is not read.
    if (int status = refuseCsv(o.format, "the prepayment analysis")) return status;
    ClientRecord r;
    if (int status = storedClient(o, r)) return status;
    Prepayment prepayment;
    if (std::string why = prepaymentFrom(o.prepayment, paymentCount(get(r, client::TERM)), prepayment); !why.empty())
        return badArguments(PROGRAM, why);
    SharedSettings s = configuration();
    std::string today = todayText();
    // One set of loan choices feeds both the text and the designed document, so both show the same
    // loans.
    const std::vector<LoanChoice> choices = defaultLoanChoices(r);
    std::string out = printedText(prepaymentAnalysisLines(r, prepayment, choices, s.agentName, dashedDate(today)));
    PrintJob job = reportJob(PREPAYMENT_TITLE, get(r, client::CLIENT_NAME), s.agentName, today);
    if (designedPdf(o.format, o.style))
        job.designed = std::make_shared<DesignedDocument>(
            prepaymentAnalysisDocument(r, prepayment, choices, s.companyName, s.agentName, dashedDate(today)));
    return deliverReport(PROGRAM, o.output, o.format, out, job, o.encoding);
}

// The loans of `compare`: up to three, each with its rate and its term.
struct CompareOptions {
    std::string amount;
    std::vector<std::string> rates, years;
    std::string output, style;
    ReportFormat format = ReportFormat::Text;
    TextEncoding encoding = TextEncoding::Automatic;
};

int compareCommand(const CompareOptions& o) {
    if (int status = refuseCsv(o.format, "the comparison")) return status;
    if (int status = checkOutput(PROGRAM, o.output, commandDataPath(""))) return status;
    // Both lists are required, so each holds at least one entry, and the size - 1 below cannot
    // wrap. The longer list sets how many loans there are.
    std::size_t count = std::max(o.rates.size(), o.years.size());
    if (count > MAX_COMPARED_LOANS) return badArguments(PROGRAM, "--rate, --years: at most three loans");
    // A list shorter than the other repeats its last value: one rate for
    // three terms, or one term for three rates.
    std::vector<LoanChoice> choices;
    for (std::size_t i = 0; i < count; ++i) {
        // --rate 8,6.5 --years 15,30,40 gives 8 for 15 years, 6.5 for 30 and 6.5 for 40.
        const std::string& rate = o.rates[std::min(i, o.rates.size() - 1)];
        const std::string& years = o.years[std::min(i, o.years.size() - 1)];
        ClientRecord checked;
        // Each pair goes through loanRecord for its checks and float conversions only; the record
        // is thrown away after its term and rate are taken.
        if (std::string why = loanRecord({o.amount, rate, years}, checked); !why.empty())
            return badArguments(PROGRAM, why);
        choices.push_back({get(checked, client::TERM), get(checked, client::INTEREST_RATE)});
    }
    // The amount as the price with nothing down, and no taxes or insurance:
    // PITI is the P&I.
    ClientRecord r;
    // The amount was already range-checked inside loanRecord, on each pass through the loop.
    double amount = readDecimal(o.amount);
    set(r, client::PURCHASE_PRICE, amount);
    std::string today = todayText();
    const std::vector<ComparedLoan> loans = compareLoans(r, choices);
    std::string out = printedText(loanComparisonLines(loans, amount, dashedDate(today)));
    SharedSettings s = configuration();
    // A comparison belongs to no client, so the job's client name is empty.
    PrintJob job = reportJob(COMPARISON_TITLE, "", s.agentName, today);
    if (designedPdf(o.format, o.style))
        job.designed = std::make_shared<DesignedDocument>(
            loanComparisonDocument(loans, amount, s.companyName, s.agentName, dashedDate(today)));
    return deliverReport(PROGRAM, o.output, o.format, out, job, o.encoding);
}

int paymentCommand(const Loan& loan) {
    ClientRecord r;
    if (std::string why = loanRecord(loan, r); !why.empty()) return badArguments(PROGRAM, why);
    // Only the payment goes to standard output, in dollars and cents by csvMoney's rounding.
    return deliver(PROGRAM, "-", csvMoney(get(r, client::PAYMENT_PI)) + "\n");
}

struct ExportOptions {
    std::string dataDir, output;
    CsvTexts texts = CsvTexts::Guarded;
};

int exportCommand(const ExportOptions& o) {
    if (int status = checkOutput(PROGRAM, o.output, commandDataPath(o.dataDir))) return status;
    if (int status = refuseMissingDataFolder(PROGRAM, o.dataDir)) return status;
    std::vector<ClientRecord> clients;
    std::string path = clientFilePath(o.dataDir);
    std::size_t held = 0;
    if (int status = readDataFile(PROGRAM, path, MAX_CLIENTS, clients, held)) return status;
    // An export needs every record, so unlike the reports it refuses a file with more clients than
    // are read.
    if (int status = refuseBeyondCapacity(PROGRAM, path, held, MAX_CLIENTS)) return status;
    return deliver(PROGRAM, o.output, clientsCsv(clients, o.texts));
}

}  // namespace

std::string scheduleReport(const ClientRecord& r, ReportFormat format, const std::string& agentName,
                           const std::string& today, const Prepayment& prepayment) {
    // The CSV form takes only the record and the prepayment; agent and date serve the printed
    // form.
    if (format == ReportFormat::Csv) return scheduleCsv(r, prepayment);
    return printedText(whatIfSchedule(r, prepayment, agentName, dashedDate(today)));
}

// The company name and agent are used only by the printed analysis; the CSV takes the record and
// the text mode.
std::string analysisReport(const ClientRecord& r, ReportFormat format, const std::string& companyName,
                           const std::string& agentName, CsvTexts texts) {
    if (format == ReportFormat::Csv) return analysisCsv(r, texts);
    return printedText(BUILDANALYSIS(r, companyName, agentName));
}

// Every options struct lives in this frame, because the parser writes into them by reference, and
// they must stay alive until the chosen command has run.
int runLodexCommand(const std::vector<std::string>& args) {
    CLI::App app;
    describeProgram(app, PROGRAM, "Client database, mortgage payment, qualification and amortization.", EXAMPLES);

    ScheduleOptions schedule;
    CLI::App* scheduleCmd = app.add_subcommand("schedule", "the amortization schedule of a loan");
    addLoanOptions(scheduleCmd, schedule.loan);
    scheduleCmd->add_option("--first", schedule.first, "the date of the first payment")
        ->required()
        ->type_name("MM-DD-YYYY");
    scheduleCmd->add_option("--client", schedule.client, "the client's name on the schedule")->type_name("NAME");
    scheduleCmd->add_option("--property", schedule.property, "the property on the schedule")->type_name("TEXT");
    addPrepaymentOptions(scheduleCmd, schedule.prepayment);
    addFormatOption(scheduleCmd, schedule.format);
    addStyleOption(scheduleCmd, schedule.style);
    addEncodingOption(scheduleCmd, schedule.encoding);
    addOutputOption(scheduleCmd, schedule.output);

    ReportOptions report;
    CLI::App* reportCmd = app.add_subcommand("report", "the schedule or the analysis of a stored client");
    // The validator returns an empty string to accept and a message to refuse, so a wrong report
    // name gets a plain sentence naming both reports.
    reportCmd->add_option("REPORT", report.which, "schedule or analysis")
        ->required()
        ->check(CLI::Validator(
            [](const std::string& text) {
                return text == "schedule" || text == "analysis"
                           ? std::string()
                           : "'" + text + "' is not a report; give schedule or analysis";
            },
            ""))
        ->option_text("schedule|analysis REQUIRED");
    // The option is kept so its count can be read after parsing; an empty client text cannot tell
    // whether --client was given.
    CLI::Option* byName = addClientOptions(reportCmd, report);
    addDataOption(reportCmd, report.dataDir);
    addFormatOption(reportCmd, report.format);
    addStyleOption(reportCmd, report.style);
    addEncodingOption(reportCmd, report.encoding);
    addRawOption(reportCmd, report.texts);
    addOutputOption(reportCmd, report.output);

    ReportOptions whatif;
    CLI::App* whatifCmd = app.add_subcommand("whatif", "the prepayment analysis of a stored client");
    CLI::Option* whatifByName = addClientOptions(whatifCmd, whatif);
    addPrepaymentOptions(whatifCmd, whatif.prepayment);
    addDataOption(whatifCmd, whatif.dataDir);
    addFormatOption(whatifCmd, whatif.format, false);
    addStyleOption(whatifCmd, whatif.style);
    addEncodingOption(whatifCmd, whatif.encoding);
    addOutputOption(whatifCmd, whatif.output);

    CompareOptions compare;
    CLI::App* compareCmd = app.add_subcommand("compare", "up to three loans side by side");
    compareCmd->add_option("--amount", compare.amount, "the mortgage amount in dollars")
        ->required()
        ->check(PLAIN_DECIMAL)
        ->type_name("A");
    // With the delimiter, "8,6.5" fills two entries, and PLAIN_DECIMAL checks each one.
    compareCmd->add_option("--rate", compare.rates, "the interest rates, percent a year")
        ->required()
        ->delimiter(',')
        ->check(PLAIN_DECIMAL)
        ->type_name("R[,R2,R3]");
    compareCmd->add_option("--years", compare.years, "the terms in years")
        ->required()
        ->delimiter(',')
        ->check(PLAIN_DECIMAL)
        ->type_name("Y[,Y2,Y3]");
    addFormatOption(compareCmd, compare.format, false);
    addStyleOption(compareCmd, compare.style);
    addEncodingOption(compareCmd, compare.encoding);
    addOutputOption(compareCmd, compare.output);

    Loan payment;
    CLI::App* paymentCmd = app.add_subcommand("payment", "the monthly payment (P&I) of a loan");
    addLoanOptions(paymentCmd, payment);

    ExportOptions exportOptions;
    CLI::App* exportCmd = app.add_subcommand("export", "every client as CSV");
    addDataOption(exportCmd, exportOptions.dataDir);
    addRawOption(exportCmd, exportOptions.texts);
    addOutputOption(exportCmd, exportOptions.output);

    std::string backupsDir;
    CLI::App* backupsCmd = app.add_subcommand("backups", "the daily backups of the data, with their record counts");
    addDataOption(backupsCmd, backupsDir);

    std::string restoreName, restoreDir;
    CLI::App* restoreCmd =
        app.add_subcommand("restore", "put a backup back, after keeping the data as it is in a backup of its own");
    restoreCmd->add_option("DATE", restoreName, "the backup's date, or its name as `backups` lists it")
        ->required()
        ->option_text("YYYY-MM-DD REQUIRED");
    addDataOption(restoreCmd, restoreDir);

    // A status of zero or more ends the run here; only a negative one goes on to a command.
    if (int status = parseCommand(app, PROGRAM, args); status >= 0) return status;
    if (scheduleCmd->parsed()) return scheduleCommand(schedule);
    // byName is set from the option counts after parsing, before the command reads it.
    report.byName = byName->count() > 0;
    if (reportCmd->parsed()) return reportCommand(report);
    whatif.byName = whatifByName->count() > 0;
    if (whatifCmd->parsed()) return whatIfCommand(whatif);
    if (compareCmd->parsed()) return compareCommand(compare);
    if (paymentCmd->parsed()) return paymentCommand(payment);
    if (backupsCmd->parsed()) return backupsCommand(backupsDir);
    if (restoreCmd->parsed()) return restoreCommand(restoreName, restoreDir);
    // Each other subcommand was tested above, so export is the one that remains.
    return exportCommand(exportOptions);
}

}  // namespace lodex
