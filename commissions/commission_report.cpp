// The reports of F4: the commission report (the sales of a period in name
// order with their sale price and the agent's net commission, then the
// list, sell and overall totals) and the year-end summary, on the screen or
// the printer.

#include <cctype>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "commissions/commission_document.h"
#include "commissions/lodexcom.h"
#include "commissions/period_box.h"
#include "commissions/report_lines.h"
#include "commissions/sale_period.h"
#include "commissions/year_summary.h"
#include "commissions/year_summary_document.h"
#include "dates/date.h"
#include "settings/shared_settings.h"
#include "toolkit/keys.h"
#include "toolkit/menu.h"
#include "toolkit/printer_prompts.h"
#include "toolkit/screen.h"

namespace lodex {

namespace {

// The report scrolls on the rows above the message line.
constexpr int REPORT_ROWS = SCREEN_ROWS - 1;

int windowColor() { return shared().windowColor; }

// The destination box: 'S' or 'P', or 0 for Esc.
char chooseDestination() {
    int wc = windowColor();
    BOXDRAW(14, 25, 18, 55, 1, wc, wc);
    PRINTAT("Send report to:", 15, 34, wc);
    PRINTAT("<S>creen or <P>rinter? [ ]", 17, 27, wc);
    PRINTAT("S", 17, 51, ANSWER_ATTR);
    int k = KEYCODE();
    if (k == key::Esc) return 0;
    char letter = k > 0 && std::toupper(k) == 'P' ? 'P' : 'S';
    PRINTAT(std::string(1, letter), 17, 51, ANSWER_ATTR);
    return letter;
}

void clearScreen(int attr) {
    for (Cell& c : screen().cells) c = Cell{' ', static_cast<std::uint8_t>(attr)};
    LOCATE(1, 1);
}

void scrollUp(int attr) {
    Screen& scr = screen();
    for (int r = 1; r < REPORT_ROWS; ++r)
        for (int c = 1; c <= SCREEN_COLS; ++c) scr.at(r, c) = scr.at(r + 1, c);
    PRINTAT(QSPACE(SCREEN_COLS), REPORT_ROWS, 1, attr);
}

// A line at the cursor in the text colour. The bottom row scrolls up only
// when the next line needs it, so a full screen shows 24 lines; a line wider
// than the screen goes on in the next row.
void screenLine(std::string_view line) {
    Screen& scr = screen();
    int attr = PAIRATTR(shared().textPair);
    std::size_t done = 0;
    do {
        if (scr.cursorRow > REPORT_ROWS) {
            scrollUp(attr);
            scr.cursorRow = REPORT_ROWS;
        }
        std::string_view part = line.substr(done, SCREEN_COLS);
        PRINTAT(part, scr.cursorRow, 1, attr);
        done += part.size();
        ++scr.cursorRow;
    } while (done < line.size());
    scr.cursorCol = 1;
}

// False when the printer failed: the user has been told, and the report
// writes nothing more.
bool emit(bool toPrinter, std::string_view line) {
    if (!toPrinter) {
        screenLine(line);
        return true;
    }
    return printerLine(line) == 0;
}

bool emitAll(bool toPrinter, const std::vector<std::string>& lines) {
    for (const std::string& line : lines)
        if (!emit(toPrinter, line)) return false;
    return true;
}

void waitForMore() {
    BOTMSG("More", windowColor());
    KEYCODE();
}

std::string reportDate(const LodexcomState& st) {
    DateParts today;
    DATECHECK(st.today, today);
    return headingDate(today.longDate);
}

// The job is complete: closed before the wait, so that the message can
// say where a PDF of it went.
void reportDone(bool toPrinter) {
    std::string done;
    if (toPrinter && printerClose() == 0) done = whereItWent("Done. ", ". Press any key...");
    BOTMSG(done.empty() ? "Done. Press any key..." : done, windowColor());
    KEYCODE();
}

// The header, the sales of the period and the totals; a printer that fails
// stops them. The designed pages of a printed report, when there are any,
// are made of the sales it printed, just before its job closes.
void writeReport(LodexcomState& st, bool toPrinter, const SalePeriod& period, DesignedDocument* designed) {
    const SharedSettings& s = shared();
    const std::string date = reportDate(st);
    const std::string title = periodTitle(period);

    ReportPages pages(date, s.companyName, s.agentName, title);
    if (!emitAll(toPrinter, pages.header())) return;
    ReportTotals totals;
    const int count = recordCount(st.file);
    std::vector<CommissionRecord> printed;
    for (int i = 1; i <= count; ++i) {
        CommissionRecord r;
        if (!readAtPosition(st.file, i, r)) commissionFileFailed();
        if (!closedIn(period, r)) continue;
        if (!emit(toPrinter, reportLine(r))) return;
        if (designed) printed.push_back(r);
        bool pageFull = pages.countLine();
        if (pages.lineCounter() % REPORT_MORE_LINES == 0) waitForMore();
        addToTotals(totals, r);
        if (toPrinter && pageFull && !emitAll(toPrinter, pages.nextPage())) return;
        // Esc at a pause ends the sales only: the totals of those written
        // so far still come.
        if (PRNPAUSE() != 0) break;
    }
    if (!emitAll(toPrinter, totalsBlock(totals))) return;
    if (toPrinter && !emit(toPrinter, FORM_FEED_LINE)) return;
    if (designed) {
        *designed = commissionDocument(printed, s.companyName, s.agentName, st.today);
        designed->title = title;
    }
    reportDone(toPrinter);
}

// The summary of the year, from every sale of the index.
YearSummary summaryOfYear(LodexcomState& st, int year) {
    std::vector<CommissionRecord> sales(static_cast<std::size_t>(recordCount(st.file)));
    for (std::size_t i = 0; i < sales.size(); ++i)
        if (!readAtPosition(st.file, static_cast<int>(i) + 1, sales[i])) commissionFileFailed();
    return summariseYear(sales, year);
}

void writeSummary(LodexcomState& st, bool toPrinter, const YearSummary& summary) {
    const SharedSettings& s = shared();
    if (!emitAll(toPrinter, yearSummaryLines(summary, reportDate(st), s.companyName, s.agentName))) return;
    if (toPrinter && !emit(toPrinter, FORM_FEED_LINE)) return;
    reportDone(toPrinter);
}

// The screen cleared for the lines and, for the printer, the job opened
// under the title (with the designed pages, when given, to be made by the
// report). False when the printer failed: it has already said so in a
// message box and closed its job.
bool startOutput(LodexcomState& st, bool toPrinter, const char* title,
                 const std::shared_ptr<DesignedDocument>& designed = nullptr) {
    const SharedSettings& s = shared();
    COLOR(s.textPair);
    clearScreen(PAIRATTR(s.textPair));
    BOTMSG("Press any key to pause", windowColor());
    PrintJob job = reportJob(title, s.agentName, s.agentName, st.today);
    job.designed = designed;
    return !toPrinter || printerOpen(job) == 0;
}

// The screen or a ready printer; 0 for neither.
char readyDestination() {
    BOTMSG("<Esc>=exit", windowColor());
    char destination = chooseDestination();
    if (destination == 'P' && PRNREADY() != 0) return 0;
    return destination;
}

enum class Report { None, Commissions, Summary };

Report chooseReport() {
    int wc = windowColor();
    BOXDRAW(9, 28, 12, 52, 1, wc, wc);
    BOTMSG("<Enter>=select   <Esc>=exit", wc);
    const std::vector<std::string> entries{" Commission report     ", " Year-end summary      "};
    ColourPair pair = ATTRSPLIT(wc);
    MenuLayout layout{wc, (pair.fg & 7) * 16 + pair.bg, 2, 1, 0, 10, 29};
    MenuPlace place = menuStart(1, layout);
    for (;;) {
        int k = VMENU(entries, layout, place);
        if (k == key::Esc) return Report::None;
        if (k == key::Enter) return place.selection == 1 ? Report::Commissions : Report::Summary;
    }
}

}  // namespace

void commissionReport() {
    LodexcomState& st = lodexcom();
    if (recordCount(st.file) == 0) {
        MSGBOX("No records to process");
        return;
    }
    ScreenUnder under;
    Report report = chooseReport();
    if (report == Report::Commissions) {
        std::optional<SalePeriod> period = askPeriod();
        if (!period) return;
        char destination = readyDestination();
        bool toPrinter = destination == 'P';
        auto designed = toPrinter ? std::make_shared<DesignedDocument>() : nullptr;
        if (destination != 0 && startOutput(st, toPrinter, COMMISSION_REPORT_TITLE, designed))
            writeReport(st, toPrinter, *period, designed.get());
    } else if (report == Report::Summary) {
        int year = askSummaryYear(st.today);
        if (year == 0) return;
        char destination = readyDestination();
        if (destination == 0) return;
        bool toPrinter = destination == 'P';
        YearSummary summary = summaryOfYear(st, year);
        const SharedSettings& s = shared();
        auto designed =
            toPrinter
                ? std::make_shared<DesignedDocument>(yearSummaryDocument(summary, s.companyName, s.agentName, st.today))
                : nullptr;
        if (startOutput(st, toPrinter, YEAR_SUMMARY_TITLE, designed)) writeSummary(st, toPrinter, summary);
    }
}
}  // namespace lodex
