#include "lodex_commands.h"

#include "client_export.h"
#include "clients/client_file.h"
#include "clients/mortgage.h"
#include "csv.h"
#include "data_files.h"
#include "toolkit/pictures.h"

namespace lodex {

namespace {

const std::string PROGRAM = "LODEX";

const std::string EXAMPLES =
    "  LODEX payment --amount 80000 --rate 8 --years 30\n"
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

int runLodexCommand(const std::vector<std::string>& args) {
    CLI::App app;
    describeProgram(app, PROGRAM, "Client database, mortgage payment, qualification and amortization.", EXAMPLES);

    Loan payment;
    CLI::App* paymentCmd = app.add_subcommand("payment", "the monthly payment (P&I) of a loan");
    addLoanOptions(paymentCmd, payment);

    ExportOptions exportOptions;
    CLI::App* exportCmd = app.add_subcommand("export", "every client as CSV");
    addDataOption(exportCmd, exportOptions.dataDir);
    addOutputOption(exportCmd, exportOptions.output);

    if (int status = parseCommand(app, PROGRAM, args); status >= 0) return status;
    if (paymentCmd->parsed()) return paymentCommand(payment);
    return exportCommand(exportOptions);
}

}  // namespace lodex
