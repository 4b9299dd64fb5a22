#pragma once
// The commission screen: one sale with its commission disbursement, drawn
// from the record buffer of the program-wide state.

#include <string>
#include <string_view>

namespace lodex {

// Works out the derived amounts into the record buffer, then draws the whole
// record, the mode line and the help lines the browser's last key calls for.
void drawCommissionScreen();

// An eight-character date field as MM-DD-YYYY.
std::string dashedField(std::string_view mmddyyyy);

// Where the fields stand: labels, amounts and percentages of the two columns.
namespace commission_screen {
inline constexpr int LEFT_LABEL = 4, LEFT_AMOUNT = 25, LEFT_PERCENT = 28;
inline constexpr int RIGHT_LABEL = 45, RIGHT_AMOUNT = 66, RIGHT_PERCENT = 69;
inline constexpr int NOTE_LABEL = 40, NOTE_TEXT = 46;
inline constexpr int AGENT_NAME = 52;
inline constexpr int DATE_COL = 13, PROPERTY_COL = 59;
}  // namespace commission_screen

}  // namespace lodex
