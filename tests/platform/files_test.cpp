#include "platform/files.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "primitives/record_count.h"
#include "support/full_disk.h"

namespace lodex {
namespace {

class FilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (std::filesystem::temp_directory_path() / "lodex-files-XXXXXX").string();
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        dir = tmpl + "/";
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    static std::string bytesOf(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static void write(const std::string& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }

    std::string dir;
};

TEST_F(FilesTest, AnAppendCutShortByAFullDiskLeavesTheFileAsItWas) {
    std::string path = dir + "records";
    std::string old(2 * 10, 'a');
    write(path, old);
    RecordFile f;
    ASSERT_TRUE(f.open(path, 10));
    std::vector<std::uint8_t> record(10, 'b');
    {
        // Room for half a record: the write gets that far and no further.
        test::FullDisk disk(old.size() + 5);
        EXPECT_FALSE(f.write(3, record));
        EXPECT_EQ(f.failure().err, EFBIG);
        // Rewriting a record in place needs no room.
        EXPECT_TRUE(f.write(2, record));
    }
    EXPECT_EQ(bytesOf(path), old.substr(0, 10) + std::string(10, 'b'));
    EXPECT_TRUE(f.write(3, record));
    EXPECT_EQ(wholeRecords(f.length(), 10), 3);
}

}  // namespace
}  // namespace lodex
