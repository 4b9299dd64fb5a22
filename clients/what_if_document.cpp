/*
 * Builds the designed prepayment analysis and loan comparison pages as lists of document blocks.
 * prepaymentAnalysisDocument walks the plain and prepaid loans once and hands those walks to both
 * the side-by-side table and the balance chart, so the two agree. It then appends the loan
 * comparison from compareLoans and the disclaimer. loanComparisonDocument takes loans already
 * compared and lays out only the comparison.
 */
#include "clients/what_if_document.h"

#include "clients/amortization.h"
#include "clients/report_document.h"
#include "clients/what_if_report.h"
#include "primitives/figure_text.h"

namespace lodex {

namespace {

using namespace client;

// As the printed analysis writes them: "8.000%", "30.00".
std::string rateText(float rate) { return std::string(trimmed(PICFMT(rate, PIC_RATE))) + "%"; }
std::string termText(float term) { return std::string(trimmed(PICFMT(term, PIC_TERM))); }
// An empty payoff date means the walk had no dates; the table shows a dash in its place.
std::string shownDate(const std::string& dashed) { return dashed.empty() ? "-" : dashed; }

DocKeyValues theLoan(const ClientRecord& r) {
    return {"The loan",
            {{"Mortgage amount", dollarsText(get(r, MORTGAGE_AMOUNT))},
             {"Interest rate", rateText(get(r, INTEREST_RATE))},
             {"Payment (P&I)", dollarsText(get(r, PAYMENT_PI))},
             {"Term (years)", termText(get(r, TERM))}},
            2};
}

DocKeyValues thePrepayment(const Prepayment& p) {
    // A lump sum counts only with both a payment number and an amount; otherwise the row shows $0
    // and no payment number, as the printed page does.
    const bool lump = p.lumpAt > 0 && p.lumpSum > 0;
    return {"What if",
            {{"Extra principal", dollarsText(p.extraPrincipal) + " with every payment"},
             {"Lump sum", lump ? dollarsText(p.lumpSum) + " with payment " + std::to_string(p.lumpAt) : dollarsText(0)},
             {"Biweekly payments", p.biweekly ? "Yes" : "No"},
             {"", ""}},
            2};
}

DocTable sideBySide(const WhatIfFigures& f) {
    DocTable table;
    table.columns = {{"", DocAlign::Left, 2}, {"Plain loan", DocAlign::Right, 1.5}, {"What if", DocAlign::Right, 1.5}};
    table.rows = {
        {{"Payments", std::to_string(f.plain.payments), std::to_string(f.whatIf.payments)}},
        {{"Payoff date", shownDate(f.plain.payoffDate), shownDate(f.whatIf.payoffDate)}},
        {{"Total interest", dollarsText(f.plain.totalInterest), dollarsText(f.whatIf.totalInterest)}},
        {{"Interest saved", "", dollarsText(f.interestSaved)}, true},
        {{"Time saved", "", yearsAndMonths(f.monthsSaved)}, true},
    };
    return table;
}

// The balance at the end of each year, plain and with the prepayment; both
// walks start on the same date, so their years line up one by one. The
// shorter line ends where its loan is paid off.
DocChart balances(const WhatIfWalks& w) {
    DocChart chart{DocChartKind::Lines,
                   "The balance with and without the prepayment",
                   {},
                   {{"Plain loan", {}}, {"What if", {}}},
                   130};
    const PaymentSchedule* walks[] = {&w.plain, &w.whatIf};
    for (std::size_t i = 0; i < 2; ++i) {
        std::vector<std::string> years;
        // Both series are filled in this loop: each payment that ends a year adds one balance,
        // labelled by its calendar year when the walk is dated and by its loan year otherwise.
        for (const ScheduledPayment& p : walks[i]->payments) {
            if (!p.yearEnds) continue;
            years.push_back(std::to_string(walks[i]->dated ? p.yearEnds->calendarYear : p.yearEnds->loanYear));
            chart.series[i].values.push_back(p.balance);
        }
        // The labels come from the walk with more year ends; the plain walk is taken first and
        // replaced only when the what-if walk is strictly longer, so equal lengths keep the plain
        // walk's labels.
        if (years.size() > chart.labels.size()) chart.labels = std::move(years);
    }
    return chart;
}

const DocParagraph DISCLAIMER{
    "While the above figures are believed to be accurate, they are not guaranteed and should be used for comparison "
    "only.",
    true, true};

DocTable comparison(const std::vector<ComparedLoan>& loans) {
    DocTable table;
    table.columns = {{"", DocAlign::Left, 2}};
    std::vector<DocRow> rows = {{{"Term (years)"}},   {{"Interest rate"}},  {{"Payment (P&I)"}},
                                {{"Payment (PITI)"}}, {{"Total interest"}}, {{"Total of payments"}}};
    for (std::size_t i = 0; i < loans.size(); ++i) {
        const ComparedLoan& l = loans[i];
        // Skipping keeps the loan's place in its number: with loan 2 termless the columns read
        // Loan 1 and Loan 3.
        if (l.payments == 0) continue;  // a loan without a term
        table.columns.push_back({"Loan " + std::to_string(i + 1), DocAlign::Right, 1.5});
        // The cells must stay in the order of the rows above, since cell k goes to row k.
        const std::string cells[] = {termText(l.choice.years),     rateText(l.choice.rate),
                                     dollarsText(l.paymentPI),     dollarsText(l.paymentPITI),
                                     dollarsText(l.totalInterest), dollarsText(l.totalPayments)};
        for (std::size_t row = 0; row < rows.size(); ++row) rows[row].cells.push_back(cells[row]);
    }
    table.rows = std::move(rows);
    return table;
}

}  // namespace

DesignedDocument prepaymentAnalysisDocument(const ClientRecord& r, const Prepayment& prepayment,
                                            const std::vector<LoanChoice>& choices, const std::string& companyName,
                                            const std::string& agentName, const std::string& today) {
    DesignedDocument doc =
        reportDocument("Prepayment Analysis", PREPAYMENT_TITLE, get(r, CLIENT_NAME), companyName, agentName, today);
    // The record's loanTerms are the plain loan; the prepayment is laid over a copy of them.
    const WhatIfWalks walks = whatIfWalks(loanTerms(r), prepayment);
    doc.blocks.emplace_back(DocKeyValues{
        "", {{"Prepared for", doc.subject}, {"Property", recordText(get(r, PROPERTY))}, {"Date", today}}, 3});
    doc.blocks.emplace_back(theLoan(r));
    doc.blocks.emplace_back(thePrepayment(prepayment));
    doc.blocks.emplace_back(DocHeading{"Plain loan and what if"});
    doc.blocks.emplace_back(sideBySide(whatIf(walks)));
    doc.blocks.emplace_back(balances(walks));
    doc.blocks.emplace_back(DocHeading{"Loans side by side"});
    // The comparison is worked out here from the choices, whereas loanComparisonDocument takes its
    // loans already compared.
    doc.blocks.emplace_back(comparison(compareLoans(r, choices)));
    doc.blocks.emplace_back(DISCLAIMER);
    return doc;
}

DesignedDocument loanComparisonDocument(const std::vector<ComparedLoan>& loans, double mortgageAmount,
                                        const std::string& companyName, const std::string& agentName,
                                        const std::string& today) {
    // The comparison page belongs to no client, so its subject is left empty.
    DesignedDocument doc = reportDocument("Loan Comparison", COMPARISON_TITLE, "", companyName, agentName, today);
    doc.blocks.emplace_back(DocKeyValues{"", {{"Mortgage amount", dollarsText(mortgageAmount)}, {"Date", today}}, 2});
    doc.blocks.emplace_back(DocHeading{"Loans side by side"});
    doc.blocks.emplace_back(comparison(loans));
    doc.blocks.emplace_back(DISCLAIMER);
    return doc;
}

}  // namespace lodex
