// `LODEX backups` and `LODEX restore` as a script runs them.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "clients/client_record.h"
#include "commissions/commission_record.h"
#include "platform/data_lock.h"
#include "program_run.h"
#include "settings/daily_backup.h"

namespace lodex {
namespace {

namespace fs = std::filesystem;

// Writes in binary mode, so the bytes land unchanged.
void writeFile(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// A file of `count` records, all one byte; the listing counts records by length, and the fill byte
// tells one data set from another.
std::string records(std::size_t count, std::size_t length, char fill) { return std::string(count * length, fill); }

class BackupCommands : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the XXXXXX in place, so it needs the writable buffer of tmpl.
        std::string tmpl = (fs::temp_directory_path() / "lodex-restore-XXXXXX").string();
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        folder = tmpl;
        // dir, with its slash, is the data path as the code forms it; folder, without one, is
        // where the program runs.
        dir = folder + "/";
        previous = fs::current_path();
        // The backup of 1993-07-01, made as a save of that day makes it:
        // 3 clients, 2 sales.
        writeData(records(3, CLIENT_RECORD_LENGTH, 'a'), records(2, COMMISSION_RECORD_LENGTH, 'b'), "config then");
        // backedUpFiles takes LODEX.CFG from the current directory, so the backup must be made
        // from inside the folder.
        fs::current_path(dir);
        ASSERT_EQ(backUpBeforeSave(dir, {1993, 7, 1}, nullptr), DailyBackup::Made);
        fs::current_path(previous);
        // The "now" data differs from the backup in every file: 4 and 5 records, upper-case fill,
        // other config text.
        writeData(records(4, CLIENT_RECORD_LENGTH, 'A'), records(5, COMMISSION_RECORD_LENGTH, 'B'), "config now");
    }
    void TearDown() override {
        // Releases a claim a test may still hold, even after a failed assertion, before the folder
        // is removed.
        releaseDataClaim();
        fs::remove_all(folder);
    }
    void writeData(const std::string& clients, const std::string& sales, const std::string& config) {
        writeFile(dir + "LODEX.DTA", clients);
        writeFile(dir + "LODEX.CMM", sales);
        writeFile(dir + "LODEX.CFG", config);
    }
    std::vector<std::string> data() {
        return {test::readAll(dir + "LODEX.DTA"), test::readAll(dir + "LODEX.CMM"), test::readAll(dir + "LODEX.CFG")};
    }
    test::ProgramRun lodex(const std::string& args) { return test::runProgram(folder, "LODEX", args); }

    std::string folder, dir;
    fs::path previous;
};

TEST_F(BackupCommands, ARestorePutsTheBackupBackAndKeepsWhatItReplaced) {
    std::vector<std::string> now = data();
    test::ProgramRun r = lodex("restore 1993-07-01 --data .");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(data(), (std::vector<std::string>{records(3, CLIENT_RECORD_LENGTH, 'a'),
                                                records(2, COMMISSION_RECORD_LENGTH, 'b'), "config then"}));
    // Today (1993-07-04) as it was before the restore, in a backup of its own.
    std::string own = dir + "backup/1993-07-04-before-restore/";
    EXPECT_EQ(test::readAll(own + "LODEX.DTA"), now[0]);
    EXPECT_EQ(test::readAll(own + "LODEX.CMM"), now[1]);
    EXPECT_EQ(test::readAll(own + "LODEX.CFG"), now[2]);
    EXPECT_NE(r.out.find("1993-07-04-before-restore/"), std::string::npos) << r.out;

    // Both are listed with their record counts; the restore's own backup
    // takes the restore back.
    test::ProgramRun list = lodex("backups --data .");
    ASSERT_EQ(list.status, 0) << list.err;
    EXPECT_NE(list.out.find("1993-07-01                          3        2  yes\n"), std::string::npos) << list.out;
    EXPECT_NE(list.out.find("1993-07-04-before-restore           4        5  yes\n"), std::string::npos) << list.out;
    // Restoring the restore's own backup brings back the upper-case data and "config now".
    ASSERT_EQ(lodex("restore 1993-07-04-before-restore --data .").status, 0);
    EXPECT_EQ(data(), now);
}

TEST_F(BackupCommands, ARestoreIsRefusedWhileAProgramHoldsTheFolder) {
    std::vector<std::string> now = data();
    // This test process holds LODEX.LCK, so the program must name this process's pid and refuse.
    ASSERT_EQ(claimDataFolder(dir + "LODEX.LCK").result, DataClaim::Result::Claimed);
    test::ProgramRun r = lodex("restore 1993-07-01 --data .");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("Data in use by another LODEX (process " + std::to_string(::getpid()) + ")"),
              std::string::npos)
        << r.err;
    EXPECT_EQ(data(), now);
    // A refused restore makes no backup of its own either.
    EXPECT_FALSE(fs::exists(dir + "backup/1993-07-04-before-restore"));

    // Once the folder is free, the same restore goes through.
    releaseDataClaim();
    EXPECT_EQ(lodex("restore 1993-07-01 --data .").status, 0);
}

TEST_F(BackupCommands, WhatCannotBeRestoredIsSaidAndChangesNothing) {
    // A 5-byte LODEX.DTA is not a whole number of records, so restoring 1993-06-30 must be
    // refused.
    fs::create_directories(dir + "backup/1993-06-30");
    writeFile(dir + "backup/1993-06-30/LODEX.DTA", "short");
    // This folder has no backup subfolder at all.
    fs::create_directories(folder + "/empty");
    // Status 2 is for a request that is badly formed; status 1 is for a well-formed one that
    // cannot be carried out.
    struct Case {
        const char* args;
        int status;
        const char* says;
    } cases[] = {
        {"restore 1993-02-30 --data .", 2, "'1993-02-30' is no backup; give its date, YYYY-MM-DD"},
        {"restore yesterday --data .", 2, "'yesterday' is no backup"},
        {"restore --data .", 2, "restore: say which, the backup's date"},
        {"restore 1993-07-02 --data .", 1,
         "no backup 1993-07-02 in ./backup/; the backups there are 1993-06-30 to 1993-07-01"},
        {"restore 1993-07-01 --data empty", 1, "no backup 1993-07-01 in empty/backup/; there are no backups in"},
        {"restore 1993-07-01 --data nowhere/", 1, "--data nowhere/: no such folder"},
        {"restore 1993-06-30 --data .", 1, "LODEX.DTA: damaged: its length is not a whole number of 280-byte records"},
        {"backups --data nowhere/", 1, "--data nowhere/: no such folder"},
    };
    // Every case must leave all three files exactly as they were.
    std::vector<std::string> now = data();
    for (const Case& c : cases) {
        test::ProgramRun r = lodex(c.args);
        EXPECT_EQ(r.status, c.status) << c.args << ": " << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << c.args << ": " << r.err;
        EXPECT_EQ(data(), now) << c.args;
    }
    // No refused case, not even the damaged backup, leaves a before-restore backup behind.
    EXPECT_FALSE(fs::exists(dir + "backup/1993-07-04-before-restore"));
    test::ProgramRun none = lodex("backups --data empty");
    EXPECT_EQ(none.status, 0);
    // The whole output is compared, so wording and line end are fixed.
    EXPECT_EQ(none.out, "No backups in empty/backup/\n");
}

}  // namespace
}  // namespace lodex
