#include "toolkit/data_claim.h"

#include <cerrno>

#include "platform/data_lock.h"
#include "platform/fatal.h"
#include "toolkit/screen.h"

namespace lodex {

std::string dataInUseText(long holder) {
    std::string who = holder > 0 ? " (process " + std::to_string(holder) + ")" : "";
    return "Data in use by another LODEX" + who + "; close it, then try again";
}

namespace {

void claimOrEnd(const std::string& dataPath, const char* dataFile, bool missingFolderPasses) {
    std::string lockPath = dataPath + LOCK_FILE_NAME;
    DataClaim claim = claimDataFolder(lockPath);
    switch (claim.result) {
        case DataClaim::Result::Claimed: return;
        case DataClaim::Result::InUse: {
            std::string text = dataInUseText(claim.holder);
            MSGBOX(text);
            fatal(lockPath + ": " + text);
        }
        case DataClaim::Result::Failed:
            if (claim.failure.err != ENOENT) fatalFileError(lockPath, claim.failure);
            if (!missingFolderPasses) fatalFileError(dataPath + dataFile, claim.failure);
    }
}

}  // namespace

void claimDataFolderOrEnd(const std::string& dataPath, const char* dataFile) { claimOrEnd(dataPath, dataFile, false); }

void claimDataFolderEarly(const std::string& dataPath, const char* dataFile) { claimOrEnd(dataPath, dataFile, true); }

}  // namespace lodex
