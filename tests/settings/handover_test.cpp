/*
 * Checks that a SharedSettings record packed to bytes and unpacked again comes back equal in every
 * member, and that damaged or out-of-range records are refused. unusualSettings builds a record
 * unlike the defaults, and expectSame compares two records member by member, with the fee compared
 * by its bytes. Each unpack goes into a receiver whose company name was set beforehand. An unpack
 * that leaves members untouched, or that writes part of a refused record, therefore shows up as a
 * mismatch.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "settings/handover.h"
#include "settings/shared_settings.h"

namespace lodex {
namespace {

// Settings unlike the defaults in every member, with screen buffers that
// use every byte value.
SharedSettings unusualSettings() {
    SharedSettings s;
    s.textColor = 0x9E;  // blinking
    s.windowColor = 0x1F;
    s.messageColor = 0;
    s.textPair = {14 + 16, 1};
    s.windowPair = {15, 1};
    s.messagePair = {0, 0};
    s.companyName =
        "Caf\x82 R\x82"
        "alty \xB3 \xFF";
    s.agentName = "";
    s.serviceFee = 0.1 + 0.2;  // not a short decimal
    s.returning = -1;
    for (std::size_t i = 0; i < s.background.size(); ++i) {
        s.background[i] = static_cast<std::uint16_t>(i * 2654435761u);
        s.overlay[i] = static_cast<std::uint16_t>(0xFFFF - i);
    }
    return s;
}

void expectSame(const SharedSettings& a, const SharedSettings& b) {
    EXPECT_EQ(a.textColor, b.textColor);
    EXPECT_EQ(a.windowColor, b.windowColor);
    EXPECT_EQ(a.messageColor, b.messageColor);
    EXPECT_EQ(a.textPair, b.textPair);
    EXPECT_EQ(a.windowPair, b.windowPair);
    EXPECT_EQ(a.messagePair, b.messagePair);
    EXPECT_EQ(a.companyName, b.companyName);
    EXPECT_EQ(a.agentName, b.agentName);
    // Compared by bits rather than by value, so a fee such as 0.1 + 0.2 must arrive exactly, not
    // merely close; the streamed values show both fees when they differ.
    EXPECT_EQ(std::memcmp(&a.serviceFee, &b.serviceFee, sizeof(double)), 0) << a.serviceFee << " " << b.serviceFee;
    EXPECT_EQ(a.returning, b.returning);
    EXPECT_EQ(a.background, b.background);
    EXPECT_EQ(a.overlay, b.overlay);
}

TEST(Handover, EverySharedSettingArrivesUnchanged) {
    for (const SharedSettings& sent : {SharedSettings{}, unusualSettings()}) {
        SharedSettings received;
        // A name unlike both sent records, so the test fails if unpack keeps the receiver's own
        // name instead of writing the sent one.
        received.companyName = "before";
        Failure why;
        // ASSERT stops the test at a refused record, so the comparison below never runs on a
        // receiver that was not written.
        ASSERT_TRUE(unpackSettings(packSettings(sent), received, &why)) << why.text();
        expectSame(received, sent);
    }
}

// Each damage is refused with a reason, and the receiver keeps what it had.
TEST(Handover, ADamagedRecordIsRefusedAndChangesNothing) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
    const std::vector<std::uint8_t> good = packSettings(unusualSettings());
    // Each bad value is set before packing, so the record differs from a good one in that member
    // only, and it is unpack that must refuse it.
    auto packed = [](void (*change)(SharedSettings&)) {
        SharedSettings s = unusualSettings();
        change(s);
        return packSettings(s);
    };
    std::vector<Case> cases{
        {"one byte of the screen changed", good},
        {"one byte of a name changed", good},
        {"cut short", std::vector<std::uint8_t>(good.begin(), good.end() - 10)},
        {"a byte too many", good},
        {"empty", {}},
        {"colour pair of another colour", packed([](SharedSettings& s) {
             s.textPair = {7, 0};
         })},
        {"colour beyond 255", packed([](SharedSettings& s) { s.windowColor = 256; })},
        {"negative colour", packed([](SharedSettings& s) { s.messageColor = -1; })},
        {"fee that is no number",
         packed([](SharedSettings& s) { s.serviceFee = std::numeric_limits<double>::quiet_NaN(); })},
        {"returning flag other than 0 or -1", packed([](SharedSettings& s) { s.returning = 1; })},
    };
    cases[0].bytes[good.size() - 100] ^= 0x01;
    cases[1].bytes[40] ^= 0x20;
    // One extra zero byte at the end must be refused, not ignored.
    cases[3].bytes.push_back(0);

    for (const Case& c : cases) {
        SharedSettings received;
        received.companyName = "kept";
        Failure why;
        EXPECT_FALSE(unpackSettings(c.bytes, received, &why)) << c.what;
        EXPECT_FALSE(why.reason.empty()) << c.what;
        // The expected receiver is the default record with the same marker name, so any member
        // written before the refusal fails this.
        expectSame(received, [] {
            SharedSettings s;
            s.companyName = "kept";
            return s;
        }());
    }
}

}  // namespace
}  // namespace lodex
