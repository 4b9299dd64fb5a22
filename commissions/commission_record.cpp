/*
 * Reads and writes the typed fields of a commission record's byte array, and checks at compile
 * time that the listed extents cover all of its bytes back to back. The text and character getters
 * turn zero bytes into blanks, while the number getters and setters pass the record's bytes and
 * the field's offset to readField and writeField.
 */
#include "commissions/commission_record.h"

#include <algorithm>

namespace lodex {

namespace {

namespace c = commission;

// The fields tile the record in order, without a gap or an overlap.
struct Extent {
    int offset, size;
};
// The numeric sizes are written out by hand: 4 for each Int32Field, 8 for each Real64Field and 1
// for the CharField, so a field moved in the header without its neighbours breaks the tiling
// below.
constexpr Extent LAYOUT[] = {
    {c::SALE_DATE.offset, c::SALE_DATE.width},
    {c::SELLER.offset, c::SELLER.width},
    {c::PROPERTY_LINE1.offset, c::PROPERTY_LINE1.width},
    {c::PROPERTY_LINE2.offset, c::PROPERTY_LINE2.width},
    {c::BUYER.offset, c::BUYER.width},
    {c::CLOSING_DATE.offset, c::CLOSING_DATE.width},
    {c::SALE_PRICE.offset, 4},
    {c::COMMISSION_RATE.offset, 8},
    {c::GROSS_COMMISSION.offset, 4},
    {c::COOP_PERCENTAGE.offset, 8},
    {c::COOP_FEE_RECEIVED.offset, 4},
    {c::COOP_FEE_PAID.offset, 4},
    {c::GROSS_IN_HOUSE.offset, 4},
    {c::SERVICE_FEE.offset, 4},
    {c::REFERRAL_FEES_PAID.offset, 4},
    {c::REFERRAL_PERCENTAGE.offset, 8},
    {c::REFERRAL_AMOUNT.offset, 4},
    {c::IN_HOUSE_OTHER1.offset, 4},
    {c::IN_HOUSE_OTHER2.offset, 4},
    {c::NET_IN_HOUSE.offset, 4},
    {c::LIST_OR_SELL.offset, 1},
    {c::COMMISSION_LEVEL.offset, 8},
    {c::AGENT_GROSS.offset, 4},
    {c::E_AND_O.offset, 4},
    {c::OTHER_AGENT_SHARE.offset, 4},
    {c::AGENT_ADJUSTMENT.offset, 4},
    {c::AGENT_OTHER1.offset, 4},
    {c::AGENT_OTHER2.offset, 4},
    {c::NET_TO_AGENT.offset, 4},
    {c::NOTE1.offset, c::NOTE1.width},
    {c::NOTE2.offset, c::NOTE2.width},
};

// Walks the extents with a running end: SALE_DATE {0, 8} leaves end at 8, so SELLER must start at
// 8, and so on. The last extent must end exactly at COMMISSION_RECORD_LENGTH.
constexpr bool tiled() {
    int end = 0;
    for (Extent e : LAYOUT) {
        if (e.offset != end) return false;
        end = e.offset + e.size;
    }
    return end == COMMISSION_RECORD_LENGTH;
}
// A gap, overlap or wrong total stops the build rather than corrupting records at run time.
static_assert(tiled());

}  // namespace

// A field never written holds NULs; every reader takes them for blanks.
std::string get(const CommissionRecord& r, TextField f) {
    // Copies exactly width bytes from the field's offset, so the result always has the field's
    // full width.
    std::string s(r.bytes.begin() + f.offset, r.bytes.begin() + f.offset + f.width);
    std::replace(s.begin(), s.end(), '\0', ' ');
    return s;
}

char get(const CommissionRecord& r, CharField f) {
    // A zero byte comes back as a blank, like an unwritten text field.
    std::uint8_t b = r.bytes[static_cast<std::size_t>(f.offset)];
    return b == 0 ? ' ' : static_cast<char>(b);
}

std::int32_t get(const CommissionRecord& r, Int32Field f) { return readField(r.bytes.data(), f); }

double get(const CommissionRecord& r, Real64Field f) { return readField(r.bytes.data(), f); }

void set(CommissionRecord& r, TextField f, std::string_view text) { writeField(r.bytes.data(), f, text); }

// Unlike the getter, this keeps a NUL: the byte is stored as given.
void set(CommissionRecord& r, CharField f, char c) {
    r.bytes[static_cast<std::size_t>(f.offset)] = static_cast<std::uint8_t>(c);
}

void set(CommissionRecord& r, Int32Field f, std::int32_t cents) { writeField(r.bytes.data(), f, cents); }

void set(CommissionRecord& r, Real64Field f, double percent) { writeField(r.bytes.data(), f, percent); }

}  // namespace lodex
