// The mortgage data screen, reached from the client list as the user does.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "client_screen_fixture.h"
#include "clients/screens.h"
#include "platform/data_lock.h"
#include "platform/files.h"
#include "support/full_disk.h"
#include "toolkit/data_claim.h"
#include "toolkit/save_notices.h"

namespace lodex {
namespace {

using namespace test;

const std::string BLANK_MONEY(15, ' ');

class MortgageScreen : public ClientScreenTest {
protected:
    // From the list's new-client line (the first line of an empty file) past
    // the date, name and property fields, to the purchase price.
    void newClientToPrice() { con.keys({key::Enter, key::Enter, key::Enter, key::Enter}); }
    // Price, down payment, rate and term typed in turn; the last ones may be
    // left out.
    void loan(const std::vector<std::string>& values) {
        for (const std::string& v : values) enter(v);
    }
    double saved(int n, Real64Field f) { return get(savedClient(n), f); }
};

TEST_F(MortgageScreen, ANewClientsLoanIsWorkedOutAsItIsTyped) {
    start();
    newClientToPrice();
    loan({"100000", "20000", "8", "30"});
    EXPECT_FALSE(run(clientDatabase));

    EXPECT_EQ(textAt(2, 35, 13), "Mortgage Data");
    EXPECT_EQ(textAt(6, 4, 75), std::string(30, '\xC4') + " MORTGAGE DATA " + std::string(30, '\xC4'));
    EXPECT_EQ(textAt(8, 4, 20), "Purchase price     :");
    EXPECT_EQ(attrAt(8, 4), 112) << "labels in the message color";
    EXPECT_EQ(textAt(25, 1, 80), "<F2>=delete <F4>=amortize <F6>=what if <F9>=view <F10>=save <PgDn>=qualify <Esc>");

    EXPECT_EQ(textAt(3, 14, 10), "07-04-1993");
    EXPECT_EQ(textAt(5, 14, 20), "New client 1        ");
    EXPECT_EQ(textAt(5, 52, 20), "Pending             ");
    EXPECT_EQ(textAt(8, 25, 15), "    $100,000.00");
    EXPECT_EQ(textAt(10, 25, 15), "     $20,000.00");
    EXPECT_EQ(textAt(11, 25, 15), "     $80,000.00");
    EXPECT_EQ(textAt(12, 33, 7), "  8.000");
    EXPECT_EQ(textAt(13, 34, 6), " 30.00");
    EXPECT_EQ(textAt(15, 25, 15), "        $587.01");
    EXPECT_EQ(attrAt(15, 25), 7) << "values in the text color";
    EXPECT_EQ(textAt(20, 25, 15), BLANK_MONEY) << "no PITI without taxes and insurance";
    // Now in the real estate taxes, with the hint beside them; the down
    // payment's hint is gone.
    EXPECT_TRUE(editing(17, 25));
    EXPECT_EQ(textAt(17, 42, 24), "Annual real estate taxes");
    EXPECT_EQ(textAt(10, 42, 36), std::string(36, ' '));

    const ClientRecord& r = lodex().current.record;
    EXPECT_EQ(get(r, client::PAYMENT_PI), 587.01);
    EXPECT_EQ(get(r, client::FIRST_PAYMENT_DATE), "08031993") << "today plus 30 days";
    EXPECT_EQ(get(r, client::ANALYSIS_DATE), "07041993");
}

TEST_F(MortgageScreen, HintsShowWhileTheirEmptyFieldIsEdited) {
    start();
    newClientToPrice();
    loan({"100000"});
    con.mark("down payment");
    loan({"20000", "8", "30", "2400", "600"});
    EXPECT_FALSE(run(clientDatabase));
    const Screen& down = con.screenAt("down payment");
    EXPECT_TRUE(editing(down, 10, 25));
    EXPECT_EQ(textAt(down, 10, 42, 36), "Enter 1-100 percent or actual amount");
    EXPECT_EQ(textAt(down, 15, 25, 15), BLANK_MONEY) << "no payment without a loan";
    EXPECT_EQ(textAt(17, 42, 24), std::string(24, ' '));
    EXPECT_EQ(textAt(18, 42, 21), std::string(21, ' '));
    EXPECT_EQ(textAt(17, 25, 15), "        $200.00");
    EXPECT_EQ(textAt(18, 25, 15), "         $50.00");
    EXPECT_EQ(textAt(20, 25, 15), "        $837.01");
}

TEST_F(MortgageScreen, ANewClientGetsItsDefaults) {
    con.setToday({1993, 12, 15});
    start({sample(1, "Adams"), sample(2, "Baker"), sample(3, "Clark")});
    con.keys({key::End, key::Enter, mark("date"), key::Enter, key::Enter, key::Enter});
    EXPECT_FALSE(run(clientDatabase));
    EXPECT_EQ(lodex().current.number, 4);
    EXPECT_EQ(textAt(con.screenAt("date"), 3, 14, 10), "12-15-1993") << "the blank date is offered as today";
    EXPECT_EQ(textAt(5, 14, 12), "New client 4");
    EXPECT_EQ(textAt(5, 52, 7), "Pending");
    EXPECT_EQ(get(lodex().current.record, client::FIRST_PAYMENT_DATE), "01141994");
    EXPECT_EQ(textAt(15, 25, 15), BLANK_MONEY);
    EXPECT_EQ(textAt(20, 25, 15), BLANK_MONEY);
    EXPECT_TRUE(editing(8, 25));
}

TEST_F(MortgageScreen, EscAsksWhetherToSave) {
    struct Case {
        int answer;
        bool saves;
    };
    for (Case c : {Case{'y', true}, Case{'Y', true}, Case{key::Enter, false}, Case{'n', false}}) {
        SCOPED_TRACE(c.answer);
        start();
        newClientToPrice();
        loan({"100000", "20000", "8", "30"});
        con.key(key::Esc).mark("question").key(c.answer);
        EXPECT_TRUE(run(clientDatabase));
        const Screen& question = con.screenAt("question");
        EXPECT_EQ(textAt(question, 10, 27, 4), "Exit");
        EXPECT_EQ(textAt(question, 11, 29, 24), "Do you want to save? Y/N");
        EXPECT_EQ(textAt(question, 11, 54, 1), "N");
        EXPECT_EQ(attrAt(question, 11, 54), 240);
        if (c.saves) {
            EXPECT_EQ(fileBytes(data.clientFile()).size(), 280u);
            EXPECT_EQ(savedClient(1).bytes, lodex().current.record.bytes);
            EXPECT_EQ(saved(1, client::PAYMENT_PI), 587.01);
            EXPECT_EQ(lodex().clients.list.at(0), " 1   New client 1        ");
        } else {
            EXPECT_EQ(fileBytes(data.clientFile()).size(), 0u);
        }
    }
}

// The file keeps no client without a property, so a save asked for before
// the property field was passed says what is missing and stays, the name
// typed still there; the cycle goes on to the property.
TEST_F(MortgageScreen, ASaveWithoutAPropertySaysSoAndStays) {
    for (bool viaEsc : {false, true}) {
        SCOPED_TRACE(viaEsc ? "Esc answered Y" : "F10");
        start();
        con.keys({key::Enter, key::Enter});
        if (viaEsc) {
            enter("Smith", key::Esc);
            con.key('y');
        } else {
            enter("Smith", key::F10);
        }
        con.keys({mark("message"), 'x', mark("after")});
        EXPECT_FALSE(run(clientDatabase)) << "the screen is not left";
        EXPECT_TRUE(messageShown(con.screenAt("message"), "Please enter the property"));
        EXPECT_TRUE(editing(con.screenAt("after"), 5, 52)) << "the property is edited next";
        EXPECT_EQ(textAt(5, 14, 20), "Smith               ");
        EXPECT_EQ(fileBytes(data.clientFile()).size(), 0u);
    }
}

// Names are kept as they are spelled: each character typed on a UTF-8
// terminal that code page 437 has is stored as its byte; any other, and a
// byte that is no character, rings the bell once and leaves nothing. Pasted
// text is typed the same way, its line breaks refused rather than taken for
// Enter.
TEST_F(MortgageScreen, TypedCharactersAreStoredAsTheirCodePageBytes) {
    struct Case {
        std::string typed;  // as the terminal sends it
        std::string stored;
        int bells;
    };
    const Case cases[] = {
        {"Ren\xC3\xA9 M\xC3\xBCller", "Ren\x82 M\x81ller", 0},
        {"\xC3\xB1\xC2\xA3\xC2\xBD\xC3\x89\xC3\x9F", "\xA4\x9C\xAB\x90\xE1", 0},
        {"a\xE2\x82\xAC"
         "b",
         "ab", 1},
        {"x\xF0\x9F\x98\x80y", "xy", 1},
        {"\xC3(\xFF)", "()", 2},
        {"\x1b[200~Ann\r\nLee\x1b[201~", "AnnLee", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.typed));
        start();
        int bellsBefore = con.bells();
        con.keys({key::Enter, key::Enter, key::CtrlHome});
        con.terminalBytes(c.typed);
        con.key(key::Enter);
        enter("Elm", key::F10);
        EXPECT_TRUE(run(clientDatabase));
        EXPECT_EQ(get(savedClient(1), client::CLIENT_NAME), c.stored);
        EXPECT_EQ(con.bells() - bellsBefore, c.bells);
    }
}

// A command acts before the field's text is checked and stored: a number
// typed is lost, a name typed is kept.
TEST_F(MortgageScreen, F10SavesWhatWasStoredBeforeTheField) {
    start({loanClient("Adams", 100000, 20000, 8, 30)});
    con.keys({key::Enter, key::Enter});
    enter("Baker", key::Enter);
    con.key(key::Enter);
    enter("250000", key::F10);
    EXPECT_TRUE(run(clientDatabase));
    EXPECT_EQ(saved(1, client::PURCHASE_PRICE), 100000);
    EXPECT_EQ(get(savedClient(1), client::CLIENT_NAME), "Baker");
    EXPECT_EQ(lodex().clients.list.at(0), " 1   Baker               ");
}

TEST_F(MortgageScreen, OutOfRangeEntriesAreRefusedWithTheirMessage) {
    struct Case {
        std::vector<std::string> before;  // price, down payment, rate accepted first
        std::string typed;
        std::string message;
    };
    const std::vector<Case> cases{
        {{}, "0", "Purchase price = $1 to $99,999,999"},
        {{}, "100000000", "Purchase price = $1 to $99,999,999"},
        {{"150000"}, "150001", "Down payment = $0 to $150000"},
        {{"150000", "0"}, ".5", "Interest rate = 1 to 25 %"},
        {{"150000", "0"}, "25.001", "Interest rate = 1 to 25 %"},
        {{"150000", "0"}, "0", "Interest rate = 1 to 25 %"},
        {{"150000", "0", "8"}, "30.01", "Term = 1 to 30 years"},
        {{"150000", "0", "8"}, "0", "Term = 1 to 30 years"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed + " -> " + c.message);
        start();
        newClientToPrice();
        loan(c.before);
        enter(c.typed);
        EXPECT_FALSE(run(clientDatabase));
        EXPECT_TRUE(messageShown(c.message)) << dump();
    }
}

TEST_F(MortgageScreen, AnInvalidDateIsRefused) {
    start();
    con.key(key::Enter);
    enter("02302000");
    EXPECT_FALSE(run(clientDatabase));
    EXPECT_TRUE(messageShown("Invalid date"));
    EXPECT_EQ(con.cues().back(), 1);
}

TEST_F(MortgageScreen, ARefusedFieldIsEditedAgainFromItsStoredValue) {
    start();
    newClientToPrice();
    loan({"150000"});
    enter("150001");
    con.key('x');
    EXPECT_FALSE(run(clientDatabase));
    EXPECT_TRUE(editing(10, 25));
    EXPECT_EQ(textAt(10, 25, 15), "0" + std::string(14, ' '));
    EXPECT_EQ(textAt(10, 42, 36), "Enter 1-100 percent or actual amount");
    EXPECT_EQ(get(lodex().current.record, client::DOWN_PAYMENT), 0);
}

TEST_F(MortgageScreen, EntriesAtTheEdgeOfTheirRangeAreTaken) {
    struct Case {
        std::vector<std::string> loan;  // price, down payment, rate, term
        int row, col, width;
        std::string shown;
    };
    const std::vector<Case> cases{
        {{"150000", "20", "8", "30"}, 10, 25, 15, "     $30,000.00"},  // a percentage of the price
        {{"150000", "100", "8", "30"}, 10, 25, 15, "    $150,000.00"},
        {{"150000", "0", "8", "30"}, 11, 25, 15, "    $150,000.00"},
        {{"150000", "150000", "8", "30"}, 15, 25, 15, BLANK_MONEY},  // nothing left to borrow
        {{"150000", "0", "0.5", "30"}, 12, 33, 7, "  0.500"},
        {{"150000", "0", "25", "30"}, 12, 33, 7, " 25.000"},
        {{"150000", "0", "8", "0.5"}, 13, 34, 6, "  0.50"},
        {{"99999999", "0", "8", "1"}, 8, 25, 15, " $99,999,999.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loan[1] + " " + c.loan[2] + " " + c.loan[3]);
        start();
        newClientToPrice();
        loan(c.loan);
        EXPECT_FALSE(run(clientDatabase));
        EXPECT_TRUE(editing(17, 25)) << "every entry was taken\n" << dump();
        EXPECT_EQ(textAt(c.row, c.col, c.width), c.shown);
    }
}

TEST_F(MortgageScreen, PitiShowsOnlyWithTaxesAndInsurance) {
    struct Case {
        ClientRecord client;
        std::string payment, piti;
    };
    const std::vector<Case> cases{
        {loanClient("A", 100000, 20000, 8, 30, 2400, 600), "        $587.01", "        $837.01"},
        {loanClient("B", 100000, 20000, 8, 30, 2400, 0), "        $587.01", BLANK_MONEY},
        {loanClient("C", 100000, 20000, 0, 30, 2400, 600), BLANK_MONEY, "        $250.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(get(c.client, client::CLIENT_NAME));
        start({c.client});
        con.key(key::Enter);
        EXPECT_FALSE(run(clientDatabase));
        EXPECT_EQ(textAt(15, 25, 15), c.payment);
        EXPECT_EQ(textAt(20, 25, 15), c.piti);
    }
}

// A value too wide for its field is written in full after the overflow
// mark; a narrower value drawn there later leaves nothing of it beside it.
TEST_F(MortgageScreen, ANarrowerValueClearsWhatAnOverflowWrotePastTheField) {
    start({loanClient("Adams", 100000, 20000, 8, 30)});
    con.key(key::Enter);
    for (int i = 0; i < 7; ++i) con.key(key::Enter);  // to the real estate taxes
    enter("19181217980");                             // 1,598,434,831.67 a month
    con.mark("overflow shown");
    for (int i = 0; i < 8; ++i) con.key(key::Enter);  // round to the taxes again
    enter("1200");
    EXPECT_FALSE(run(clientDatabase));
    const Screen& wide = con.screenAt("overflow shown");
    EXPECT_EQ(textAt(wide, 17, 25, 18), "%$1,598,434,831.67");
    EXPECT_EQ(textAt(17, 25, 18), "        $100.00   ");
    EXPECT_EQ(textAt(17, 40, 2), "  ") << "left of the hint's place, which the field's own edit blanks";
}

// Only typed text is read again: a down payment of $100.00, passed over,
// stays $100.00 rather than reading as 100 percent of the price.
TEST_F(MortgageScreen, AFieldPassedOverKeepsItsStoredValue) {
    start();
    newClientToPrice();
    loan({"100000", "0.1", "8", "30"});
    for (int i = 0; i < 7; ++i) con.key(key::Enter);  // round to the down payment and past it
    con.key(key::F10);
    EXPECT_TRUE(run(clientDatabase));
    ClientRecord r = savedClient(1);
    EXPECT_EQ(get(r, client::DOWN_PAYMENT), 100);
    EXPECT_EQ(get(r, client::MORTGAGE_AMOUNT), 99900);
    EXPECT_EQ(get(r, client::PAYMENT_PI), paymentPI(99900, 8, 30));
}

TEST_F(MortgageScreen, UpStopsAtTheDateAndTheCycleWrapsToIt) {
    start({loanClient("Adams", 100000, 20000, 8, 30)});
    con.keys({key::Enter, key::Up, mark("after Up")});
    for (int i = 0; i < 8; ++i) con.key(key::Enter);
    con.mark("last field").key(key::Enter);
    EXPECT_FALSE(run(clientDatabase));
    EXPECT_TRUE(editing(con.screenAt("after Up"), 3, 14)) << "Up in the date stays there";
    EXPECT_TRUE(editing(con.screenAt("last field"), 18, 25)) << "the home insurance is the last field";
    EXPECT_TRUE(editing(3, 14)) << "Enter there goes back to the date";
}

TEST_F(MortgageScreen, PgDnWithoutAPaymentComesBackToTheDate) {
    start();
    con.keys({key::Enter, key::PgDn, mark("message"), 'x'});
    EXPECT_FALSE(run(clientDatabase));
    EXPECT_TRUE(messageShown(con.screenAt("message"), "Please enter mortgage data"));
    EXPECT_EQ(textAt(2, 35, 13), "Mortgage Data");
    EXPECT_TRUE(editing(3, 14));
}

TEST_F(MortgageScreen, F2DeletesOnlyWhenTheAnswerIsY) {
    for (int answer : {int('y'), int('n')}) {
        SCOPED_TRACE(answer);
        const std::vector<ClientRecord> clients{loanClient("Adams", 1, 0, 8, 30), loanClient("Baker", 2, 0, 8, 30),
                                                loanClient("Clark", 3, 0, 8, 30)};
        start(clients);
        con.keys({key::Down, key::Enter, key::F2, answer});
        bool left = run(clientDatabase);
        if (answer == 'y') {
            EXPECT_TRUE(left);
            EXPECT_EQ(fileBytes(data.clientFile()), bytesOf(clients[0]) + bytesOf(clients[2]));
            ASSERT_EQ(lodex().clients.list.size(), 2u);
            EXPECT_EQ(lodex().clients.list[1], " 2   Clark               ");
        } else {
            EXPECT_FALSE(left);
            EXPECT_EQ(fileBytes(data.clientFile()).size(), 3u * 280);
            EXPECT_TRUE(editing(5, 14)) << "the cycle goes on to the name";
        }
    }
}

TEST_F(MortgageScreen, F4ShowsTheScheduleAndComesBack) {
    start({loanClient("Adams", 100000, 20000, 8, 30)});
    con.keys({key::Enter, key::F4, mark("schedule"), key::Esc, 'n'});
    EXPECT_FALSE(run(clientDatabase));
    EXPECT_NE(dump(con.screenAt("schedule")).find("$587.01"), std::string::npos) << "the schedule is shown";
    EXPECT_EQ(textAt(2, 35, 13), "Mortgage Data");
    EXPECT_EQ(textAt(15, 25, 15), "        $587.01");
    EXPECT_TRUE(editing(5, 14));
}

TEST_F(MortgageScreen, ASavedClientIsOnTheListNextTime) {
    start();
    newClientToPrice();
    loan({"100000", "20000", "8", "30"});
    con.key(key::F10);
    EXPECT_TRUE(run(clientDatabase));
    con.mark("list").key(key::Enter);
    EXPECT_FALSE(run(clientDatabase));
    const Screen& list = con.screenAt("list");
    EXPECT_EQ(textAt(list, 8, 29, 25), " 1   New client 1        ");
    EXPECT_EQ(textAt(list, 9, 29, 25), " 2   ADD New Client...   ");
    EXPECT_EQ(textAt(5, 14, 12), "New client 1");
    EXPECT_EQ(textAt(15, 25, 15), "        $587.01");
}

// The disk is full when the user saves: the message says why, the screen
// stays with the edits, and once the user has freed some space the same
// save goes through.
TEST_F(MortgageScreen, ASaveThatCannotBeWrittenIsSaidAndCanBeMadeAgain) {
    const std::string message = cannotSaveText("LODEX.DTA", Failure::ofErrno(EFBIG));
    for (bool viaQuestion : {false, true}) {
        SCOPED_TRACE(viaQuestion ? "Esc, then Y" : "F10");
        start({loanClient("Adams", 100000, 20000, 8, 30)});
        std::string before = fileBytes(data.clientFile());
        FullDisk disk(before.size());
        con.keys({key::Down});  // to the line for a new client
        newClientToPrice();
        loan({"150000", "30000", "7", "15"});
        if (viaQuestion)
            con.keys({key::Esc, 'y'});
        else
            con.key(key::F10);
        con.keys({mark("told"), 'x', mark("again"), key::F10});
        UserActsAt user(con, 2, [&] {
            EXPECT_EQ(fileBytes(data.clientFile()), before) << "nothing on the disk changed";
            disk.free();
        });
        EXPECT_TRUE(run(clientDatabase));

        EXPECT_TRUE(messageShown(con.screenAt("told"), message)) << dump(con.screenAt("told"));
        const Screen& after = con.screenAt("again");
        EXPECT_EQ(textAt(after, 2, 35, 13), "Mortgage Data");
        EXPECT_EQ(textAt(after, 8, 25, 15), "    $150,000.00");
        EXPECT_EQ(dump(after).find("Do you want to save?"), std::string::npos) << "no question left over";
        EXPECT_EQ(fileBytes(data.clientFile()).size(), 2u * 280);
        EXPECT_EQ(saved(2, client::PURCHASE_PRICE), 150000);
        EXPECT_EQ(get(savedClient(2), client::TERM), 15.0f);
    }
}

TEST_F(MortgageScreen, ADeletionThatCannotBeWrittenIsSaidAndTheClientStays) {
    const std::vector<ClientRecord> clients{loanClient("Adams", 1, 0, 8, 30), loanClient("Baker", 2, 0, 8, 30)};
    start(clients);
    FullDisk disk;
    con.keys({key::Enter, key::F2, 'y'});
    // The day's backup, the first save's, cannot be made either: said
    // first, and the deletion is still tried.
    con.keys({mark("no backup"), 'x', mark("told"), 'x'});
    EXPECT_FALSE(run(clientDatabase));
    EXPECT_TRUE(messageShown(con.screenAt("no backup"), NO_BACKUP_TEXT + std::string(std::strerror(EFBIG))));
    EXPECT_TRUE(messageShown(con.screenAt("told"), "Cannot delete the client: " + std::string(std::strerror(EFBIG))));
    EXPECT_EQ(textAt(2, 35, 13), "Mortgage Data");
    EXPECT_EQ(dump().find("Delete this client?"), std::string::npos) << "the question is gone";
    EXPECT_EQ(fileBytes(data.clientFile()), bytesOf(clients[0]) + bytesOf(clients[1]));
    EXPECT_EQ(lodex().clients.list.size(), 2u);
    EXPECT_TRUE(lodex().clients.file.isOpen());
}

}  // namespace
// Read-only data (an archive, a share, a copied disc): saving and deleting
// say so, change nothing and leave the user on the screen with the edits.
TEST_F(MortgageScreen, ReadOnlyDataSaysSoAtEachSaveAndKeepsTheEdits) {
    const std::vector<ClientRecord> clients{loanClient("Adams", 100000, 20000, 8, 30)};
    start(clients);
    ASSERT_TRUE(openClientFile(lodex().clients, data.path, true));
    con.keys({key::Enter, key::Enter});
    enter("Baker", key::F10);
    con.keys({mark("saving"), 'x', key::F2, 'y', mark("deleting"), 'x', mark("stays")});
    EXPECT_FALSE(run(clientDatabase));
    EXPECT_TRUE(messageShown(con.screenAt("saving"), READ_ONLY_DATA_TEXT)) << dump(con.screenAt("saving"));
    EXPECT_TRUE(messageShown(con.screenAt("deleting"), READ_ONLY_DATA_TEXT)) << dump(con.screenAt("deleting"));
    const Screen& after = con.screenAt("stays");
    EXPECT_EQ(textAt(after, 2, 35, 13), "Mortgage Data");
    EXPECT_NE(dump(after).find("Baker"), std::string::npos) << dump(after);
    EXPECT_EQ(fileBytes(data.clientFile()), bytesOf(clients[0]));
}

// The lock file was removed while this copy ran, and another copy has
// claimed the folder since: the save is refused with who holds it, the user
// keeps the edits, and once the other copy has ended the same save goes
// through.
TEST_F(MortgageScreen, ASaveAfterTheLockFileWasTakenByAnotherCopyWaitsForIt) {
    const std::vector<ClientRecord> clients{loanClient("Adams", 100000, 20000, 8, 30)};
    start(clients);
    std::string lockPath = data.path + LOCK_FILE_NAME;
    std::filesystem::remove(lockPath);
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    pid_t other = ::fork();
    ASSERT_GE(other, 0);
    if (other == 0) {
        releaseDataClaim();
        char done = claimDataFolder(lockPath).result == DataClaim::Result::Claimed ? 'y' : 'n';
        (void)::write(ready[1], &done, 1);
        ::pause();
        ::_exit(0);
    }
    char claimed = 0;
    ASSERT_EQ(::read(ready[0], &claimed, 1), 1);
    ::close(ready[0]);
    ::close(ready[1]);
    ASSERT_EQ(claimed, 'y');

    con.keys({key::Enter, key::Enter});
    enter("Baker", key::F10);
    con.keys({mark("refused"), 'x', mark("again"), key::F10});
    UserActsAt user(con, 1, [&] {
        EXPECT_EQ(fileBytes(data.clientFile()), bytesOf(clients[0])) << "nothing saved over the other copy";
        ::kill(other, SIGKILL);
        ::waitpid(other, nullptr, 0);
    });
    run(clientDatabase);
    EXPECT_TRUE(messageShown(con.screenAt("refused"), dataInUseText(other))) << dump(con.screenAt("refused"));
    EXPECT_EQ(textAt(con.screenAt("again"), 2, 35, 13), "Mortgage Data");
    EXPECT_EQ(get(savedClient(1), client::CLIENT_NAME), "Baker");
}

}  // namespace lodex
