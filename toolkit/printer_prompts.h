#pragma once
// Printing as both programs do it: the readiness check with its not-ready
// box, the pause check run after every printed line, and the hardcopy prompt
// that ends the reports of LODEX. The lines go to the printer device of the
// process (platform/printer.h).

#include <string>
#include <string_view>
#include <vector>

#include "platform/printer.h"

namespace lodex {

// The job of a report: its title names the report, whose it is (left out
// when blank) and today's date (MMDDYYYY) in ISO form,
// "Amortization schedule - Jane Buyer - 2026-12-12"; its author is the agent.
PrintJob reportJob(std::string_view report, std::string_view whose, std::string_view agent, std::string_view todayText);

// 0 when the printer is ready, -1 when not.
int PRNSTATUS();

// 0 to go on once the printer is ready; -1 when the user gave up with Esc in
// the "Printer NOT ready!" box (the box then stays for the caller to clear).
// On going on the message line says "Press any key to pause".
int PRNREADY();

// Run after each printed line: a key pressed while printing (whatever it was)
// pauses; then Esc stops (-1) and any other key goes on (0).
int PRNPAUSE();

// A text as the printer gets it: every byte below 32, and 127, is a blank.
// Such a byte came in with a record text, from a damaged or foreign file: a
// printer or a terminal would take it as a command. Every view of a record
// text outside the screen (the printer, a command's text, CSV, PDF) shows
// it so.
std::string printableText(std::string_view text);

// The line as the printer gets it (without its CR LF): printableText, except
// the form feed that starts a page-eject line.
std::string printableLine(std::string_view line);

// Starts a print job, sends one line (as printableLine makes it) with its
// CR LF, ends the job. Each gives 0, or -1 when the device failed: the user
// has then been told in a message box ("Printing stopped: " and the reason)
// and the job is already closed.
int printerOpen(const PrintJob& job);
int printerLine(std::string_view line);
int printerClose();

// After a job has closed: `before` + "Saved as " + the file the job went to
// + `after`, for a device that names one (the PDF printer), otherwise empty.
// A path too long for the message line loses its start.
std::string whereItWent(std::string_view before, std::string_view after);
// The same alone on the message line, once the screen is back.
void showWhereItWent();

// "Print hardcopy? Y/N [ ]": only Y or y prints the lines as the job;
// afterwards the screen is restored from the overlay buffer and the lines
// are discarded.
void HARDCOPY(std::vector<std::string>& lines, const PrintJob& job);

}  // namespace lodex
