/*
 * Gives each commission test its own LODEXCOM. SetUp makes a fresh temporary data directory,
 * resets the program-wide state, points it at the directory with a fixed today, and routes any
 * program switch to catchSwitch. catchSwitch records the call in a process-wide CaughtSwitch and
 * returns a failure instead of switching. Helpers build records, write them as raw bytes to
 * LODEX.CMM, read the file back or load it, and gather message box texts from the screens the
 * scripted console kept at each key. TearDown resets the state again and removes the directory.
 */
#pragma once
// A LODEXCOM of its own for each test: a fresh program-wide state, a data
// directory with the commission file made to order, and the program switch
// caught instead of taken.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "commissions/commission_record.h"
#include "commissions/lodexcom.h"
#include "settings/shared_settings.h"
#include "support/screen_reader.h"

namespace lodex::test {

// What the browser tried to hand over, and the screen the user saw then.
struct CaughtSwitch {
    // calls counts every switch tried; the other fields hold only the last one's.
    int calls = 0;
    std::string program;
    std::vector<std::string> args;
    std::vector<std::uint8_t> handover;
    Screen screenAtSwitch;
};

// One instance for the whole process; SetUp clears it, so a test sees only its own switches.
inline CaughtSwitch& caughtSwitch() {
    static CaughtSwitch c;
    return c;
}

inline Failure catchSwitch(Console&, const std::string& program, const std::vector<std::string>& args,
                           const std::vector<std::uint8_t>& handover) {
    CaughtSwitch& c = caughtSwitch();
    ++c.calls;
    c.program = program;
    c.args = args;
    c.handover = handover;
    // The screen as it stood when the switch was tried.
    c.screenAtSwitch = screen();
    // Returning a failure makes the browser carry on as after a switch that could not start, so
    // the test keeps running.
    return Failure::saying("Cannot start LODEX: caught by the test");
}

inline std::string recordBytes(const CommissionRecord& r) { return std::string(r.bytes.begin(), r.bytes.end()); }

inline CommissionRecord withSeller(const std::string& seller) {
    CommissionRecord r;
    set(r, commission::SELLER, seller);
    return r;
}

// A sale closed on `closing` (MMDDYYYY), its price twenty times the gross
// commission, amounts in cents.
inline CommissionRecord closedSale(const std::string& seller, const std::string& closing, char side, int gross,
                                   int net) {
    CommissionRecord r = withSeller(seller);
    set(r, commission::SALE_DATE, "01021993");
    set(r, commission::CLOSING_DATE, closing);
    set(r, commission::LIST_OR_SELL, side);
    set(r, commission::SALE_PRICE, gross * 20);
    set(r, commission::GROSS_COMMISSION, gross);
    set(r, commission::NET_TO_AGENT, net);
    return r;
}

class LodexcomTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        std::string tmpl = (std::filesystem::temp_directory_path() / "lodexcom-XXXXXX").string();
        // mkdtemp replaces the six Xs of the template in place, so tmpl then names the created
        // directory.
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        dir = tmpl + "/";
        // The reset comes before the fields below are set; otherwise it would undo them.
        resetLodexcomState();
        LodexcomState& st = lodexcom();
        st.dataPath = dir;
        st.today = "07041993";
        st.switchTo = catchSwitch;
        caughtSwitch() = CaughtSwitch{};
        // A zero service fee, so a test's derived amounts carry no fee unless that test sets one.
        shared().serviceFee = 0;
    }
    void TearDown() override {
        // Resets the program-wide state again so nothing this test put in it carries into the
        // next.
        resetLodexcomState();
        std::filesystem::remove_all(dir);
        ScreenTest::TearDown();
    }

    std::string cmmPath() const { return dir + "LODEX.CMM"; }

    std::string fileBytes() const {
        std::ifstream in(cmmPath(), std::ios::binary);
        // Reads the whole file as bytes; a missing file gives an empty string.
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    void writeRecords(const std::vector<CommissionRecord>& records) const {
        std::string bytes;
        for (const CommissionRecord& r : records) bytes += recordBytes(r);
        // Truncates, so an empty list leaves an empty file.
        std::ofstream(cmmPath(), std::ios::binary | std::ios::trunc) << bytes;
    }
    void writeSellers(const std::vector<std::string>& sellers) const {
        std::vector<CommissionRecord> records;
        for (const std::string& s : sellers) records.push_back(withSeller(s));
        writeRecords(records);
    }
    // Record n of the file, counted from 1.
    CommissionRecord fileRecord(int n) const {
        std::string bytes = fileBytes();
        CommissionRecord r;
        std::size_t at = static_cast<std::size_t>(n - 1) * COMMISSION_RECORD_LENGTH;
        // A record past the end fails the test, yet a default record is still returned rather than
        // reading beyond the bytes.
        EXPECT_LE(at + COMMISSION_RECORD_LENGTH, bytes.size());
        if (at + COMMISSION_RECORD_LENGTH <= bytes.size())
            std::copy_n(bytes.begin() + static_cast<long>(at), COMMISSION_RECORD_LENGTH, r.bytes.begin());
        return r;
    }
    void load() { ASSERT_TRUE(loadCommissionFile(lodexcom().file, cmmPath())); }

    // The texts of the message boxes the user saw, in order.
    std::vector<std::string> messages() const {
        std::vector<std::string> out;
        for (const Screen& s : con.screensAtKeys()) {
            // A screen counts only when row 10 holds "<OK>"; the text is row 8 between the last
            // separator at or before index 40 and the first from index 41, minus one space on each
            // side (separators at 20 and 50 give the 27 characters from index 22).
            if (textAt(s, 10, 1, SCREEN_COLS).find("<OK>") == std::string::npos) continue;
            std::string row = textAt(s, 8, 1, SCREEN_COLS);
            auto open = row.rfind('\xB3', 40), close = row.find('\xB3', 41);
            if (open == std::string::npos || close == std::string::npos) continue;
            out.push_back(row.substr(open + 2, close - open - 3));
        }
        return out;
    }

    std::string dir;  // with its trailing "/"
};

}  // namespace lodex::test
