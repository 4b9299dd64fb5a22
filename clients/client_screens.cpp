#include "clients/client_screens.h"

#include "clients/lodex.h"
#include "dates/date.h"
#include "toolkit/pictures.h"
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

void showAt(const TplValue& value, std::string_view tpl, int row, int col) {
    LOCATE(row, col);
    COLOR(shared().textPair);
    TPLPRINT(tpl, {value});
}

}  // namespace

void showValue(double value, std::string_view tpl, int row, int col) { showAt(value, tpl, row, col); }

void showValue(float value, std::string_view tpl, int row, int col) { showAt(value, tpl, row, col); }

void showBlanks(int count, int row, int col) { PRINTAT(Q$$SPACE(count), row, col, shared().textColor); }

}  // namespace lodex
