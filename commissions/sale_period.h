#pragma once
// The period a commission report covers: the sales whose closing date falls
// from one date to another, both included, either end open.

#include <optional>
#include <string>
#include <string_view>

#include "commissions/commission_record.h"

namespace lodex {

struct SalePeriod {
    // MMDDYYYY, or empty for no bound on that side.
    std::string from, to;
    bool everySale() const { return from.empty() && to.empty(); }
};

// The period of two dashed dates MM-DD-YYYY, either of them blank (or
// empty) for an open end. Nothing, with the reason, when a date is no date
// or the period ends before it starts.
std::optional<SalePeriod> periodBetween(std::string_view fromDashed, std::string_view toDashed, std::string* why);

// January 1 to December 31 of the year.
SalePeriod yearPeriod(int year);

// Whether the sale closed in the period. A sale without a valid closing
// date falls only in the period of every sale.
bool closedIn(const SalePeriod& period, const CommissionRecord& r);

// The report's title line for the period: "Commissions" for every sale,
// "Commissions of 1993" for a calendar year, otherwise "Commissions
// 01-01-1993 to 06-30-1993", "Commissions from 01-01-1993" or
// "Commissions to 06-30-1993".
std::string periodTitle(const SalePeriod& period);

}  // namespace lodex
