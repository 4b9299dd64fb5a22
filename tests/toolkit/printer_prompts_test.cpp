/*
 * Tests the hardcopy prompt and the printing it starts (HARDCOPY, PRNPAUSE, PRNREADY), along with
 * printableLine and reportJob, against a recording printer and a scripted console.
 * RecordingPrinter takes the place of the PrinterDevice: it counts ready checks, opens and closes,
 * and keeps the bytes written. It can be set to answer not ready, to fail a write, open or close,
 * or to stall on a chosen write. The fixture installs it in SetUp and removes it in TearDown.
 * prepare() rebuilds the screen, saves the pre-report screen to shared().overlay and keeps a copy
 * in `before`, so each test can check that the screen came back. Keys, timed keys and marks drive
 * the prompts, and screenAt(mark) gives the screen as it was at that mark.
 */
#include "toolkit/printer_prompts.h"

#include <fcntl.h>
#include <unistd.h>

#include "platform/printer.h"
#include "settings/shared_settings.h"
#include "support/screen_reader.h"
#include "toolkit/keys.h"
#include "toolkit/screen.h"

namespace lodex {
namespace {

using test::textAt;

// A printer that keeps what it is sent and can be told to be not ready or to
// fail.
class RecordingPrinter : public PrinterDevice {
public:
    // ready() answers false while readyChecks has not passed this count: 1 makes the first check
    // fail and the second succeed.
    int notReadyChecks = 0;        // the first checks that answer "not ready"
    // Counts down on each successful write; once it is 0, every further write fails. With 2, two
    // lines of 80 bytes go through and the third write fails, leaving 160 bytes.
    int writesBeforeFailure = -1;  // -1: never fails
    bool openFails = false, closeFails = false;
    // Returned through failure(), so it is the reason the stop message shows. stall() replaces it
    // when the watcher ends the stall, and the tests expect an empty one to show as "the printer
    // failed".
    std::string error = "out of paper";
    std::string bytes;
    int readyChecks = 0, opens = 0, closes = 0;

    // The count goes up before the comparison, so each call is counted: with notReadyChecks at 100
    // and three checks made, readyChecks is 3.
    bool ready() override { return ++readyChecks > notReadyChecks; }
    PrintJob job;
    // The job is kept so a test can look at what was handed to the device.
    bool open(const PrintJob& j) override {
        job = j;
        ++opens;
        return !openFails;
    }
    // Order matters: the stall comes first, then the failure countdown, and only a write that
    // passes both adds its bytes. A refused write adds nothing.
    bool write(std::string_view b) override {
        ++writes;
        // writes is at least 1 when it is compared, so a stalledWrite of 0 never stalls. With 3,
        // two 80-byte lines are in before the stall, which is the 2 * 80 the stall tests expect.
        if (writes == stalledWrite && !stall()) return false;
        if (writesBeforeFailure == 0) return false;
        if (writesBeforeFailure > 0) --writesBeforeFailure;
        bytes += b;
        return true;
    }
    bool close() override {
        ++closes;
        return !closeFails;
    }
    // Reports whatever error holds at the time it is asked, including the text stall() sets.
    Failure failure() const override { return Failure::saying(error); }

    // The write that finds the printer taking nothing, for how many waits
    // (-1: for good), and what the watcher saw meanwhile.
    int writes = 0, stalledWrite = 0, stalledWaits = -1, waits = 0;
    // Console time at which row 25 first read "Printer not responding:"; it stays -1 if the
    // message never came up.
    long long toldAtMs = -1;
    std::string messageLineAfterTheStall;

private:
    // A pipe nobody reads, full: what a printer that stopped reading is.
    bool stall() {
        // The write end is non-blocking, so filling it stops when write() returns -1 instead of
        // hanging. A full pipe with no reader never becomes writable, so waitForPrinter on it can
        // only end by the watcher's own choice.
        int ends[2];
        if (::pipe2(ends, O_NONBLOCK | O_CLOEXEC) != 0) return false;
        const std::string block(4096, 'x');
        while (::write(ends[1], block.data(), block.size()) > 0) {}
        bool goOn = true;
        // With stalledWaits at -1, waits never equals it, so only a false from the watcher ends
        // the loop. The tests count 200 waits as 20 seconds.
        for (; goOn && waits != stalledWaits; ++waits) {
            goOn = watcher()->waitForPrinter(ends[1]);
            // Checked after every wait, but only the first sighting is timed, because toldAtMs is
            // no longer negative after that.
            if (toldAtMs < 0 && test::textAt(25, 1, 23) == "Printer not responding:")
                toldAtMs = console().monotonicMs();
        }
        ::close(ends[0]);
        ::close(ends[1]);
        // A false from the watcher fails this write. The error then becomes the text the tests
        // expect after "Printing stopped: ".
        if (!goOn) {
            error = "the printer is not taking the job";
            return false;
        }
        // The watcher is told the printer took data again before row 25 is read, so the saved row
        // shows what the watcher put back.
        watcher()->printerMoved();
        messageLineAfterTheStall = test::rowText(25);
        return true;
    }
};

// Every test gets a fresh screen, a fresh RecordingPrinter installed as the printer, and three
// default report lines.
class PrinterPromptsTest : public test::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        setPrinter(&dev);
        // prepare() is also called again by the tests that loop over cases, to reset between them.
        prepare();
    }

    void prepare() {
        // Both are reset by assignment, so dev keeps the address that setPrinter was given.
        screen() = Screen{};
        dev = RecordingPrinter{};
        // The screen from before the report, kept where the report commands
        // keep it.
        PRINTAT("the mortgage data screen", 3, 4, 7);
        BOTMSG("<F4>=amortize", shared().windowColor);
        saveScreen(shared().overlay);
        // `before` is compared cell for cell once printing ends.
        before = screen();
        // The report viewer is showing when the prompt comes.
        PRINTAT(std::string(80, '\xB0'), 10, 1, 7);
        // Lengths are 8, 78 and 78, so a full job is 8 + 78 + 78 plus a CR LF for each line: 170
        // bytes.
        lines = {"Line one", "Line two" + std::string(70, ' '), "\x0C" + std::string(77, ' ')};
    }
    void TearDown() override {
        setPrinter(nullptr);
        ScreenTest::TearDown();
    }

    // Each line is followed by CR LF, in the form the device receives it.
    static std::string printed(std::initializer_list<std::string> ls) {
        std::string s;
        for (const std::string& l : ls) s += l + "\r\n";
        return s;
    }

    // HARDCOPY is expected to leave lines empty as well as to restore the screen.
    void expectScreenRestored() {
        EXPECT_TRUE(screen().cells == before.cells) << test::dump();
        EXPECT_TRUE(lines.empty());
    }

    RecordingPrinter dev;
    PrintJob job{"Amortization schedule - Jane Buyer - 1993-12-02", "Agent"};
    std::vector<std::string> lines;
    Screen before;
};

// 'y' answers the prompt; the mark before it captures the prompt itself.
TEST_F(PrinterPromptsTest, YPrintsEveryLineWithItsLineEndAndRestoresTheScreen) {
    con.keys({mark("asked"), 'y'});
    HARDCOPY(lines, job);
    const Screen& asked = con.screenAt("asked");
    EXPECT_EQ(textAt(asked, 10, 30, 23), "Print hardcopy? Y/N [N]");
    EXPECT_EQ(test::attrAt(asked, 10, 51), 240);
    EXPECT_EQ(textAt(asked, 9, 20, 1), "\xDA");
    // The padded lines go out with their trailing blanks intact.
    EXPECT_EQ(dev.bytes, printed({"Line one", "Line two" + std::string(70, ' '), "\x0C" + std::string(77, ' ')}));
    EXPECT_EQ(dev.opens, 1);
    EXPECT_EQ(dev.closes, 1);
    EXPECT_TRUE(con.cues().empty());  // a ready printer shows no box
    expectScreenRestored();
}

// Each control byte in a record text becomes a space: "Jane\x1BE\x0E" prints as "Jane E ".
TEST_F(PrinterPromptsTest, TheHardcopyPrintsRecordTextsWithoutTheirControlBytes) {
    lines = {
        "Prepared for: Jane\x1B"
        "E\x0E",
        "\x0C" + std::string(77, ' ')};
    con.key('y');
    HARDCOPY(lines, job);
    EXPECT_EQ(dev.bytes, printed({"Prepared for: Jane E ", "\x0C" + std::string(77, ' ')}));
}

TEST_F(PrinterPromptsTest, OnlyYInEitherCasePrints) {
    // Of these keys, only 'Y' prints; Enter, Esc, the function keys and the byte 0xFF all decline
    // the prompt.
    const int keys[] = {'Y', key::Enter, 'n', 'N', key::Esc, ' ', key::F1, 0xFF};
    for (int k : keys) {
        prepare();
        con.key(k);
        HARDCOPY(lines, job);
        EXPECT_EQ(dev.bytes.empty(), k != 'Y') << "key " << k;
        expectScreenRestored();
    }
}

// The printer is never ready here. 'r' and 'x' each retry and Esc leaves, so nothing is opened or
// written.
TEST_F(PrinterPromptsTest, NotReadyBoxRetriesOnAnyKeyUntilEsc) {
    dev.notReadyChecks = 100;
    con.keys({'y', mark("box"), 'r', 'x', key::Esc});
    HARDCOPY(lines, job);
    const Screen& box = con.screenAt("box");
    EXPECT_EQ(textAt(box, 10, 51, 1), "Y");
    EXPECT_EQ(textAt(box, 15, 32, 18), "Printer NOT ready!");
    EXPECT_EQ(textAt(box, 16, 30, 22), "<R>=retry   <Esc>=exit");
    EXPECT_EQ(textAt(box, 25, 1, 12), "out of paper");
    // Three checks: one after 'y', one after 'r' and one after 'x'. Esc leaves without checking.
    EXPECT_EQ(dev.readyChecks, 3);
    // One cue 6 is sounded each time the not-ready box comes up.
    EXPECT_EQ(con.cues(), (std::vector<int>{6, 6, 6}));
    EXPECT_EQ(dev.opens, 0);
    EXPECT_TRUE(dev.bytes.empty());
    expectScreenRestored();
}

TEST_F(PrinterPromptsTest, PrintingStartsOnceARetryFindsThePrinterReady) {
    // The first check fails and the retry succeeds, so the box comes up once and the whole job is
    // sent.
    dev.notReadyChecks = 1;
    con.keys({'y', 'r'});
    HARDCOPY(lines, job);
    EXPECT_EQ(con.cues(), (std::vector<int>{6}));
    // 8 + 78 + 78 characters plus 2 bytes of line end for each of the 3 lines is 170.
    EXPECT_EQ(dev.bytes.size(), 8 + 78 + 78 + 3 * 2u);
    expectScreenRestored();
}

TEST_F(PrinterPromptsTest, AKeyWhilePrintingPausesEvenWhenItIsEsc) {
    lines.assign(40, std::string(78, 'x'));
    // Each line is 78 characters and 80 bytes with its line end. Esc at 5 ms only pauses the job,
    // and Enter resumes it to the end.
    con.key('y').keyAt(5, key::Esc).mark("paused").key(key::Enter);
    HARDCOPY(lines, job);
    EXPECT_EQ(dev.bytes.size(), 40 * 80u);  // Enter went on to the end
    const Screen& paused = con.screenAt("paused");
    EXPECT_EQ(textAt(paused, 25, 1, 25), "<Enter>=more   <Esc>=exit");
    EXPECT_EQ(textAt(paused, 10, 29, 22), "\xFF\xFF\xFFPrinting line no...");
    // The count of lines printed so far is shown at column 51 while paused.
    EXPECT_NE(textAt(paused, 10, 51, 3), "   ");  // the line counter
    expectScreenRestored();
}

TEST_F(PrinterPromptsTest, EscAfterAPauseStopsAfterTheLineJustPrinted) {
    lines.assign(40, std::string(78, 'x'));
    // 'p' pauses and Esc then stops the job. A byte count that divides evenly by 80 means no line
    // was cut off partway.
    con.key('y').keyAt(5, 'p').mark("paused").key(key::Esc);
    HARDCOPY(lines, job);
    std::size_t n = dev.bytes.size() / 80;
    EXPECT_EQ(dev.bytes.size() % 80, 0u);
    EXPECT_GE(n, 1u);
    EXPECT_LT(n, 40u);
    // The counter reads a blank followed by the number of lines printed, so it matches the bytes
    // sent.
    std::string counter = " " + std::to_string(n);
    EXPECT_EQ(textAt(con.screenAt("paused"), 10, 51, static_cast<int>(counter.size())), counter);
    EXPECT_EQ(dev.closes, 1);
    expectScreenRestored();
}

// The message is 62 characters long, which leaves 18 blanks to fill the 80-column row.
const std::string NOT_RESPONDING = "Printer not responding: Esc stops the job, any other key waits";

// The third write stalls for good. The message should appear 10 to 10.5 s in; 'x' at 30 s only
// waits on, and Esc at 40 s stops the job.
TEST_F(PrinterPromptsTest, APrinterTakingNothingForTenSecondsIsSaidAndOnlyEscStopsTheJob) {
    lines.assign(10, std::string(78, 'x'));
    dev.stalledWrite = 3;
    con.key('y').mark("told").keyAt(30000, 'x').mark("waiting").keyAt(40000, key::Esc).mark("stopped").key(key::Enter);
    HARDCOPY(lines, job);
    EXPECT_GE(dev.toldAtMs, 10000);
    EXPECT_LT(dev.toldAtMs, 10500);
    EXPECT_EQ(textAt(con.screenAt("told"), 25, 1, 80), NOT_RESPONDING + std::string(18, ' '));
    // Any other key waits on, with the message still up.
    EXPECT_EQ(textAt(con.screenAt("waiting"), 25, 1, 62), NOT_RESPONDING);
    // By 40 s, about 400 waits have gone by.
    EXPECT_GE(dev.waits, 390);
    const Screen& stopped = con.screenAt("stopped");
    EXPECT_NE(test::dump(stopped).find("Printing stopped: the printer is not taking the job"), std::string::npos)
        << test::dump(stopped);
    // Two lines got through before the stalled third.
    EXPECT_EQ(dev.bytes.size(), 2 * 80u);
    EXPECT_EQ(dev.closes, 1);
    expectScreenRestored();
}

TEST_F(PrinterPromptsTest, APrinterThatTakesTheJobAgainAfterTheMessagePrintsItWhole) {
    lines.assign(10, std::string(78, 'x'));
    dev.stalledWrite = 3;
    // The stall clears on its own after the message has come up, so the job goes on and all ten
    // lines print.
    dev.stalledWaits = 200;  // 20 seconds
    // The space at 15 s is taken while the message is up, so no key is left over.
    con.key('y').keyAt(15000, ' ');
    HARDCOPY(lines, job);
    EXPECT_GE(dev.toldAtMs, 10000);
    EXPECT_EQ(dev.messageLineAfterTheStall, "Press any key to pause" + std::string(58, ' '));
    EXPECT_EQ(dev.bytes.size(), 10 * 80u);
    EXPECT_EQ(dev.closes, 1);
    EXPECT_EQ(con.keysLeft(), 0u);
    expectScreenRestored();
}

TEST_F(PrinterPromptsTest, AKeyBeforeThePrinterIsSaidNotToRespondPausesAndEscThenStops) {
    lines.assign(10, std::string(78, 'x'));
    dev.stalledWrite = 3;
    // Esc at 3 s comes before the 10 s message, so it pauses rather than stops; the second Esc
    // ends the job.
    con.key('y').keyAt(3000, key::Esc).mark("paused").key(key::Esc).mark("stopped").key(key::Enter);
    HARDCOPY(lines, job);
    EXPECT_EQ(textAt(con.screenAt("paused"), 25, 1, 25), "<Enter>=more   <Esc>=exit");
    // The message never appeared, because the pause came first.
    EXPECT_EQ(dev.toldAtMs, -1);
    EXPECT_NE(test::dump(con.screenAt("stopped")).find("Printing stopped: the printer is not taking the job"),
              std::string::npos);
    EXPECT_EQ(dev.bytes.size(), 2 * 80u);
    EXPECT_EQ(dev.closes, 1);
    expectScreenRestored();
}

// Bytes 0-31 and 127 become spaces and bytes from 128 up are kept. A form feed survives only in a
// line that is a form feed alone or followed only by blanks; one at the start of record text is
// blanked.
TEST(PrintableLine, RecordTextsLoseTheirControlBytesAndThePageEjectKeepsItsFormFeed) {
    const std::string eject = "\x0C" + std::string(77, ' ');
    struct Case {
        std::string line, printed;
    };
    const Case cases[] = {
        {"Prepared for: \x1B(s3BJane\x0E Buyer\x0F", "Prepared for:  (s3BJane  Buyer "},
        {std::string("A\0B\x01\x07\x08\x09\x0A\x0D\x1F\x7F", 11) + "Z", "A B" + std::string(8, ' ') + "Z"},
        {"\x0C-12-93 L Seller", " -12-93 L Seller"},  // a form feed from a record
        {"\xFF\xB3\xB2\x80 kept", "\xFF\xB3\xB2\x80 kept"},
        {eject, eject},
        {"\x0C", "\x0C"},
    };
    // The case number is the element's offset in the array.
    for (const Case& c : cases) EXPECT_EQ(printableLine(c.line), c.printed) << "case " << (&c - cases);
}

// The title joins the report, the trimmed name and the date with " - ". A blank name drops its
// part, and control bytes become spaces in both the title and the author.
TEST(ReportJob, TheTitleNamesTheReportWhoseItIsAndTheDate) {
    struct Case {
        const char* whose;
        const char* agent;
        const char* title;
        const char* author;
    };
    const Case cases[] = {
        {"Jane Buyer          ", "  Pat Agent ", "Amortization schedule - Jane Buyer - 2026-12-12", "Pat Agent"},
        {"                    ", "", "Amortization schedule - 2026-12-12", ""},
        {"Jane\x1B"
         "E\x0E",
         "Pat\x07", "Amortization schedule - Jane E  - 2026-12-12", "Pat "},
        {"Ren\x82 \xB3", "x", "Amortization schedule - Ren\x82 \xB3 - 2026-12-12", "x"},
    };
    for (const Case& c : cases) {
        PrintJob job = reportJob("Amortization schedule", c.whose, c.agent, "12122026");
        EXPECT_EQ(job.title, c.title);
        EXPECT_EQ(job.author, c.author);
    }
}

// With no key waiting, PRNPAUSE returns 0 at once. Any key pauses, even Esc or F10, and then only
// an Esc answer gives -1.
TEST(PrnPause, WithoutAKeyGoesOnAndAfterAPauseOnlyEscStops) {
    struct Case {
        int pausing, answer, result;
    };
    const Case cases[] = {
        {'a', key::Enter, 0}, {key::Esc, key::Enter, 0}, {key::Esc, 'x', 0},
        {'a', key::Esc, -1},  {key::Esc, key::Esc, -1},  {key::F10, key::Esc, -1},
    };
    for (const Case& c : cases) {
        // Each case gets its own console, so no keys carry over between cases.
        ScriptedConsole con;
        setConsole(&con);
        screen() = Screen{};
        EXPECT_EQ(PRNPAUSE(), 0);  // nothing typed yet
        con.keys({c.pausing, c.answer});
        EXPECT_EQ(PRNPAUSE(), c.result) << c.pausing << " then " << c.answer;
        EXPECT_EQ(textAt(25, 1, 22), "Press any key to pause");
        EXPECT_EQ(con.keysLeft(), 0u);
        setConsole(nullptr);
    }
}

// A ready printer makes no box and takes no key; it only puts the pause hint on row 25.
TEST_F(PrinterPromptsTest, ReadyPrinterGoesOnAtOnceWithThePauseHint) {
    EXPECT_EQ(PRNREADY(), 0);
    EXPECT_EQ(test::rowText(25), "Press any key to pause" + std::string(58, ' '));
    EXPECT_TRUE(con.cues().empty());
    EXPECT_EQ(con.keysLeft(), 0u);
}

// Each failure ends the job with the device's reason, or a generic one when none is given. Close
// is still called once and the screen still comes back.
TEST_F(PrinterPromptsTest, ADeviceFailureStopsWithTheReasonAndTheScreenComesBack) {
    struct Case {
        const char* name;
        void (*breakDevice)(RecordingPrinter&);
        std::size_t bytesSent;
        const char* message;
    };
    const Case cases[] = {
        {"failing mid-report", [](RecordingPrinter& d) { d.writesBeforeFailure = 2; }, 2 * 80u,
         "Printing stopped: out of paper"},
        {"job cannot start", [](RecordingPrinter& d) { d.openFails = true; }, 0, "Printing stopped: out of paper"},
        {"job cannot be handed over at its end, no reason given",
         [](RecordingPrinter& d) {
             // Every write succeeds here, so all ten lines are sent before the close fails.
             d.closeFails = true;
             d.error = "";
         },
         10 * 80u, "Printing stopped: the printer failed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new console per case keeps marks and timed keys from one case out of the next; con is
        // put back after the loop.
        ScriptedConsole fresh;
        setConsole(&fresh);
        prepare();
        c.breakDevice(dev);
        lines.assign(10, std::string(78, 'x'));
        // The key that closes the message comes after the printing, so that
        // the pause check does not take it.
        fresh.key('y').mark("message").keyAt(1000, key::Enter);
        HARDCOPY(lines, job);
        EXPECT_EQ(dev.bytes.size(), c.bytesSent);
        // Close runs once even when open failed.
        EXPECT_EQ(dev.closes, 1);
        const Screen& box = fresh.screenAt("message");
        EXPECT_NE(test::dump(box).find(c.message), std::string::npos) << test::dump(box);
        expectScreenRestored();
    }
    setConsole(&con);
}

}  // namespace
}  // namespace lodex
