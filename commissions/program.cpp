#include <cstdio>

#include "commissions/lodexcom.h"
#include "platform/console.h"
#include "platform/fatal.h"
#include "platform/files.h"
#include "settings/config_file.h"
#include "settings/data_path.h"
#include "settings/shared_settings.h"
#include "toolkit/desktop.h"
#include "toolkit/fieldedit.h"
#include "toolkit/screen.h"

namespace lodex {

LodexcomState& lodexcom() {
    static LodexcomState s;
    return s;
}

namespace {

std::string todayText() {
    CivilDate d = console().today();
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d%02d%04d", d.month % 100, d.day % 100, d.year % 10000);
    return buf;
}

std::string commandLineText(const std::vector<std::string>& args) {
    std::string text;
    for (const std::string& a : args) text += (text.empty() ? "" : " ") + a;
    return text;
}

// Started without LODEX: the settings LODEX would have, from LODEX.CFG in
// the current directory or the defaults, on a desktop of its own.
void startOnOwnDesktop() {
    SharedSettings& s = shared();
    s = SharedSettings{};
    std::string text;
    int err = 0;
    // An unreadable or damaged file leaves the defaults for what it lacks.
    if (FEXISTS(CONFIG_FILE_NAME) == 0 && readWholeFile(CONFIG_FILE_NAME, text, &err)) parseConfig(text, s);
    s.textPair = ATTRSPLIT(s.textColor);
    s.windowPair = ATTRSPLIT(s.windowColor);
    s.messagePair = ATTRSPLIT(s.messageColor);
    drawDesktop();
}

}  // namespace

int runLodexcom(const std::vector<std::string>& args, bool handedOver, const std::string& handoverProblem) {
    LodexcomState& st = lodexcom();
    st.args = args;
    st.today = todayText();
    charsets();  // the allowed-character sets, built once before any field is edited
    screen().cursorShape = CursorShape::Hidden;
    if (handedOver)
        restoreScreen(shared().background);
    else
        startOnOwnDesktop();
    if (!handoverProblem.empty()) MSGBOX(handoverProblem.substr(0, 76));

    st.dataPath = dataPath(commandLineText(args));
    std::string path = st.dataPath + COMMISSION_FILE_NAME;
    if (!loadCommissionFile(st.file, path)) fatalFileError(path, st.file.error);
    if (st.file.capped)
        MSGBOX("Only the first " + std::to_string(COMMISSION_CAPACITY) + " records are shown");

    st.browsePosition = 1;
    browseLoop();
    return 0;
}

}  // namespace lodex
