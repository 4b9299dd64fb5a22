#include "schedule_csv.h"

#include <cstdlib>

#include "clients/amortization.h"
#include "csv.h"
#include "dates/date.h"

namespace lodex {

namespace {

int yearOf(const std::string& dashed) { return std::atoi(dashed.c_str() + 6); }

std::string isoDate(const std::string& dashed) { return csvDate(undashedDate(dashed)); }

}  // namespace

std::string scheduleCsv(const ClientRecord& r) {
    std::string out = csvRow(
        {"row", "number", "date", "payment", "interest", "principal", "balance", "total_interest", "total_principal"});
    float rate = get(r, client::INTEREST_RATE);
    int n = paymentCount(get(r, client::TERM));
    AmortizationPass s;
    s.balance = get(r, client::MORTGAGE_AMOUNT);
    s.payment = get(r, client::PAYMENT_PI);
    std::string date = dashedDate(paddedText(r, client::FIRST_PAYMENT_DATE));
    int year = yearOf(date);
    // The same walk as the printed schedule's second pass: the last payment
    // shows the final payment, and a year's totals follow the payment that
    // ends the year or the loan.
    for (int h = 1; h <= n; ++h) {
        paymentStep(s, rate, h, n);
        if (s.finalPayment > 0) s.payment = s.finalPayment;
        out +=
            csvRow({"payment", std::to_string(h), isoDate(date), csvMoney(s.payment), csvMoney(s.interest),
                    csvMoney(s.principal), csvMoney(s.balance), csvMoney(s.totalInterest), csvMoney(s.totalPrincipal)});
        date = ADDMONTHS(date, 1);
        if (yearOf(date) != year || s.balance == 0) {
            out += csvRow({"year", std::to_string(year), "", "", csvMoney(s.yearInterest), csvMoney(s.yearPrincipal),
                           csvMoney(s.balance), csvMoney(s.totalInterest), csvMoney(s.totalPrincipal)});
            ++year;
            s.yearInterest = 0;
            s.yearPrincipal = 0;
        }
        if (!(s.balance > 0)) break;
    }
    return out;
}

}  // namespace lodex
