#pragma once
// The daily backups of a data path. The first save of a day, by either
// program, first copies the data files as they were into
// "<data path>backup/YYYY-MM-DD/"; the last DAILY_BACKUPS_KEPT days that have
// a backup are kept and older ones removed. A restore first keeps the files
// it replaces in a backup of their own, "YYYY-MM-DD-before-restore" (then
// "-2", "-3", ... the same day), kept as long as the daily backups of its
// day would be.
//
// The data files are LODEX.DTA and LODEX.CMM under the data path and the
// LODEX.CFG the programs read, in the current directory.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console.h"
#include "platform/failure.h"

namespace lodex {

inline constexpr const char* BACKUP_FOLDER_NAME = "backup/";
inline constexpr std::size_t DAILY_BACKUPS_KEPT = 14;
inline constexpr std::string_view BEFORE_RESTORE_MARK = "-before-restore";

// "<data path>backup/", as the data files' names go after the data path.
std::string backupFolder(const std::string& dataPath);

// A data file as a backup keeps it: its name in the backup and where it is
// read from and restored to.
struct BackedUpFile {
    std::string name;
    std::string path;
};
std::vector<BackedUpFile> backedUpFiles(const std::string& dataPath);

// "2026-12-13".
std::string dailyBackupName(CivilDate day);

// The day of a backup by its name, daily or a restore's own; none for any
// other name.
std::optional<CivilDate> backupDay(std::string_view name);

// The backups under the data path, daily and a restore's own, oldest first
// (by name, which is by day).
std::vector<std::string> backupNames(const std::string& dataPath);

enum class DailyBackup {
    Made,
    AlreadyMade,    // today's backup was there: not the day's first save
    NothingToKeep,  // no data file is there yet
    Failed,
};

// Before a save: today's backup, when there is none yet, of the data files
// as they are, then the older ones beyond those kept removed. Failed (with
// why) leaves no backup of today, so that the next save tries again.
DailyBackup backUpBeforeSave(const std::string& dataPath, CivilDate today, Failure* why);

// A restore's own backup of the data files as they are now, under the
// first free name of the day; its name, or empty with why on failure or
// when there is no data file to keep (why then empty).
std::string backUpBeforeRestore(const std::string& dataPath, CivilDate today, Failure* why);

}  // namespace lodex
