#pragma once
// The client record: 280 bytes as they lie in the client file, read and
// changed through typed fields at fixed offsets. Numbers are little-endian
// IEEE doubles and singles; texts are left-aligned and blank-padded, and a
// reader takes trailing blanks and NUL bytes alike as padding (a new record
// is all NUL bytes). Bytes no setter touches stay exactly as they were read.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "primitives/record_fields.h"

namespace lodex {

inline constexpr int CLIENT_RECORD_LENGTH = 280;

struct ClientRecord {
    std::array<std::uint8_t, CLIENT_RECORD_LENGTH> bytes{};
};

namespace client {

inline constexpr TextField CLIENT_NAME{0, 20};
inline constexpr TextField PROPERTY{20, 20};
inline constexpr TextField ANALYSIS_DATE{40, 8};  // MMDDYYYY
inline constexpr Real64Field BORROWER_INCOME_ANNUAL{48};
inline constexpr Real64Field BORROWER_INCOME_MONTHLY{56};
inline constexpr Real64Field COBORROWER_INCOME_ANNUAL{64};
inline constexpr Real64Field COBORROWER_INCOME_MONTHLY{72};
inline constexpr Real64Field ADDITIONAL_INCOME_ANNUAL{80};
inline constexpr Real64Field ADDITIONAL_INCOME_MONTHLY{88};
inline constexpr Real64Field TOTAL_MONTHLY_INCOME{96};
inline constexpr Real64Field TAXES_ANNUAL{104};  // real estate taxes
inline constexpr Real64Field TAXES_MONTHLY{112};
inline constexpr Real64Field INSURANCE_ANNUAL{120};  // home insurance
inline constexpr Real64Field INSURANCE_MONTHLY{128};
inline constexpr Real64Field DUES_ANNUAL{136};  // association dues
inline constexpr Real64Field DUES_MONTHLY{144};
inline constexpr Real64Field MORTGAGE_INSURANCE_ANNUAL{152};
inline constexpr Real64Field MORTGAGE_INSURANCE_MONTHLY{160};
inline constexpr Real64Field TOTAL_HOUSING_EXPENSE{168};
inline constexpr Real64Field CARD_BALANCES{176};  // a balance, not a monthly amount
inline constexpr Real64Field OTHER_PAYMENTS{184};
inline constexpr Real64Field TOTAL_FIXED_DEBT{192};
inline constexpr Real64Field HOUSING_RATIO{200};        // percent
inline constexpr Real64Field DEBT_RATIO{208};           // percent
inline constexpr Real64Field TAX_BRACKET{216};          // percent
inline constexpr TextField FIRST_PAYMENT_DATE{224, 8};  // MMDDYYYY; value 0 means not set
inline constexpr Real64Field PURCHASE_PRICE{232};
inline constexpr Real64Field DOWN_PAYMENT{240};
inline constexpr Real64Field MORTGAGE_AMOUNT{248};
inline constexpr Real32Field INTEREST_RATE{256};  // percent per year
inline constexpr Real32Field TERM{260};           // years
inline constexpr Real64Field PAYMENT_PI{264};
inline constexpr Real64Field PAYMENT_PITI{272};

}  // namespace client

// The text without its trailing padding (blanks and NUL bytes).
std::string get(const ClientRecord& r, TextField f);
double get(const ClientRecord& r, Real64Field f);
float get(const ClientRecord& r, Real32Field f);

// The text as the field shows it: exactly its width, padding as blanks.
std::string paddedText(const ClientRecord& r, TextField f);

// Stores the text left-aligned, padded with blanks or cut to the width.
void set(ClientRecord& r, TextField f, std::string_view text);
void set(ClientRecord& r, Real64Field f, double value);
void set(ClientRecord& r, Real32Field f, float value);

}  // namespace lodex
