/*
 * Checks how command line text becomes the prefix put in front of the data file names, and how
 * such a prefix is sorted into a folder, existing data, a new database or a missing folder. The
 * fixture makes a temporary directory holding a regular file "plain" and restores the current
 * directory afterwards.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/files.h"
#include "settings/data_path.h"

namespace lodex {
namespace {

class DataPath : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (std::filesystem::temp_directory_path() / "lodex-path-XXXXXX").string();
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        dir = tmpl;
        std::ofstream(dir + "/plain") << "x";
        original = std::filesystem::current_path();
    }
    void TearDown() override {
        std::filesystem::current_path(original);
        std::filesystem::remove_all(dir);
    }

    std::string dir;  // without a trailing "/"
    std::filesystem::path original;
};

TEST_F(DataPath, CommandLineTextIsPutInFrontOfTheFileNames) {
    struct Case {
        std::string text, path;
    };
    // Leading blanks are dropped, an existing directory gains its "/", and any other text,
    // existing or not, is kept as it stands.
    const Case cases[] = {
        {dir + "/", dir + "/"},
        {"   " + dir + "/", dir + "/"},  // leading blanks dropped
        {dir, dir + "/"},                // a directory without its "/"
        {"  " + dir, dir + "/"},
        {dir + "/plain", dir + "/plain"},        // a file name is a prefix like any other
        {dir + "/clients-", dir + "/clients-"},  // so is a name that does not exist
        {"/no/such/dir", "/no/such/dir"},
    };
    for (const auto& c : cases) EXPECT_EQ(dataPath(c.text), c.path) << "[" << c.text << "]";
}

TEST_F(DataPath, WithoutTextItIsTheCurrentDirectory) {
    std::filesystem::current_path(dir);
    std::string cwd = currentDirectory();
    // Empty or blank text means the current directory with a "/" added.
    EXPECT_EQ(dataPath(""), cwd + "/");
    EXPECT_EQ(dataPath("    "), cwd + "/");

    std::filesystem::current_path("/");
    // At the root the result is "/" alone, not a doubled slash.
    EXPECT_EQ(dataPath(""), "/");
}

TEST_F(DataPath, APathLeadsToAFolderToDataOrToNothingYet) {
    std::ofstream(dir + "/old-LODEX.CMM") << "";
    const std::pair<std::string, DataPathKind> cases[] = {
        {dir, DataPathKind::Folder},  // made a folder by its missing "/"
        {dir + "/", DataPathKind::Folder},
        {dir + "/old-", DataPathKind::ExistingData},
        {dir + "/new-", DataPathKind::NewDatabase},
        {dir + "/plain", DataPathKind::NewDatabase},  // a file's name as a prefix
        {dir + "/none/", DataPathKind::NoSuchFolder},
        {dir + "/none/a-", DataPathKind::NoSuchFolder},
        {dir + "/plain/a-", DataPathKind::NoSuchFolder},
    };
    for (const auto& [text, kind] : cases) EXPECT_EQ(dataPathKind(dataPath(text)), kind) << text;
    // The folder is the prefix up to and including its last "/"; with no "/" at all it is "./".
    EXPECT_EQ(dataPathFolder(dir + "/none/a-"), dir + "/none/");
    EXPECT_EQ(dataPathFolder("nodata"), "./");
}

}  // namespace
}  // namespace lodex
