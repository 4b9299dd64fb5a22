#include "schedule_csv.h"

#include "clients/amortization.h"
#include "csv.h"
#include "primitives/pictures.h"

namespace lodex {

namespace {

// A dashed date of the schedule as YYYY-MM-DD, which spreadsheets read as a
// date; blank in a schedule without dates.
std::string isoDate(const std::string& dashed) {
    if (dashed.size() != 10) return "";
    return dashed.substr(6, 4) + "-" + dashed.substr(0, 2) + "-" + dashed.substr(3, 2);
}

}  // namespace

std::string scheduleCsv(const ClientRecord& r, const Prepayment& prepayment) {
    LoanTerms loan = withPrepayment(loanTerms(r), prepayment);
    PaymentSchedule schedule = paymentSchedule(loan);
    // The extra principal has a column of its own, last, only when there is
    // any: the plain schedule's file stays as it was.
    bool extras = hasExtras(loan);
    std::vector<std::string> header = {"row",       "number",  "date",           "payment",        "interest",
                                       "principal", "balance", "total_interest", "total_principal"};
    if (extras) header.emplace_back("extra");
    std::string out = csvRow(header);
    // Which loan this is, for a file that reaches someone else: the terms the
    // payments were worked out from.
    out +=
        csvRow({"loan", csvMoney(loan.amount), csvNumber(loan.rate), csvNumber(decimalValue(get(r, client::TERM))),
                isoDate(schedule.firstDate), csvText(get(r, client::CLIENT_NAME)), csvText(get(r, client::PROPERTY))});
    for (const ScheduledPayment& p : schedule.payments) {
        std::vector<std::string> row = {"payment",           std::to_string(p.number),  isoDate(p.date),
                                        csvMoney(p.payment), csvMoney(p.interest),      csvMoney(p.principal),
                                        csvMoney(p.balance), csvMoney(p.totalInterest), csvMoney(p.totalPrincipal)};
        if (extras) row.push_back(csvMoney(p.extra));
        out += csvRow(row);
        if (!p.yearEnds) continue;
        // A year is its calendar year, or in a schedule without dates its
        // place in the loan (twelve payments each).
        const YearTotals& y = *p.yearEnds;
        int year = schedule.dated ? y.calendarYear : y.loanYear;
        std::vector<std::string> totals = {"year",
                                           std::to_string(year),
                                           "",
                                           "",
                                           csvMoney(y.interest),
                                           csvMoney(y.principal),
                                           csvMoney(p.balance),
                                           csvMoney(p.totalInterest),
                                           csvMoney(p.totalPrincipal)};
        if (extras) totals.emplace_back();
        out += csvRow(totals);
    }
    return out;
}

}  // namespace lodex
