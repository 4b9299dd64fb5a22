/*
 * Checks the one-page mortgage analysis that `BUILDANALYSIS` makes from a client record, a company
 * and an agent. The page is 60 lines padded to 78 columns, in sections for mortgage data,
 * qualification and advantages of ownership, then a disclaimer and a form feed line.
 * `filledClient` gives a record whose stored totals and ratios agree with its inputs. The tests
 * compare the whole page, the page of a record holding only the loan, single values at the edges
 * of their number pictures, and names longer than a line.
 */
#include "clients/analysis.h"

#include <gtest/gtest.h>

namespace lodex {
namespace {

std::string b(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

// Every analysis line is padded to 78, blank ones included.
std::string padded(const std::string& s) { return s + b(78 - static_cast<int>(s.size())); }

// The client of the worked example with every screen filled.
ClientRecord filledClient() {
    using namespace client;
    // Totals are stored in the record, not summed by the report: 100,000 − 20,000 = 80,000 and
    // PITI = 587.01 + 150 + 40 = 777.01. Income is 4,100 and housing is 777.01 + 25 + 30 = 832.01.
    // Fixed debt is 832.01 + 5 % of 10,000 + 250 = 1,582.01, so the ratios are 832.01 / 4,100 =
    // 20.29 % and 1,582.01 / 4,100 = 38.58 %.
    ClientRecord r;
    set(r, CLIENT_NAME, " John Smith");
    set(r, PROPERTY, "12 Elm Street");
    set(r, ANALYSIS_DATE, "12061993");
    set(r, PURCHASE_PRICE, 100000.0);
    set(r, DOWN_PAYMENT, 20000.0);
    set(r, MORTGAGE_AMOUNT, 80000.0);
    set(r, INTEREST_RATE, 8.0f);
    set(r, TERM, 30.0f);
    set(r, PAYMENT_PI, 587.01);
    set(r, TAXES_MONTHLY, 150.0);
    set(r, INSURANCE_MONTHLY, 40.0);
    set(r, PAYMENT_PITI, 777.01);
    set(r, BORROWER_INCOME_MONTHLY, 2500.0);
    set(r, COBORROWER_INCOME_MONTHLY, 1500.0);
    set(r, ADDITIONAL_INCOME_MONTHLY, 100.0);
    set(r, TOTAL_MONTHLY_INCOME, 4100.0);
    set(r, DUES_MONTHLY, 25.0);
    set(r, MORTGAGE_INSURANCE_MONTHLY, 30.0);
    set(r, TOTAL_HOUSING_EXPENSE, 832.01);
    set(r, CARD_BALANCES, 10000.0);
    set(r, OTHER_PAYMENTS, 250.0);
    set(r, TOTAL_FIXED_DEBT, 1582.01);
    set(r, HOUSING_RATIO, 20.29);
    set(r, DEBT_RATIO, 38.58);
    set(r, TAX_BRACKET, 28.0);
    return r;
}

TEST(Analysis, AFilledClientLineByLine) {
    // Surrounding spaces of the agent and client name are trimmed, and the date 12061993 prints as
    // 12-06-1993.
    auto lines = BUILDANALYSIS(filledClient(), "Sunshine Realty", "  Jane Agent ");
    // In the advantages block, 533.33 of first-month interest plus 150 of taxes gives 683.33. 28 %
    // of that saves 191.33, leaving 777.01 − 191.33 = 585.68. Ratios print to one place, so 20.29
    // shows as 20.3.
    const std::vector<std::string> expected = {
        b(32) + "Sunshine Realty",
        b(23) + "M O R T G A G E   A N A L Y S I S",
        "",
        "",
        "Date........: 12-06-1993",
        b(44) + "Agent: Jane Agent",
        "Prepared for: John Smith",
        "",
        "Property....: 12 Elm Street",
        "",
        " " + std::string(31, '-') + " MORTGAGE DATA " + std::string(30, '-'),
        "Purchase Price......:   100,000.00          Real Estate Tax...:       150.00",
        "Down Payment........:    20,000.00          Home Insurance....:        40.00",
        "Mortgage Amount.....:    80,000.00",
        "Interest Rate.......:         8.00",
        "Term (years)........:        30.00",
        "",
        "Payment (P&I).......:       587.01          Gross Payment PITI:       777.01",
        "",
        "",
        "",
        " " + std::string(26, '-') + " MORTGAGE QUALIFICATION " + std::string(26, '-'),
        "MONTHLY INCOME" + b(30) + "HOUSING EXPENSE",
        "Borrower Income.....:     2,500.00          Gross Payment PITI:       777.01",
        "CoBorrower Income...:     1,500.00          Dues (association):        25.00",
        "Additional Income...:       100.00          Mortgage Insurance:        30.00",
        b(22) + "============" + b(30) + "============",
        "Total Income........:     4,100.00          Total Housing Exp.:       832.01",
        "",
        b(44) + "ADDITIONAL DEBT",
        b(22) + "Total credit card balances (5% of total):       500.00",
        b(27) + "Total of all other monthly payments:       250.00",
        b(64) + "============",
        b(44) + "Total Fixed Debt..:     1,582.01",
        "",
        b(31) + "QUALIFYING RATIOS",
        "Housing Ratio.......:        20.3%   Maximum 28% (FHA 29%) housing ratio",
        "Debt/Income Ratio...:        38.6%   Maximum 36% (FHA 41%) debt/income ratio",
        "",
        "",
        "",
        " " + std::string(26, '-') + " ADVANTAGES OF OWNERSHIP " + std::string(25, '-'),
        "EXPENSE ITEMS FOR INCOME TAX",
        "1st Month Interest..:       533.33",
        "Monthly RE Taxes ...:       150.00",
        "Total Deductions ...:       683.33",
        "",
        "ADVANTAGES",
        "Tax Bracket.........:        28.0%",
        "Gross Payment (PITI):       777.01",
        "Monthly SAVINGS.....:       191.33",
        "Net Cost After Tax..:       585.68        * Assuming you itemize deductions",
        "",
        "",
        "",
        " " + std::string(76, '-'),
        "",
        b(10) + "While the above figures are believed to be accurate, they\xFF",
        b(10) + "are not guaranteed and should be used for comparison only.",
        "\x0C",
    };
    // The page is exactly 60 lines, and the expected list covers all of them.
    ASSERT_EQ(lines.size(), 60u);
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(lines[i], padded(expected[i])) << "line " << i + 1;
    // The left column ends at 34, the right one at 76.
    EXPECT_EQ(lines[11][33], '0');
    EXPECT_EQ(lines[11][75], '0');
    EXPECT_EQ(lines[36][33], '%');
}

TEST(Analysis, AClientWithOnlyTheLoanPrintsZerosNeverBlanks) {
    ClientRecord r = filledClient();
    using namespace client;
    // Zeroing every figure after the loan shows each one printed as 0.00 or 0.0%. The stored PITI
    // still prints, and Total Housing Exp. shows its stored 0 rather than a sum.
    for (Real64Field f : {BORROWER_INCOME_MONTHLY, COBORROWER_INCOME_MONTHLY, ADDITIONAL_INCOME_MONTHLY,
                          TOTAL_MONTHLY_INCOME, DUES_MONTHLY, MORTGAGE_INSURANCE_MONTHLY, TOTAL_HOUSING_EXPENSE,
                          CARD_BALANCES, OTHER_PAYMENTS, TOTAL_FIXED_DEBT, HOUSING_RATIO, DEBT_RATIO, TAX_BRACKET})
        set(r, f, 0.0);
    auto lines = BUILDANALYSIS(r, "Sunshine Realty", "Jane Agent");
    EXPECT_EQ(lines[23], padded("Borrower Income.....:         0.00          Gross Payment PITI:       777.01"));
    EXPECT_EQ(lines[27], padded("Total Income........:         0.00          Total Housing Exp.:         0.00"));
    EXPECT_EQ(lines[30], padded(b(22) + "Total credit card balances (5% of total):         0.00"));
    EXPECT_EQ(lines[36].substr(0, 34), "Housing Ratio.......:         0.0%");
    EXPECT_EQ(lines[48], padded("Tax Bracket.........:         0.0%"));
    // Without a bracket there is no saving: the net cost is the PITI.
    EXPECT_EQ(lines[50], padded("Monthly SAVINGS.....:         0.00"));
    EXPECT_EQ(lines[51].substr(0, 34), "Net Cost After Tax..:       777.01");
}

TEST(Analysis, ValuesAtTheEdgesOfTheirPictures) {
    using namespace client;
    struct Case {
        void (*change)(ClientRecord&);
        std::size_t line;
        std::string start;
    };
    // Each case changes one field of the filled client and checks the start of its line.
    // 12,345,678.00 and 99,999,999.99 need one digit more than the picture holds, and '%' stands
    // in place of the leading digit. 7.125 rounds to 7.13, 28.46 rounds to 28.5 %, and a negative
    // amount keeps its sign.
    const Case cases[] = {
        {[](ClientRecord& r) { set(r, PURCHASE_PRICE, 12345678.0); }, 11, "Purchase Price......: %,345,678.00"},
        {[](ClientRecord& r) { set(r, INTEREST_RATE, 7.125f); }, 14, "Interest Rate.......:         7.13"},
        {[](ClientRecord& r) { set(r, INTEREST_RATE, 10.5f); }, 14, "Interest Rate.......:        10.50"},
        {[](ClientRecord& r) { set(r, TERM, 0.5f); }, 15, "Term (years)........:         0.50"},
        {[](ClientRecord& r) { set(r, HOUSING_RATIO, 28.46); }, 36, "Housing Ratio.......:        28.5%"},
        {[](ClientRecord& r) { set(r, OTHER_PAYMENTS, -50.0); }, 31,
         b(27) + "Total of all other monthly payments:       -50.00"},
        {[](ClientRecord& r) { set(r, DOWN_PAYMENT, 99999999.99); }, 12, "Down Payment........: %,999,999.99"},
        // A date damaged in the file prints blank, as a blank one does.
        {[](ClientRecord& r) { set(r, ANALYSIS_DATE, "13329999"); }, 4, "Date........:   -  -    "},
        {[](ClientRecord& r) { set(r, ANALYSIS_DATE, "02301993"); }, 4, "Date........:   -  -    "},
        {[](ClientRecord& r) { set(r, ANALYSIS_DATE, ""); }, 4, "Date........:   -  -    "},
    };
    for (const Case& c : cases) {
        ClientRecord r = filledClient();
        c.change(r);
        auto lines = BUILDANALYSIS(r, "Sunshine Realty", "Jane Agent");
        EXPECT_EQ(lines[c.line].substr(0, c.start.size()), c.start) << "line " << c.line + 1;
    }
}

TEST(Analysis, LongNamesAreCutAtTheLineWidth) {
    std::string company(90, 'C');
    auto lines = BUILDANALYSIS(filledClient(), company, std::string(40, 'A'));
    // The 90-character company is cut to 78. The agent is cut to 27 characters, which is what fits
    // after 44 spaces and "Agent: ".
    EXPECT_EQ(lines[0], std::string(78, 'C'));
    EXPECT_EQ(lines[5], b(44) + "Agent: " + std::string(27, 'A'));
}

}  // namespace
}  // namespace lodex
