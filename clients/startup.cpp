#include <cstdio>

#include "clients/lodex.h"
#include "platform/console.h"
#include "platform/fatal.h"
#include "platform/files.h"
#include "settings/config_file.h"
#include "settings/data_path.h"
#include "toolkit/screen.h"

namespace lodex {

LodexState& lodex() {
    static LodexState s;
    return s;
}

void splitColours() {
    SharedSettings& s = shared();
    s.textPair = ATTRSPLIT(s.textColor);
    s.windowPair = ATTRSPLIT(s.windowColor);
    s.messagePair = ATTRSPLIT(s.messageColor);
}

std::string systemDate() {
    CivilDate d = console().today();
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d%02d%04d", d.month % 100, d.day % 100, d.year % 10000);
    return buf;
}

namespace {

void readConfiguration() {
    SharedSettings& s = shared();
    SharedSettings defaults;
    s.textColor = defaults.textColor;
    s.windowColor = defaults.windowColor;
    s.messageColor = defaults.messageColor;
    s.companyName = defaults.companyName;
    s.agentName = defaults.agentName;
    s.serviceFee = defaults.serviceFee;
    if (FEXISTS(CONFIG_FILE_NAME) == -1) return;
    std::string text;
    // An unreadable or damaged file leaves the defaults for what it lacks.
    if (readWholeFile(CONFIG_FILE_NAME, text, nullptr)) parseConfig(text, s);
}

}  // namespace

void reloadClients() {
    LodexState& st = lodex();
    if (!openClientFile(st.clients, st.dataPath)) fatalFileError(st.clients.errorPath, st.clients.error);
}

void startupStep() {
    LodexState& st = lodex();
    st.today = systemDate();
    st.dataPath = dataPath(st.commandLine);
    if (shared().returning == 0) {
        readConfiguration();
        splitColours();
        welcomeScreen("W  E  L  C  O  M  E    T  O");
    }
    reloadClients();
}

}  // namespace lodex
