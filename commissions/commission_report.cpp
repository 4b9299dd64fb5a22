// The commission report: every sale in name order with its sale price and
// the agent's net commission, then the list, sell and overall totals, on the
// screen or the printer.

#include <cctype>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "commissions/commission_document.h"
#include "commissions/lodexcom.h"
#include "commissions/report_lines.h"
#include "dates/date.h"
#include "settings/shared_settings.h"
#include "toolkit/keys.h"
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

// The header, the sales and the totals; a printer that fails stops them. The
// designed pages of a printed report, when there are any, are made of the
// sales it printed, just before its job closes.
void writeReport(LodexcomState& st, bool toPrinter, DesignedDocument* designed) {
    const SharedSettings& s = shared();
    DateParts today;
    DATECHECK(st.today, today);
    const std::string date = headingDate(today.longDate);

    int page = 1;
    if (!emitAll(toPrinter, pageHeader(date, page, s.companyName, s.agentName))) return;
    int lineCounter = REPORT_HEADER_LINES;
    ReportTotals totals;
    const int count = recordCount(st.file);
    std::vector<CommissionRecord> printed;
    for (int i = 1; i <= count; ++i) {
        CommissionRecord r;
        if (!readAtPosition(st.file, i, r)) commissionFileFailed();
        if (!emit(toPrinter, reportLine(r))) return;
        if (designed) printed.push_back(r);
        ++lineCounter;
        if (lineCounter % REPORT_MORE_LINES == 0) waitForMore();
        addToTotals(totals, r);
        if (toPrinter && lineCounter >= REPORT_PAGE_LINES) {
            if (!emit(toPrinter, FORM_FEED_LINE)) return;
            ++page;
            if (!emitAll(toPrinter, pageHeader(date, page, s.companyName, s.agentName))) return;
            lineCounter = REPORT_HEADER_LINES;
        }
        // Esc at a pause ends the sales only: the totals of those written
        // so far still come.
        if (PRNPAUSE() != 0) break;
    }
    if (!emitAll(toPrinter, totalsBlock(totals))) return;
    if (toPrinter && !emit(toPrinter, FORM_FEED_LINE)) return;
    // The job is complete: closed before the wait, so that the message can
    // say where a PDF of it went.
    if (designed) *designed = commissionDocument(printed, s.companyName, s.agentName, st.today);
    std::string done;
    if (toPrinter && printerClose() == 0) done = whereItWent("Done. ", ". Press any key...");
    BOTMSG(done.empty() ? "Done. Press any key..." : done, windowColor());
    KEYCODE();
}

void produceReport(LodexcomState& st, bool toPrinter) {
    const SharedSettings& s = shared();
    COLOR(s.textPair);
    clearScreen(PAIRATTR(s.textPair));
    BOTMSG("Press any key to pause", windowColor());
    // A printer that fails has already said so in a message box and
    // closed its job.
    auto designed = toPrinter ? std::make_shared<DesignedDocument>() : nullptr;
    PrintJob job = reportJob(COMMISSION_REPORT_TITLE, s.agentName, s.agentName, st.today);
    job.designed = designed;
    if (toPrinter && printerOpen(job) != 0) return;
    writeReport(st, toPrinter, designed.get());
}

}  // namespace

void commissionReport() {
    LodexcomState& st = lodexcom();
    if (recordCount(st.file) == 0) {
        MSGBOX("No records to process");
        return;
    }
    ScreenUnder under;
    BOTMSG("<Esc>=exit", windowColor());
    char destination = chooseDestination();
    if (destination == 'S' || (destination == 'P' && PRNREADY() == 0)) produceReport(st, destination == 'P');
}

}  // namespace lodex
