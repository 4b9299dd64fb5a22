#pragma once
// The three screens of one client: mortgage data, qualification and
// advantages of ownership. They work on the current record in memory and move
// between each other; each screen returns the screen to go to next, and one
// loop runs them, so that moving back and forth never deepens the call stack.

#include <string>
#include <string_view>

#include "primitives/pictures.h"

namespace lodex {

enum class ClientScreen { MortgageData, Qualification, Advantages, Leave };

// Runs the screens from the mortgage data screen until it is left. The record
// count is the client file's as the client list found it: a blank client name
// becomes "New client" and that count plus 1.
void clientScreens(int recordCount);

ClientScreen mortgageDataScreen(int recordCount);
ClientScreen qualificationScreen();
ClientScreen advantagesScreen();
// F6 of the mortgage data screen: the current client's loan with a
// prepayment and loans side by side; returns on Esc.
void whatIfScreen();

// What the three screens draw alike.

// The desktop restored and the title centred on row 2.
void drawScreenTitle(const std::string& title);
// "Date    :", "Client  :", "Property:" in the message color.
void drawClientLabels();
// The analysis date as MM-DD-YYYY, the client name and the property.
void showClientHeader();
// Horizontal lines around a caption, centred on the row in the text color.
void drawRule(int row, int before, std::string_view caption, int after);
// A label in the message color.
void drawLabel(std::string_view text, int row, int col);
// A value through its template, at the row and column, in the text color.
void showValue(const TplValue& value, std::string_view tpl, int row, int col);
// Blanks in the text color where a value is not shown.
void showBlanks(int count, int row, int col);

}  // namespace lodex
