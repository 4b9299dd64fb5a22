// The configuration screens of the main menu's third entry: the company and
// agent names, then the three screen colours chosen on the colour grid.

#include <string>

#include "clients/colorgrid.h"
#include "clients/fixed_width.h"
#include "clients/lodex.h"
#include "clients/screens.h"
#include "platform/files.h"
#include "settings/config_file.h"
#include "toolkit/fieldedit.h"
#include "toolkit/pictures.h"
#include "toolkit/save_notices.h"
#include "toolkit/screen.h"

namespace lodex {

namespace {

constexpr int COMPANY_WIDTH = 40;
constexpr int AGENT_WIDTH = 25;
constexpr int NAME_COL = 33;

// The file, then the desktop in the settings now in effect. A file that
// cannot be written is reported; the settings stay in effect for the rest
// of the session.
void saveConfiguration() {
    Failure why;
    backUpBeforeSave();
    Kept kept = Kept::Everything;
    bool saved = saveConfiguration(shared(), &kept, &why);
    drawDesktop();
    sayHowSettingsWereSaved(saved, kept, why);
}

// Edits one name in place; returns the exit code.
int editName(std::string& name, int row, int width) {
    SharedSettings& s = shared();
    std::string text = fixedWidth(name, width);
    int code = FIELDEDIT(charsets().text, text, row, NAME_COL, s.windowColor, EXIT_KEY_COUNT);
    name = TRIMBOTH(text);
    PRINTAT(fixedWidth(name, width), row, NAME_COL, s.windowColor);
    return code;
}

void drawNamesScreen() {
    SharedSettings& s = shared();
    restoreScreen(s.background);
    CENTERTEXT(2, "System Configuration", s.windowColor);
    BOXDRAW(10, 6, 13, 74, 1, s.windowColor, s.windowColor);
    COLOR(s.windowPair);
    LOCATE(11, 8);
    TPLPRINT("Company name...........: \\" + QSPACE(COMPANY_WIDTH - 2) + "\\", {s.companyName});
    LOCATE(12, 8);
    TPLPRINT("Agent name.............: \\" + QSPACE(AGENT_WIDTH - 2) + "\\", {s.agentName});
    BOTMSG("<F10=save>   <Esc>=exit", s.windowColor);
}

void namesScreen() {
    SharedSettings& s = shared();
    drawNamesScreen();
    bool onCompany = true;
    for (;;) {
        int code = onCompany ? editName(s.companyName, 11, COMPANY_WIDTH) : editName(s.agentName, 12, AGENT_WIDTH);
        // Esc leaves without writing: the colours screen that follows writes
        // the names as edited.
        if (code == exitcode::Esc) return;
        if (code == exitcode::F10) return saveConfiguration();
        // Up on the first field stays there; everything else goes to the
        // other field.
        if (!(onCompany && code == exitcode::Up)) onCompany = !onCompany;
    }
}

struct Role {
    int& value;
    const char* picture;
    int row;
};

void drawColoursScreen() {
    SharedSettings& s = shared();
    restoreScreen(s.background);
    CENTERTEXT(2, "Screen Colors", s.windowColor);
    BOXDRAW(5, 40, 13, 63, 1, 7, 112);
    // COLORS in dark grey on blue, green, cyan, magenta, brown, light grey.
    const char* letters = "COLORS";
    const int attrs[6] = {24, 40, 56, 88, 104, 120};
    for (int i = 0; i < 6; ++i) PRINTAT(std::string(" ") + letters[i] + " ", 6, 43 + 3 * i, attrs[i]);
    PRINTAT(std::string(22, '\xC4'), 7, 41, 7);
    BOTMSG("<Esc>=save & exit", s.windowColor);
}

void drawRoleLines(const Role (&roles)[3], int chosen) {
    for (const Role& r : roles) {
        LOCATE(r.row, 41);
        COLOR(ATTRSPLIT(r.value));
        TPLPRINT(r.picture, {r.value});
    }
    PRINTAT("\x10", roles[chosen].row, 41, 240);
    PRINTAT("\x11", roles[chosen].row, 62, 240);
}

void coloursScreen() {
    SharedSettings& s = shared();
    const Role roles[3] = {{s.textColor, "  ###  Text color     ", 8},
                           {s.windowColor, "  ###  Window color   ", 10},
                           {s.messageColor, "  ###  Message color  ", 12}};
    drawColoursScreen();
    int chosen = 0;
    for (;;) {
        drawRoleLines(roles, chosen);
        LOCATE(5, 4);
        int value = roles[chosen].value;
        int result = 0;
        COLORGRID(value, 7, result);
        if (result == COLORGRID_ESCAPED) break;
        roles[chosen].value = value;
        splitColours(shared());
        chosen = (chosen + 1) % 3;
    }
    saveConfiguration();
}

}  // namespace

void systemConfiguration() {
    namesScreen();
    coloursScreen();
}

}  // namespace lodex
