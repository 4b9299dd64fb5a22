/*
 * Checks the settings file end to end: the exact bytes written for the defaults, how numbers are
 * written and read back, how a damaged or partial file falls back one value at a time, and the
 * one-line message that says what fell back. The fixture gives each test a fresh temporary
 * directory and removes it afterwards, so tests that write files never see each other's leftovers.
 * The writing tests cover replacing the file through a temporary, following a link, keeping
 * permission bits, a save killed mid-write, and clearing temporaries of ended processes. The
 * environment tests change CONFIG_ENV and the current directory and set both back before they end.
 */
#include "settings/config_file.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/files.h"

namespace lodex {
namespace {

namespace fs = std::filesystem;

// Agreement to 15 significant digits.
bool same15(double a, double b) { return a == b || std::fabs(a - b) <= 5e-16 * std::fabs(b); }

// Settings that differ from the defaults in every value the file holds.
SharedSettings unusual() {
    // Every value sits at an edge the file must carry: colours at 0 and 255, a company name with a
    // comma, an ampersand and quotes that must survive as one line, an empty agent name, and a fee
    // with three decimals.
    SharedSettings s;
    s.textColor = 0;
    s.windowColor = 127;
    s.messageColor = 255;
    s.companyName = "Smith, Jones & Co. \"Homes\"";
    s.agentName = "";
    s.serviceFee = 12.345;
    return s;
}

class ConfigDirTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the trailing X's in the buffer itself, so the template must be a
        // writable string; a null result means no directory exists and the test stops there.
        std::string tmpl = (fs::temp_directory_path() / "lodex-cfg-XXXXXX").string();
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        dir = tmpl;
    }
    void TearDown() override { fs::remove_all(dir); }
    // Read in binary mode so CR LF pairs reach the comparison unchanged; a missing file gives an
    // empty string rather than an error.
    std::string bytesOf(const fs::path& p) const {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    fs::path dir;
};

TEST_F(ConfigDirTest, DefaultFileHasTheExactBytesAndReadsBack) {
    std::string path = (dir / CONFIG_FILE_NAME).string();
    Failure err;
    ASSERT_TRUE(writeConfigFile(path, SharedSettings{}, &err)) << err.text();
    // Each value has its own line ended by CR LF, and numbers carry a blank on each side with no
    // zero before the point.
    EXPECT_EQ(bytesOf(path),
              " 7 \r\n 112 \r\n 112 \r\nYour company name here\r\nYour name here\r\n .05999999865889549 \r\n");

    // Parsing into unusual() rather than defaults proves each field was set by the parse and not
    // left over.
    SharedSettings back = unusual();
    EXPECT_TRUE(parseConfig(bytesOf(path), back));
    EXPECT_EQ(back.textColor, 7);
    EXPECT_EQ(back.windowColor, 112);
    EXPECT_EQ(back.messageColor, 112);
    EXPECT_EQ(back.companyName, DEFAULT_COMPANY_NAME);
    EXPECT_EQ(back.agentName, DEFAULT_AGENT_NAME);
    // The fee passes through decimal text, so it is compared to 15 significant digits instead of
    // bit for bit.
    EXPECT_TRUE(same15(back.serviceFee, DEFAULT_SERVICE_FEE)) << back.serviceFee;
}

TEST_F(ConfigDirTest, RewritingReplacesTheFileAndLeavesNoTemporaryFile) {
    std::string path = (dir / CONFIG_FILE_NAME).string();
    Failure err;
    ASSERT_TRUE(writeConfigFile(path, SharedSettings{}, &err));
    // The second write lands on an existing file, which is the path that must replace it rather
    // than append or fail.
    ASSERT_TRUE(writeConfigFile(path, unusual(), &err));
    EXPECT_EQ(bytesOf(path), formatConfig(unusual()));
    int files = 0;
    // Counting regular files catches any temporary left beside the settings file.
    for (auto& e : fs::directory_iterator(dir)) files += e.is_regular_file();
    EXPECT_EQ(files, 1);
}

// The file kept elsewhere behind a link, or kept private: the link stays a
// link, the file it names gets the new settings, the permission bits stay,
// and no temporary file is left in either directory.
TEST_F(ConfigDirTest, ALinkIsFollowedAndThePermissionBitsAreKept) {
    fs::create_directory(dir / "shared");
    const fs::path real = dir / "shared" / "lodex.cfg";
    // The plain file runs first, then the link; the loop end removes both names so each pass
    // starts from an empty directory.
    for (bool link : {false, true}) {
        SCOPED_TRACE(link ? "a link" : "a plain file");
        const fs::path path = dir / CONFIG_FILE_NAME;
        const fs::path kept = link ? real : path;
        std::ofstream(kept, std::ios::binary) << formatConfig(SharedSettings{});
        // Owner read-write plus group read is set so the test can tell whether the save kept the
        // existing mode.
        fs::permissions(kept, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
        // The link text is relative, resolved from the link's own directory, so the real file sits
        // in dir/shared.
        if (link) fs::create_symlink("shared/lodex.cfg", path);

        Failure err;
        ASSERT_TRUE(writeConfigFile(path.string(), unusual(), &err)) << err.text();
        EXPECT_EQ(fs::is_symlink(path), link);
        EXPECT_EQ(bytesOf(kept), formatConfig(unusual()));
        EXPECT_EQ(fs::status(kept).permissions(),
                  fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
        int files = 0;
        // symlink_status keeps the link itself from counting as a regular file, so exactly one
        // counted file means only the target exists.
        for (auto& e : fs::recursive_directory_iterator(dir)) files += fs::is_regular_file(e.symlink_status());
        EXPECT_EQ(files, 1);
        fs::remove(path);
        fs::remove(real);
    }
}

// A program killed at any moment while it saves: the file is the whole old
// or the whole new one, and the next start clears what the save left.
TEST_F(ConfigDirTest, AKilledSaveLeavesAWholeFileAndTheNextStartNoTemporaryFile) {
    const std::string path = (dir / CONFIG_FILE_NAME).string();
    const std::string first = formatConfig(SharedSettings{}), second = formatConfig(unusual());
    Failure err;
    ASSERT_TRUE(writeConfigFile(path, SharedSettings{}, &err));
    // A fixed seed makes the kill times the same on every run.
    std::mt19937 random(7);
    for (int kill = 0; kill < 20; ++kill) {
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // The child loops forever, switching between two settings, so the kill always finds it
            // somewhere inside a save; it never returns into the test.
            for (int i = 0;; ++i) writeConfigFile(path, i % 2 ? SharedSettings{} : unusual(), &err);
        }
        // Waits between 500 and 5499 microseconds before killing, so the kill lands at varied
        // points in a save.
        std::this_thread::sleep_for(std::chrono::microseconds(500 + random() % 5000));
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        std::string now = bytesOf(path);
        // Any mix of old and new bytes, or a short file, fails here.
        EXPECT_TRUE(now == first || now == second) << now;
        // The killed child's process is gone, so its temporary must be cleared and only the
        // settings file remain.
        clearLeftoverTemporaries(path);
        std::vector<std::string> names;
        for (auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
        EXPECT_EQ(names, std::vector<std::string>{CONFIG_FILE_NAME});
    }
}

TEST_F(ConfigDirTest, OnlyTheTemporaryFilesOfProcessesGoneAreCleared) {
    // This child pauses until killed at the end, so its process number belongs to a running
    // process throughout.
    pid_t running = ::fork();
    ASSERT_GE(running, 0);
    if (running == 0) {
        ::pause();
        ::_exit(0);
    }
    // This child exits and is reaped at once, so its number names a process that has ended.
    pid_t gone = ::fork();
    ASSERT_GE(gone, 0);
    if (gone == 0) ::_exit(0);
    ::waitpid(gone, nullptr, 0);

    const std::string cfg = (dir / CONFIG_FILE_NAME).string();
    struct Case {
        std::string name;
        bool cleared;
    };
    // Only names that are the settings file's name, ".tmp" and a process number count; a non-digit
    // suffix, another file's prefix or no number at all is left alone.
    const std::vector<Case> cases{
        {"LODEX.CFG.tmp" + std::to_string(gone), true},
        {"LODEX.CFG.tmp" + std::to_string(::getpid()), true},  // this program, at its start
        {"LODEX.CFG.tmp" + std::to_string(running), false},
        {"LODEX.CFG.tmp12x", false},
        {"LODEX.DTA.tmp" + std::to_string(gone), false},
        {"LODEX.CFG.tmp", false},
    };
    // The contents do not matter; only whether each name still exists after the clearing.
    for (const Case& c : cases) std::ofstream(dir / c.name) << "x";
    clearLeftoverTemporaries(cfg);
    for (const Case& c : cases) EXPECT_EQ(fs::exists(dir / c.name), !c.cleared) << c.name;
    ::kill(running, SIGKILL);
    ::waitpid(running, nullptr, 0);
}

TEST_F(ConfigDirTest, AFailedWriteReportsTheReason) {
    std::ofstream(dir / "plain") << "x";
    Failure err;
    // A regular file where a directory is expected makes the save fail, and err.err carries the
    // system error number.
    EXPECT_FALSE(writeConfigFile((dir / "plain" / CONFIG_FILE_NAME).string(), SharedSettings{}, &err));
    EXPECT_EQ(err.err, ENOTDIR);
    EXPECT_FALSE(writeConfigFile((dir / "missing" / CONFIG_FILE_NAME).string(), SharedSettings{}, &err));
    EXPECT_EQ(err.err, ENOENT);
}

// An installed program started from any folder: LODEX_CONFIG names the file
// read and written in place of LODEX.CFG in the current directory, which is
// then left as it is; unset or empty, the current directory's file is used.
TEST_F(ConfigDirTest, TheEnvironmentNamesTheSettingsFileInPlaceOfTheCurrentDirectorys) {
    fs::create_directory(dir / "office");
    fs::create_directory(dir / "agent");
    const fs::path named = dir / "agent" / "settings.cfg";
    const fs::path here = dir / "office" / CONFIG_FILE_NAME;
    const fs::path before = fs::current_path();
    // The current directory becomes office, so the unset and empty cases read office/LODEX.CFG; it
    // is set back at the end.
    fs::current_path(dir / "office");

    SharedSettings company;
    company.companyName = "Acme Realty";
    std::ofstream(here, std::ios::binary) << formatConfig(SharedSettings{});
    std::ofstream(named, std::ios::binary) << formatConfig(company);

    struct Case {
        const char* env;  // nullptr: unset
        const char* expectedCompany;
        fs::path written;
    };
    // Kept in a variable so the pointer taken by the third case stays valid for the whole loop.
    const std::string namedText = named.string();
    for (const Case& c : {Case{nullptr, DEFAULT_COMPANY_NAME, here}, Case{"", DEFAULT_COMPANY_NAME, here},
                          Case{namedText.c_str(), "Acme Realty", named}}) {
        SCOPED_TRACE(c.env == nullptr ? "unset" : c.env);
        if (c.env == nullptr)
            ::unsetenv(CONFIG_ENV);
        else
            ::setenv(CONFIG_ENV, c.env, 1);
        SharedSettings s;
        // An empty message means the file read without any fallback.
        EXPECT_EQ(loadConfiguration(s), "");
        EXPECT_EQ(s.companyName, c.expectedCompany);

        // Both files are captured before saving so the test can check that only one of them
        // changed.
        const std::string hereBefore = bytesOf(here), namedBefore = bytesOf(named);
        // A new fee makes the saved bytes differ from both files' starting contents, so a save to
        // the wrong file shows.
        s.serviceFee = 0.075;
        Failure err;
        ASSERT_TRUE(saveConfiguration(s, &err)) << err.text();
        EXPECT_EQ(bytesOf(c.written), formatConfig(s));
        // Whichever file was not named must still hold its earlier bytes.
        EXPECT_EQ(bytesOf(c.written == here ? named : here), c.written == here ? namedBefore : hereBefore);
        // The written file is put back so the next case starts from the same two files.
        std::ofstream(c.written, std::ios::binary) << (c.written == here ? hereBefore : namedBefore);
    }
    ::unsetenv(CONFIG_ENV);
    fs::current_path(before);
}

// A file named by the environment is said by its own name: one that cannot
// be read with its path, one that is damaged by its name, as LODEX.CFG is.
TEST_F(ConfigDirTest, ANamedSettingsFileIsSaidByItsOwnName) {
    // The file is damaged only in its last line, where a word stands for the fee.
    const std::string folder = (dir / "agent").string(), file = (dir / "agent" / "office.cfg").string();
    fs::create_directory(folder);
    std::ofstream(file, std::ios::binary) << " 7 \r\n 112 \r\n 112 \r\nAcme\r\nPat\r\n fee \r\n";
    struct Case {
        std::string named, said;
    };
    // A directory as the named file gives a read error with the full path and the system reason;
    // the damaged file is named by its file name only.
    for (const Case& c : {Case{folder, "Cannot read " + folder + ": Is a directory; defaults used"},
                          Case{file, "office.cfg damaged; defaults for fee"}}) {
        ::setenv(CONFIG_ENV, c.named.c_str(), 1);
        SharedSettings s = unusual();
        EXPECT_EQ(loadConfiguration(s), c.said);
        // Either way the fee ends at its default, even though the settings started from unusual().
        EXPECT_EQ(s.serviceFee, DEFAULT_SERVICE_FEE);
    }
    ::unsetenv(CONFIG_ENV);
}

TEST(ConfigFile, EveryValueSurvivesARoundTrip) {
    SharedSettings s = unusual();
    SharedSettings back;
    EXPECT_TRUE(parseConfig(formatConfig(s), back));
    EXPECT_EQ(back.textColor, 0);
    EXPECT_EQ(back.windowColor, 127);
    EXPECT_EQ(back.messageColor, 255);
    EXPECT_EQ(back.companyName, s.companyName);
    EXPECT_EQ(back.agentName, "");
    // EXPECT_DOUBLE_EQ allows a few units in the last place, enough for the decimal text in
    // between.
    EXPECT_DOUBLE_EQ(back.serviceFee, 12.345);
}

TEST(ConfigFile, NumbersAreWrittenBetweenBlanksWithoutALeadingZero) {
    struct Case {
        double v;
        const char* text;
    };
    // A negative number puts its minus where the leading blank would go, 1e20 is written out in
    // full digits, and one third gets sixteen digits.
    for (Case c : {Case{0, " 0 "},
                   {7, " 7 "},
                   {0.06, " .06 "},
                   {6, " 6 "},
                   {12.5, " 12.5 "},
                   {-0.5, "-.5 "},
                   {1e20, " 100000000000000000000 "},
                   {0.000125, " .000125 "},
                   {1.0 / 3, " .3333333333333333 "}})
        EXPECT_EQ(configNumber(c.v), c.text) << c.v;
}

TEST(ConfigFile, FeesReadBackToFifteenDigits) {
    // The values run from tiny to 1e22, with a float widened to double, so reading back must keep
    // 15 digits across that range.
    for (double fee :
         {static_cast<double>(0.06f), 0.06, 6.0, 99.99, 1.0 / 3, 2.0 / 3 * 1e-7, 123456789.123456, 1e22, -4.25}) {
        // Starting from -1 means a read that reported success without setting the value would
        // show, except for a fee of -1, which is not among the cases.
        double back = -1;
        ASSERT_TRUE(readConfigNumber(configNumber(fee), back)) << configNumber(fee);
        EXPECT_TRUE(same15(back, fee)) << fee << " read back as " << back;
    }
}

TEST(ConfigFile, NumberLinesFollowTheReadingRule) {
    struct Case {
        const char* line;
        double v;
    };
    // Blanks on either side, an optional sign, a point with digits on only one side, and E or D in
    // either case as the exponent letter are all accepted.
    for (Case c : {Case{" 7 ", 7},
                   {"112", 112},
                   {"   +7", 7},
                   {"-7  ", -7},
                   {".5", 0.5},
                   {"5.", 5},
                   {"1.12E2", 112},
                   {"1.12D2", 112},
                   {"1.12d+2", 112},
                   {"6E-2", 0.06},
                   {"-6.0D-02 ", -0.06},
                   {" .0599999986588955 ", 0.0599999986588955}}) {
        double v = -999;
        EXPECT_TRUE(readConfigNumber(c.line, v)) << c.line;
        EXPECT_DOUBLE_EQ(v, c.v) << c.line;
    }
    // A bare point, a bare sign or exponent, two numbers, a comma as the decimal mark and an
    // exponent too large for a double are all refused.
    for (const char* bad : {"", "   ", "blue", "7x", "7 7", ".", "+", "E5", "1E", "1E+", "--7", "1,5", "1e999"}) {
        // The value starts at 42 and must still be 42, so a refused line never changes the target.
        double v = 42;
        EXPECT_FALSE(readConfigNumber(bad, v)) << bad;
        EXPECT_EQ(v, 42) << bad;
    }
}

TEST(ConfigFile, DamagedFilesFallBackValueByValue) {
    const std::string good = " 15 \r\n 31 \r\n 48 \r\nAcme Realty\r\nPat Doe\r\n 4.5 \r\n";
    struct Case {
        const char* what;
        std::string text;
        // text_ is the expected text colour, named apart from the member holding the file's bytes.
        int text_, window, message;
        const char* company;
        const char* agent;
        double fee;
    };
    const double F = DEFAULT_SERVICE_FEE;
    const char* C = DEFAULT_COMPANY_NAME;
    const char* A = DEFAULT_AGENT_NAME;
    for (const Case& c : {
             // An empty file has no lines, so every value keeps its default.
             Case{"empty file", "", 7, 112, 112, C, A, F},
             Case{"three lines", " 15 \r\n 31 \r\n 48 \r\n", 15, 31, 48, C, A, F},
             Case{"five lines, no final line end", " 15 \r\n 31 \r\n 48 \r\nAcme Realty\r\nPat Doe", 15, 31, 48,
                  "Acme Realty", "Pat Doe", F},
             Case{"text on a number line", " 15 \r\nblue\r\n 48 \r\nAcme Realty\r\nPat Doe\r\nsix\r\n", 15, 112, 48,
                  "Acme Realty", "Pat Doe", F},
             Case{"colours out of range or not whole", " 300 \r\n-1 \r\n 7.5 \r\nAcme Realty\r\nPat Doe\r\n 4.5 \r\n",
                  7, 112, 112, "Acme Realty", "Pat Doe", 4.5},
             Case{"binary junk", std::string("\0\xFF\x1A\r\n\n\n\n\n", 9), 7, 112, 112, "", "", F},
         }) {
        SharedSettings s;
        // Every damaged case returns false, even when only some values fell back.
        EXPECT_FALSE(parseConfig(c.text, s)) << c.what;
        EXPECT_EQ(s.textColor, c.text_) << c.what;
        EXPECT_EQ(s.windowColor, c.window) << c.what;
        EXPECT_EQ(s.messageColor, c.message) << c.what;
        EXPECT_EQ(s.companyName, c.company) << c.what;
        EXPECT_EQ(s.agentName, c.agent) << c.what;
        EXPECT_DOUBLE_EQ(s.serviceFee, c.fee) << c.what;
    }
    SharedSettings s;
    EXPECT_TRUE(parseConfig(good, s));
    EXPECT_EQ(s.messageColor, 48);
}

TEST(ConfigFile, NameLinesAreTakenWholeAndLineFeedsAloneAreRead) {
    SharedSettings s;
    // Line feeds alone end lines, and name lines are kept with their blanks, commas and
    // apostrophes.
    EXPECT_TRUE(parseConfig(" 1 \n 2 \n 3 \n  Leading, and trailing  \nO'Brien, Pat\n 1 \n", s));
    EXPECT_EQ(s.companyName, "  Leading, and trailing  ");
    EXPECT_EQ(s.agentName, "O'Brien, Pat");
    EXPECT_EQ(s.messageColor, 3);
}

TEST(ConfigFile, LineEndsOfAnySystemReadAlike) {
    SharedSettings expected;
    ASSERT_TRUE(parseConfig(formatConfig(unusual()), expected));
    for (std::string end : {"\r\n", "\n", "\r"}) {
        std::string text = formatConfig(unusual());
        std::string converted;
        // Steps from one CR LF to the next; it relies on every line, the last included, ending in
        // CR LF, as formatConfig writes them.
        for (std::size_t at = 0, next; at < text.size(); at = next + 2) {
            next = text.find("\r\n", at);
            converted += text.substr(at, next - at) + end;
        }
        SharedSettings s;
        // Starting at 99 shows whether the parse wrote the mask.
        unsigned fellBack = 99;
        EXPECT_TRUE(parseConfig(converted, s, &fellBack)) << testing::PrintToString(end);
        EXPECT_EQ(fellBack, 0u);
        EXPECT_EQ(s.companyName, expected.companyName);
        EXPECT_EQ(s.agentName, expected.agentName);
        EXPECT_EQ(s.messageColor, expected.messageColor);
        EXPECT_EQ(s.serviceFee, expected.serviceFee);
    }
    // An empty line between CR and CR counts as a line.
    SharedSettings s;
    unsigned fellBack = 0;
    // The lines are " 1 ", an empty one, " 3 ", "A", "B" and " 1 ", so the window colour alone has
    // no number and the mask is exactly WINDOW_COLOR.
    EXPECT_FALSE(parseConfig(" 1 \r\r 3 \rA\rB\r 1 \r", s, &fellBack));
    EXPECT_EQ(fellBack, config::WINDOW_COLOR);
}

TEST(ConfigFile, WhatFellBackIsSaidInOneLineThatFitsAMessageBox) {
    using namespace config;
    struct Case {
        unsigned fellBack;
        std::string text;
    };
    for (const Case& c : {
             // A zero mask gives an empty message, so nothing is shown when nothing fell back.
             Case{0, ""},
             Case{WINDOW_COLOR | SERVICE_FEE, "LODEX.CFG damaged; defaults for window color, fee"},
             Case{TEXT_COLOR | MESSAGE_COLOR | AGENT_NAME,
                  "LODEX.CFG damaged; defaults for text, message colors, agent"},
             Case{COMPANY_NAME, "LODEX.CFG damaged; defaults for company"},
             Case{ALL & ~SERVICE_FEE, "LODEX.CFG damaged; defaults for text, window, message colors, company, agent"},
             Case{ALL, "LODEX.CFG damaged; every setting is at its default"},
         })
        EXPECT_EQ(fallbackText(c.fellBack), c.text);
    // Tries every nonzero mask up to ALL, so no combination of fallbacks can exceed 76 characters.
    for (unsigned set = 1; set <= ALL; ++set) EXPECT_LE(fallbackText(set).size(), 76u) << set;
}

}  // namespace
}  // namespace lodex
