// A sale deleted in the browser is gone from what the commands read.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "commissions/lodexcom_fixture.h"
#include "program_run.h"
#include "toolkit/keys.h"

namespace lodex {
namespace {

// Each test scripts keys on the fixture's console, runs the browse loop until the script runs out,
// and compares LODEXCOM's export before and after.
class SaleDeletion : public test::LodexcomTest {
protected:
    // `runProgram` gets `dir` without its last character. It then adds its own '/' before the
    // `.stdout` and `.stderr` names.
    std::string folder() const { return dir.substr(0, dir.size() - 1); }
    // `runProgram` changes into the folder first, so `--data .` exports the sales kept in the
    // folder itself.
    test::ProgramRun exportSales() const { return test::runProgram(folder(), "LODEXCOM", "export --data ."); }
};

TEST_F(SaleDeletion, TheExportAfterwardsHasOneRowFewer) {
    writeSellers({"Cy Young", "John Doe", "Al Hart"});
    test::ProgramRun before = exportSales();
    ASSERT_EQ(before.status, 0) << before.err;
    load();
    con.keys({key::Down, key::Del, 'y', '1'});  // Hart, second in name order
    EXPECT_THROW(browseLoop(), ScriptEnded);
    test::ProgramRun after = exportSales();
    ASSERT_EQ(after.status, 0) << after.err;
    // Each exported row ends in a newline, so the deleted sale shows as exactly one newline fewer.
    // The other two sellers stay.
    EXPECT_EQ(std::count(after.out.begin(), after.out.end(), '\n'),
              std::count(before.out.begin(), before.out.end(), '\n') - 1);
    EXPECT_NE(before.out.find("Al Hart"), std::string::npos);
    EXPECT_EQ(after.out.find("Al Hart"), std::string::npos);
    EXPECT_NE(after.out.find("Cy Young"), std::string::npos);
}

}  // namespace
}  // namespace lodex
