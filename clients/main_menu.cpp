/*
 * Runs the program's top level: start-up, the desktop, then a loop that redraws the main menu over
 * the saved background and hands each selection to its screen. The menu's place lives in
 * lodex().menuPlace between passes. Leaving by Esc or by the last entry goes through the exit
 * screen, and a confirmed exit ends with the closing screen and the column wipe.
 */
#include "clients/lodex.h"
#include "clients/screens.h"
#include "platform/console.h"
#include "platform/memory.h"
#include "settings/data_path.h"
#include "settings/shared_settings.h"
#include "toolkit/keys.h"
#include "toolkit/menu.h"
#include "toolkit/screen.h"

namespace lodex {

namespace {

// Menu entries in selection order; mainMenu maps selection 1 to 3 to their screens and treats any
// other selection as Exit Program.
const std::vector<std::string> MENU_ENTRIES{
    " Client Database         ",
    " Agent Commissions       ",
    " System Configuration    ",
    " Exit Program            ",
};

// A non-negative number gets a blank in its sign's place.
std::string signedText(long long n) { return (n >= 0 ? " " : "") + std::to_string(n); }

void drawMainMenu() {
    SharedSettings& s = shared();
    restoreScreen(s.background);
    CENTERTEXT(2, "\xFF" + s.agentName + "\xFF", s.windowColor);
    BOXDRAW(5, 28, 12, 54, 1, s.windowColor, s.windowColor);
    CENTERTEXT(6, "Main Menu", s.windowColor);
    PRINTAT(std::string(25, '\xC4'), 7, 29, s.windowColor);
    // The key hint uses the middle character of ARROWS.
    BOTMSG(std::string("<") + ARROWS[1] + ">=move   <Enter>=select", s.windowColor);
}

void drawExitButtons(bool yesSelected) {
    SharedSettings& s = shared();
    // The selected button is drawn in the text color and the other in the window color, so only
    // one of the two stands out at a time.
    auto button = [&](int left, int markerCol, const char* label, int labelCol, bool selected) {
        int a = selected ? s.textColor : s.windowColor;
        FRAMEFILL(13, left, 15, left + 6, 1, a);
        PRINTAT(selected ? "\x1F" : "\xC4", 13, markerCol, a);
        PRINTAT(label, 14, labelCol, a);
    };
    button(30, 33, "No", 32, !yesSelected);
    button(45, 48, "Yes", 47, yesSelected);
}

}  // namespace

void memoryFiguresScreen() {
    SharedSettings& s = shared();
    ScreenUnder under;
    BOXDRAW(10, 25, 14, 55, 1, s.windowColor, s.windowColor);
    MemoryFigures m = memoryFigures();
    PRINTAT("Memory avail   =" + signedText(m.data), 11, 27, s.windowColor);
    PRINTAT("String space   =" + signedText(m.text), 12, 27, s.windowColor);
    PRINTAT("Stack space    =" + signedText(m.stack), 13, 27, s.windowColor);
    WAITKEY();
}

bool exitScreen() {
    SharedSettings& s = shared();
    restoreScreen(s.background);
    CENTERTEXT(2, "Exit Program", s.windowColor);
    BOXDRAW(9, 28, 16, 53, 1, s.windowColor, s.windowColor);
    CENTERTEXT(10, "Exit program now...", s.windowColor);
    PRINTAT(std::string(24, '\xC4'), 11, 29, s.windowColor);
    BOTMSG("", s.windowColor);
    // The choice starts on No, so a bare Enter does not close the program.
    bool yes = false;
    for (;;) {
        drawExitButtons(yes);
        // A waiting read takes the same keys a poll would, without spinning
        // while the user decides.
        switch (KEYCODE()) {
            case 'Y':
            case 'y': return true;
            case 'N':
            case 'n':
            case key::Esc: return false;
            case key::Enter: return yes;
            // With only two buttons, either arrow toggles the choice.
            case key::Left:
            case key::Right: yes = !yes; break;
            default: break;
        }
    }
}

void closeProgram() {
    welcomeScreen("T  H  A  N  K  S    F  O  R    T  R  Y  I  N  G");
    // Wiped from both sides to the middle.
    for (int c = 1; c <= 39; c += 2) {
        console().sleepMs(20);
        for (int row = 1; row <= 25; ++row) {
            PRINTAT("  ", row, c, 7);
            PRINTAT("  ", row, 80 - c, 7);
        }
        console().present(screen());
    }
    COLOR({7, 0});
}

void mainMenu() {
    LodexState& st = lodex();
    SharedSettings& s = shared();
    for (;;) {
        drawMainMenu();
        const MenuLayout layout{s.windowColor, s.textColor, 4, 1, 0, 8, 29};
        // The saved place is used once and then dropped. This loop stores it again only for a key
        // it does not handle, so after F1, Esc or an Enter the menu starts again at entry 1.
        MenuPlace place = st.menuPlace.value_or(menuStart(1, layout));
        st.menuPlace.reset();
        int pressed = VMENU(MENU_ENTRIES, layout, place);
        const int selection = place.selection;
        switch (pressed) {
            case key::F1: memoryFiguresScreen(); break;
            case key::Esc:
                // closeProgram returns void, so this returns from mainMenu once the closing screen
                // is done.
                if (exitScreen()) return closeProgram();
                break;
            case key::Enter:
                if (selection == 1)
                    clientDatabase();
                else if (selection == 2)
                    agentCommissions();
                else if (selection == 3)
                    systemConfiguration();
                else if (exitScreen())
                    return closeProgram();
                break;
            default: st.menuPlace = place;
        }
    }
}

int runLodex(const std::vector<std::string>& args, bool handedOver, const std::string& handoverProblem) {
    LodexState& st = lodex();
    // Only a fresh start clears the returning setting; after a hand-over it keeps what shared()
    // already holds.
    if (!handedOver) shared().returning = 0;
    st.args = args;
    st.commandLine = commandLineText(args);
    screen().cursorShape = CursorShape::Hidden;
    startupStep();
    drawDesktop();
    if (!handoverProblem.empty()) MSGBOX(handoverProblem);
    mainMenu();
    // Reached only once mainMenu returns, which this code does only after closeProgram.
    return 0;
}

}  // namespace lodex
