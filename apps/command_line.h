#pragma once
// What the two programs share of their command line: telling a command from
// a data path, parsing with the errors and help the way both report them,
// the --format option and where a command's output goes.

#include "command_output.h"
#include "platform/failure.h"
#include "platform/printer.h"

#include <string>
#include <string_view>
#include <vector>

namespace lodex {

// The words that start a command. A first argument that is one of them, or
// that begins with "-" (--help, --version, an option), makes the command
// line a command; anything else is the data path of the full-screen program
// (a folder named like a command is given as ./schedule).
inline constexpr std::string_view COMMAND_WORDS[] = {"schedule", "report",  "whatif",  "compare", "payment",
                                                     "export",   "summary", "backups", "restore"};
bool isCommand(const std::vector<std::string>& args);

// The command word a mistyped first argument is closest to (at most two
// letters wrong, missing, extra or swapped), or empty when none is.
std::string nearestCommandWord(const std::string& word);

// A command line that is neither a command nor a data path that leads
// anywhere (a folder, data under a prefix), but whose first word is "help"
// or close to a command word: -1 for a data path; otherwise the exit status
// after the help (0), or after "unknown command 'paymnet' (did you mean
// payment?)" (2). Nothing is created either way.
int mistypedCommand(const std::string& program, const std::vector<std::string>& args,
                    int (*command)(const std::vector<std::string>& args));

// The help and the version of the program: what it is, how it starts
// full-screen, its commands' examples.
void describeProgram(CLI::App& app, const std::string& program, const std::string& purpose,
                     const std::string& examples);

// Today as MMDDYYYY from the platform clock (LODEX_TODAY fixes it).
std::string todayText();

// Parses the arguments. -1 when a command is to run; otherwise the exit
// status: 0 after --help or --version (written to standard output), 2 after
// bad arguments (one line on standard error).
int parseCommand(CLI::App& app, const std::string& program, const std::vector<std::string>& args);

// A command's refusal of its arguments: one line on standard error, status 2.
int badArguments(const std::string& program, const std::string& why);
// A command that could not do its work (a data file, the output): one line
// on standard error, status 1.
int commandFailed(const std::string& program, const std::string& why);

// Pdf is the text report drawn on pages, as the PDF printer makes it.
enum class ReportFormat { Text, Csv, Pdf };

// --format, text by default; a report that has no CSV form leaves csv out of its help (and
// refuses it with a message of its own).
CLI::Option* addFormatOption(CLI::App* command, ReportFormat& format, bool csv = true);

// --style designed|plain: the look of a PDF; LODEX_PDF_STYLE's, or
// designed, when not given.
CLI::Option* addStyleOption(CLI::App* command, std::string& style);
// Whether a report in the format gets designed pages, given --style.
bool designedPdf(ReportFormat format, const std::string& style);

// --data DIR: the folder of the data files, the current one by default.
CLI::Option* addDataOption(CLI::App* command, std::string& dataDir);
// The data path the files' names go after, as the full-screen program makes
// it from its data-path argument.
std::string commandDataPath(const std::string& dataDir);
// --data names an existing folder, or a prefix under which a data file
// exists: 0, or status 1 after one line naming the folder that is not
// there. A command never creates a data file.
int refuseMissingDataFolder(const std::string& program, const std::string& dataDir);

// -o FILE: where the output goes; "-", standard output, by default.
CLI::Option* addOutputOption(CLI::App* command, std::string& outputPath);

// Writes the output to standard output ("-"), or to the file whole or not
// at all (platform/output_file.h).
bool writeOutput(const std::string& outputPath, std::string_view bytes, Failure* why);

// The command's output written by writeOutput: status 0, or 1 after
// saying why not on standard error.
int deliver(const std::string& program, const std::string& outputPath, std::string_view bytes);
// Delivers a report in its format: the text in the encoding asked for
// (command_output.h), the CSV as it is, a PDF drawn as the job's designed
// pages when it has them, otherwise from the text report with the job's
// title and author. A PDF goes to a file or a pipe, never to a terminal.
int deliverReport(const std::string& program, const std::string& outputPath, ReportFormat format,
                  std::string_view report, const PrintJob& job, TextEncoding encoding);

// A plain decimal as a field takes it: digits with at most one point.
extern const CLI::Validator PLAIN_DECIMAL;

}  // namespace lodex
