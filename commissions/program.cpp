#include <memory>

#include "commissions/loading_bar.h"
#include "commissions/lodexcom.h"
#include "platform/fatal.h"
#include "platform/files.h"
#include "settings/config_file.h"
#include "settings/data_path.h"
#include "settings/shared_settings.h"
#include "toolkit/data_claim.h"
#include "toolkit/desktop.h"
#include "toolkit/fieldedit.h"
#include "toolkit/new_database.h"
#include "toolkit/screen.h"

namespace lodex {

namespace {
std::unique_ptr<LodexcomState>& state() {
    static auto s = std::make_unique<LodexcomState>();
    return s;
}
}  // namespace

LodexcomState& lodexcom() { return *state(); }

void resetLodexcomState() { state() = std::make_unique<LodexcomState>(); }

namespace {

// Started without LODEX: the settings LODEX would have, from LODEX.CFG in
// the current directory or the defaults, on a desktop of its own.
void startOnOwnDesktop() {
    SharedSettings& s = shared();
    s = SharedSettings{};
    std::string damaged = loadConfiguration(s);
    splitColours(s);
    drawDesktop();
    // Said before the settings box can write the file over the user's values.
    if (!damaged.empty()) MSGBOX(damaged);
}

}  // namespace

int runLodexcom(const std::vector<std::string>& args, bool handedOver, const std::string& handoverProblem) {
    LodexcomState& st = lodexcom();
    st.args = args;
    st.today = TODAYTEXT();
    charsets();  // the allowed-character sets, built once before any field is edited
    screen().cursorShape = CursorShape::Hidden;
    if (handedOver)
        restoreScreen(shared().background);
    else
        startOnOwnDesktop();
    if (!handoverProblem.empty()) MSGBOX(handoverProblem);

    st.dataPath = dataPath(commandLineText(args));
    agreeOnDataPathOrEnd(st.dataPath, COMMISSION_FILE_NAME);
    DataAccess access = claimDataFolderOrEnd(st.dataPath, COMMISSION_FILE_NAME);
    std::string path = st.dataPath + COMMISSION_FILE_NAME;
    if (!loadCommissionFile(st.file, path, loadingBar(), access == DataAccess::ReadOnly))
        fatalFileError(path, st.file.failure);
    if (st.file.file.readOnly())
        MSGBOX(READ_ONLY_DATA_TEXT);
    else
        clearLeftoverTemporaries(path);  // of a deletion killed on its way
    if (st.file.capped) MSGBOX("Only the first " + std::to_string(COMMISSION_CAPACITY) + " records are shown");

    st.browsePosition = 1;
    browseLoop();
    return 0;
}

}  // namespace lodex
