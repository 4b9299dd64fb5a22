// The day's backup before a save, as both programs' saves make it.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/screen_reader.h"
#include "toolkit/data_claim.h"
#include "toolkit/keys.h"
#include "toolkit/save_notices.h"

namespace lodex {
namespace {

namespace fs = std::filesystem;

// Each test works in its own temporary folder, holding a data file to be backed up.
class SaveBackup : public test::ScreenTest {
protected:
    void SetUp() override {
        test::ScreenTest::SetUp();
        std::string tmpl = (fs::temp_directory_path() / "lodex-save-backup-XXXXXX").string();
        // mkdtemp fills in the XXXXXX in place; if it fails, the test stops before anything is
        // written.
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        dir = tmpl + "/";
        std::ofstream(dir + "LODEX.DTA", std::ios::binary) << "clients";
    }
    void TearDown() override {
        fs::remove_all(dir);
        test::ScreenTest::TearDown();
    }
    std::string dir;
};

TEST_F(SaveBackup, ASaveBacksUpTheClaimedDataOnTheConsolesDay) {
    // Until a folder is claimed, a save is allowed and no backup is made.
    ASSERT_TRUE(dataMayBeSaved(false));
    EXPECT_FALSE(fs::exists(dir + "backup")) << "no folder claimed, nothing backed up";
    program.claimedDataPath = dir;
    // The backup folder is named after the console's date in YYYY-MM-DD form.
    con.setToday({2026, 12, 13});
    ASSERT_TRUE(dataMayBeSaved(false));
    std::ifstream kept(dir + "backup/2026-12-13/LODEX.DTA");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "clients");
    EXPECT_TRUE(test::dump().find("No backup") == std::string::npos);
}

TEST_F(SaveBackup, ABackupThatCannotBeMadeIsSaidOnceAndTheSaveGoesOn) {
    // A file where the backup folder would be: no backup can be made.
    std::ofstream(dir + "backup") << "in the way";
    program.claimedDataPath = dir;
    // The single Enter closes the first save's message box. The second save shows none, so no key
    // is left.
    con.keys({mark("first"), key::Enter});
    EXPECT_TRUE(dataMayBeSaved(false));
    EXPECT_TRUE(dataMayBeSaved(false));
    // "Not a directory" is the system's reason, reported because a file occupies the backup path.
    EXPECT_NE(test::textAt(con.screenAt("first"), 8, 1, 80).find("No backup today: Not a directory"), std::string::npos)
        << test::dump(con.screenAt("first"));
    EXPECT_EQ(test::dump().find("No backup"), std::string::npos) << "said once: the second save says nothing";
    EXPECT_EQ(con.keysLeft(), 0u);
}

}  // namespace
}  // namespace lodex
