/*
 * Implements the backups and restore commands over the daily backup folders of a data path.
 * Listing resolves the data path, then for each backup folder derives the record counts of the
 * client and commission files from their lengths and checks whether LODEX.CFG is there. Restoring
 * runs in a fixed order: check the name, find the folder, keep only the data files it holds,
 * refuse a file that is not whole records, claim the data folder, back up the current files, then
 * replace each one. Every check that can refuse runs before the claim, so a refusal leaves the
 * data folder untouched and unclaimed.
 */
#include "backup_commands.h"

#include <cstdio>

#include "clients/client_record.h"
#include "commissions/commission_record.h"
#include "platform/data_lock.h"
#include "platform/files.h"
#include "platform/system_clock.h"
#include "primitives/record_count.h"
#include "settings/config_file.h"
#include "settings/daily_backup.h"
#include "settings/data_path.h"
#include "toolkit/data_claim.h"

namespace lodex {

namespace {

// Leads every message on standard error.
const std::string PROGRAM = "LODEX";

// The record length of a data file a backup keeps; 0 for LODEX.CFG.
int recordLengthOf(const std::string& name) {
    // Slot 0 is the file of client records and slot 1 the file of commission records, by the
    // record lengths they return.
    if (name == DATA_FILE_NAMES[0]) return CLIENT_RECORD_LENGTH;
    if (name == DATA_FILE_NAMES[1]) return COMMISSION_RECORD_LENGTH;
    // A zero length tells damageIn to skip the file, since LODEX.CFG is not made of records.
    return 0;
}

// The records of a file of a backup.
struct RecordsInFile {
    // False when the file could not be read, which includes a backup that lacks it.
    bool present = false;
    bool whole = true;  // its length is a whole number of records
    int records = 0;
};

// Only the file's length is used; recordLength must be above zero for the modulo. For example,
// 1000 bytes of 300-byte records leaves 100 over, so whole is false.
RecordsInFile recordsIn(const std::string& path, int recordLength) {
    std::string head;
    long long length = 0;
    RecordsInFile r;
    if (!readFileHead(path, 0, head, length, nullptr)) return r;
    r.present = true;
    r.whole = length % recordLength == 0;
    r.records = wholeRecords(length, recordLength);
    return r;
}

// As the list shows it: "-" when the backup has none, "damaged", or the count.
std::string recordsText(const RecordsInFile& r) {
    // A file that could not be read shows as "-" rather than 0.
    if (!r.present) return "-";
    return r.whole ? std::to_string(r.records) : "damaged";
}

// The data path of --data, or of the current directory: 0, or status 1
// when its folder is not there.
int backupDataPath(const std::string& dataDir, std::string& path) {
    path = commandDataPath(dataDir);
    // Any kind but a missing folder passes, so a prefix with no data under it still has its
    // backups listed.
    if (dataPathKind(path) != DataPathKind::NoSuchFolder) return 0;
    return commandFailed(PROGRAM, "--data " + dataDir + ": no such folder " + dataPathFolder(path));
}

// Every file of the backup can be put back: the record files are whole
// records. Empty, or what is wrong.
std::string damageIn(const std::string& backup, const std::vector<BackedUpFile>& files) {
    // Stops at the first damaged file and names it; files of zero record length are not checked.
    for (const BackedUpFile& f : files) {
        int length = recordLengthOf(f.name);
        if (length > 0 && !recordsIn(backup + f.name, length).whole)
            return backup + f.name + ": damaged: its length is not a whole number of " + std::to_string(length) +
                   "-byte records";
    }
    return {};
}

// A data file as the user is told of it: LODEX.CFG is the current
// directory's unless LODEX_CONFIG names another file.
std::string shownPath(const BackedUpFile& f) {
    // A path equal to the bare name is relative, so the message adds where it is.
    return f.path == f.name ? f.name + " (in the current directory)" : f.path;
}

// Claims the data folder for the restore: 0, or status 1 saying why not.
int claimForRestore(const std::string& path) {
    // The lock file's name is appended to the data path, so it sits beside the data files it
    // guards.
    std::string lockPath = path + LOCK_FILE_NAME;
    DataClaim claim = claimDataFolder(lockPath);
    switch (claim.result) {
        case DataClaim::Result::Claimed: return 0;
        case DataClaim::Result::InUse:
            return commandFailed(PROGRAM, "nothing restored: " + dataInUseText(claim.holder));
        case DataClaim::Result::ReadOnly:
            return commandFailed(PROGRAM, "nothing restored: " + dataPathFolder(path) + " may not be written");
        case DataClaim::Result::Refused:
        // Refused and Failed share the generic message below; the lock path leads it only when the
        // failure carries an error number.
        case DataClaim::Result::Failed: break;
    }
    return commandFailed(PROGRAM,
                         "nothing restored: " + (claim.failure.err != 0 ? lockPath + ": " : "") + claim.failure.text());
}

}  // namespace

int backupsCommand(const std::string& dataDir) {
    std::string path;
    if (int status = backupDataPath(dataDir, path)) return status;
    const std::string folder = backupFolder(path);
    std::vector<std::string> names = backupNames(path);
    // No backups is not a failure: the message goes to standard output with status 0.
    if (names.empty()) return deliver(PROGRAM, "-", "No backups in " + folder + "\n");
    std::string out = "Backups in " + folder + "\n";
    // Room for 128 characters; snprintf cuts a longer line short rather than overrun it. Names
    // fill 28 columns and counts 8.
    char line[128];
    std::snprintf(line, sizeof line, "%-28s %8s %8s  %s\n", "backup", "clients", "sales", CONFIG_FILE_NAME);
    out += line;
    for (const std::string& name : names) {
        std::string backup = folder + name + "/";
        std::string clients = recordsText(recordsIn(backup + DATA_FILE_NAMES[0], recordLengthOf(DATA_FILE_NAMES[0])));
        std::string sales = recordsText(recordsIn(backup + DATA_FILE_NAMES[1], recordLengthOf(DATA_FILE_NAMES[1])));
        // LODEX.CFG is only checked for being there; it has no records to count.
        const char* config = fileExists(backup + CONFIG_FILE_NAME) ? "yes" : "-";
        std::snprintf(line, sizeof line, "%-28s %8s %8s  %s\n", name.c_str(), clients.c_str(), sales.c_str(), config);
        out += line;
    }
    return deliver(PROGRAM, "-", out);
}

int restoreCommand(const std::string& name, const std::string& dataDir) {
    // The name is checked before any file is touched, so a wrong name gives status 2 and nothing
    // else.
    if (!backupDay(name))
        return badArguments(PROGRAM,
                            "'" + name + "' is no backup; give its date, YYYY-MM-DD, or a name `LODEX backups` lists");
    std::string path;
    if (int status = backupDataPath(dataDir, path)) return status;
    const std::string folder = backupFolder(path);
    const std::string backup = folder + name + "/";
    // The hint gives the first and last names of the list as the range of backups there.
    if (!isDirectory(backup)) {
        std::vector<std::string> names = backupNames(path);
        std::string there = names.empty() ? "there are no backups in " + folder
                                          : "the backups there are " + names.front() + " to " + names.back() +
                                                " (LODEX backups lists them)";
        return commandFailed(PROGRAM, "no backup " + name + " in " + folder + "; " + there);
    }
    std::vector<BackedUpFile> kept;
    // Files missing from the backup are left out here, so they are neither restored nor
    // overwritten.
    for (const BackedUpFile& f : backedUpFiles(path))
        if (fileExists(backup + f.name)) kept.push_back(f);
    if (kept.empty()) return commandFailed(PROGRAM, backup + " holds no data file; nothing restored");
    // The length check comes before the claim, so a damaged backup is refused with nothing written
    // and nothing claimed.
    if (std::string damage = damageIn(backup, kept); !damage.empty())
        return commandFailed(PROGRAM, damage + "; nothing restored");
    // Claimed before the files are copied aside, so no program can start and change them between
    // that copy and the restore.
    if (int status = claimForRestore(path)) return status;

    Failure why;
    std::string own = backUpBeforeRestore(path, localToday(), &why);
    // An empty name with no failure text means no backup of the current files was made and none
    // was needed; only a name with text means it failed.
    if (own.empty() && !why.text().empty())
        return commandFailed(
            PROGRAM, "cannot keep the files as they are in " + folder + ": " + why.text() + "; nothing restored");
    // Appended to the failure messages below as well, so a user whose restore stops halfway learns
    // where the replaced files are.
    std::string keptIn = own.empty() ? "" : "; the files it replaced are in " + folder + own + "/";
    std::string out;
    for (const BackedUpFile& f : kept) {
        std::string bytes;
        // Stops at the first file that cannot be read or replaced; files replaced before it stay
        // replaced.
        if (!readWholeFile(backup + f.name, bytes, &why) || !replaceFile(f.path, bytes, &why))
            return commandFailed(PROGRAM, "cannot restore " + f.path + ": " + why.text() + keptIn);
        out += "Restored " + shownPath(f) + "\n";
    }
    // A second pass over all the data files reports those the backup lacks but the data folder
    // has.
    for (const BackedUpFile& f : backedUpFiles(path))
        if (!fileExists(backup + f.name) && fileExists(f.path))
            out += shownPath(f) + " is not in the backup and is left as it is\n";
    out += "Restored " + name + keptIn + "\n";
    // Released only once every file has been written.
    releaseDataClaim();
    return deliver(PROGRAM, "-", out);
}

}  // namespace lodex
