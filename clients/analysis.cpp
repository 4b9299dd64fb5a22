/*
 * Builds the one printed page of the mortgage analysis. A fixed list of texts is formed from the
 * values stored in the client's record, plus advantages figures worked out again from the record.
 * Each text is then made a report line through reportLine, and a page eject closes the page. Two
 * columns share a line, separated by a gap of 10 blanks. Titles and rules are centred on column
 * 39.
 */
#include "clients/analysis.h"

#include "clients/mortgage.h"
#include "clients/report_lines.h"
#include "dates/date.h"
#include "primitives/pictures.h"
#include "toolkit/screen.h"

namespace lodex {

namespace {

// Money: twelve characters, grouped, no dollar sign.
std::string F(double value) { return PICFMT(value, "########.##,"); }

// Takes the record's float rate and term and prints them as, for example, "8.00" and "30.00".
std::string rateOrTerm(float value) { return PICFMT(value, "##.##"); }

// One decimal, then the sign, as in "25.3%".
std::string percent(double value) { return PICFMT(value, "###.#") + "%"; }

// Half the text's length, rounded down, is taken from 39. A 34-character title starts after 39 -
// 17 = 22 blanks.
std::string centred(const std::string& text) { return blanks(39 - static_cast<int>(text.size()) / 2) + text; }

// The dashes and the title are centred as one text. 31 + 15 + 30 = 76 characters gives 39 - 38 = 1
// blank.
std::string rule(int left, const std::string& title, int right) {
    return centred(std::string(static_cast<std::size_t>(left), '-') + title +
                   std::string(static_cast<std::size_t>(right), '-'));
}

}  // namespace

std::vector<std::string> BUILDANALYSIS(const ClientRecord& r, const std::string& companyName,
                                       const std::string& agentName) {
    using namespace client;
    // Worked out again from the record, as the advantages screen does; no
    // bracket means no savings.
    AdvantagesFigures a = advantagesFigures(r, get(r, TAXES_MONTHLY), 0);
    // The PITI payment appears three times: under mortgage data, housing expense and advantages.
    double piti = get(r, PAYMENT_PITI);
    const std::string gap = blanks(10);
    const std::string bar = std::string(12, '=');
    std::vector<std::string> text = {
        centred(companyName),
        centred("M O R T G A G E   A N A L Y S I S"),
        " ",
        " ",
        "Date........: " + reportDate(paddedText(r, ANALYSIS_DATE)),
        blanks(44) + "Agent: " + TRIMBOTH(agentName),
        "Prepared for: " + TRIMBOTH(get(r, CLIENT_NAME)),
        " ",
        "Property....: " + TRIMBOTH(get(r, PROPERTY)),
        " ",
        rule(31, " MORTGAGE DATA ", 30),
        "Purchase Price......: " + F(get(r, PURCHASE_PRICE)) + gap + "Real Estate Tax...: " + F(get(r, TAXES_MONTHLY)),
        "Down Payment........: " + F(get(r, DOWN_PAYMENT)) + gap +
            "Home Insurance....: " + F(get(r, INSURANCE_MONTHLY)),
        "Mortgage Amount.....: " + F(get(r, MORTGAGE_AMOUNT)),
        "Interest Rate.......:        " + rateOrTerm(get(r, INTEREST_RATE)),
        "Term (years)........:        " + rateOrTerm(get(r, TERM)),
        " ",
        "Payment (P&I).......: " + F(get(r, PAYMENT_PI)) + gap + "Gross Payment PITI: " + F(piti),
        " ",
        " ",
        " ",
        rule(26, " MORTGAGE QUALIFICATION ", 26),
        "MONTHLY INCOME" + blanks(30) + "HOUSING EXPENSE",
        "Borrower Income.....: " + F(get(r, BORROWER_INCOME_MONTHLY)) + gap + "Gross Payment PITI: " + F(piti),
        "CoBorrower Income...: " + F(get(r, COBORROWER_INCOME_MONTHLY)) + gap +
            "Dues (association): " + F(get(r, DUES_MONTHLY)),
        "Additional Income...: " + F(get(r, ADDITIONAL_INCOME_MONTHLY)) + gap +
            "Mortgage Insurance: " + F(get(r, MORTGAGE_INSURANCE_MONTHLY)),
        blanks(22) + bar + blanks(30) + bar,
        "Total Income........: " + F(get(r, TOTAL_MONTHLY_INCOME)) + gap +
            "Total Housing Exp.: " + F(get(r, TOTAL_HOUSING_EXPENSE)),
        " ",
        blanks(44) + "ADDITIONAL DEBT",
        blanks(22) + "Total credit card balances (5% of total): " + F(cardPayments(r)),
        blanks(27) + "Total of all other monthly payments: " + F(get(r, OTHER_PAYMENTS)),
        blanks(64) + bar,
        blanks(44) + "Total Fixed Debt..: " + F(get(r, TOTAL_FIXED_DEBT)),
        " ",
        centred("QUALIFYING RATIOS"),
        "Housing Ratio.......:       " + percent(get(r, HOUSING_RATIO)) + blanks(3) +
            "Maximum 28% (FHA 29%) housing ratio",
        "Debt/Income Ratio...:       " + percent(get(r, DEBT_RATIO)) + blanks(3) +
            "Maximum 36% (FHA 41%) debt/income ratio",
        " ",
        " ",
        " ",
        rule(26, " ADVANTAGES OF OWNERSHIP ", 25),
        "EXPENSE ITEMS FOR INCOME TAX",
        "1st Month Interest..: " + F(a.firstMonthInterest),
        "Monthly RE Taxes ...: " + F(get(r, TAXES_MONTHLY)),
        "Total Deductions ...: " + F(a.totalDeductions),
        " ",
        "ADVANTAGES",
        "Tax Bracket.........:       " + percent(get(r, TAX_BRACKET)),
        "Gross Payment (PITI): " + F(piti),
        "Monthly SAVINGS.....: " + F(a.monthlySavings),
        "Net Cost After Tax..: " + F(a.netCost) + blanks(8) + "* Assuming you itemize deductions",
        " ",
        " ",
        " ",
        " " + std::string(76, '-'),
        " ",
        // Character 255 prints blank and makes the line as long as the next,
        // so that both are centred at the same column.
        centred("While the above figures are believed to be accurate, they\xFF"),
        centred("are not guaranteed and should be used for comparison only."),
    };
    // ANALYSIS_LINES is only the reserved size. The count of lines is set by the list above plus
    // the eject line.
    std::vector<std::string> lines;
    lines.reserve(ANALYSIS_LINES);
    // reportLine turns each text into a report line; " " stands for a blank line.
    for (const std::string& t : text) lines.push_back(reportLine(t));
    lines.push_back(pageEjectLine());
    return lines;
}

}  // namespace lodex
