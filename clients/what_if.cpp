/*
 * Works out the what-if figures. withPrepayment copies the plain loan's terms and adds the
 * prepayment, whatIfWalks runs paymentSchedule on both, and whatIf reduces each walk to a
 * LoanOutcome and takes their differences. compareLoans runs each chosen term and rate through a
 * copy of the client record, as the mortgage data screen does, and walks it for its totals.
 * renumberAfterDeletion keeps the per-client entries in step with the client numbers.
 */
#include "clients/what_if.h"

#include "clients/amortization.h"
#include "clients/mortgage.h"

namespace lodex {

LoanTerms withPrepayment(LoanTerms loan, const Prepayment& p) {
    loan.extraPrincipal = p.extraPrincipal;
    loan.lumpSum = p.lumpSum;
    loan.lumpAt = p.lumpAt;
    loan.biweekly = p.biweekly;
    return loan;
}

LoanOutcome loanOutcome(const LoanTerms& loan, const PaymentSchedule& s) {
    LoanOutcome o;
    o.payments = static_cast<int>(s.payments.size());
    int perYear = periodsPerYear(loan);
    // Rounds up to whole months: with 12 periods a year this is the payment count; 27 biweekly
    // payments at 26 a year give (324 + 25) / 26 = 13.
    o.months = (o.payments * 12 + perYear - 1) / perYear;
    if (s.dated && !s.payments.empty()) o.payoffDate = s.lastDate;
    o.totalInterest = s.totalInterest;
    o.totalPaid = s.totalPaid();
    return o;
}

WhatIfWalks whatIfWalks(const LoanTerms& plain, const Prepayment& p) {
    WhatIfWalks w{plain, withPrepayment(plain, p), {}, {}};
    w.plain = paymentSchedule(w.plainLoan);
    w.whatIf = paymentSchedule(w.whatIfLoan);
    return w;
}

WhatIfFigures whatIf(const WhatIfWalks& w) {
    WhatIfFigures f;
    f.plain = loanOutcome(w.plainLoan, w.plain);
    f.whatIf = loanOutcome(w.whatIfLoan, w.whatIf);
    // Both differences are plain minus what if, so a what-if loan that runs longer gives a
    // negative saving.
    f.interestSaved = f.plain.totalInterest - f.whatIf.totalInterest;
    f.monthsSaved = f.plain.months - f.whatIf.months;
    return f;
}

WhatIfFigures whatIf(const LoanTerms& plain, const Prepayment& p) { return whatIf(whatIfWalks(plain, p)); }

std::string yearsAndMonths(int months) {
    std::string sign = months < 0 ? "-" : "";
    int m = months < 0 ? -months : months;
    return sign + std::to_string(m / 12) + " yrs " + std::to_string(m % 12) + " mos";
}

void renumberAfterDeletion(std::map<int, WhatIfEntries>& entries, int deleted) {
    std::map<int, WhatIfEntries> kept;
    // Builds a new map rather than rekeying in place: deleting 3 from {2, 3, 4, 5} gives {2, 3,
    // 4}, with the old 4 and 5 moved down.
    for (auto& [number, e] : entries)
        if (number != deleted) kept.emplace(number > deleted ? number - 1 : number, std::move(e));
    entries = std::move(kept);
}

std::vector<LoanChoice> defaultLoanChoices(const ClientRecord& r) {
    float rate = get(r, client::INTEREST_RATE);
    return {{15, rate}, {30, rate}};
}

std::vector<ComparedLoan> compareLoans(const ClientRecord& r, const std::vector<LoanChoice>& choices) {
    std::vector<ComparedLoan> loans;
    for (const LoanChoice& c : choices) {
        // At most three loans are worked out; later choices are dropped.
        if (loans.size() == MAX_COMPARED_LOANS) break;
        // A loan without a term is not worked out: it makes no payment.
        if (!(c.years > 0)) {
            // The other fields stay zero, and callers take payments == 0 as a loan without a term.
            loans.push_back({.choice = c});
            continue;
        }
        // The client's record with this term and rate, refreshed as the
        // mortgage data screen refreshes it: the same P&I and PITI.
        ClientRecord loan = r;
        set(loan, client::TERM, c.years);
        set(loan, client::INTEREST_RATE, c.rate);
        MortgageFigures m = refreshMortgageData(loan);
        PaymentSchedule s = paymentSchedule(loanTerms(loan));
        ComparedLoan l;
        l.choice = c;
        l.paymentPI = m.paymentPI;
        l.paymentPITI = m.paymentPITI;
        l.totalInterest = s.totalInterest;
        l.totalPayments = s.totalPaid();
        l.payments = static_cast<int>(s.payments.size());
        loans.push_back(l);
    }
    return loans;
}

}  // namespace lodex
