/*
 * Builds the designed form of the mortgage analysis from the same record values the printed page
 * uses. reportDocument provides the title and the client, company, agent and date. Blocks then
 * follow in reading order: who and what the analysis is for, mortgage data, qualification, the two
 * ratio gauges, the advantages, a chart of the loan over its term, and the disclaimer. Values are
 * turned into text here. The advantages figures are worked out again, and the chart walks the
 * loan's payment schedule once.
 */
#include "clients/analysis_document.h"

#include "clients/amortization.h"
#include "clients/analysis.h"
#include "clients/mortgage.h"
#include "clients/report_document.h"
#include "clients/report_lines.h"
#include "clients/reports.h"
#include "primitives/figure_text.h"

namespace lodex {

namespace {

using namespace client;

// As the printed analysis writes them: "8.00%", "30.00", "25.3%".
std::string rateText(float rate) { return std::string(trimmed(PICFMT(rate, "##.##"))) + "%"; }
// Trimmed so no picture padding remains, as in "30.00".
std::string termText(float term) { return std::string(trimmed(PICFMT(term, "##.##"))); }
// One decimal, trimmed, then the sign, as in "25.3%".
std::string percentText(double value) { return std::string(trimmed(PICFMT(value, "###.#"))) + "%"; }

// An empty key and value. qualification adds it as a twelfth entry, a multiple of its 3.
// advantages puts it between the deductions and the bracket lines.
const DocPair NOTHING{"", ""};

// Nine entries with the money in whole dollars and the rate and term in the printed analysis's
// form.
DocKeyValues mortgageData(const ClientRecord& r) {
    return {"Mortgage data",
            {{"Purchase price", dollarsText(get(r, PURCHASE_PRICE))},
             {"Down payment", dollarsText(get(r, DOWN_PAYMENT))},
             {"Mortgage amount", dollarsText(get(r, MORTGAGE_AMOUNT))},
             {"Interest rate", rateText(get(r, INTEREST_RATE))},
             {"Term (years)", termText(get(r, TERM))},
             {"Payment (P&I)", dollarsText(get(r, PAYMENT_PI))},
             {"Real estate tax", dollarsText(get(r, TAXES_MONTHLY))},
             {"Home insurance", dollarsText(get(r, INSURANCE_MONTHLY))},
             {"Payment (PITI)", dollarsText(get(r, PAYMENT_PITI))}},
            3};
}

DocKeyValues qualification(const ClientRecord& r) {
    return {"Mortgage qualification (monthly)",
            {{"Borrower income", dollarsText(get(r, BORROWER_INCOME_MONTHLY))},
             {"Co-borrower income", dollarsText(get(r, COBORROWER_INCOME_MONTHLY))},
             {"Additional income", dollarsText(get(r, ADDITIONAL_INCOME_MONTHLY))},
             {"Total income", dollarsText(get(r, TOTAL_MONTHLY_INCOME))},
             {"Payment (PITI)", dollarsText(get(r, PAYMENT_PITI))},
             {"Association dues", dollarsText(get(r, DUES_MONTHLY))},
             {"Mortgage insurance", dollarsText(get(r, MORTGAGE_INSURANCE_MONTHLY))},
             {"Total housing", dollarsText(get(r, TOTAL_HOUSING_EXPENSE))},
             {"Credit cards (5%)", dollarsText(cardPayments(r))},
             {"Other payments", dollarsText(get(r, OTHER_PAYMENTS))},
             {"Total fixed debt", dollarsText(get(r, TOTAL_FIXED_DEBT))},
             NOTHING},
            3};
}

// Each gauge takes the stored ratio, its limit from analysis.h, the ratio's text and the note
// printed beside it.
DocGauges ratios(const ClientRecord& r) {
    return {"Qualifying ratios",
            {{"Housing ratio", get(r, HOUSING_RATIO), HOUSING_RATIO_LIMIT, percentText(get(r, HOUSING_RATIO)),
              "Maximum 28% (FHA 29%)"},
             {"Debt/income ratio", get(r, DEBT_RATIO), DEBT_RATIO_LIMIT, percentText(get(r, DEBT_RATIO)),
              "Maximum 36% (FHA 41%)"}}};
}

DocKeyValues advantages(const ClientRecord& r) {
    // Worked out again from the record, as the printed analysis does.
    AdvantagesFigures a = advantagesFigures(r, get(r, TAXES_MONTHLY), 0);
    return {"Advantages of ownership",
            {{"1st month interest", dollarsText(a.firstMonthInterest)},
             {"Monthly real estate taxes", dollarsText(get(r, TAXES_MONTHLY))},
             {"Total deductions", dollarsText(a.totalDeductions)},
             NOTHING,
             {"Tax bracket", percentText(get(r, TAX_BRACKET))},
             {"Gross payment (PITI)", dollarsText(get(r, PAYMENT_PITI))},
             {"Monthly savings", dollarsText(a.monthlySavings)},
             {"Net cost after tax *", dollarsText(a.netCost)}},
            2};
}

// The balance at the end of each year of the loan, and the owner's share of
// the price beside it.
DocChart loanOverItsTerm(const ClientRecord& r) {
    // A walk without a progress callback, over the same terms the amortization schedule uses.
    const PaymentSchedule t = paymentSchedule(loanTerms(r));
    const double price = get(r, PURCHASE_PRICE);
    DocChart chart{DocChartKind::Lines, "The loan over its term", {}, {{"Balance", {}}, {"Equity", {}}}, 130};
    for (const ScheduledPayment& p : t.payments) {
        // Only payments that end a year make a point, so the chart has one point per year of the
        // loan.
        if (!p.yearEnds) continue;
        // The calendar year when the schedule has dates, else the loan year.
        chart.labels.push_back(std::to_string(t.dated ? p.yearEnds->calendarYear : p.yearEnds->loanYear));
        chart.series[0].values.push_back(p.balance);
        // Equity is the price minus the balance, so it includes the down payment. A price of
        // 200000 with a balance of 150000 gives 50000.
        chart.series[1].values.push_back(price - p.balance);
    }
    return chart;
}

}  // namespace

DesignedDocument analysisDocument(const ClientRecord& r, const std::string& companyName, const std::string& agentName,
                                  const std::string& today) {
    // The subject set here from the client's name is reused below as "Prepared for".
    DesignedDocument doc =
        reportDocument("Mortgage Analysis", ANALYSIS_TITLE, get(r, CLIENT_NAME), companyName, agentName, today);
    doc.blocks.emplace_back(DocKeyValues{"",
                                         {{"Prepared for", doc.subject},
                                          {"Property", recordText(get(r, PROPERTY))},
                                          {"Date", reportDate(paddedText(r, ANALYSIS_DATE))}},
                                         3});
    doc.blocks.emplace_back(mortgageData(r));
    doc.blocks.emplace_back(qualification(r));
    doc.blocks.emplace_back(ratios(r));
    doc.blocks.emplace_back(advantages(r));
    // The blocks are emplaced in the order the document shows them.
    doc.blocks.emplace_back(loanOverItsTerm(r));
    doc.blocks.emplace_back(
        DocParagraph{"* Assuming you itemize deductions. While the above figures are believed to be "
                     "accurate, they are not guaranteed and should be used for comparison only.",
                     true, true});
    return doc;
}

}  // namespace lodex
