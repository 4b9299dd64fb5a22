/*
 * Builds the reports of the current client, shows them and offers them for printing. Each command
 * saves the screen to the overlay, builds the report's text lines and a designed document from the
 * same record, and passes both to showAndOffer. showAndOffer runs the viewer until Esc and then
 * hands the lines and the designed pages to HARDCOPY. messageLineProgress supplies the callbacks
 * that draw the schedule's progress while BUILDAMORT runs.
 */
#include "clients/reports.h"

#include <algorithm>

#include "clients/amortization.h"
#include "clients/analysis.h"
#include "clients/analysis_document.h"
#include "clients/lodex.h"
#include "clients/schedule_document.h"
#include "clients/what_if_document.h"
#include "clients/what_if_report.h"
#include "dates/date.h"
#include "platform/console.h"
#include "settings/shared_settings.h"
#include "toolkit/keys.h"
#include "toolkit/printer_prompts.h"
#include "toolkit/screen.h"

namespace lodex {

namespace {

constexpr int VIEW_ROWS = 22;

// The report's job is named after the report, the client and today; the PDF
// printer draws its designed pages, when it has them.
void showAndOffer(std::vector<std::string>& lines, std::string_view report,
                  std::shared_ptr<const DesignedDocument> designed = nullptr) {
    // The print prompt comes only after the viewer returns on Esc.
    reportViewer(lines);
    PrintJob job = reportJob(report, get(lodex().current.record, client::CLIENT_NAME), shared().agentName, TODAYTEXT());
    // The designed document is null when the caller passes none.
    job.designed = std::move(designed);
    HARDCOPY(lines, job);
}

}  // namespace

AmortizationProgress messageLineProgress() {
    AmortizationProgress p;
    p.passStarts = [](int pass) {
        // Draws 50 blank columns between two frame characters, leaving an empty bar for step to
        // fill.
        BOTMSG("Pass " + std::to_string(pass) + ":     \xB3" + std::string(50, ' ') + "\xB3", shared().windowColor);
        presentIfDue();
    };
    p.step = [](int percent) {
        int wc = shared().windowColor;
        PRINTAT(" " + std::to_string(percent) + "%", 25, 8, wc);
        // Each block stands for two percent, so 37% draws 18 blocks. The clamp keeps the bar
        // between 0 and 50 blocks.
        PRINTAT(std::string(static_cast<std::size_t>(std::clamp(percent / 2, 0, 50)), '\xB2'), 25, 14, wc);
        presentIfDue();
    };
    return p;
}

void reportViewer(const std::vector<std::string>& lines) {
    SharedSettings& s = shared();
    FRAMEFILL(1, 1, 24, 80, 1, s.textColor);
    BOTMSG(std::string(16, ' ') +
               "<\x18"
               "Up>     <\x19"
               "Dn>     <PgUp>     <PgDn>     <Esc>",
           s.windowColor);
    int count = static_cast<int>(lines.size());
    int top = 1;
    // A short report may scroll on into blank rows, down to line 22 at the top.
    int lastTop = std::max(count - VIEW_ROWS, VIEW_ROWS);
    for (;;) {
        LOCATE(2, 2);
        // The lines are redrawn after every key, including keys the switch ignores.
        TEXTBLOCK(lines, top, VIEW_ROWS, 1, 78, s.textColor);
        int k = KEYCODE();
        switch (k) {
            case key::Esc: return;
            case key::Down:
                if (top < lastTop) ++top;
                break;
            case key::Up:
                if (top > 1) --top;
                break;
            case key::PgDn: top = std::min(top + VIEW_ROWS, lastTop); break;
            case key::PgUp: top = std::max(top - VIEW_ROWS, 1); break;
            case key::End: top = lastTop; break;
            case key::Home: top = 1; break;
            default: break;
        }
    }
}

void amortizationCommand() {
    saveScreen(shared().overlay);
    // The progress callbacks draw on the message line while the schedule is built.
    std::vector<std::string> lines =
        BUILDAMORT(lodex().current.record, shared().agentName, dashedDate(TODAYTEXT()), messageLineProgress());
    showAndOffer(lines, SCHEDULE_TITLE,
                 std::make_shared<DesignedDocument>(scheduleDocument(lodex().current.record, shared().companyName,
                                                                     shared().agentName, dashedDate(TODAYTEXT()))));
}

void analysisCommand() {
    saveScreen(shared().overlay);
    // Clears the message line before the analysis is built.
    BOTMSG("", shared().windowColor);
    std::vector<std::string> lines = BUILDANALYSIS(lodex().current.record, shared().companyName, shared().agentName);
    showAndOffer(lines, ANALYSIS_TITLE,
                 std::make_shared<DesignedDocument>(analysisDocument(lodex().current.record, shared().companyName,
                                                                     shared().agentName, dashedDate(TODAYTEXT()))));
}

void whatIfScheduleCommand(const Prepayment& prepayment) {
    saveScreen(shared().overlay);
    BOTMSG("", shared().windowColor);
    // The same prepayment feeds both the text schedule and the designed one, so the two agree.
    std::vector<std::string> lines =
        whatIfSchedule(lodex().current.record, prepayment, shared().agentName, dashedDate(TODAYTEXT()));
    showAndOffer(
        lines, SCHEDULE_TITLE,
        std::make_shared<DesignedDocument>(scheduleDocument(lodex().current.record, shared().companyName,
                                                            shared().agentName, dashedDate(TODAYTEXT()), prepayment)));
}

void prepaymentAnalysisCommand(const WhatIfEntries& entries) {
    saveScreen(shared().overlay);
    BOTMSG("", shared().windowColor);
    // The prepayment and the loans from the What if entries feed both the text lines and the
    // designed document.
    std::vector<std::string> lines = prepaymentAnalysisLines(lodex().current.record, entries.prepayment, entries.loans,
                                                             shared().agentName, dashedDate(TODAYTEXT()));
    showAndOffer(lines, PREPAYMENT_TITLE,
                 std::make_shared<DesignedDocument>(
                     prepaymentAnalysisDocument(lodex().current.record, entries.prepayment, entries.loans,
                                                shared().companyName, shared().agentName, dashedDate(TODAYTEXT()))));
}

}  // namespace lodex
