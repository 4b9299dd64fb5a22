#include "clients/client_screens.h"

#include <algorithm>

#include "clients/lodex.h"
#include "dates/date.h"
#include "primitives/pictures.h"
#include "settings/shared_settings.h"
#include "toolkit/screen.h"

namespace lodex {

void clientScreens(int recordCount) {
    ClientScreen next = ClientScreen::MortgageData;
    while (next != ClientScreen::Leave) {
        switch (next) {
            case ClientScreen::MortgageData: next = mortgageDataScreen(recordCount); break;
            case ClientScreen::Qualification: next = qualificationScreen(); break;
            case ClientScreen::Advantages: next = advantagesScreen(); break;
            case ClientScreen::Leave: break;
        }
    }
}

void drawScreenTitle(const std::string& title) {
    SharedSettings& s = shared();
    restoreScreen(s.background);
    lodex().overflows.clear();
    CENTERTEXT(2, title, s.windowColor);
}

void drawClientLabels() {
    drawLabel("Date    :", 3, 4);
    drawLabel("Client  :", 5, 4);
    drawLabel("Property:", 5, 42);
}

void showClientHeader() {
    const ClientRecord& r = lodex().current.record;
    int attr = shared().textColor;
    PRINTAT(dashedDate(paddedText(r, client::ANALYSIS_DATE)), 3, 14, attr);
    PRINTAT(paddedText(r, client::CLIENT_NAME), 5, 14, attr);
    PRINTAT(paddedText(r, client::PROPERTY), 5, 52, attr);
}

void drawRule(int row, int before, std::string_view caption, int after) {
    std::string line = std::string(static_cast<std::size_t>(before), '\xC4') + std::string(caption) +
                       std::string(static_cast<std::size_t>(after), '\xC4');
    CENTERTEXT(row, line, shared().textColor);
}

void drawLabel(std::string_view text, int row, int col) { PRINTAT(text, row, col, shared().messageColor); }

namespace {

// Writes a field's text at its place in the text color. A value wider than
// its field is written in full (after the overflow mark), over whatever
// stands beside the field: a label, the frame, a blank. When the field is
// written again, the cells that overflow wrote and that still hold what it
// wrote get back what they had before, and only then is the new text written.
void drawField(std::string_view text, int width, int row, int col) {
    std::vector<OverflowResidue>& overflows = lodex().overflows;
    auto earlier = std::find_if(overflows.begin(), overflows.end(),
                                [&](const OverflowResidue& o) { return o.row == row && o.col == col; });
    if (earlier != overflows.end()) {
        for (std::size_t i = 0; i < earlier->wrote.size(); ++i) {
            Cell& cell = screen().at(row, earlier->fieldEnd + static_cast<int>(i));
            if (cell == earlier->wrote[i]) cell = earlier->under[i];
        }
        overflows.erase(earlier);
    }
    int fieldEnd = col + width;
    int end = std::min(col + static_cast<int>(text.size()), SCREEN_COLS + 1);
    OverflowResidue o{row, col, fieldEnd, {}, {}};
    for (int c = fieldEnd; c < end; ++c) o.under.push_back(screen().at(row, c));
    LOCATE(row, col);
    COLOR(shared().textPair);
    PRINTTEXT(text);
    if (o.under.empty()) return;
    for (int c = fieldEnd; c < end; ++c) o.wrote.push_back(screen().at(row, c));
    overflows.push_back(std::move(o));
}

}  // namespace

void showValue(const TplValue& value, std::string_view tpl, int row, int col) {
    drawField(TPLFORMAT(tpl, {value}), static_cast<int>(tpl.size()), row, col);
}

void showBlanks(int count, int row, int col) { drawField(QSPACE(count), count, row, col); }

}  // namespace lodex
