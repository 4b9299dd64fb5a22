/*
 * Builds the designed pages of the amortization schedule from a client record. The record's loan
 * terms are combined with the prepayment, and one payment walk gives the schedule that every block
 * reads. Blocks are appended in reading order: who the report is for, the loan summary, the
 * prepayment terms when the loan has extras, a chart of each year's principal and interest, then a
 * heading and the full payment table.
 */
#include "clients/schedule_document.h"

#include "clients/amortization.h"
#include "clients/report_document.h"
#include "clients/reports.h"
#include "primitives/figure_text.h"

namespace lodex {

namespace {

std::string yearName(const PaymentSchedule& t, const YearTotals& y) {
    // An undated schedule names years by their place in the loan, so loan year 3 becomes "year 3".
    return t.dated ? std::to_string(y.calendarYear) : "year " + std::to_string(y.loanYear);
}

DocKeyValues loanSummary(const ClientRecord& r, const LoanTerms& loan, const PaymentSchedule& t) {
    const ScheduleSummary sum = scheduleSummary(t);
    const std::string none = "-";
    DocKeyValues kv{"Loan summary", {}, 2};
    kv.pairs = {
        {"Loan amount", dollarsText(get(r, client::MORTGAGE_AMOUNT))},
        {"Interest rate", std::string(trimmed(PICFMT(get(r, client::INTEREST_RATE), PIC_RATE))) + "%"},
        {"Term", std::string(trimmed(PICFMT(get(r, client::TERM), PIC_TERM))) + " years, " +
                     std::to_string(periodsPerYear(loan)) + " payments a year"},
        {"Monthly payment (P&I)", dollarsText(get(r, client::PAYMENT_PI))},
        {"First payment due", t.dated ? t.firstDate : none},
        {"Payoff date", t.dated ? t.lastDate : none},
        {"Total interest", dollarsText(t.totalInterest)},
        {"Total principal", dollarsText(sum.principalPaid)},
        {std::to_string(sum.regularCount) + " payments of " + dollarsText(t.regularPayment),
         dollarsText(sum.regularTotal)},
        {"Final payment", dollarsText(t.finalPayment)},
        {"Loan total", dollarsText(sum.loanTotal)},
        {"Balance", dollarsText(t.closingBalance)},
    };
    return kv;
}

// The terms that make the what-if schedule differ from the plain one.
DocKeyValues prepaymentTerms(const LoanTerms& loan, const PaymentSchedule& t) {
    // A lump sum shows only when both its payment number and its amount are positive. Otherwise
    // the entry shows zero dollars.
    const bool lump = loan.lumpAt > 0 && loan.lumpSum > 0;
    return {"Prepayment",
            {{"Extra principal", dollarsText(loan.extraPrincipal) + " each payment"},
             {"Lump sum",
              lump ? dollarsText(loan.lumpSum) + " with payment " + std::to_string(loan.lumpAt) : dollarsText(0)},
             {"Biweekly payment", loan.biweekly ? dollarsText(t.regularPayment) : "No"},
             {"Total of payments", dollarsText(scheduleSummary(t).paymentsTotal)}},
            2};
}

DocChart yearlyChart(const PaymentSchedule& t) {
    DocChart chart{
        DocChartKind::StackedBars, "Principal and interest paid each year", {}, {{"Principal", {}}, {"Interest", {}}}};
    // One bar for each payment that ends a year. Labels and both series are pushed together, so
    // index i refers to the same year in all three.
    for (const ScheduledPayment& p : t.payments) {
        if (!p.yearEnds) continue;
        chart.labels.push_back(t.dated ? std::to_string(p.yearEnds->calendarYear)
                                       : std::to_string(p.yearEnds->loanYear));
        chart.series[0].values.push_back(p.yearEnds->principal);
        chart.series[1].values.push_back(p.yearEnds->interest);
    }
    return chart;
}

// With extras the extra principal has a column of its own, after the
// payment; the principal column still holds all the principal paid.
DocTable paymentTable(const ClientRecord& r, const PaymentSchedule& t, bool extraColumn) {
    DocTable table;
    table.columns = {{"Pmt #", DocAlign::Right, 0.7},     {"Date", DocAlign::Left, 1.3},
                     {"Payment", DocAlign::Right, 1.2},   {"Interest", DocAlign::Right, 1.3},
                     {"Principal", DocAlign::Right, 1.3}, {"Balance", DocAlign::Right, 1.5}};
    // Index 3 puts Extra after Payment and before Interest.
    const auto extraAt = static_cast<std::ptrdiff_t>(3);
    // Every row must pass through withExtra so that its cells stay aligned with the columns when
    // the Extra column is inserted.
    auto withExtra = [&](DocRow row, const std::string& extra) {
        if (extraColumn) row.cells.insert(row.cells.begin() + extraAt, extra);
        return row;
    };
    if (extraColumn) table.columns.insert(table.columns.begin() + extraAt, {"Extra", DocAlign::Right, 1.2});
    // The opening row shows the loan amount from the record as the starting balance.
    table.rows.push_back(
        withExtra({{"", "Opening balance", "", "", "", amountText(get(r, client::MORTGAGE_AMOUNT))}}, ""));
    for (const ScheduledPayment& p : t.payments) {
        table.rows.push_back(withExtra({{std::to_string(p.number), p.date, amountText(p.payment),
                                         amountText(p.interest), amountText(p.principal), amountText(p.balance)}},
                                       amountText(p.extra)));
        if (!p.yearEnds) continue;
        const std::string year = yearName(t, *p.yearEnds);
        // Each year-end payment is followed by the year's total row and then a running-total row.
        table.rows.push_back(withExtra({{"", "Total for " + year, "", amountText(p.yearEnds->interest),
                                         amountText(p.yearEnds->principal), amountText(p.balance)},
                                        true,
                                        year},
                                       ""));
        table.rows.push_back(withExtra(
            {{"", "Accumulated", "", amountText(p.totalInterest), amountText(p.totalPrincipal), ""}, true, ""}, ""));
    }
    return table;
}

}  // namespace

DesignedDocument scheduleDocument(const ClientRecord& r, const std::string& companyName, const std::string& agentName,
                                  const std::string& today, const Prepayment& prepayment) {
    // A default Prepayment adds nothing to the loan terms, which gives the plain schedule.
    const LoanTerms loan = withPrepayment(loanTerms(r), prepayment);
    const PaymentSchedule t = paymentSchedule(loan);
    DesignedDocument doc = reportDocument("Amortization Schedule", SCHEDULE_TITLE, get(r, client::CLIENT_NAME),
                                          companyName, agentName, today);
    doc.blocks.emplace_back(
        DocKeyValues{"", {{"Prepared for", doc.subject}, {"Property", recordText(get(r, client::PROPERTY))}}, 2});
    doc.blocks.emplace_back(loanSummary(r, loan, t));
    // hasExtras decides both the prepayment block and the Extra column, so the two always appear
    // together.
    if (hasExtras(loan)) doc.blocks.emplace_back(prepaymentTerms(loan, t));
    doc.blocks.emplace_back(yearlyChart(t));
    doc.blocks.emplace_back(DocHeading{"Payments"});
    doc.blocks.emplace_back(paymentTable(r, t, hasExtras(loan)));
    return doc;
}

}  // namespace lodex
