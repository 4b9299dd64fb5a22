#pragma once
// Reading the cell screen back as a user looks at it, and a fixture that
// gives every test a blank screen and a scripted console of its own.

#include <gtest/gtest.h>

#include <string>

#include "platform/screen.h"
#include "platform/scripted_console.h"
#include "toolkit/program.h"

namespace lodex::test {

// The same readings of a screen the console recorded (see
// ScriptedConsole::screenAt).
std::string textAt(const Screen& s, int row, int col, int len);
int attrAt(const Screen& s, int row, int col);
std::string dump(const Screen& s);

// The characters of `len` cells from (row, col).
std::string textAt(int row, int col, int len);
// The whole row as 80 characters.
std::string rowText(int row);
int attrAt(int row, int col);
// Every row, joined with newlines: for failure messages.
std::string dump();
// Whether all `len` cells from (row, col) have the attribute.
bool allAttr(int row, int col, int len, int attr);

// Each test runs in a program of its own: a blank screen, the default
// shared settings, and the scripted console `con`.
class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    ScriptedConsole con;
    Program program;
};

}  // namespace lodex::test
