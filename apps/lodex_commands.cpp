#include "lodex_commands.h"

#include "client_export.h"
#include "clients/amortization.h"
#include "clients/client_file.h"
#include "clients/mortgage.h"
#include "cp437_text.h"
#include "csv.h"
#include "data_files.h"
#include "dates/date.h"
#include "printed_text.h"
#include "schedule_csv.h"
#include "settings/config_file.h"
#include "toolkit/pictures.h"

namespace lodex {

namespace {

const std::string PROGRAM = "LODEX";

const std::string EXAMPLES =
    "  LODEX payment --amount 80000 --rate 8 --years 30\n"
    "  LODEX schedule --amount 80000 --rate 8 --years 30 --first 01-01-1994 -o schedule.txt\n"
    "  LODEX export --data ~/lodex-data -o clients.csv\n";

// The figures of a loan as typed on the command line.
struct Loan {
    std::string amount, rate, years;
};

void addLoanOptions(CLI::App* command, Loan& loan) {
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
    if (!(amount > 0 && amount <= MAX_PURCHASE_PRICE)) return "--amount: Mortgage amount = $1 to $99,999,999";
    if (std::string why = interestRateRefusal(loan.rate); !why.empty()) return "--rate: " + why;
    double years = readDecimal(loan.years);
    if (std::string why = termRefusal(years); !why.empty()) return "--years: " + why;
    auto rate = static_cast<float>(readDecimal(loan.rate));
    auto term = static_cast<float>(years);
    set(r, client::MORTGAGE_AMOUNT, amount);
    set(r, client::INTEREST_RATE, rate);
    set(r, client::TERM, term);
    set(r, client::PAYMENT_PI, paymentPI(amount, rate, term));
    return "";
}

SharedSettings configuration() {
    SharedSettings s;
    loadConfiguration(s);
    return s;
}

struct ScheduleOptions {
    Loan loan;
    std::string first, client, property, output;
    ReportFormat format = ReportFormat::Text;
};

int scheduleCommand(const ScheduleOptions& o) {
    ClientRecord r;
    if (std::string why = loanRecord(o.loan, r); !why.empty()) return badArguments(PROGRAM, why);
    std::string first = undashedDate(o.first);
    DateParts parts;
    if (o.first.size() != 10 || DATECHECK(first, parts) != 0) return badArguments(PROGRAM, "--first: Invalid date");
    set(r, client::FIRST_PAYMENT_DATE, first);
    set(r, client::CLIENT_NAME, cp437FromUtf8(o.client));
    set(r, client::PROPERTY, cp437FromUtf8(o.property));
    std::string out = scheduleReport(r, o.format, configuration().agentName, todayText());
    return deliver(PROGRAM, o.output, out);
}

std::string clientFilePath(const std::string& dataDir) { return commandDataPath(dataDir) + CLIENT_FILE_NAME; }

int paymentCommand(const Loan& loan) {
    ClientRecord r;
    if (std::string why = loanRecord(loan, r); !why.empty()) return badArguments(PROGRAM, why);
    return deliver(PROGRAM, "", csvMoney(get(r, client::PAYMENT_PI)) + "\n");
}

struct ExportOptions {
    std::string dataDir, output;
};

int exportCommand(const ExportOptions& o) {
    std::vector<ClientRecord> clients;
    if (int status = readDataFile(PROGRAM, clientFilePath(o.dataDir), o.output, clients)) return status;
    return deliver(PROGRAM, o.output, clientsCsv(clients));
}

}  // namespace

std::string scheduleReport(const ClientRecord& r, ReportFormat format, const std::string& agentName,
                           const std::string& today) {
    if (format == ReportFormat::Csv) return scheduleCsv(r);
    return printedText(BUILDAMORT(r, agentName, dashedDate(today)));
}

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
    addFormatOption(scheduleCmd, schedule.format);
    addOutputOption(scheduleCmd, schedule.output);

    Loan payment;
    CLI::App* paymentCmd = app.add_subcommand("payment", "the monthly payment (P&I) of a loan");
    addLoanOptions(paymentCmd, payment);

    ExportOptions exportOptions;
    CLI::App* exportCmd = app.add_subcommand("export", "every client as CSV");
    addDataOption(exportCmd, exportOptions.dataDir);
    addOutputOption(exportCmd, exportOptions.output);

    if (int status = parseCommand(app, PROGRAM, args); status >= 0) return status;
    if (scheduleCmd->parsed()) return scheduleCommand(schedule);
    if (paymentCmd->parsed()) return paymentCommand(payment);
    return exportCommand(exportOptions);
}

}  // namespace lodex
