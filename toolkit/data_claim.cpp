/*
 * Claims the data folder through its lock file and re-checks that claim before each save.
 * claimOrEnd turns the platform's claim result into a DataAccess value or ends the program. The
 * two public claim calls differ only in whether a missing folder may pass. dataMayBeSaved confirms
 * the claim, backs up on success, and otherwise shows the reason in a message box and returns
 * false.
 */
#include "toolkit/data_claim.h"

#include <cerrno>

#include "platform/data_lock.h"
#include "platform/fatal.h"
#include "platform/files.h"
#include "toolkit/program.h"
#include "toolkit/save_notices.h"
#include "toolkit/screen.h"

namespace lodex {

std::string dataInUseText(long holder) {
    // A holder of 0 or less leaves the process part out; 412 gives " (process 412)".
    std::string who = holder > 0 ? " (process " + std::to_string(holder) + ")" : "";
    return "Data in use by another LODEX" + who + "; close it, then try again";
}

namespace {

DataAccess claimOrEnd(const std::string& dataPath, const char* dataFile, bool missingFolderPasses) {
    std::string lockPath = dataPath + LOCK_FILE_NAME;
    DataClaim claim = claimDataFolder(lockPath);
    switch (claim.result) {
        // Only this case records the folder as claimed.
        case DataClaim::Result::Claimed: program().claimedDataPath = dataPath; break;
        case DataClaim::Result::ReadOnly: return DataAccess::ReadOnly;
        case DataClaim::Result::Refused: fatal(claim.failure.text());
        case DataClaim::Result::InUse: {
            std::string text = dataInUseText(claim.holder);
            MSGBOX(text);
            fatal(lockPath + ": " + text);
        }
        case DataClaim::Result::Failed:
            // Only ENOENT, a missing folder, goes on; any other failure is reported under the lock
            // file's path.
            if (claim.failure.err != ENOENT) fatalFileError(lockPath, claim.failure);
            // When a missing folder is let pass, it falls through to ReadWrite without
            // claimedDataPath being set.
            if (!missingFolderPasses) fatalFileError(dataPath + dataFile, claim.failure);
    }
    return DataAccess::ReadWrite;
}

}  // namespace

DataAccess claimDataFolderOrEnd(const std::string& dataPath, const char* dataFile) {
    return claimOrEnd(dataPath, dataFile, false);
}

DataAccess claimDataFolderEarly(const std::string& dataPath, const char* dataFile) {
    return claimOrEnd(dataPath, dataFile, true);
}

bool dataMayBeSaved(bool readOnly) {
    if (readOnly) {
        MSGBOX(READ_ONLY_DATA_TEXT);
        return false;
    }
    DataClaim claim = confirmDataClaim();
    switch (claim.result) {
        // The backup is made before true is returned, so it comes ahead of the save.
        case DataClaim::Result::Claimed: backUpBeforeSave(); return true;
        case DataClaim::Result::InUse: MSGBOX(dataInUseText(claim.holder)); break;
        case DataClaim::Result::ReadOnly: MSGBOX(READ_ONLY_DATA_TEXT); break;
        case DataClaim::Result::Refused:
            MSGBOX(std::string("Cannot save: ") + LOCK_FILE_NAME + " is no longer a plain file of the user's own");
            break;
        case DataClaim::Result::Failed: MSGBOX(cannotSaveText(LOCK_FILE_NAME, claim.failure)); break;
    }
    return false;
}

}  // namespace lodex
