// What is done to the data folder from outside while, or before, LODEX runs
// on it: a lock file planted by someone else, a file-size limit, data the
// user may only read. Nothing of the data is lost, and the user is told.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include <unistd.h>

#include "e2e/lodex_steps.h"
#include "e2e/tmux_session.h"

namespace lodex::e2e {
namespace {

using namespace std::chrono_literals;

// Three clients of blank records with their names: 840 bytes.
std::string threeClients() {
    std::string bytes;
    for (const char* name : {"Adams", "Baker", "Clark"}) {
        std::string record(280, ' ');
        record.replace(0, std::string(name).size(), name);
        record.replace(20, 5, "House");  // a property, as a saved client has
        bytes += record;
    }
    return bytes;
}

void writeFile(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// The screen's rows run together.
std::string screenText(TmuxSession& t) {
    std::string all;
    for (const std::string& line : t.lines()) all += line;
    return all;
}

// A second name of LODEX.DTA, or a link, planted as LODEX.LCK: LODEX names
// the file, says why it is refused, ends, and every client is still there.
TEST(TheFolderInATerminal, ALockFilePlantedBySomeoneElseIsRefusedAndTheClientsStay) {
    struct Planted {
        const char* why;  // after the folder's name
        void (*plant)(const std::string& dir);
    };
    const Planted planted[] = {
        {"/LODEX.LCK has other names (a hard link); the lock file must be a plain file of the user's own.",
         [](const std::string& dir) { std::filesystem::create_hard_link(dir + "/LODEX.DTA", dir + "/LODEX.LCK"); }},
        {"/LODEX.LCK is a symbolic link; the lock file must be a plain file of the user's own.",
         [](const std::string& dir) { std::filesystem::create_symlink("LODEX.DTA", dir + "/LODEX.LCK"); }},
    };
    for (const Planted& p : planted) {
        std::string dir = tempDir();
        writeFile(dir + "/LODEX.DTA", threeClients());
        p.plant(dir);
        // The line goes to stderr, kept in a file: the terminal may wrap it.
        TmuxSession t(binaryDir() + "/LODEX 2>lodex.err", dir, {{"LODEX_TODAY", "1993-12-02"}});
        // The program ends at once, possibly before tmux keeps its pane: the
        // files the shell writes after it say that it has ended, and how.
        ASSERT_TRUE(t.waitFor([&](const auto&) { return !readFile(dir + "/.stty-after").empty(); }));
        EXPECT_EQ(t.exitStatus(), 1);
        EXPECT_EQ(readFile(dir + "/.stty-after"), readFile(dir + "/.stty-before")) << "the terminal's modes back";
        EXPECT_EQ(readFile(dir + "/lodex.err"), dir + p.why + " Remove it and start again.\n");
        EXPECT_EQ(readFile(dir + "/LODEX.DTA"), threeClients());
        std::filesystem::remove_all(dir);
    }
}

// With a file-size limit (ulimit -f) below the client file's next record,
// adding a client says it cannot be saved: the program goes on, the file
// keeps its three whole records, and the user leaves in the usual way.
TEST(TheFolderInATerminal, AFileSizeLimitFailsTheSaveInsteadOfEndingTheProgram) {
    std::string dir = tempDir();
    writeFile(dir + "/LODEX.DTA", threeClients());
    TmuxSession t("prlimit --fsize=1024 " + binaryDir() + "/LODEX", dir, {{"LODEX_TODAY", "1993-12-02"}});
    toMainMenu(t);
    t.send({"Enter"});
    ASSERT_TRUE(t.waitForText("ADD New Client..."));
    t.send({"Down", "Down", "Down", "Enter"});
    ASSERT_TRUE(t.waitForText("MORTGAGE DATA"));
    t.send({"Enter"});
    t.type("Davis");
    t.send({"Enter"});
    t.type("12 Oak Street");
    t.send({"F10"});
    ASSERT_TRUE(t.waitForText("Cannot save LODEX.DTA: File too large")) << screenText(t);
    EXPECT_FALSE(t.ended());
    EXPECT_EQ(readFile(dir + "/LODEX.DTA"), threeClients());
    t.send({"x"});
    ASSERT_TRUE(t.waitForText("MORTGAGE DATA"));
    t.send({"Escape"});
    ASSERT_TRUE(t.waitForText("Do you want to save? Y/N"));
    t.send({"n"});
    ASSERT_TRUE(t.waitForText("Main Menu"));
    EXPECT_EQ(readFile(dir + "/LODEX.DTA"), threeClients());
    std::filesystem::remove_all(dir);
}

// Data on a folder the user may not write (an archive, a read-only share):
// LODEX opens it to be viewed, says so at the start and at a save, makes no
// lock file, and writes nothing. The test runs LODEX as the user nobody,
// whom the permissions stop (root passes them all).
TEST(TheFolderInATerminal, ReadOnlyDataIsShownAndNothingIsSaved) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to run LODEX as a user the permissions stop";
    std::string dir = tempDir();
    writeFile(dir + "/LODEX.DTA", threeClients());
    std::filesystem::permissions(dir + "/LODEX.DTA", std::filesystem::perms::owner_read |
                                                         std::filesystem::perms::group_read |
                                                         std::filesystem::perms::others_read);
    std::string data = dir + "/data";
    std::filesystem::create_directory(data);
    std::filesystem::rename(dir + "/LODEX.DTA", data + "/LODEX.DTA");
    std::filesystem::permissions(dir, std::filesystem::perms::all);
    std::filesystem::permissions(data, std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                                           std::filesystem::perms::group_exec | std::filesystem::perms::others_read |
                                           std::filesystem::perms::others_exec);
    TmuxSession t("setpriv --reuid=65534 --regid=65534 --clear-groups " + binaryDir() + "/LODEX data/", dir,
                  {{"LODEX_TODAY", "1993-12-02"}});
    ASSERT_TRUE(t.waitForText("W  E  L  C  O  M  E")) << screenText(t);
    ASSERT_TRUE(keyPastBanner(t, [](const std::vector<std::string>& ls) {
        for (const auto& l : ls)
            if (l.find("Read-only data: changes cannot be saved") != std::string::npos) return true;
        return false;
    })) << screenText(t);
    t.send({"x"});
    ASSERT_TRUE(t.waitForText("Main Menu"));
    t.send({"Enter"});
    ASSERT_TRUE(t.waitForText(" 2   Baker"));
    t.send({"Down", "Enter"});
    ASSERT_TRUE(t.waitForText("MORTGAGE DATA"));
    t.send({"Enter"});
    t.type("Bakers");
    t.send({"F10"});
    ASSERT_TRUE(t.waitForText("Read-only data: changes cannot be saved")) << screenText(t);
    EXPECT_FALSE(t.ended());
    EXPECT_EQ(readFile(data + "/LODEX.DTA"), threeClients());
    EXPECT_FALSE(std::filesystem::exists(data + "/LODEX.LCK"));
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace lodex::e2e
