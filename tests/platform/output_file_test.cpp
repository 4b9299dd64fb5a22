/*
 * Checks how program output reaches its file. writeOutputFile and writeReportPdf replace a plain
 * file only once all of it is written, so a failed write leaves the earlier file and no temporary
 * behind, while a pipe or device is written straight. OutputFile works in steps: open, write to
 * fd(), then commit. openNew with commitAsNew makes a new file that never takes a name already
 * there.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/fd_io.h"
#include "platform/output_file.h"
#include "platform/pdf_report.h"
#include "support/full_disk.h"

namespace lodex {
namespace {

namespace fs = std::filesystem;

std::string contents(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class OutputFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process number in the folder's name keeps separate runs of the test binary apart,
        // and clearing the folder first removes whatever is left under that name.
        dir = fs::temp_directory_path() / ("lodex-output-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    // Every name in the folder, so that a temporary file left would show.
    std::vector<std::string> names() const {
        std::vector<std::string> all;
        for (const auto& e : fs::directory_iterator(dir)) all.push_back(e.path().filename().string());
        // The names are sorted so the comparison does not depend on the order the folder lists its
        // entries.
        std::sort(all.begin(), all.end());
        return all;
    }
    fs::path dir;
};

TEST_F(OutputFileTest, AnOutputThatFailsLeavesThePreviousFileAsItWas) {
    const fs::path csv = dir / "clients.csv", pdf = dir / "report.pdf";
    const std::string before(10000, 'x');
    for (const fs::path& p : {csv, pdf}) std::ofstream(p, std::ios::binary) << before;
    std::string report;
    for (int i = 0; i < 2000; ++i) report += "line " + std::to_string(i) + "\r\n";
    Failure csvWhy, pdfWhy;
    {
        // Both the 20000-byte csv and the 2000-line report run past the 4096 bytes the full disk
        // allows, so each write fails part way.
        test::FullDisk full(4096);
        EXPECT_FALSE(writeOutputFile(csv.string(), std::string(20000, 'y'), &csvWhy));
        EXPECT_FALSE(writeReportPdf(pdf.string(), report, {"Long", "", Paper::Letter}, &pdfWhy));
    }
    for (const fs::path& p : {csv, pdf})
        EXPECT_TRUE(contents(p) == before) << p << " holds " << contents(p).size() << " bytes";
    // The failure names the file.
    EXPECT_NE(csvWhy.text().find(csv.string() + ": File too large"), std::string::npos) << csvWhy.text();
    // For the pdf only the file's name is checked, not which error stopped it.
    EXPECT_NE(pdfWhy.text().find(pdf.string() + ": "), std::string::npos) << pdfWhy.text();
    // Only the two earlier files remain, so neither failed write left a partly written temporary.
    EXPECT_EQ(names(), (std::vector<std::string>{"clients.csv", "report.pdf"}));
}

TEST_F(OutputFileTest, AReplacedFileKeepsItsModeAndALinkStaysALink) {
    const fs::path file = dir / "out.txt", link = dir / "link.txt";
    std::ofstream(file) << "old";
    ::chmod(file.c_str(), 0640);
    fs::create_symlink("out.txt", link);
    // Written through the link, the target gets the new bytes and keeps mode 0640, and the link is
    // not replaced by a plain file.
    ASSERT_TRUE(writeOutputFile(link.string(), "new", nullptr));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(contents(file), "new");
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(names(), (std::vector<std::string>{"link.txt", "out.txt"}));
}

// A pipe or a device cannot be replaced: it is written as it stands, and it
// is there afterwards whatever happened.
TEST_F(OutputFileTest, APipeIsWrittenStraightAndNeverRemoved) {
    ::signal(SIGPIPE, SIG_IGN);
    const fs::path fifo = dir / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // A reader must be open first, or opening the fifo to write would wait for one; O_NONBLOCK
    // lets this open return at once.
    int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    {
        OutputFile out;
        ASSERT_TRUE(out.open(fifo.string(), nullptr));
        EXPECT_TRUE(out.straight());
        ASSERT_TRUE(writeAll(out.fd(), "abc", 3));
        ASSERT_TRUE(out.commit(nullptr));
    }
    char got[4] = {};
    // got is zeroed and has room for one more byte, so the three bytes read make a terminated
    // string.
    EXPECT_EQ(::read(reader, got, sizeof got), 3);
    EXPECT_STREQ(got, "abc");
    {
        OutputFile out;
        ASSERT_TRUE(out.open(fifo.string(), nullptr));
        ::close(reader);
        EXPECT_FALSE(writeAll(out.fd(), "abc", 3));
    }
    EXPECT_TRUE(fs::is_fifo(fifo));
    Failure why;
    EXPECT_TRUE(writeOutputFile("/dev/null", "discarded", &why)) << why.text();
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
    // A folder cannot be written as a file, and the failure names it with the "Is a directory"
    // message.
    EXPECT_FALSE(writeOutputFile(dir.string(), "x", &why));
    EXPECT_NE(why.text().find(dir.string() + ": Is a directory"), std::string::npos) << why.text();
}

TEST_F(OutputFileTest, ANewFileNeverTakesTheNameOfOneThatIsThere) {
    const fs::path taken = dir / "a.pdf", free = dir / "b.pdf";
    std::ofstream(taken) << "earlier";
    OutputFile out;
    ASSERT_TRUE(out.openNew(taken.string(), nullptr));
    ASSERT_TRUE(writeAll(out.fd(), "new", 3));
    Failure why;
    // commitAsNew refuses a name that is already taken with EEXIST. The written bytes stay with
    // out, so a second name can still be tried.
    EXPECT_FALSE(out.commitAsNew(taken.string(), &why));
    EXPECT_EQ(why.err, EEXIST);
    ASSERT_TRUE(out.commitAsNew(free.string(), &why)) << why.text();
    EXPECT_EQ(contents(taken), "earlier");
    EXPECT_EQ(contents(free), "new");
    EXPECT_EQ(names(), (std::vector<std::string>{"a.pdf", "b.pdf"}));
}

}  // namespace
}  // namespace lodex
