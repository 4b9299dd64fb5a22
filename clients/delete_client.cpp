#include "clients/delete_client.h"

#include <cctype>

#include "settings/shared_settings.h"
#include "toolkit/data_claim.h"
#include "toolkit/save_notices.h"
#include "toolkit/screen.h"

namespace lodex {

namespace {

inline constexpr int BOX_STYLE = 1;

}  // namespace

int deleteClient(ClientFile& cf, const CurrentRecord& cur) {
    SharedSettings& s = shared();
    ScreenUnder under;
    SOUNDCUE(6);
    BOXDRAW(14, 25, 16, 55, BOX_STYLE, s.windowColor, s.windowColor);
    BOTMSG("", s.windowColor);
    PRINTAT("Delete this client? Y/N [ ]", 15, 27, s.windowColor);
    PRINTAT("N", 15, 52, ANSWER_ATTR);
    int answer = std::toupper(WAITKEY());
    if (answer != 'Y') return answer;
    PRINTAT("Y", 15, 52, ANSWER_ATTR);
    if (!dataMayBeSaved(cf.file.readOnly())) return 0;
    if (deleteClientRecord(cf, cur.number)) {
        sayIfGroupNotKept(cf.kept, CLIENT_FILE_NAME);
        // The caller goes on to the next screen from here.
        under.leave();
        return 'Y';
    }
    // Nothing was deleted: the screen the question covered comes back for
    // the caller to say why.
    return -1;
}

}  // namespace lodex
