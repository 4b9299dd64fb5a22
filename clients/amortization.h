#pragma once
// The loan amortization schedule: every monthly payment of the client's loan
// with its date, interest, principal and balance, the totals of each calendar
// year, and a summary of the loan at the top, paged for the printer. The
// payments come from the loan's one walk (loans/payment_schedule.h): pass 1
// works them out, pass 2 writes the lines.

#include <functional>
#include <string>
#include <vector>

#include "clients/client_record.h"
#include "loans/payment_schedule.h"

namespace lodex {

// A schedule needing more lines than this is cut: its last line stays empty.
inline constexpr int AMORTIZATION_MAX_LINES = 1000;

// How far the building has come, for the message line: passStarts(1) and
// passStarts(2) as each pass begins, step(percent) after each payment.
struct AmortizationProgress {
    std::function<void(int pass)> passStarts;
    std::function<void(int percent)> step;
};

// The terms of the client's loan as the schedule walks them: the rate as the
// decimal number typed, the payments its term makes.
LoanTerms loanTerms(const ClientRecord& r);

// The summary's figures of a schedule, as the printed schedule and its
// designed pages show them.
struct ScheduleSummary {
    int regularCount = 0;      // the payments before the last, at the regular payment
    double regularTotal = 0;   // what they pay together
    double principalPaid = 0;  // 0 for a schedule without any payment
    double paymentsTotal = 0;  // the regular payments and the final one
    double loanTotal = 0;      // principal and interest
};
ScheduleSummary scheduleSummary(const PaymentSchedule& t);

// The report lines of the client's schedule. `today` is the dashed date of
// the page headers (MM-DD-YYYY).
std::vector<std::string> BUILDAMORT(const ClientRecord& r, const std::string& agentName, const std::string& today,
                                    const AmortizationProgress& progress = {});

}  // namespace lodex
