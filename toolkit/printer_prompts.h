#pragma once
// Printing as both programs do it: the readiness check with its not-ready
// box, the pause check run after every printed line, and the hardcopy prompt
// that ends the reports of LODEX. The lines go to the printer device of the
// process (platform/printer.h).

#include <string>
#include <string_view>
#include <vector>

namespace lodex {

// 0 when the printer is ready, -1 when not.
int PRNSTATUS();

// 0 to go on once the printer is ready; -1 when the user gave up with Esc in
// the "Printer NOT ready!" box (the box then stays for the caller to clear).
// On going on the message line says "Press any key to pause".
int PRNREADY();

// Run after each printed line: a key pressed while printing (whatever it was)
// pauses; then Esc stops (-1) and any other key goes on (0).
int PRNPAUSE();

// Starts a print job, sends one line with its CR LF, ends the job. Each gives
// 0, or -1 when the device failed: the user has then been told in a message
// box ("Printing stopped: " and the reason) and the job is already closed.
// The overlay buffer survives the message box.
int printerOpen();
int printerLine(std::string_view line);
int printerClose();

// "Print hardcopy? Y/N [ ]": only Y or y prints the lines; afterwards the
// screen is restored from the overlay buffer and the lines are discarded.
void HARDCOPY(std::vector<std::string>& lines);

}  // namespace lodex
