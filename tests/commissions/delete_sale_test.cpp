// Deleting a sale from the browser: the question, the file written again
// without it, the neighbour shown, and an empty file that the browser and
// the report live with.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "commissions/lodexcom.h"
#include "lodexcom_fixture.h"
#include "support/full_disk.h"
#include "toolkit/data_claim.h"
#include "toolkit/desktop.h"
#include "toolkit/keys.h"
#include "toolkit/screen.h"

namespace lodex {
namespace {

using test::textAt;

// The file holds Young, Doe and Hart in that order, while the browser shows them in name order, so
// record numbers and screen positions differ; old keeps the untouched file bytes for comparison.
class DeleteSale : public test::LodexcomTest {
protected:
    void SetUp() override {
        LodexcomTest::SetUp();
        drawDesktop();
        writeSellers({"Cy Young", "John Doe", "Al Hart"});  // name order: Doe, Hart, Young
        old = fileBytes();
    }
    void browse() {
        load();
        // Runs the browser until the scripted keys run out, which the script signals with
        // ScriptEnded, so every key must be queued before this call.
        EXPECT_THROW(browseLoop(), ScriptEnded);
    }
    // Row 4, columns 13 to 32, trimmed: the seller of the sale shown at that mark.
    std::string sellerAt(const std::string& mark) const { return TRIMBOTH(textAt(con.screenAt(mark), 4, 13, 20)); }
    // Row 2 from column 4, such as "Display 2": the place of the shown sale among those left.
    std::string modeLineAt(const std::string& mark) const { return textAt(con.screenAt(mark), 2, 4, 9); }
    std::string record(int n) const {
        // Counted from 1, as the file stood before the test; record(2) is Doe's.
        return old.substr(static_cast<std::size_t>(n - 1) * COMMISSION_RECORD_LENGTH, COMMISSION_RECORD_LENGTH);
    }

    std::string old;
};

TEST_F(DeleteSale, AsksWithNProposedAndAnyAnswerButYKeepsTheSale) {
    con.keys({key::Down, mark("before")});
    // Five answers other than y, each to its own question about Hart, one Down from Doe.
    for (int k : {int('n'), key::Enter, key::Esc, key::F10, int('x')}) con.keys({key::Del, mark("asked"), k});
    con.keys({mark("after"), '1'});
    browse();
    const Screen& asked = con.screenAt("asked");
    EXPECT_EQ(textAt(asked, 15, 28, 25), "Delete this sale? Y/N [N]");
    EXPECT_EQ(test::attrAt(asked, 15, 51), ANSWER_ATTR);
    EXPECT_EQ(textAt(asked, 14, 25, 1), "\xDA");
    EXPECT_EQ(textAt(asked, 16, 55, 1), "\xD9");
    EXPECT_EQ(fileBytes(), old);
    EXPECT_EQ(sellerAt("after"), "Al Hart");
    EXPECT_TRUE(con.screenAt("after").cells == con.screenAt("before").cells) << "the box leaves nothing behind";
    // One cue per question asked, five in all, each with the value 6.
    EXPECT_EQ(con.cues(), std::vector<int>(5, 6));
}

TEST_F(DeleteSale, YRemovesTheSaleAndTheBrowserShowsItsNeighbour) {
    // Hart (record 3) from the middle, then Young, the last, from the end.
    con.keys(
        {key::Down, key::Del, 'y', mark("after the middle"), key::End, key::Del, 'Y', mark("after the last"), '1'});
    browse();
    // Deleting Hart, second of three, shows the next sale, Young, now second of two; deleting
    // Young, the last, falls back to Doe, first of one.
    EXPECT_EQ(sellerAt("after the middle"), "Cy Young");
    EXPECT_EQ(modeLineAt("after the middle"), "Display 2");
    EXPECT_EQ(sellerAt("after the last"), "John Doe");
    EXPECT_EQ(modeLineAt("after the last"), "Display 1");
    // Only Doe's record, record 2 of the original file, is left, and the index now numbers it 1.
    EXPECT_EQ(fileBytes(), record(2));
    ASSERT_EQ(recordCount(lodexcom().file), 1);
    EXPECT_EQ(lodexcom().file.index[0].recordNumber, 1);
}

TEST_F(DeleteSale, TheRewrittenFileKeepsItsModeAndAnyLinkToIt) {
    // LODEX.CMM becomes a symlink to sales.bin with mode 0640, so the rewrite must go through the
    // link rather than replace it.
    std::filesystem::rename(cmmPath(), dir + "sales.bin");
    std::filesystem::create_symlink("sales.bin", cmmPath());
    ::chmod((dir + "sales.bin").c_str(), 0640);
    // Deletes the first sale in name order, Doe, which is record 2 of the file.
    con.keys({key::Del, 'y', '1'});
    browse();
    EXPECT_TRUE(std::filesystem::is_symlink(cmmPath()));
    EXPECT_EQ(fileBytes(), record(1) + record(3));
    struct stat st {};
    ASSERT_EQ(::stat((dir + "sales.bin").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    // Only the link and its target may remain, so no temporary file is left behind.
    for (const auto& e : std::filesystem::directory_iterator(dir))
        EXPECT_TRUE(e.path().filename() == "LODEX.CMM" || e.path().filename() == "sales.bin") << e.path();
}

TEST_F(DeleteSale, TheLastSaleGoneLeavesAnEmptyFileAndF2StillAdds) {
    // After three deletions nothing is left; Del, F3, Up and End must then change nothing, and F4
    // then Enter reports that there is nothing to process.
    con.keys({key::Del, 'y', key::Del, 'y', key::Del, 'y', mark("empty"), key::Del, key::F3, key::Up, key::End,
              mark("still empty"), key::F4, key::Enter, mark("report")});
    con.keys({key::F2, key::Enter, key::CtrlHome}).type("Ed Adams").key(key::F10).mark("added").key('1');
    browse();
    EXPECT_EQ(textAt(con.screenAt("empty"), 24, 33, 17), "No sales recorded");
    EXPECT_EQ(modeLineAt("empty"), "Display 0");
    EXPECT_TRUE(con.screenAt("still empty").cells == con.screenAt("empty").cells);
    EXPECT_EQ(messages(), std::vector<std::string>{"No records to process"});
    EXPECT_EQ(sellerAt("added"), "Ed Adams");
    EXPECT_EQ(modeLineAt("added"), "Display 1");
    EXPECT_EQ(fileBytes().size(), std::size_t{COMMISSION_RECORD_LENGTH});
}

TEST_F(DeleteSale, ReadOnlyDataSaysSoAndKeepsTheSale) {
    load();
    // Reopening read-only after load leaves the browser with data it cannot write; Enter then
    // dismisses the message.
    ASSERT_TRUE(lodexcom().file.file.open(cmmPath(), COMMISSION_RECORD_LENGTH, RecordFile::Access::ReadOnly));
    con.keys({key::Del, 'y', key::Enter, mark("after"), '1'});
    EXPECT_THROW(browseLoop(), ScriptEnded);
    EXPECT_EQ(messages(), std::vector<std::string>{READ_ONLY_DATA_TEXT});
    EXPECT_EQ(fileBytes(), old);
    EXPECT_EQ(sellerAt("after"), "John Doe");
    EXPECT_EQ(recordCount(lodexcom().file), 3);
}

TEST_F(DeleteSale, ARewriteThatFailsIsSaidAndTheSaleStays) {
    load();
    con.keys({key::Del, 'y', key::Enter, mark("after"), '1'});
    {
        // The scope ends before the file checks, so they read the file with the limit lifted.
        test::FullDisk disk(COMMISSION_RECORD_LENGTH);
        EXPECT_THROW(browseLoop(), ScriptEnded);
    }
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_TRUE(messages()[0].starts_with("Cannot delete the sale: ")) << messages()[0];
    EXPECT_EQ(fileBytes(), old);
    EXPECT_EQ(sellerAt("after"), "John Doe");
    EXPECT_EQ(recordCount(lodexcom().file), 3);
    for (const auto& e : std::filesystem::directory_iterator(dir))
        EXPECT_EQ(e.path().filename(), "LODEX.CMM") << "no temporary file is left";
}

}  // namespace
}  // namespace lodex
