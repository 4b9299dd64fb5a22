#pragma once
// The small boxes asked before a report: the period of the commission
// report and the year of the year-end summary.

#include <optional>
#include <string>

#include "commissions/sale_period.h"

namespace lodex {

// "Sales closed from" and "to", two dates either of which may stay blank;
// both blank is every sale. Enter goes from one to the other and, on "to"
// (or F10 on either), takes the period; a date that is no date or a period
// that ends before it starts is said and asked again. Nothing on Esc.
std::optional<SalePeriod> askPeriod();

// The year of the summary, today's proposed (`today` is MMDDYYYY); 0 on Esc.
int askSummaryYear(const std::string& today);

}  // namespace lodex
