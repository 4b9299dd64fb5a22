/*
 * Lays out the printed prepayment analysis and loan comparison as text lines of 78 columns. Each
 * builder collects plain text rows, appends the loans side by side with comparison and the
 * disclaimer with closing. page then passes every row through reportLine and ends with a page
 * eject. Figures are right-aligned in 16-column fields by column and money, so each loan's figures
 * line up under its heading.
 */
#include "clients/what_if_report.h"

#include "clients/amortization.h"
#include "clients/report_lines.h"
#include "primitives/pictures.h"
#include "toolkit/trim.h"

namespace lodex {

namespace {

constexpr std::string_view PIC_FIGURE = "$$#,###,###.##";  // 14 wide
constexpr std::string_view PIC_COUNT = "####";
// A 14-wide money picture sits in it with two blanks to its left.
constexpr int COLUMN = 16;  // each loan's column, right-aligned

// Pads on the left to 16: "Loan 1" gets 10 blanks.
std::string column(const std::string& text) { return blanks(COLUMN - static_cast<int>(text.size())) + text; }

std::string money(double value) { return column(PICFMT(value, PIC_FIGURE)); }

// Centres the title in dashes across 78: " THE LOAN " (10 characters) gets 34 each side; " WHAT IF
// " (9) gets 34 left and 35 right, the odd dash going right.
std::string titled(const std::string& title) {
    int left = (78 - static_cast<int>(title.size())) / 2;
    return std::string(static_cast<std::size_t>(left), '-') + title +
           std::string(static_cast<std::size_t>(78 - left - static_cast<int>(title.size())), '-');
}

// An undated walk shows whatever reportDate gives for an empty date, not a dash as on the designed
// page.
std::string shownDate(const std::string& dashed) { return dashed.empty() ? reportDate("") : dashed; }

void comparison(std::vector<std::string>& text, const std::vector<ComparedLoan>& loans) {
    text.push_back(titled(" LOANS SIDE BY SIDE "));
    std::string heads = blanks(22), years = "Term (years).........", rates = "Interest rate %......",
                pi = "Payment (P&I)........", piti = "Payment (PITI).......", interest = "Total interest.......",
                total = "Total of payments....";
    for (std::size_t i = 0; i < loans.size(); ++i) {
        const ComparedLoan& l = loans[i];
        // A skipped loan keeps its number, so the heads may read Loan 1 and Loan 3.
        if (l.payments == 0) continue;  // a loan without a term
        heads += column("Loan " + std::to_string(i + 1));
        years += column(PICFMT(l.choice.years, PIC_TERM));
        rates += column(PICFMT(l.choice.rate, PIC_RATE));
        pi += money(l.paymentPI);
        piti += money(l.paymentPITI);
        interest += money(l.totalInterest);
        total += money(l.totalPayments);
    }
    // The lines go out in this order, one row of the comparison each, whichever loans were
    // skipped.
    for (std::string* line : {&heads, &years, &rates, &pi, &piti, &interest, &total}) text.push_back(*line);
}

void closing(std::vector<std::string>& text) {
    text.emplace_back(" ");
    text.push_back(" " + std::string(76, '-'));
    text.emplace_back("  While the above figures are believed to be accurate, they are not");
    text.emplace_back("  guaranteed and should be used for comparison only.");
}

std::vector<std::string> page(const std::vector<std::string>& text) {
    std::vector<std::string> lines;
    // One more than the text, for the page eject.
    lines.reserve(text.size() + 1);
    for (const std::string& t : text) lines.push_back(reportLine(t));
    lines.push_back(pageEjectLine());
    return lines;
}

}  // namespace

std::vector<std::string> prepaymentAnalysisLines(const ClientRecord& r, const Prepayment& prepayment,
                                                 const std::vector<LoanChoice>& choices, const std::string& agentName,
                                                 const std::string& today) {
    using namespace client;
    WhatIfFigures f = whatIf(loanTerms(r), prepayment);
    // The same rule as on the designed page: a lump sum is shown only with both a payment number
    // and an amount, else $0 and no payment number.
    bool lump = prepayment.lumpAt > 0 && prepayment.lumpSum > 0;
    std::vector<std::string> text = {
        blanks(20) + "P R E P A Y M E N T   A N A L Y S I S",
        " ",
        "Date........: " + today + blanks(20) + "Agent: " + TRIMBOTH(agentName),
        "Prepared for: " + TRIMBOTH(get(r, CLIENT_NAME)),
        "Property....: " + TRIMBOTH(get(r, PROPERTY)),
        " ",
        titled(" THE LOAN "),
        "Mortgage amount......" + money(get(r, MORTGAGE_AMOUNT)) + "    Interest rate %....." +
            column(PICFMT(get(r, INTEREST_RATE), PIC_RATE)),
        "Payment (P&I)........" + money(get(r, PAYMENT_PI)) + "    Term (years)........" +
            column(PICFMT(get(r, TERM), PIC_TERM)),
        " ",
        titled(" WHAT IF "),
        "Extra principal......" + money(prepayment.extraPrincipal) + " with every payment",
        "Lump sum............." + money(lump ? prepayment.lumpSum : 0) +
            (lump ? " with payment " + std::to_string(prepayment.lumpAt) : ""),
        std::string("Biweekly payments....") + column(prepayment.biweekly ? "Yes" : "No"),
        " ",
        blanks(21) + column("Plain loan") + column("What if"),
        "Payments............." + column(PICFMT(f.plain.payments, PIC_COUNT)) +
            column(PICFMT(f.whatIf.payments, PIC_COUNT)),
        "Payoff date.........." + column(shownDate(f.plain.payoffDate)) + column(shownDate(f.whatIf.payoffDate)),
        "Total interest......." + money(f.plain.totalInterest) + money(f.whatIf.totalInterest),
        "Interest saved......." + blanks(COLUMN) + money(f.interestSaved),
        "Time saved..........." + blanks(COLUMN) + column(yearsAndMonths(f.monthsSaved)),
        " ",
    };
    // The comparison and the disclaimer follow the side-by-side block on the same page.
    comparison(text, compareLoans(r, choices));
    closing(text);
    return page(text);
}

std::vector<std::string> loanComparisonLines(const std::vector<ComparedLoan>& loans, double mortgageAmount,
                                             const std::string& today) {
    std::vector<std::string> text = {
        blanks(23) + "L O A N   C O M P A R I S O N",    " ", "Date........: " + today,
        "Mortgage amount......" + money(mortgageAmount), " ",
    };
    comparison(text, loans);
    closing(text);
    return page(text);
}

}  // namespace lodex
