/*
 * Makes, names and prunes the dated backup folders under "<data path>backup/". Both
 * backUpBeforeSave and backUpBeforeRestore gather the data files that exist (through
 * backedUpFiles), make the backup folder, and copy the files into a named subfolder. Only the
 * daily backup then prunes older ones. backupDay is the one parser of folder names: backupNames
 * uses it to decide which entries are backups, and dropOldBackups uses it to date them. Pruning
 * relies on backupNames listing them oldest first.
 */
#include "settings/daily_backup.h"

#include <algorithm>
#include <cstdio>

#include "platform/files.h"
#include "platform/folders.h"
#include "platform/system_clock.h"
#include "settings/config_file.h"
#include "settings/data_path.h"

namespace lodex {

namespace {

// A daily name is exactly ten characters that parse as a date, so "1993-07-04-before-restore"
// fails on length alone.
bool isDailyName(std::string_view name) { return name.size() == 10 && parseIsoDate(name).has_value(); }

// The copies of the data files that are there; none when there is no data
// yet.
std::vector<FolderCopy> copiesOfDataFiles(const std::string& dataPath) {
    std::vector<FolderCopy> copies;
    for (const BackedUpFile& f : backedUpFiles(dataPath))
        if (fileExists(f.path)) copies.push_back({f.name, f.path});
    return copies;
}

// Compares year, then month, then day: 1993-06-30 is before 1993-07-01 because month 6 < 7.
bool before(CivilDate a, CivilDate b) {
    return a.year != b.year ? a.year < b.year : a.month != b.month ? a.month < b.month : a.day < b.day;
}

// The daily backups beyond the last DAILY_BACKUPS_KEPT go, oldest first, and
// with them a restore's own backups of a day older than any kept. Best
// effort: one that cannot be removed now is removed at a later backup.
void dropOldBackups(const std::string& dataPath) {
    // Every entry here was accepted by backupDay, so the later dereferences of backupDay(...)
    // always hold a day.
    std::vector<std::string> names = backupNames(dataPath);
    std::vector<std::string> daily;
    std::copy_if(names.begin(), names.end(), std::back_inserter(daily), [](const auto& n) { return isDailyName(n); });
    // Without a daily backup there is no oldest kept day, so restore backups are left alone.
    if (daily.empty()) return;
    // With 16 daily backups and 14 kept, dropped = 2 and daily[2], the third oldest, becomes the
    // oldest kept. With 14 or fewer, dropped = 0 and daily[0] keeps everything. Either way the
    // index is inside daily.
    std::size_t dropped = daily.size() > DAILY_BACKUPS_KEPT ? daily.size() - DAILY_BACKUPS_KEPT : 0;
    CivilDate oldestKept = *backupDay(daily[dropped]);
    const std::string folder = backupFolder(dataPath);
    // Restore backups are dated by the day in their name too, so one of a dropped day goes with
    // it. A null Failure means a removal that fails is ignored.
    for (const std::string& name : names)
        if (before(*backupDay(name), oldestKept)) removeFolderOfCopies(folder + name, nullptr);
}

}  // namespace

std::string backupFolder(const std::string& dataPath) { return dataPath + BACKUP_FOLDER_NAME; }

std::vector<BackedUpFile> backedUpFiles(const std::string& dataPath) {
    std::vector<BackedUpFile> files;
    for (const char* name : DATA_FILE_NAMES) files.push_back({name, dataPath + name});
    // LODEX.CFG is read and restored by its bare name, so it follows the current directory, not
    // the data path.
    files.push_back({CONFIG_FILE_NAME, CONFIG_FILE_NAME});
    return files;
}

std::string dailyBackupName(CivilDate day) {
    char text[16];
    // Each field is reduced modulo its width so the text always fits in 16 bytes; a year 12345
    // would print as "2345".
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", day.year % 10000, day.month % 100, day.day % 100);
    return text;
}

std::optional<CivilDate> backupDay(std::string_view name) {
    if (isDailyName(name)) return parseIsoDate(name);
    // The mark must come right after the ten-character date. A name of ten characters or fewer
    // leaves rest empty, which never starts with the mark.
    std::string_view rest = name.size() > 10 ? name.substr(10) : std::string_view();
    if (!rest.starts_with(BEFORE_RESTORE_MARK)) return std::nullopt;
    rest.remove_prefix(BEFORE_RESTORE_MARK.size());
    // "-2", "-3", ...: a number without a leading zero.
    bool numbered = rest.empty() || (rest.size() >= 2 && rest.size() <= 4 && rest[0] == '-' && rest[1] != '0' &&
                                     rest.substr(1).find_first_not_of("0123456789") == std::string_view::npos);
    // Accepted tails are nothing (the day's first restore) or "-2" up to "-999"; "-0", "-01" and
    // "-1000" are not.
    if (!numbered) return std::nullopt;
    // The date part alone decides the day. If it does not parse, the name is not a backup.
    return parseIsoDate(name.substr(0, 10));
}

std::vector<std::string> backupNames(const std::string& dataPath) {
    std::vector<std::string> names;
    const std::string folder = backupFolder(dataPath);
    for (const std::string& name : folderNames(folder))
        if (backupDay(name) && isDirectory(folder + name)) names.push_back(name);
    return names;
}

DailyBackup backUpBeforeSave(const std::string& dataPath, CivilDate today, Failure* why) {
    const std::string folder = backupFolder(dataPath);
    const std::string name = dailyBackupName(today);
    // Today's folder existing is what marks a save as not the day's first.
    if (isDirectory(folder + name)) return DailyBackup::AlreadyMade;
    std::vector<FolderCopy> copies = copiesOfDataFiles(dataPath);
    // This is checked before any folder is made, so a database with no data yet leaves no empty
    // backup folder behind.
    if (copies.empty()) return DailyBackup::NothingToKeep;
    if (!makeFolder(folder, why)) return DailyBackup::Failed;
    clearLeftoverFolders(folder);
    if (!makeFolderOfCopies(folder + name, copies, why)) return DailyBackup::Failed;
    // Pruning runs only after today's copy succeeded, so a failed backup never costs an older one.
    dropOldBackups(dataPath);
    return DailyBackup::Made;
}

std::string backUpBeforeRestore(const std::string& dataPath, CivilDate today, Failure* why) {
    // Cleared first, so an empty name with an empty why tells "nothing to keep" apart from a
    // failure.
    if (why) *why = Failure();
    std::vector<FolderCopy> copies = copiesOfDataFiles(dataPath);
    if (copies.empty()) return {};
    const std::string folder = backupFolder(dataPath);
    std::string name = dailyBackupName(today) + std::string(BEFORE_RESTORE_MARK);
    // Tries "...-before-restore", then "-2", "-3" and so on. fileExists makes any entry with that
    // name, folder or file, count as taken.
    for (int n = 2; fileExists(folder + name); ++n)
        name = dailyBackupName(today) + std::string(BEFORE_RESTORE_MARK) + "-" + std::to_string(n);
    if (!makeFolder(folder, why)) return {};
    clearLeftoverFolders(folder);
    if (!makeFolderOfCopies(folder + name, copies, why)) return {};
    return name;
}

}  // namespace lodex
