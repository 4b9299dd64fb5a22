/*
 * Tests the delete prompt: each test answers the Y/N question shown over a drawn screen, then
 * checks the returned answer, the screen, the client file's bytes and its in-memory list. A
 * directory in the temporary file's place makes the rebuild fail.
 */
#include <gtest/gtest.h>

#include <string>

#include "client_files.h"
#include "clients/delete_client.h"
#include "settings/shared_settings.h"
#include "support/screen_reader.h"
#include "toolkit/keys.h"
#include "toolkit/screen.h"

namespace lodex {
namespace {

using namespace test;

class DeleteClient : public ScreenTest {
protected:
    // Three clients on file with client 2 current, and text drawn on the screen and message line
    // so that what the prompt covers and restores can be checked.
    void SetUp() override {
        ScreenTest::SetUp();
        old = makeClientFile(data, 3);
        ASSERT_TRUE(openClientFile(cf, data.path));
        ASSERT_TRUE(readClient(cf, 2, cur));
        PRINTAT("the mortgage data screen", 10, 30, 7);
        BOTMSG("<F2>=delete", 112);
    }
    std::string clientFile() const { return data.clientFile(); }

    DataDir data;
    // Initialised from data, so data must stay declared above it.
    const std::string dir = data.path;
    ClientFile cf;
    CurrentRecord cur;
    std::string old;
};

TEST_F(DeleteClient, AsksWithNAsTheDefaultAnswer) {
    con.mark("asked").key('n');
    deleteClient(cf, cur);
    const Screen& asked = con.screenAt("asked");
    EXPECT_EQ(test::textAt(asked, 15, 27, 27), "Delete this client? Y/N [N]");
    EXPECT_EQ(test::attrAt(asked, 15, 27), 112);
    EXPECT_EQ(test::attrAt(asked, 15, 52), 240);
    EXPECT_EQ(test::textAt(asked, 14, 25, 1), "\xDA");
    EXPECT_EQ(test::textAt(asked, 16, 55, 1), "\xD9");
    EXPECT_EQ(test::textAt(asked, 25, 1, 80), std::string(80, ' ')) << "the message line is blanked";
    EXPECT_EQ(con.cues(), std::vector<int>{6});
}

TEST_F(DeleteClient, AnyAnswerButYChangesNothing) {
    // Every refused answer must leave the whole screen as it was before the prompt.
    Screen before = screen();
    for (int k : {int('n'), int('N'), key::Enter, key::Esc, int('x'), key::F10}) {
        con.key(k);
        int answer = deleteClient(cf, cur);
        EXPECT_NE(answer, 'Y') << k;
        EXPECT_TRUE(screen().cells == before.cells) << "key " << k << "\n" << test::dump();
        EXPECT_EQ(fileBytes(clientFile()), old) << k;
        EXPECT_EQ(cf.count, 3);
    }
}

TEST_F(DeleteClient, LowerCaseYDeletesTheCurrentClient) {
    con.key('y');
    EXPECT_EQ(deleteClient(cf, cur), 'Y');
    EXPECT_EQ(textAt(15, 52, 1), "Y");
    EXPECT_EQ(attrAt(15, 52), 240);
    // Only the deleted client's bytes go: bytes 280 through 559 are cut out, and the rest is kept
    // in order.
    EXPECT_EQ(fileBytes(clientFile()), old.substr(0, 280) + old.substr(560));
    ASSERT_EQ(cf.list.size(), 2u);
    EXPECT_EQ(cf.list[1].substr(0, 6), " 2   C");
}

TEST_F(DeleteClient, AFailedRebuildIsReportedNotAnswered) {
    // The rebuild cannot write its temporary file, so the original file must remain byte for byte.
    std::filesystem::create_directory(dir + "@TEMP.@$@");
    con.key('Y');
    EXPECT_EQ(deleteClient(cf, cur), -1);
    EXPECT_EQ(cf.failurePath, dir + "@TEMP.@$@");
    EXPECT_EQ(fileBytes(clientFile()), old);
}

}  // namespace
}  // namespace lodex
