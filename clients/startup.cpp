/*
 * Holds the run's one LodexState and brings it up. startupStep reads today's date and the data
 * path and settles the data folder. On a first start (returning 0) it loads the configuration,
 * shows the welcome screen and any report of damaged values. It then opens the client file through
 * reloadClients.
 */
#include <memory>

#include "clients/lodex.h"
#include "platform/fatal.h"
#include "settings/config_file.h"
#include "settings/data_path.h"
#include "toolkit/data_claim.h"
#include "toolkit/new_database.h"
#include "toolkit/screen.h"

namespace lodex {

namespace {
// The state sits behind a unique_ptr so resetLodexState can swap in a fresh one; a reference taken
// from lodex() before a reset points at the destroyed object.
std::unique_ptr<LodexState>& state() {
    static auto s = std::make_unique<LodexState>();
    return s;
}
}  // namespace

LodexState& lodex() { return *state(); }

void resetLodexState() { state() = std::make_unique<LodexState>(); }

void reloadClients() {
    LodexState& st = lodex();
    DataAccess access = claimDataFolderOrEnd(st.dataPath, CLIENT_FILE_NAME);
    // The client file is opened read-only when the data folder claim came back ReadOnly.
    if (!openClientFile(st.clients, st.dataPath, access == DataAccess::ReadOnly))
        fatalFileError(st.clients.failurePath, st.clients.failure);
    if (!st.clients.file.readOnly()) clearLeftoverRebuild(st.clients);
}

void startupStep() {
    LodexState& st = lodex();
    st.today = TODAYTEXT();
    st.dataPath = dataPath(st.commandLine);
    agreeOnDataPathOrEnd(st.dataPath, CLIENT_FILE_NAME);
    // Before the welcome screen: a copy refused has nothing to show.
    claimDataFolderEarly(st.dataPath, CLIENT_FILE_NAME);
    if (shared().returning == 0) {
        std::string damaged = loadConfiguration(shared());
        splitColours(shared());
        welcomeScreen("W  E  L  C  O  M  E    T  O");
        // Said before any screen can write the file over the user's values.
        if (!damaged.empty()) MSGBOX(damaged);
    }
    reloadClients();
    if (st.clients.file.readOnly() && shared().returning == 0) MSGBOX(READ_ONLY_DATA_TEXT);
}

}  // namespace lodex
