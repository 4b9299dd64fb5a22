/*
 * Checks the printed amortization schedule that `BUILDAMORT` returns as 78-character lines: a
 * summary block, payment lines, a total block after each year's last payment, page breaks and a
 * closing form feed line. Most tests build the 80,000 at 8 % loan through `workedLoan` and compare
 * exact lines or slices of them. They find payments with `paymentLine` because page breaks and
 * year blocks shift their positions. Other tests vary the first date, term and payment to reach
 * date stepping, blank dates, early payoff, the line cap and the progress callbacks.
 */
#include "clients/amortization.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "clients/mortgage.h"

namespace lodex {
namespace {

// Gives n spaces. Expected lines are assembled from these so that column offsets stay countable.
std::string b(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

// Pads to the 78 columns every schedule line has. Callers pass strings no longer than 78.
std::string padded(const std::string& s) { return s + b(78 - static_cast<int>(s.size())); }

// The page-ending line is a form feed followed by 77 spaces, so it is still 78 wide.
const std::string EJECT = "\x0C" + b(77);
const std::string RULE(78, '=');
const std::string TITLES = "Pmt#      Date         Payment       Interest       Principal          Balance";

// The payment is passed in rather than worked out, so a test can give one that pays the loan off
// early. The name's leading spaces check that the heading trims them.
ClientRecord loan(double amount, float rate, float term, double payment, const char* firstDate) {
    ClientRecord r;
    set(r, client::CLIENT_NAME, "  John Smith");
    set(r, client::PROPERTY, "12 Elm Street");
    set(r, client::FIRST_PAYMENT_DATE, firstDate);
    set(r, client::MORTGAGE_AMOUNT, amount);
    set(r, client::INTEREST_RATE, rate);
    set(r, client::TERM, term);
    set(r, client::PAYMENT_PI, payment);
    return r;
}

// 80000 at 8 % for 30 years: 587.01 a month.
ClientRecord workedLoan(const char* firstDate = "01011994") { return loan(80000, 8, 30, 587.01, firstDate); }

// The agent's surrounding spaces come out trimmed in the Agent: line, and the date heads every
// page.
std::vector<std::string> build(const ClientRecord& r) { return BUILDAMORT(r, " Jane Agent ", "07-04-1993"); }

// The line of payment h (payment lines start with the number in 4 places).
std::string paymentLine(const std::vector<std::string>& lines, int h) {
    // Payment lines right-align the number in 4 places and follow it with 3 spaces; h = 30 gives "
    // 30   ". Requiring a dash at index 9, where the date's first dash falls whether dated or
    // blank, keeps other lines from matching.
    std::string number = std::to_string(h);
    std::string prefix = b(4 - static_cast<int>(number.size())) + number + "   ";
    for (const std::string& l : lines)
        if (l.rfind(prefix, 0) == 0 && l[9] == '-') return l;
    // Returning a sentinel rather than failing lets `EXPECT_EQ` show which payment is absent, and
    // the check for payment 361 relies on it.
    return "(no payment line " + number + ")";
}

// The page heading holds the print date, the title and the page number, padded to 78.
std::string header(int page) {
    return padded("07-04-1993" + b(18) + "LOAN AMORTIZATION SCHEDULE" + b(17) + "Page " + std::to_string(page));
}

// These are the 20 lines before the first payment, ending with the opening balance under the
// titles. 359 × 587.01 = 210,736.59, plus the final 589.64, gives 211,326.23; less the 80,000
// principal that leaves 131,326.23 of interest.
TEST(Amortization, WorkedExampleSummary) {
    auto lines = build(workedLoan());
    const std::vector<std::string> expected = {
        header(1),
        b(78),
        padded(b(44) + "Agent: Jane Agent"),
        padded("Prepared for: John Smith"),
        b(78),
        padded("Property....: 12 Elm Street"),
        b(78),
        std::string(33, '=') + " LOAN DETAIL " + std::string(32, '='),
        "Loan amount       $80,000.00                   Total principal      $80,000.00",
        "Interest rate%         8.000                   Total interest      $131,326.23",
        "Term in years          30.00                   Balance                   $0.00",
        "Payments per year         12                   Loan Total          $211,326.23",
        padded("Payment              $587.01"),
        "First payment due 01-01-1994            359 pmts @      $587.01    $210,736.59",
        "Last payment due  12-01-2023            plus a final payment of        $589.64",
        "                                               Total               $211,326.23",
        RULE,
        TITLES,
        RULE,
        padded(b(64) + "     80,000.00"),
    };
    ASSERT_GE(lines.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(lines[i], expected[i]) << "line " << i + 1;
}

TEST(Amortization, WorkedExamplePaymentsAndLastYear) {
    auto lines = build(workedLoan());
    // Payment 1 has 80,000 × 8 % / 12 = 533.33 interest and 587.01 − 533.33 = 53.68 principal,
    // leaving 79,946.32. Payment 2's interest, 532.98, is on that balance.
    EXPECT_EQ(lines[20], "   1   01-01-1994       587.01         533.33           53.68        79,946.32");
    EXPECT_EQ(lines[21], "   2   02-01-1994       587.01         532.98           54.03        79,892.29");
    EXPECT_EQ(paymentLine(lines, 359),
              " 359   11-01-2023       587.01           7.77          579.24           585.74");
    // Payment n takes the whole balance; its line shows the final payment.
    EXPECT_EQ(paymentLine(lines, 360),
              " 360   12-01-2023       589.64           3.90          585.74             0.00");
    // The final payment is the 585.74 still owed plus 3.90 interest, 589.64, and nothing follows
    // payment 360.
    EXPECT_EQ(paymentLine(lines, 361), "(no payment line 361)");

    // The schedule ends with the last payment, a blank line, 2023's total, the accumulated totals,
    // a blank line and the eject line.
    std::size_t n = lines.size();
    EXPECT_EQ(lines[n - 6], paymentLine(lines, 360));
    EXPECT_EQ(lines[n - 5], b(78));
    EXPECT_EQ(lines[n - 4], "Total for    2023                      296.17        6,750.58             0.00");
    EXPECT_EQ(lines[n - 3], padded(b(15) + "Accumulated         131,326.23       80,000.00"));
    EXPECT_EQ(lines[n - 2], b(78));
    EXPECT_EQ(lines[n - 1], EJECT);
    for (const std::string& l : lines) EXPECT_EQ(l.size(), 78u);
}

TEST(Amortization, WorkedExamplePages) {
    auto lines = build(workedLoan());
    // Page 1 fills up with payment 30 (22 lines before the payments, 30
    // payment lines and two year blocks make 60).
    EXPECT_EQ(lines[57], paymentLine(lines, 30));
    EXPECT_EQ(lines[58], b(78));
    EXPECT_EQ(lines[59], EJECT);
    EXPECT_EQ(lines[60], header(2));
    EXPECT_EQ(lines[61], RULE);
    EXPECT_EQ(lines[62], TITLES);
    EXPECT_EQ(lines[63], RULE);
    EXPECT_EQ(lines[64], paymentLine(lines, 31));
    // On page 2 the year block after December 1999 takes the count from 58
    // to 62; the break waits for the next payment line.
    EXPECT_EQ(lines[117], paymentLine(lines, 72));
    EXPECT_EQ(lines[119].substr(0, 17), "Total for    1999");
    EXPECT_EQ(lines[122], paymentLine(lines, 73));
    EXPECT_EQ(lines[124], EJECT);
    EXPECT_EQ(lines[125], header(3));

    // 360 payments at this layout fill 9 pages, each with exactly one heading and one eject line.
    int headers = 0, ejects = 0;
    for (const std::string& l : lines) {
        headers += l.find("LOAN AMORTIZATION SCHEDULE") != std::string::npos;
        ejects += l == EJECT;
    }
    EXPECT_EQ(headers, 9);
    EXPECT_EQ(ejects, 9);
}

TEST(Amortization, AYearBlockAfterAPaymentThatEndsAPageOpensTheNextPage) {
    // With the first payment in July 1994, payment 30 falls in December 1996 and fills page 1. Its
    // year block is therefore printed on page 2, after the heading, rule, titles, rule and a blank
    // line.
    auto lines = build(workedLoan("07011994"));
    EXPECT_EQ(lines[57], paymentLine(lines, 30));  // December 1996
    EXPECT_EQ(lines[59], EJECT);
    EXPECT_EQ(lines[60], header(2));
    EXPECT_EQ(lines[64], b(78));
    EXPECT_EQ(lines[65].substr(0, 17), "Total for    1996");
    EXPECT_EQ(lines[68], paymentLine(lines, 31));
}

TEST(Amortization, ALoanPaidOffBeforeItsLastPaymentEndsThere) {
    // 1000 at 12 % over 12 months paid at 600: the second payment finds 410
    // owing, less than 600, and takes it all.
    auto lines = build(loan(1000, 12, 1, 600, "01311994"));
    // The 20 summary lines, 2 payments, then blank, total, accumulated, blank and eject make 27.
    // Payment 1 has 1,000 × 1 % = 10 interest, and payment 2 has 410 × 1 % = 4.10 interest.
    ASSERT_EQ(lines.size(), 27u);
    EXPECT_EQ(lines[8], "Loan amount        $1,000.00                   Total principal       $1,000.00");
    EXPECT_EQ(lines[9], "Interest rate%        12.000                   Total interest           $14.10");
    // The count and amount of full payments leave out the final one: 600 + 414.10 = 1,014.10.
    EXPECT_EQ(lines[13], "First payment due 01-31-1994              1 pmts @      $600.00        $600.00");
    EXPECT_EQ(lines[14], "Last payment due  02-28-1994            plus a final payment of        $414.10");
    EXPECT_EQ(lines[15], b(47) + "Total" + b(12) + b(5) + "$1,014.10");
    EXPECT_EQ(lines[20], "   1   01-31-1994       600.00          10.00          590.00           410.00");
    EXPECT_EQ(lines[21], "   2   02-28-1994       414.10           4.10          410.00             0.00");
    EXPECT_EQ(lines[23], "Total for    1994                       14.10        1,000.00             0.00");
    EXPECT_EQ(lines[26], EJECT);
}

TEST(Amortization, PaymentDatesKeepTheDayTheShortestMonthAllowed) {
    struct Case {
        const char* first;
        std::vector<std::string> dates;
    };
    const Case cases[] = {
        {"01311994", {"01-31-1994", "02-28-1994", "03-28-1994", "04-28-1994"}},
        {"01301996", {"01-30-1996", "02-29-1996", "03-29-1996", "04-29-1996"}},
        {"11302000", {"11-30-2000", "12-30-2000", "01-30-2001", "02-28-2001"}},
        // 2100 is no leap year.
        {"12292099", {"12-29-2099", "01-29-2100", "02-28-2100", "03-28-2100"}},
    };
    // The first date's day is kept only until a shorter month cuts it. After that the shorter day
    // stays, as 01-31 going to 02-28 and then 03-28 shows.
    for (const Case& c : cases) {
        auto lines = build(workedLoan(c.first));
        for (int h = 1; h <= 4; ++h)
            EXPECT_EQ(paymentLine(lines, h).substr(7, 10), c.dates[static_cast<std::size_t>(h - 1)])
                << c.first << " payment " << h;
    }
}

// A first payment date that is no date prints blank wherever a date stands,
// rather than being stepped into dates like 01-00-0000; the years still
// close every twelve payments.
TEST(Amortization, AFirstPaymentDateThatIsNoDateLeavesTheDatesBlank) {
    // The blank date picture is the same width as MM-DD-YYYY.
    const std::string noDate = "  -  -    ";
    for (const char* first : {"13329999", "00000000", "        "}) {
        SCOPED_TRACE(first);
        auto lines = build(workedLoan(first));
        EXPECT_EQ(lines[13].substr(0, 28), "First payment due " + noDate);
        EXPECT_EQ(lines[14].substr(0, 28), "Last payment due  " + noDate);
        for (int h : {1, 2, 13, 360}) EXPECT_EQ(paymentLine(lines, h).substr(7, 10), noDate) << "payment " << h;
        EXPECT_EQ(lines[20], "   1   " + noDate + "       587.01         533.33           53.68        79,946.32");
        // The year closed by payment 12 comes after its line.
        auto closed = std::find(lines.begin(), lines.end(), paymentLine(lines, 12));
        ASSERT_NE(closed, lines.end());
        // closed[1] is the blank line and closed[2] the year's total, its year shown as 21 spaces.
        EXPECT_EQ(closed[2].substr(0, 30), "Total for" + b(21));
    }
}

// The month's interest is on the rate as typed: on the single held for 9.35
// the first month of 100,002.35 would be 779.19.
TEST(Amortization, InterestIsOnTheRateAsTyped) {
    ClientRecord r = loan(100002.35, 9.35f, 30, paymentPI(100002.35, 9.35f, 30), "01011994");
    EXPECT_EQ(paymentLine(build(r), 1).substr(32, 13), "       779.18");
}

TEST(Amortization, AFirstPaymentInDecemberMakesAYearOfOnePayment) {
    auto lines = build(workedLoan("12011994"));
    // A December first payment closes 1994 at once. The year and accumulated totals equal payment
    // 1's figures, and payment 2 moves down four lines.
    EXPECT_EQ(lines[20], "   1   12-01-1994       587.01         533.33           53.68        79,946.32");
    EXPECT_EQ(lines[21], b(78));
    EXPECT_EQ(lines[22], "Total for    1994                      533.33           53.68        79,946.32");
    EXPECT_EQ(lines[23], padded(b(15) + "Accumulated             533.33           53.68"));
    EXPECT_EQ(lines[25], "   2   01-01-1995       587.01         532.98           54.03        79,892.29");
    EXPECT_EQ(paymentLine(lines, 13).substr(7, 10), "12-01-1995");
    // 360 payments from December 1994 end in November 2024.
    EXPECT_EQ(paymentLine(lines, 360).substr(7, 10), "11-01-2024");
}

TEST(Amortization, ATermOfNoPaymentGivesTheSummaryAndTheOpeningLineOnly) {
    // 0.04 years is 0.48 months: no payment.
    auto lines = build(loan(80000, 8, 0.04f, 587.01, "01011994"));
    // With no payments, only the eject line follows the 20 summary lines. The whole 80,000 stays
    // as balance, and the last due date equals the first.
    ASSERT_EQ(lines.size(), 21u);
    EXPECT_EQ(lines[8], "Loan amount       $80,000.00                   Total principal           $0.00");
    EXPECT_EQ(lines[9], "Interest rate%         8.000                   Total interest            $0.00");
    EXPECT_EQ(lines[10], "Term in years           0.04                   Balance              $80,000.00");
    EXPECT_EQ(lines[13], "First payment due 01-01-1994              0 pmts @      $587.01          $0.00");
    EXPECT_EQ(lines[14], "Last payment due  01-01-1994            plus a final payment of          $0.00");
    EXPECT_EQ(lines[15], b(47) + "Total" + b(12) + b(9) + "$0.00");
    EXPECT_EQ(lines[18], RULE);
    EXPECT_EQ(lines[19], padded(b(64) + "     80,000.00"));
    EXPECT_EQ(lines[20], EJECT);
}

TEST(Amortization, AScheduleTooLongIsCutWithItsLastLineEmpty) {
    // 60 years is beyond the screen's limit but a record may hold it.
    auto lines = build(loan(80000, 8, 60, paymentPI(80000, 8, 60), "01011994"));
    // The schedule is cut at `AMORTIZATION_MAX_LINES` lines, 1000 by these indices. The last kept
    // line is blank while the one before it is not.
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(AMORTIZATION_MAX_LINES));
    EXPECT_EQ(lines[999], b(78));
    EXPECT_NE(lines[998], b(78));
}

TEST(Amortization, ProgressRunsToAHundredPercentInEachPass) {
    std::vector<int> events;  // -pass as each pass starts, then the percents
    AmortizationProgress p;
    p.passStarts = [&](int pass) { events.push_back(-pass); };
    p.step = [&](int percent) { events.push_back(percent); };
    BUILDAMORT(workedLoan(), "A", "07-04-1993", p);
    // Two passes each report `passStarts` and then one truncated percent for each of the 359 full
    // payments: 1/359 gives 0 and 180/359 gives 50.
    ASSERT_EQ(events.size(), 2 + 2 * 359u);
    EXPECT_EQ(events[0], -1);
    EXPECT_EQ(events[1], 0);     // 1 / 359
    EXPECT_EQ(events[180], 50);  // 180 / 359
    EXPECT_EQ(events[359], 100);
    EXPECT_EQ(events[360], -2);
    EXPECT_EQ(events.back(), 100);
}

}  // namespace
}  // namespace lodex
