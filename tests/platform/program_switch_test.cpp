/*
 * Tests the hand-over of bytes from one program to the next. receiveHandover reads the descriptor
 * named by HANDOVER_ENV, then removes the variable and closes the descriptor. It refuses values
 * that name nothing it can read, and it reports no error when the variable is absent.
 * switchProgram's failure to start a missing sibling comes back as a Failure with the system error
 * and its text.
 */
#include "platform/program_switch.h"

#include "platform/scripted_console.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace lodex {
namespace {

// F_GETFD returns -1 (EBADF) for a descriptor that is not open.
bool isOpen(int fd) { return ::fcntl(fd, F_GETFD) != -1; }

int memoryFileWith(const std::vector<std::uint8_t>& bytes) {
    // The memory file is expected at 3 or above, since 0 to 2 are the standard streams.
    int fd = ::memfd_create("handover-test", 0);
    EXPECT_GE(fd, 3);
    // After the write the file offset is at the end, so the receiver must read from the start for
    // the bytes to compare equal.
    EXPECT_EQ(::write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    return fd;
}

TEST(ProgramSwitch, TheHandedOverBytesAreReadOnceAndTheirTracesRemoved) {
    std::vector<std::uint8_t> sent(9000);
    // i * 7 is cut to 8 bits; for example, i = 37 gives 259, stored as 3.
    for (std::size_t i = 0; i < sent.size(); ++i) sent[i] = static_cast<std::uint8_t>(i * 7);
    int fd = memoryFileWith(sent);
    ::setenv(HANDOVER_ENV, std::to_string(fd).c_str(), 1);

    Failure error;
    auto got = receiveHandover(&error);
    ASSERT_TRUE(got.has_value()) << error.text();
    EXPECT_EQ(*got, sent);
    EXPECT_EQ(std::getenv(HANDOVER_ENV), nullptr);
    EXPECT_FALSE(isOpen(fd));

    // Started by hand: nothing handed over, and nothing wrong.
    EXPECT_FALSE(receiveHandover(&error).has_value());
    EXPECT_EQ(error.reason, "");
}

TEST(ProgramSwitch, AHandOverThatCannotBeReadIsRefused) {
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    int closed = memoryFileWith({1, 2, 3});
    ::close(closed);
    // The values are refused for different reasons: an empty value, one that is not a number, one
    // with trailing characters, standard output, a descriptor that was closed, and the read end of
    // a pipe. Each one must give a reason and leave the variable removed.
    for (std::string value : {std::string(""), std::string("seven"), std::string("12x"), std::string("1"),
                              std::to_string(closed), std::to_string(pipeFds[0])}) {
        ::setenv(HANDOVER_ENV, value.c_str(), 1);
        Failure error;
        EXPECT_FALSE(receiveHandover(&error).has_value()) << "[" << value << "]";
        EXPECT_FALSE(error.reason.empty()) << "[" << value << "]";
        EXPECT_EQ(std::getenv(HANDOVER_ENV), nullptr) << "[" << value << "]";
    }
    // Standard output is no hand-over and stays open.
    EXPECT_TRUE(isOpen(1));
    ::close(pipeFds[0]);
    ::close(pipeFds[1]);
}

TEST(ProgramSwitch, AMissingSiblingIsReportedAndLeavesNoHandOverBehind) {
    ScriptedConsole con;
    // The failure carries ENOENT and "Cannot start" followed by the program name and the system
    // text. The variable must not stay set after a start that failed.
    Failure why = switchProgram(con, "NO-SUCH-PROGRAM", {}, {1, 2, 3});
    EXPECT_EQ(why.err, ENOENT);
    EXPECT_EQ(why.text(), "Cannot start NO-SUCH-PROGRAM: No such file or directory");
    EXPECT_EQ(std::getenv(HANDOVER_ENV), nullptr);
}

}  // namespace
}  // namespace lodex
