#pragma once
// What if: the client's loan with extra principal, a lump sum or biweekly
// payments against the plain loan, and up to three loans on the client's
// price and down payment side by side. Every figure comes from the loan's
// one walk (loans/payment_schedule.h) and the mortgage data's own payment;
// nothing here draws.

#include <map>
#include <string>
#include <vector>

#include "clients/client_record.h"
#include "loans/payment_schedule.h"

namespace lodex {

// What the borrower would pay beyond the loan's regular payment.
struct Prepayment {
    double extraPrincipal = 0;  // with every payment from the first
    double lumpSum = 0;         // once, with payment `lumpAt`
    int lumpAt = 0;             // from 1; 0 for none
    bool biweekly = false;
};

// The loan's terms with the prepayment added.
LoanTerms withPrepayment(LoanTerms loan, const Prepayment& p);

// How one schedule ends.
struct LoanOutcome {
    int payments = 0;
    int months = 0;          // how long it runs: the payments, or 12 for each 26 biweekly ones (rounded up)
    std::string payoffDate;  // MM-DD-YYYY of the last payment; empty without dates
    double totalInterest = 0;
    double totalPaid = 0;
};

LoanOutcome loanOutcome(const LoanTerms& loan, const PaymentSchedule& s);

struct WhatIfFigures {
    LoanOutcome plain, whatIf;
    double interestSaved = 0;
    int monthsSaved = 0;  // shown as years and months
};

// The two walks the figures come from: the plain loan and the loan with the
// prepayment, each with its terms. The designed page charts their balances.
struct WhatIfWalks {
    LoanTerms plainLoan, whatIfLoan;
    PaymentSchedule plain, whatIf;
};

WhatIfWalks whatIfWalks(const LoanTerms& plain, const Prepayment& p);
WhatIfFigures whatIf(const WhatIfWalks& walks);
WhatIfFigures whatIf(const LoanTerms& plain, const Prepayment& p);

// "3 yrs 4 mos"; a loan that runs longer (never with a prepayment) shows
// the months as a negative saving.
std::string yearsAndMonths(int months);

// A loan of the comparison: its term in years and its yearly rate in
// percent, as the mortgage data screen takes them.
struct LoanChoice {
    float years = 0;
    float rate = 0;
};

inline constexpr std::size_t MAX_COMPARED_LOANS = 3;

// What the What if screen holds for a client.
struct WhatIfEntries {
    Prepayment prepayment;
    std::vector<LoanChoice> loans;  // empty until the screen first opens
};

// The entries kept by client number after client `deleted` is deleted: its
// own are dropped and those of the clients after it move down one, as the
// client file renumbers them.
void renumberAfterDeletion(std::map<int, WhatIfEntries>& entries, int deleted);

// 15 and 30 years at the client's rate.
std::vector<LoanChoice> defaultLoanChoices(const ClientRecord& r);

struct ComparedLoan {
    LoanChoice choice;
    double paymentPI = 0;
    double paymentPITI = 0;  // P&I with the record's monthly taxes and insurance
    double totalInterest = 0;
    double totalPayments = 0;
    int payments = 0;
};

// Each choice on the record's price and down payment, worked out as the
// mortgage data screen works out the client's own loan; a choice without a
// term stays in its place with no payment and no figures.
std::vector<ComparedLoan> compareLoans(const ClientRecord& r, const std::vector<LoanChoice>& choices);

}  // namespace lodex
