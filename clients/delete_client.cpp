#include "clients/delete_client.h"

#include "settings/shared_settings.h"
#include "toolkit/data_claim.h"
#include "toolkit/save_notices.h"
#include "toolkit/screen.h"
#include "toolkit/yes_no_box.h"

namespace lodex {

int deleteClient(ClientFile& cf, const CurrentRecord& cur) {
    SharedSettings& s = shared();
    ScreenUnder under;
    SOUNDCUE(6);
    BOTMSG("", s.windowColor);
    if (!askYesNo("Delete this client? Y/N [ ]", 15, 25, 55, 27)) return 'N';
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
