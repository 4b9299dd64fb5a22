#pragma once
// The loan amortization schedule: every monthly payment of the client's loan
// with its date, interest, principal and balance, the totals of each calendar
// year, and a summary of the loan at the top, paged for the printer. The
// schedule is worked out twice: pass 1 for the summary's totals and last
// payment, pass 2 for the lines.

#include <functional>
#include <string>
#include <vector>

#include "clients/client_record.h"

namespace lodex {

// A schedule needing more lines than this is cut: its last line stays empty.
inline constexpr int AMORTIZATION_MAX_LINES = 1000;

// How far the building has come, for the message line: passStarts(1) and
// passStarts(2) as each pass begins, step(percent) after each payment.
struct AmortizationProgress {
    std::function<void(int pass)> passStarts;
    std::function<void(int percent)> step;
};

// The state of one pass over the payments.
struct AmortizationPass {
    double balance = 0;       // B
    double payment = 0;       // P, the regular payment
    double interest = 0;      // I of the current payment
    double principal = 0;     // Q of the current payment
    double finalPayment = 0;  // F, 0 until the last payment
    double totalInterest = 0;
    double totalPrincipal = 0;
    double yearInterest = 0;
    double yearPrincipal = 0;
    double closingBalance = 0;
};

// One monthly payment h of n: interest rounded to cents (halves up) on the
// rate (the record's, as its decimal value), then either the regular
// principal or, for the last payment, the whole balance.
void paymentStep(AmortizationPass& s, double rate, int h, int n);

// The number of payments: the term (as its decimal value) times 12, rounded.
int paymentCount(float term);

// The report lines of the client's schedule. `today` is the dashed date of
// the page headers (MM-DD-YYYY).
std::vector<std::string> BUILDAMORT(const ClientRecord& r, const std::string& agentName, const std::string& today,
                                    const AmortizationProgress& progress = {});

}  // namespace lodex
