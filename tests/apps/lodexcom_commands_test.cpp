#include <gtest/gtest.h>

#include "commissions/lodexcom_fixture.h"
#include "program_run.h"

namespace lodex {
namespace {

using test::runProgram;

class LodexcomCommands : public test::LodexcomTest {
protected:
    void SetUp() override {
        LodexcomTest::SetUp();
        shared().companyName = DEFAULT_COMPANY_NAME;
        shared().agentName = DEFAULT_AGENT_NAME;
    }
    std::string folder() const { return dir.substr(0, dir.size() - 1); }
};

TEST_F(LodexcomCommands, ErrorsOfTheCommissionCommands) {
    struct Case {
        std::string fileBytes;  // empty: no file
        std::string args;
        int status;
        std::string mention;
    };
    const Case cases[] = {
        {"", "export", 1, "LODEX.CMM: No such file"},
        {std::string(COMMISSION_RECORD_LENGTH + 1, '\0'), "export", 1, "LODEX.CMM: damaged"},
        {"", "payment --amount 1 --rate 1 --years 1", 2, "payment"},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(cmmPath());
        if (!c.fileBytes.empty()) std::ofstream(cmmPath(), std::ios::binary) << c.fileBytes;
        test::ProgramRun run = runProgram(folder(), "LODEXCOM", c.args);
        EXPECT_EQ(run.status, c.status) << c.args;
        EXPECT_NE(run.err.find(c.mention), std::string::npos) << c.args << ": " << run.err;
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
        EXPECT_EQ(std::filesystem::exists(cmmPath()), !c.fileBytes.empty()) << c.args;
    }
}

}  // namespace
}  // namespace lodex
