#pragma once
// The two reports of the mortgage data screen: built as report lines of 78
// characters, shown in the report viewer, offered for printing by the
// hardcopy prompt, after which the screen is as it was before the command.

#include <string>
#include <vector>

#include "clients/amortization.h"
#include "clients/what_if.h"

namespace lodex {

// The reports' names, as their print jobs and PDF files are titled.
inline constexpr const char* SCHEDULE_TITLE = "Amortization schedule";
inline constexpr const char* ANALYSIS_TITLE = "Mortgage analysis";
// (the prepayment analysis is titled PREPAYMENT_TITLE, what_if_report.h)

// F4: the loan amortization schedule of the current client.
void amortizationCommand();
// F9: the mortgage analysis of the current client.
void analysisCommand();
// F9 of the What if screen: the prepayment analysis of the current client.
void prepaymentAnalysisCommand(const WhatIfEntries& entries);
// F4 of the What if screen: the current client's schedule with the
// prepayment, the extra principal in a column of its own.
void whatIfScheduleCommand(const Prepayment& prepayment);

// The schedule's progress on the message line: the pass, its percent at
// column 8 and a bar of up to 50 blocks from column 14.
AmortizationProgress messageLineProgress();

// The scrolling viewer over report lines (22 rows of 78 characters); returns
// on Esc.
void reportViewer(const std::vector<std::string>& lines);

}  // namespace lodex
