/*
 * Builds and tests report periods from MMDDYYYY dates. Every comparison goes through sortable,
 * which turns a valid date into YYYYMMDD so that text order is date order, and gives empty text
 * for an invalid one.
 */
#include "commissions/sale_period.h"

#include "dates/date.h"

namespace lodex {

namespace {

// MMDDYYYY as YYYYMMDD, which sorts as the dates do; empty for no date.
std::string sortable(std::string_view date) {
    DateParts parts;
    // A wrong length or a nonzero DATECHECK result gives the empty text.
    if (date.size() != 8 || DATECHECK(date, parts) != 0) return {};
    return std::string(date.substr(4, 4)) + std::string(date.substr(0, 4));
}

// Empty text, or an unfilled mask of only blanks and dashes, counts as blank.
bool blank(std::string_view text) { return text.find_first_not_of(" -") == std::string_view::npos; }

// A dashed date of the period, "" for a blank one; false when it is no date.
bool periodEnd(std::string_view dashed, std::string& out) {
    out.clear();
    if (blank(dashed)) return true;
    if (dashed.size() != 10 || dashed[2] != '-' || dashed[5] != '-') return false;
    out = undashedDate(dashed);
    return !sortable(out).empty();
}

}  // namespace

std::optional<SalePeriod> periodBetween(std::string_view fromDashed, std::string_view toDashed, std::string* why) {
    SalePeriod p;
    auto refuse = [&](std::string text) -> std::optional<SalePeriod> {
        if (why != nullptr) *why = std::move(text);
        return std::nullopt;
    };
    if (!periodEnd(fromDashed, p.from)) return refuse("Not a date: " + std::string(fromDashed) + " (MM-DD-YYYY)");
    if (!periodEnd(toDashed, p.to)) return refuse("Not a date: " + std::string(toDashed) + " (MM-DD-YYYY)");
    // The order is checked only when both ends are given; equal dates make a one-day period.
    if (!p.from.empty() && !p.to.empty() && sortable(p.to) < sortable(p.from))
        return refuse("The period ends before it starts");
    return p;
}

SalePeriod yearPeriod(int year) {
    std::string y = std::to_string(year);
    // Expects a four-digit year, so that both bounds are eight characters.
    return {"0101" + y, "1231" + y};
}

bool closedIn(const SalePeriod& period, const CommissionRecord& r) {
    if (period.everySale()) return true;
    std::string closed = sortable(get(r, commission::CLOSING_DATE));
    if (closed.empty()) return false;
    // An open end always passes; a given end compares as YYYYMMDD, and both ends are included.
    return (period.from.empty() || sortable(period.from) <= closed) &&
           (period.to.empty() || closed <= sortable(period.to));
}

std::string periodTitle(const SalePeriod& p) {
    std::string title = "Commissions";
    if (p.everySale()) return title;
    // A calendar year is January 1 to December 31 of the same year; any other pair is titled with
    // its dashed dates.
    if (p.from.starts_with("0101") && p.to.starts_with("1231") && p.from.substr(4) == p.to.substr(4))
        return title + " of " + p.from.substr(4);
    if (p.to.empty()) return title + " from " + dashedDate(p.from);
    if (p.from.empty()) return title + " to " + dashedDate(p.to);
    return title + " " + dashedDate(p.from) + " to " + dashedDate(p.to);
}

}  // namespace lodex
