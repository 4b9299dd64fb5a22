#include "toolkit/printer_prompts.h"

#include <cctype>

#include "platform/console.h"
#include "platform/printer.h"
#include "toolkit/keys.h"
#include "toolkit/screen.h"

namespace lodex {

namespace {

constexpr const char* PAUSE_HINT = "Press any key to pause";
constexpr const char* PAUSED_HINT = "<Enter>=more   <Esc>=exit";
constexpr int DEFAULT_ANSWER_ATTR = 240;
// The widest text a message box can hold on 80 columns.
constexpr std::size_t MSGBOX_WIDTH = 74;

int windowColor() { return shared().windowColor; }

// Tells the user why the job stopped; gives -1. The message box borrows the
// overlay buffer, where the caller's screen from before the report lives, so
// that buffer is kept aside meanwhile.
int printingStopped(std::string reason) {
    if (reason.empty()) reason = "the printer failed";
    ScreenBuffer kept = shared().overlay;
    std::string text = "Printing stopped: " + reason;
    if (text.size() > MSGBOX_WIDTH) text.resize(MSGBOX_WIDTH);
    MSGBOX(text);
    shared().overlay = kept;
    return -1;
}

// The reason is read before the close, which may replace it.
int deviceFailed() {
    std::string reason = printer().lastError();
    printer().close();
    return printingStopped(reason);
}

// Sends the lines with the line counter at row 10, column 51, until the last
// one, a pause ended with Esc, or a device failure (reported, job closed).
void printLines(const std::vector<std::string>& lines, int attr) {
    if (printerOpen() != 0) return;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        PRINTAT(" " + std::to_string(i + 1), 10, 51, attr);
        if (printerLine(lines[i]) != 0) return;
        if (PRNPAUSE() != 0) break;
    }
    printerClose();
}

}  // namespace

int PRNSTATUS() { return printer().ready() ? 0 : -1; }

int PRNREADY() {
    while (PRNSTATUS() != 0) {
        int wc = windowColor();
        SOUNDCUE(6);
        BOXDRAW(14, 25, 17, 55, 1, wc, wc);
        CENTERTEXT(15, "Printer NOT ready!", wc);
        CENTERTEXT(16, "<R>=retry   <Esc>=exit", wc);
        // The box cannot say why; the message line can.
        BOTMSG(printer().lastError(), wc);
        if (KEYCODE() == key::Esc) return -1;
    }
    // A device here never breaks a line of its own accord, so there is no
    // line width to set.
    BOTMSG(PAUSE_HINT, windowColor());
    return 0;
}

int PRNPAUSE() {
    presentIfDue();
    if (!console().pollKey()) return 0;
    BOTMSG(PAUSED_HINT, windowColor());
    int pauseKey = KEYCODE();
    BOTMSG(PAUSE_HINT, windowColor());
    return pauseKey == key::Esc ? -1 : 0;
}

int printerOpen() { return printer().open() ? 0 : deviceFailed(); }

int printerLine(std::string_view line) {
    std::string bytes(line);
    bytes += "\r\n";
    return printer().write(bytes) ? 0 : deviceFailed();
}

int printerClose() { return printer().close() ? 0 : printingStopped(printer().lastError()); }

void HARDCOPY(std::vector<std::string>& lines) {
    int wc = windowColor();
    BOXDRAW(9, 20, 11, 60, 1, wc, wc);
    CENTERTEXT(10, "Print hardcopy? Y/N [ ]", wc);
    PRINTAT("N", 10, 51, DEFAULT_ANSWER_ATTR);
    int answer = KEYCODE();
    if (answer > 0 && std::toupper(answer) == 'Y') {
        PRINTAT("Y", 10, 51, DEFAULT_ANSWER_ATTR);
        if (PRNREADY() == 0) {
            // Blank-looking 255s, which CENTER keeps, cover the whole prompt.
            CENTERTEXT(10, "\xFF\xFF\xFFPrinting line no...\xFF\xFF\xFF", wc);
            printLines(lines, wc);
        }
    }
    restoreScreen(shared().overlay);
    lines.clear();
}

}  // namespace lodex
