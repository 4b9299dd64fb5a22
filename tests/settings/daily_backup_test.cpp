/*
 * Checks the backup taken before data is saved or restored: the first save of a day copies
 * whichever of LODEX.DTA, LODEX.CMM and LODEX.CFG exist into backup/<date>, later saves that day
 * leave it, and each restore gets its own "-before-restore" folder with a number after the first.
 * The fixture makes a temporary folder the current directory and restores the old one afterwards.
 * Further tests cover dropping the oldest day after fourteen, a failed backup that leaves nothing
 * behind, clearing temporary folders of ended processes, and which folder names count as backups.
 */
#include "settings/daily_backup.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/full_disk.h"

namespace lodex {
namespace {

namespace fs = std::filesystem;

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeFile(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// The backups' day by day: the 1st of a month onwards, three days apart, so
// that the days cross the month's end.
CivilDate day(int n) {
    // Day n is the 1st plus 3n; past the 30th it moves to December, so n=10 gives 2026-12-01 and
    // n=14 gives 2026-12-13.
    CivilDate d{2026, 11, 1 + 3 * n};
    if (d.day > 30) d = {2026, 12, d.day - 30};
    return d;
}

// A data folder that is also the current directory, as the programs run
// in it: LODEX.CFG is read from the current directory.
class DailyBackupTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "lodex-backup-XXXXXX").string();
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        // The trailing "/" lets file and folder names be appended directly.
        dir = tmpl + "/";
        previous = fs::current_path();
        fs::current_path(dir);
    }
    void TearDown() override {
        fs::current_path(previous);
        fs::remove_all(dir);
    }
    void writeData(const std::string& clients, const std::string& sales, const std::string& config) {
        writeFile(dir + "LODEX.DTA", clients);
        writeFile(dir + "LODEX.CMM", sales);
        writeFile(dir + "LODEX.CFG", config);
    }
    std::string inBackup(const std::string& name, const std::string& file) {
        return readFile(dir + "backup/" + name + "/" + file);
    }
    std::vector<std::string> entries(const std::string& folder) {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    std::string dir;
    fs::path previous;
};

TEST_F(DailyBackupTest, TheFirstSaveOfADayKeepsTheFilesAsTheyWereAndLaterSavesDoNot) {
    writeData("clients 1", "sales 1", "config 1");
    Failure why;
    ASSERT_EQ(backUpBeforeSave(dir, day(0), &why), DailyBackup::Made) << why.text();
    writeData("clients 2", "sales 2", "config 2");
    // The files changed, yet the day's backup still holds the first version, as the checks below
    // show.
    EXPECT_EQ(backUpBeforeSave(dir, day(0), &why), DailyBackup::AlreadyMade);
    for (auto [file, bytes] :
         {std::pair{"LODEX.DTA", "clients 1"}, {"LODEX.CMM", "sales 1"}, {"LODEX.CFG", "config 1"}})
        EXPECT_EQ(inBackup("2026-11-01", file), bytes) << file;

    // The next day's first save keeps the files as the day before left them.
    ASSERT_EQ(backUpBeforeSave(dir, day(1), &why), DailyBackup::Made) << why.text();
    EXPECT_EQ(inBackup("2026-11-04", "LODEX.DTA"), "clients 2");
    EXPECT_EQ(entries(dir + "backup"), (std::vector<std::string>{"2026-11-01", "2026-11-04"}));
}

TEST_F(DailyBackupTest, OnlyTheFilesThereAreKeptAndNoDataMakesNoBackup) {
    // With none of the three files present there is nothing to copy, and the backup folder is not
    // even made.
    EXPECT_EQ(backUpBeforeSave(dir, day(0), nullptr), DailyBackup::NothingToKeep);
    EXPECT_FALSE(fs::exists(dir + "backup"));
    writeFile(dir + "LODEX.CMM", "sales");
    ASSERT_EQ(backUpBeforeSave(dir, day(0), nullptr), DailyBackup::Made);
    EXPECT_EQ(entries(dir + "backup/2026-11-01"), std::vector<std::string>{"LODEX.CMM"});
}

TEST_F(DailyBackupTest, TheFifteenthDayDropsTheOldestAndTheRestoresOfItsDay) {
    writeData("c", "s", "f");
    std::vector<std::string> days;
    for (int n = 0; n < 15; ++n) {
        ASSERT_EQ(backUpBeforeSave(dir, day(n), nullptr), DailyBackup::Made) << n;
        days.push_back(dailyBackupName(day(n)));
        // Restores on the first two days add two folders that must follow their day's fate.
        if (n < 2) {
            EXPECT_EQ(backUpBeforeRestore(dir, day(n), nullptr), days.back() + "-before-restore");
        }
        if (n == 13) {
            // Fourteen day folders plus two restore folders; nothing is dropped yet.
            ASSERT_EQ(entries(dir + "backup").size(), 14u + 2u) << "nothing is dropped up to 14 days";
        }
    }
    // After the fifteenth day the first day and its restore are gone, and day 1's restore sorts
    // right after day 1.
    std::vector<std::string> kept(days.begin() + 1, days.end());
    kept.insert(kept.begin() + 1, days[1] + "-before-restore");
    EXPECT_EQ(entries(dir + "backup"), kept);
    EXPECT_EQ(backupNames(dir), kept);
}

TEST_F(DailyBackupTest, ARestoreKeepsTheFilesUnderTheDaysFirstFreeName) {
    writeData("c", "s", "f");
    EXPECT_EQ(backUpBeforeRestore(dir, day(0), nullptr), "2026-11-01-before-restore");
    writeFile(dir + "LODEX.DTA", "c2");
    // A second restore on the same day takes the next free suffix, -2, and holds the files as they
    // were then.
    EXPECT_EQ(backUpBeforeRestore(dir, day(0), nullptr), "2026-11-01-before-restore-2");
    EXPECT_EQ(inBackup("2026-11-01-before-restore-2", "LODEX.DTA"), "c2");
    // A restore's own backup is not the day's: the first save still makes it.
    EXPECT_EQ(backUpBeforeSave(dir, day(0), nullptr), DailyBackup::Made);
}

TEST_F(DailyBackupTest, AFailedBackupLeavesNothingUnderTheDaysNameAndTheNextTriesAgain) {
    writeData(std::string(1000, 'c'), "s", "f");
    Failure why;
    {
        // While full is in scope the backup fails; after it leaves scope the same call succeeds.
        test::FullDisk full(100);
        EXPECT_EQ(backUpBeforeSave(dir, day(0), &why), DailyBackup::Failed);
    }
    EXPECT_FALSE(why.text().empty());
    // The failure leaves neither a partial day folder nor a temporary one.
    EXPECT_EQ(entries(dir + "backup"), std::vector<std::string>{}) << "no half backup, no temporary folder";
    EXPECT_EQ(backUpBeforeSave(dir, day(0), &why), DailyBackup::Made) << why.text();

    // A backup folder that cannot be made fails as plainly.
    fs::remove_all(dir + "backup");
    // A regular file named backup blocks making the folder.
    writeFile(dir + "backup", "a file in the way");
    EXPECT_EQ(backUpBeforeSave(dir, day(1), &why), DailyBackup::Failed);
    EXPECT_FALSE(why.text().empty());
}

// The process number of a process that has ended.
long endedProcess() {
    // The child is reaped before its number is returned, so the number names an ended process.
    pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

TEST_F(DailyBackupTest, TemporaryFoldersOfKilledBackupsAreClearedAtTheNextBackup) {
    writeData("c", "s", "f");
    std::string killed = dir + "backup/2026-11-01.tmp" + std::to_string(endedProcess());
    // The test's parent is still running, so this temporary must survive the clearing.
    std::string running = dir + "backup/2026-11-01.tmp" + std::to_string(::getppid());
    for (const std::string& f : {killed, running}) {
        fs::create_directories(f);
        writeFile(f + "/LODEX.DTA", "half");
    }
    ASSERT_EQ(backUpBeforeSave(dir, day(0), nullptr), DailyBackup::Made);
    EXPECT_FALSE(fs::exists(killed));
    EXPECT_TRUE(fs::exists(running)) << "another program's backup on the way is its own";
    EXPECT_EQ(inBackup("2026-11-01", "LODEX.DTA"), "c");
}

TEST(BackupNames, TheDayOfABackupByItsName) {
    struct Case {
        const char* name;
        bool backup;
    } cases[] = {
        {"2026-12-13", true},
        {"2026-12-13-before-restore", true},
        {"2026-12-13-before-restore-2", true},
        {"2026-12-13-before-restore-12", true},
        {"2026-12-13-before-restore-02", false},
        {"2026-12-13-before-restore-", false},
        {"2026-02-30", false},
        {"2026-12-13.tmp4242", false},
        {"2026-12-1", false},
        {"backup", false},
    };
    for (const Case& c : cases) EXPECT_EQ(backupDay(c.name).has_value(), c.backup) << c.name;
    auto d = backupDay("2024-02-29-before-restore-3");
    ASSERT_TRUE(d);
    // Packing the date as year, month and day digits checks all three at once; 2024-02-29 is a
    // real leap day.
    EXPECT_EQ(d->year * 10000 + d->month * 100 + d->day, 20240229);
}

}  // namespace
}  // namespace lodex
