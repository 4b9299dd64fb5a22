#include "toolkit/printer_prompts.h"

#include <algorithm>
#include <optional>

#include "platform/console.h"
#include "platform/printer.h"
#include "settings/shared_settings.h"
#include "toolkit/keys.h"
#include "toolkit/screen.h"
#include "toolkit/yes_no_box.h"

namespace lodex {

namespace {

constexpr const char* PAUSE_HINT = "Press any key to pause";
constexpr const char* PAUSED_HINT = "<Enter>=more   <Esc>=exit";
constexpr const char* NOT_RESPONDING = "Printer not responding: Esc stops the job, any other key waits";
// How long a printer may take nothing before the user is asked, and how
// often the keyboard is looked at while it does.
constexpr long long NOT_RESPONDING_AFTER_MS = 10000;
constexpr int WAIT_SLICE_MS = 100;
// The widest text a message box can hold on 80 columns.
constexpr std::size_t MSGBOX_WIDTH = 74;

int windowColor() { return shared().windowColor; }

// Tells the user why the job stopped; gives -1.
int printingStopped(std::string reason) {
    if (reason.empty()) reason = "the printer failed";
    std::string text = "Printing stopped: " + reason;
    if (text.size() > MSGBOX_WIDTH) text.resize(MSGBOX_WIDTH);
    MSGBOX(text);
    return -1;
}

// A key pressed while printing pauses: the key that ends the pause.
int pauseKey() {
    BOTMSG(PAUSED_HINT, windowColor());
    int answer = KEYCODE();
    BOTMSG(PAUSE_HINT, windowColor());
    return answer;
}

// The reason is read before the close, which may replace it.
int deviceFailed() {
    std::string reason = printer().failure().text();
    printer().close();
    return printingStopped(reason);
}

// Watches the printer during one call to the device. A key pressed while
// the printer takes nothing pauses, as between lines; once it has taken
// nothing for a while the user is told, Esc stops the job and any other key
// waits on.
class KeyboardWatch : public PrinterWatcher {
public:
    KeyboardWatch() { printer().setWatcher(this); }
    ~KeyboardWatch() override { printer().setWatcher(nullptr); }
    KeyboardWatch(const KeyboardWatch&) = delete;
    KeyboardWatch& operator=(const KeyboardWatch&) = delete;

    bool waitForPrinter(int fd) override {
        // Once stopped, the device's last words to the printer (a cancel)
        // are not waited for either.
        if (stopped_) return false;
        stopped_ = !keepWaiting(fd);
        return !stopped_;
    }

    void printerMoved() override {
        stalledSinceMs_ = -1;
        if (told_) BOTMSG(PAUSE_HINT, windowColor());
        told_ = false;
    }

private:
    bool keepWaiting(int fd) {
        Console& con = console();
        if (stalledSinceMs_ < 0) stalledSinceMs_ = con.monotonicMs();
        if (std::optional<int> pressed = con.pollKey()) {
            if (told_) return *pressed != key::Esc;
            bool goOn = pauseKey() != key::Esc;
            // The pause was the user's, not the printer's.
            stalledSinceMs_ = con.monotonicMs();
            return goOn;
        }
        if (!told_ && con.monotonicMs() - stalledSinceMs_ >= NOT_RESPONDING_AFTER_MS) {
            told_ = true;
            BOTMSG(NOT_RESPONDING, windowColor());
            con.present(screen());
        }
        con.waitForKeyOrOutput(fd, fd >= 0 ? WAIT_SLICE_MS : 0);
        return true;
    }

    long long stalledSinceMs_ = -1;
    bool told_ = false;
    bool stopped_ = false;
};

// Sends the lines with the line counter at row 10, column 51, until the last
// one, a pause ended with Esc, or a device failure (reported, job closed).
// True when the job was handed over whole or in part.
bool printLines(const std::vector<std::string>& lines, const PrintJob& job, int attr) {
    if (printerOpen(job) != 0) return false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        PRINTAT(" " + std::to_string(i + 1), 10, 51, attr);
        if (printerLine(lines[i]) != 0) return false;
        if (PRNPAUSE() != 0) break;
    }
    return printerClose() == 0;
}

}  // namespace

std::string printableText(std::string_view text) {
    std::string bytes(text);
    for (char& c : bytes) {
        auto b = static_cast<unsigned char>(c);
        if (b < 32 || b == 127) c = ' ';
    }
    return bytes;
}

std::string printableLine(std::string_view line) {
    // The report's own page eject: a form feed and blanks after it.
    if (!line.empty() && line[0] == '\f' && line.find_first_not_of(' ', 1) == std::string_view::npos)
        return std::string(line);
    return printableText(line);
}

int PRNSTATUS() {
    KeyboardWatch watch;
    return printer().ready() ? 0 : -1;
}

int PRNREADY() {
    while (PRNSTATUS() != 0) {
        int wc = windowColor();
        SOUNDCUE(6);
        BOXDRAW(14, 25, 17, 55, 1, wc, wc);
        CENTERTEXT(15, "Printer NOT ready!", wc);
        CENTERTEXT(16, "<R>=retry   <Esc>=exit", wc);
        // The box cannot say why; the message line can.
        BOTMSG(printer().failure().text(), wc);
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
    return pauseKey() == key::Esc ? -1 : 0;
}

PrintJob reportJob(std::string_view report, std::string_view whose, std::string_view agent,
                   std::string_view todayText) {
    std::string title(report);
    std::string who = TRIMBOTH(whose);
    if (!who.empty()) title += " - " + who;
    if (todayText.size() == 8)
        title += " - " + std::string(todayText.substr(4, 4)) + "-" + std::string(todayText.substr(0, 2)) + "-" +
                 std::string(todayText.substr(2, 2));
    return {printableLine(title), printableLine(TRIMBOTH(agent))};
}

int printerOpen(const PrintJob& job) {
    KeyboardWatch watch;
    return printer().open(job) ? 0 : deviceFailed();
}

int printerLine(std::string_view line) {
    std::string bytes = printableLine(line);
    bytes += "\r\n";
    KeyboardWatch watch;
    return printer().write(bytes) ? 0 : deviceFailed();
}

int printerClose() {
    KeyboardWatch watch;
    return printer().close() ? 0 : printingStopped(printer().failure().text());
}

std::string whereItWent(std::string_view before, std::string_view after) {
    std::string where = printer().whereItWent();
    if (where.empty()) return {};
    std::string head = std::string(before) + "Saved as ";
    // A long path gives way in its middle: its start says which folder, its
    // end the file's name, which is kept whole while the folder keeps at
    // least FOLDER_SHOWN characters.
    constexpr std::size_t width = SCREEN_COLS;
    std::size_t room = width - std::min(width, head.size() + after.size());
    if (where.size() > room) {
        std::size_t keep = room > 3 ? room - 3 : 0;
        std::size_t slash = where.rfind('/');
        std::size_t name = slash == std::string::npos ? where.size() : where.size() - slash;
        constexpr std::size_t FOLDER_SHOWN = 12;
        std::size_t tail = std::min(name, keep - std::min(keep, FOLDER_SHOWN));
        where = where.substr(0, keep - tail) + "..." + where.substr(where.size() - tail);
    }
    return head + where + std::string(after);
}

void showWhereItWent() {
    std::string message = whereItWent("", "");
    if (!message.empty()) BOTMSG(message, windowColor());
}

void HARDCOPY(std::vector<std::string>& lines, const PrintJob& job) {
    int wc = windowColor();
    bool printed = false;
    if (askYesNo("Print hardcopy? Y/N [ ]", 10, 20, 60)) {
        if (PRNREADY() == 0) {
            // Blank-looking 255s, which CENTER keeps, cover the whole prompt.
            CENTERTEXT(10, "\xFF\xFF\xFFPrinting line no...\xFF\xFF\xFF", wc);
            printed = printLines(lines, job, wc);
        }
    }
    restoreScreen(shared().overlay);
    if (printed) showWhereItWent();
    lines.clear();
}

}  // namespace lodex
