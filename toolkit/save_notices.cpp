/*
 * Shows save notices in message boxes. The running program's flags keep the group-loss and
 * backup-failure notices to once per run.
 */
#include "toolkit/save_notices.h"

#include <cerrno>
#include <string>

#include "settings/config_file.h"
#include "settings/daily_backup.h"
#include "toolkit/program.h"
#include "toolkit/screen.h"

namespace lodex {

void sayIfGroupNotKept(Kept kept, std::string_view fileName) {
    bool& said = program().groupLossSaid;
    if (kept == Kept::Everything || said) return;
    said = true;
    MSGBOX(std::string(fileName) + " could not keep its group; others sharing it may lose access");
}

void sayHowSettingsWereSaved(bool saved, Kept kept, const Failure& why) {
    // Access, permission and read-only filesystem errors get the read-only text; any other failure
    // gets the cannot-save text.
    if (saved)
        sayIfGroupNotKept(kept, CONFIG_FILE_NAME);
    else if (why.err == EACCES || why.err == EPERM || why.err == EROFS)
        MSGBOX(std::string(CONFIG_FILE_NAME) + " is read-only; kept for this run");
    else
        MSGBOX(cannotSaveText(CONFIG_FILE_NAME, why));
}

void backUpBeforeSave() {
    Program& p = program();
    // Without a claimed data path there is nothing to back up.
    if (p.claimedDataPath.empty()) return;
    Failure why;
    // Only a Failed backup is reported; every other result returns quietly.
    if (backUpBeforeSave(p.claimedDataPath, console().today(), &why) != DailyBackup::Failed) return;
    if (p.backupFailureSaid) return;
    p.backupFailureSaid = true;
    MSGBOX(NO_BACKUP_TEXT + why.text());
}

}  // namespace lodex
