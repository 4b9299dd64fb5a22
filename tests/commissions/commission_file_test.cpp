/*
 * Checks the commission file on disk together with its last-name index. It covers the key built
 * from a seller's name, the quicksort of index entries, loading with its progress reports, and the
 * append, update, search and read calls that keep the file and the index in step. Records are 267
 * bytes, with the seller's 20 characters at offset 8. The index pairs each record's 1-based number
 * with its key. The fixture makes a temporary folder per test, writes raw record bytes into
 * LODEX.CMM there and reads them back to compare.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

#include "commissions/commission_file.h"
#include "commissions/loading_bar.h"
#include "settings/shared_settings.h"
#include "support/screen_reader.h"

namespace lodex {
namespace {

namespace fs = std::filesystem;
using test::textAt;

class CommissionFileTest : public test::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // mkdtemp replaces the six X's in place, which is why the buffer of tmpl must be writable.
        std::string tmpl = (fs::temp_directory_path() / "lodexcmmXXXXXX").string();
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        dir = tmpl;
        path = (dir / "LODEX.CMM").string();
    }
    void TearDown() override {
        fs::remove_all(dir);
        ScreenTest::TearDown();
    }

    std::string fileBytes() const {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    void writeFile(const std::string& bytes) const {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    static std::string recordWithSeller(const std::string& seller) {
        CommissionRecord r;
        set(r, commission::SELLER, seller);
        // Only the seller field is set before the record's bytes are taken.
        return std::string(r.bytes.begin(), r.bytes.end());
    }
    void writeSellers(std::initializer_list<std::string> sellers) const {
        std::string bytes;
        for (const auto& s : sellers) bytes += recordWithSeller(s);
        writeFile(bytes);
    }
    // Record numbers in index order, that is, the file positions of the records as sorted by key.
    std::vector<int> recordOrder() const {
        std::vector<int> order;
        for (const IndexEntry& e : cf.index) order.push_back(e.recordNumber);
        return order;
    }

    fs::path dir;
    std::string path;
    CommissionFile cf;
};

// The key moves the last word to the front, drops blanks and NULs around the name, and pads or
// cuts the result to 20 characters.
TEST(LastNameKey, PutsTheLastNameFirst) {
    const std::pair<std::string, std::string> cases[] = {
        {"John Doe", "Doe John"},
        {"Mary Ann Smith", "Smith Mary Ann"},
        {"Sellers Name", "Name Sellers"},
        {std::string("  Ann Lee\0\0 ", 12), "Lee Ann"},
        {"Cher", "Cher"},  // one word: the name itself
        {"", ""},
        {"Bartholomew Fitzgeraldson", "Fitzgeraldson Bartho"},  // cut at 20
    };
    for (const auto& [seller, key] : cases)
        EXPECT_EQ(keyText(lastNameKey(seller)), key + std::string(20 - key.size(), ' ')) << seller;
}

// A 20-byte key with the text at its start and blanks after. The text must be at most 20
// characters, since the copy does not check.
LastNameKey paddedKey(const std::string& text) {
    LastNameKey key;
    key.fill(' ');
    std::copy(text.begin(), text.end(), key.begin());
    return key;
}

// Index sort cases: the letters stand for keys, the entries are given in
// file order and the expected record numbers are worked through the
// quicksort's steps by hand. Equal keys come out in the quicksort's order,
// not in file order.
TEST(IndexSort, EqualKeysTakeTheQuicksortsOrder) {
    struct Case {
        std::vector<std::string> keys;
        std::vector<int> order;
    };
    const Case cases[] = {
        {{"B", "A", "B", "A"}, {4, 2, 1, 3}},  // a stable sort gives 2 4 1 3
        {{"A", "A", "A"}, {3, 2, 1}},
        {{"C", "B", "A"}, {3, 2, 1}},
        {{"A"}, {1}},
        // Unsigned bytes: blank, digit, upper case, lower case, then 128 and up.
        {{"b", "B", "2", " A", "A"}, {4, 3, 5, 2, 1}},
        {{"\x80", "z"}, {2, 1}},
    };
    for (const Case& c : cases) {
        std::vector<IndexEntry> entries;
        // Record numbers are the 1-based file positions of the keys.
        for (std::size_t k = 0; k < c.keys.size(); ++k)
            entries.push_back({static_cast<std::int16_t>(k + 1), paddedKey(c.keys[k])});
        sortIndex(entries);
        std::vector<int> order;
        for (const IndexEntry& e : entries) order.push_back(e.recordNumber);
        EXPECT_EQ(order, c.order) << c.keys.size() << " keys from " << c.keys[0];
    }
}

// A full index of keys with many repeats, in sorted, reversed and mixed
// file orders, comes out ascending and holds every record once.
TEST(IndexSort, SortsAFullIndexOfRepeatedKeys) {
    // A fixed seed makes the same 500 keys on every run. (seed >> 16) % 7 picks one of the seven
    // letters A to G, so every key repeats many times.
    std::vector<std::string> keys;
    unsigned seed = 12345;
    for (int k = 0; k < 500; ++k) {
        seed = seed * 1103515245u + 12345u;
        keys.push_back(std::string(1, static_cast<char>('A' + (seed >> 16) % 7)) + "x");
    }
    std::vector<std::string> ascending = keys;
    std::sort(ascending.begin(), ascending.end());
    std::vector<std::string> descending(ascending.rbegin(), ascending.rend());
    for (const auto* order : {&keys, &ascending, &descending}) {
        std::vector<IndexEntry> entries;
        for (std::size_t k = 0; k < order->size(); ++k)
            entries.push_back({static_cast<std::int16_t>(k + 1), paddedKey((*order)[k])});
        sortIndex(entries);
        std::vector<bool> seen(entries.size() + 1, false);
        // Each position must have a key no smaller than the one before and a record number not yet
        // seen. With 500 entries, that shows every record appears once.
        for (std::size_t k = 0; k < entries.size(); ++k) {
            if (k > 0) {
                EXPECT_LE(keyText(entries[k - 1].key), keyText(entries[k].key)) << "position " << k + 1;
            }
            EXPECT_FALSE(seen[static_cast<std::size_t>(entries[k].recordNumber)]);
            seen[static_cast<std::size_t>(entries[k].recordNumber)] = true;
        }
    }
}

TEST_F(CommissionFileTest, MissingFileGetsTheSampleRecordAndTheLoadingBar) {
    ASSERT_TRUE(loadCommissionFile(cf, path, loadingBar()));
    std::string bytes = fileBytes();
    // One record of 267 bytes: the sample seller at offset 8 and zeros everywhere else.
    ASSERT_EQ(bytes.size(), 267u);
    EXPECT_EQ(bytes.substr(8, 20), "John Doe            ");
    EXPECT_EQ(bytes.substr(0, 8), std::string(8, '\0'));
    EXPECT_EQ(bytes.substr(28), std::string(267 - 28, '\0'));
    EXPECT_EQ(recordCount(cf), 1);
    EXPECT_EQ(keyText(cf.index[0].key), "Doe John            ");
    // A file within the capacity is not marked capped.
    EXPECT_FALSE(cf.capped);

    // The loading bar on row 25: the label with its percentage, then 50 cells of the bar from
    // column 20, and a closing byte at column 70, all in the window colour.
    EXPECT_EQ(textAt(25, 1, 19), "Loading index 100%\xB3");
    EXPECT_EQ(textAt(25, 20, 50), std::string(50, '\xB2'));
    EXPECT_EQ(textAt(25, 70, 1), "\xB3");
    EXPECT_TRUE(test::allAttr(25, 1, 80, shared().windowColor));
}

// The percent is done over total, with halves rounded to even. 1/8 is 12.5 and gives 12, 3/8 is
// 37.5 and gives 38, 1/200 is 0.5 and gives 0, and 3/200 is 1.5 and gives 2.
TEST(LoadingProgress, RoundsHalvesToEven) {
    struct Case {
        int done, total, percent;
    };
    const Case cases[] = {{1, 8, 12}, {3, 8, 38}, {1, 200, 0}, {3, 200, 2}, {1, 3, 33}, {2, 3, 67}, {8, 8, 100}};
    for (const Case& c : cases) EXPECT_EQ(loadingProgress(c.done, c.total), c.percent) << c.done << "/" << c.total;
}

// The load itself draws nothing: it reports the start once the records are
// counted, then each record's percentage, and the screen side draws.
TEST_F(CommissionFileTest, TheLoadReportsItsProgressAndDrawsNothing) {
    writeSellers({"Ann Lee", "Bob Lee", "Carl Baker"});
    std::vector<int> reported;
    // The first callback marks the start as -1, and the second gets each record's percentage, so
    // three records give 33, 67 and 100.
    IndexLoadProgress progress{[&] { reported.push_back(-1); }, [&](int percent) { reported.push_back(percent); }};
    ASSERT_TRUE(loadCommissionFile(cf, path, progress));
    EXPECT_EQ(reported, (std::vector<int>{-1, 33, 67, 100}));
    // Row 25 stays blank, since only the callbacks learn of the progress.
    EXPECT_EQ(textAt(25, 1, 80), std::string(80, ' '));
}

// Read-only data with no sale yet: the sample is shown, and not written.
TEST_F(CommissionFileTest, AnEmptyReadOnlyFileShowsTheSampleWithoutWritingIt) {
    std::ofstream(path, std::ios::binary).flush();
    // The trailing true loads the file read-only, and no progress is given.
    ASSERT_TRUE(loadCommissionFile(cf, path, {}, true));
    EXPECT_TRUE(cf.file.readOnly());
    EXPECT_EQ(recordCount(cf), 1);
    // The file is zero bytes on disk, yet the index holds one sample record.
    EXPECT_EQ(std::filesystem::file_size(path), 0u);
}

// One record plus one stray byte counts as one record. The append writes at offset 267, over the
// stray byte, so the file ends as exactly two records.
TEST_F(CommissionFileTest, AnExtraByteIsIgnoredAndOverwrittenByTheNextAppend) {
    writeFile(recordWithSeller("Ann Lee") + "X");
    ASSERT_TRUE(loadCommissionFile(cf, path));
    EXPECT_EQ(recordCount(cf), 1);
    CommissionRecord r;
    set(r, commission::SELLER, "Bob Lee");
    ASSERT_EQ(appendRecord(cf, r), AppendResult::Appended);
    std::string bytes = fileBytes();
    ASSERT_EQ(bytes.size(), 534u);
    EXPECT_EQ(bytes.substr(267 + 8, 20), "Bob Lee             ");
    EXPECT_EQ(bytes[267], '\0');  // where the stray byte was
    EXPECT_EQ(recordOrder(), (std::vector<int>{1, 2}));
}

TEST_F(CommissionFileTest, IndexFollowsLastNamesThroughAppendAndUpdate) {
    writeSellers({"Bob Lee", "John Doe", "ann lee", "Ann Lee"});
    ASSERT_TRUE(loadCommissionFile(cf, path));
    // Doe John, Lee Ann, Lee Bob, then the lower-case key after every
    // upper-case one.
    EXPECT_EQ(recordOrder(), (std::vector<int>{2, 4, 1, 3}));

    CommissionRecord r;
    // Positions are 1-based in index order: position 3 is record 1, Bob Lee.
    ASSERT_TRUE(readAtPosition(cf, 3, r));
    EXPECT_EQ(get(r, commission::SELLER), "Bob Lee             ");

    r = CommissionRecord{};
    set(r, commission::SELLER, "Carl Baker");
    ASSERT_EQ(appendRecord(cf, r), AppendResult::Appended);
    // The appended Carl Baker, keyed "Baker Carl", is record 5 and sorts first.
    EXPECT_EQ(recordOrder(), (std::vector<int>{5, 2, 4, 1, 3}));

    // John Doe becomes John Adams: ahead of Baker Carl, and the record is rewritten
    // in its own place in the file.
    ASSERT_TRUE(readAtPosition(cf, 2, r));
    set(r, commission::SELLER, "John Adams");
    // The update rewrites record 2 at offset 267 and sorts the index again.
    ASSERT_TRUE(updateAtPosition(cf, 2, r));
    EXPECT_EQ(recordOrder(), (std::vector<int>{2, 5, 4, 1, 3}));
    EXPECT_EQ(fileBytes().substr(267 + 8, 20), "John Adams          ");
    // The update did not grow the file.
    EXPECT_EQ(fileBytes().size(), 5u * 267);

    // A fresh load of the same file finds all five records.
    CommissionFile again;
    ASSERT_TRUE(loadCommissionFile(again, path));
    EXPECT_EQ(again.index.size(), 5u);
}

TEST_F(CommissionFileTest, FindLastNameTakesTheStartOfTheKeyInAnyCase) {
    writeSellers({"jane doe", "John Doe", "Ann \x99rn", "Bo Dodd"});  // \x99: O umlaut
    ASSERT_TRUE(loadCommissionFile(cf, path));
    EXPECT_EQ(keyText(cf.index[0].key), "Dodd Bo             ");
    EXPECT_EQ(keyText(cf.index[1].key), "Doe John            ");
    // findLastName gives the 1-based position of the first key that starts with the text, ignoring
    // case, or 0 when no key does.
    EXPECT_EQ(findLastName(cf, "d"), 1);
    EXPECT_EQ(findLastName(cf, "DOE"), 2);
    EXPECT_EQ(findLastName(cf, "doe j"), 2);
    EXPECT_EQ(findLastName(cf, "J"), 0);      // first names are not searched
    EXPECT_EQ(findLastName(cf, "\x94r"), 4);  // o umlaut typed finds O umlaut
    EXPECT_EQ(findLastName(cf, "dox"), 0);
}

// 500 is the capacity. A file holding exactly that many is not capped, yet an append is refused as
// Full and writes nothing.
TEST_F(CommissionFileTest, NoOperationWritesA501stRecord) {
    std::string five;
    for (int k = 0; k < 500; ++k) five += recordWithSeller("Seller " + std::to_string(k));
    writeFile(five);
    ASSERT_TRUE(loadCommissionFile(cf, path));
    EXPECT_FALSE(cf.capped);
    EXPECT_EQ(appendRecord(cf, sampleRecord()), AppendResult::Full);
    EXPECT_EQ(fileBytes().size(), 500u * 267);

    // A longer file loads its first 500 records and is marked capped; its
    // records beyond 500 stay untouched.
    std::string longer = five + recordWithSeller("Extra One") + recordWithSeller("Extra Two");
    writeFile(longer);
    CommissionFile big;
    ASSERT_TRUE(loadCommissionFile(big, path));
    EXPECT_TRUE(big.capped);
    EXPECT_EQ(recordCount(big), 500);
    EXPECT_EQ(appendRecord(big, sampleRecord()), AppendResult::Full);
    EXPECT_EQ(fileBytes(), longer);
    // The index holds none of the records past 500.
    for (const IndexEntry& e : big.index) EXPECT_LE(e.recordNumber, 500);
}

TEST_F(CommissionFileTest, FileErrorsKeepTheErrno) {
    std::string missingDir = (dir / "no-such-dir" / "LODEX.CMM").string();
    // A path whose folder is missing fails the load, and failure.err keeps ENOENT.
    EXPECT_FALSE(loadCommissionFile(cf, missingDir));
    EXPECT_EQ(cf.failure.err, ENOENT);

    ASSERT_TRUE(loadCommissionFile(cf, path));
    CommissionRecord r;
    // With one record, position 2 is past the end and fails with EINVAL. Position 0 is refused
    // too, and the file stays one record long.
    EXPECT_FALSE(readAtPosition(cf, 2, r));
    EXPECT_EQ(cf.failure.err, EINVAL);
    EXPECT_FALSE(updateAtPosition(cf, 0, r));
    EXPECT_EQ(fileBytes().size(), 267u);
}

}  // namespace
}  // namespace lodex
