#include "clients/schedule_document.h"

#include "clients/amortization.h"
#include "clients/reports.h"
#include "primitives/figure_text.h"
#include "toolkit/printer_prompts.h"
#include "toolkit/trim.h"

namespace lodex {

namespace {

// A record's text as every view prints it: no control byte, no padding.
std::string recordText(const std::string& text) { return printableLine(TRIMBOTH(text)); }

std::string yearName(const PaymentSchedule& t, const YearTotals& y) {
    return t.dated ? std::to_string(y.calendarYear) : "year " + std::to_string(y.loanYear);
}

DocKeyValues loanSummary(const ClientRecord& r, const PaymentSchedule& t) {
    const ScheduleSummary sum = scheduleSummary(t);
    const std::string none = "-";
    DocKeyValues kv{"Loan summary", {}, 2};
    kv.pairs = {
        {"Loan amount", dollarsText(get(r, client::MORTGAGE_AMOUNT))},
        {"Interest rate", std::string(trimmed(PICFMT(get(r, client::INTEREST_RATE), PIC_RATE))) + "%"},
        {"Term", std::string(trimmed(PICFMT(get(r, client::TERM), PIC_TERM))) + " years, 12 payments a year"},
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

DocChart yearlyChart(const PaymentSchedule& t) {
    DocChart chart{
        DocChartKind::StackedBars, "Principal and interest paid each year", {}, {{"Principal", {}}, {"Interest", {}}}};
    for (const ScheduledPayment& p : t.payments) {
        if (!p.yearEnds) continue;
        chart.labels.push_back(t.dated ? std::to_string(p.yearEnds->calendarYear)
                                       : std::to_string(p.yearEnds->loanYear));
        chart.series[0].values.push_back(p.yearEnds->principal);
        chart.series[1].values.push_back(p.yearEnds->interest);
    }
    return chart;
}

DocTable paymentTable(const ClientRecord& r, const PaymentSchedule& t) {
    DocTable table;
    table.columns = {{"Pmt #", DocAlign::Right, 0.7},     {"Date", DocAlign::Left, 1.3},
                     {"Payment", DocAlign::Right, 1.2},   {"Interest", DocAlign::Right, 1.3},
                     {"Principal", DocAlign::Right, 1.3}, {"Balance", DocAlign::Right, 1.5}};
    table.rows.push_back({{"", "Opening balance", "", "", "", amountText(get(r, client::MORTGAGE_AMOUNT))}});
    for (const ScheduledPayment& p : t.payments) {
        table.rows.push_back({{std::to_string(p.number), p.date, amountText(p.payment), amountText(p.interest),
                               amountText(p.principal), amountText(p.balance)}});
        if (!p.yearEnds) continue;
        const std::string year = yearName(t, *p.yearEnds);
        table.rows.push_back({{"", "Total for " + year, "", amountText(p.yearEnds->interest),
                               amountText(p.yearEnds->principal), amountText(p.balance)},
                              true,
                              year});
        table.rows.push_back(
            {{"", "Accumulated", "", amountText(p.totalInterest), amountText(p.totalPrincipal), ""}, true, ""});
    }
    return table;
}

}  // namespace

DesignedDocument scheduleDocument(const ClientRecord& r, const std::string& companyName, const std::string& agentName,
                                  const std::string& today) {
    const PaymentSchedule t = paymentSchedule(loanTerms(r));
    DesignedDocument doc;
    doc.title = "Amortization Schedule";
    doc.subject = recordText(get(r, client::CLIENT_NAME));
    doc.author = recordText(agentName);
    doc.company = recordText(companyName);
    doc.agent = doc.author;
    doc.report = SCHEDULE_TITLE;
    doc.date = today;
    doc.blocks.emplace_back(
        DocKeyValues{"", {{"Prepared for", doc.subject}, {"Property", recordText(get(r, client::PROPERTY))}}, 2});
    doc.blocks.emplace_back(loanSummary(r, t));
    doc.blocks.emplace_back(yearlyChart(t));
    doc.blocks.emplace_back(DocHeading{"Payments"});
    doc.blocks.emplace_back(paymentTable(r, t));
    return doc;
}

}  // namespace lodex
