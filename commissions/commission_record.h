#pragma once
// The commission record: one sale as the 267 bytes it occupies in the
// commission file, read and changed through typed fields at fixed offsets
// (little-endian), so that bytes the program never changes are written back
// exactly as they were read. Money is in cents, percentages in percent (6 is
// 6 %).

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "primitives/record_fields.h"

namespace lodex {

inline constexpr int COMMISSION_RECORD_LENGTH = 267;

struct CommissionRecord {
    // An empty record: every byte zero.
    std::array<std::uint8_t, COMMISSION_RECORD_LENGTH> bytes{};
};

namespace commission {

inline constexpr int DATE_WIDTH = 8, NAME_WIDTH = 20, NOTE_WIDTH = 33;

inline constexpr TextField SALE_DATE{0, DATE_WIDTH};  // MMDDYYYY
inline constexpr TextField SELLER{8, NAME_WIDTH};
inline constexpr TextField PROPERTY_LINE1{28, NAME_WIDTH};
inline constexpr TextField PROPERTY_LINE2{48, NAME_WIDTH};
inline constexpr TextField BUYER{68, NAME_WIDTH};
inline constexpr TextField CLOSING_DATE{88, DATE_WIDTH};  // MMDDYYYY
inline constexpr Int32Field SALE_PRICE{96};
inline constexpr Real64Field COMMISSION_RATE{100};
inline constexpr Int32Field GROSS_COMMISSION{108};
inline constexpr Real64Field COOP_PERCENTAGE{112};
inline constexpr Int32Field COOP_FEE_RECEIVED{120};
inline constexpr Int32Field COOP_FEE_PAID{124};
inline constexpr Int32Field GROSS_IN_HOUSE{128};
inline constexpr Int32Field SERVICE_FEE{132};
inline constexpr Int32Field REFERRAL_FEES_PAID{136};
inline constexpr Real64Field REFERRAL_PERCENTAGE{140};
inline constexpr Int32Field REFERRAL_AMOUNT{148};
inline constexpr Int32Field IN_HOUSE_OTHER1{152};
inline constexpr Int32Field IN_HOUSE_OTHER2{156};
inline constexpr Int32Field NET_IN_HOUSE{160};
// 'L' (list) or 'S' (sell); a record without a sale price may hold any byte
// here.
inline constexpr CharField LIST_OR_SELL{164};
inline constexpr Real64Field COMMISSION_LEVEL{165};  // unaligned
inline constexpr Int32Field AGENT_GROSS{173};
inline constexpr Int32Field E_AND_O{177};
inline constexpr Int32Field OTHER_AGENT_SHARE{181};
inline constexpr Int32Field AGENT_ADJUSTMENT{185};
inline constexpr Int32Field AGENT_OTHER1{189};
inline constexpr Int32Field AGENT_OTHER2{193};
inline constexpr Int32Field NET_TO_AGENT{197};
inline constexpr TextField NOTE1{201, NOTE_WIDTH};
inline constexpr TextField NOTE2{234, NOTE_WIDTH};

}  // namespace commission

// Texts come back at their full width with NUL bytes read as blanks, and a
// NUL character as a blank.
std::string get(const CommissionRecord& r, TextField f);
char get(const CommissionRecord& r, CharField f);
std::int32_t get(const CommissionRecord& r, Int32Field f);
double get(const CommissionRecord& r, Real64Field f);

// Stored texts are cut at the width or padded with blanks; a character is
// stored as it is.
void set(CommissionRecord& r, TextField f, std::string_view text);
void set(CommissionRecord& r, CharField f, char c);
void set(CommissionRecord& r, Int32Field f, std::int32_t cents);
void set(CommissionRecord& r, Real64Field f, double percent);

}  // namespace lodex
