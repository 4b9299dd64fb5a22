// The client list screen: every client of the client file and one more line
// for adding a client; the line picked opens the mortgage data screen.

#include "clients/client_screens.h"
#include "clients/fixed_width.h"
#include "clients/lodex.h"
#include "clients/pick_list.h"
#include "clients/screens.h"
#include "platform/fatal.h"
#include "settings/shared_settings.h"
#include "toolkit/screen.h"

namespace lodex {

namespace {

constexpr const char* NEW_CLIENT = "ADD New Client...   ";
// In place of the new-client line once the file is full: nothing can be
// added, and no number beyond the list is offered.
constexpr const char* FULL = "Max = 500 records";

void fail(const ClientFile& cf) { fatalFileError(cf.failurePath, cf.failure); }

// The record count from the file's length; the list is built anew should the
// file have changed under it.
int recordCount(ClientFile& cf) {
    int count = 0;
    if (!fileRecordCount(cf, count)) fail(cf);
    if (count != cf.count && !reloadClientList(cf)) fail(cf);
    return cf.count;
}

// The name of each line of the list, for finding it by typing; the line
// that adds a client has none.
std::vector<std::string> clientNames(const ClientFile& cf) {
    std::vector<std::string> names;
    names.reserve(cf.list.size());
    for (const std::string& entry : cf.list)
        names.push_back(TRIMBOTH(entry.substr(static_cast<std::size_t>(CLIENT_NUMBER_WIDTH))));
    return names;
}

}  // namespace

void clientDatabase() {
    LodexState& st = lodex();
    SharedSettings& s = shared();
    restoreScreen(s.background);
    CENTERTEXT(2, "Client Database", s.windowColor);
    int count = recordCount(st.clients);
    std::vector<std::string> lines = st.clients.list;
    // A full file still opens, so that its clients can be changed or
    // deleted; only a client beyond the last place is refused.
    bool full = count >= MAX_CLIENTS;
    lines.push_back(full ? fixedWidth("", 5) + fixedWidth(FULL, 20) : clientListEntry(count + 1, NEW_CLIENT));
    if (count > MAX_CLIENTS) MSGBOX("Only the first " + std::to_string(MAX_CLIENTS) + " records are shown");
    PickSearch search{
        clientNames(st.clients),
        std::string("<") + ARROWS[1] + ">=move   <Enter>=select   <A-Z>=find   </>=find in names   <Esc>=exit"};
    BOTMSG(search.keyLine, s.windowColor);
    int picked = pickList("     Client Database    ", 10, lines, s.windowColor, 1, "05:29", search);
    if (picked == 0) return;
    if (full && picked == static_cast<int>(lines.size())) {
        MSGBOX(FULL);
        return;
    }
    if (!readClient(st.clients, picked, st.current)) fail(st.clients);
    clientScreens(count);
    // A new client's what-if entries are kept under the number it would be
    // saved at. Left unsaved, it takes them with it: the next new client,
    // which gets that number, starts without them.
    if (st.current.number > st.clients.count) st.whatIfs.erase(st.current.number);
}

}  // namespace lodex
