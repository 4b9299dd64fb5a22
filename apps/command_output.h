#pragma once
// Where a command's output goes and in what form: never over a file of the
// data folder, text in the encoding its reader takes, CSV texts that a
// spreadsheet does not run.

#include <string>
#include <string_view>

#include "csv.h"

// The parser's classes are only named here: a file that builds a command
// includes <CLI/CLI.hpp> itself, the heaviest header of the project to
// compile, and the files that merely call the commands do not.
namespace CLI {
class App;
class Option;
class Validator;
}  // namespace CLI

namespace lodex {

// The refusal of -o FILE, empty when the file may be written. A command never
// writes LODEX.DTA, LODEX.CMM, LODEX.CFG or LODEX.LCK of the data folder
// (`dataPath`, as the files' names go after it) or of the current folder,
// under whatever name: compared as files (device and inode, links
// followed). An empty name is refused too.
std::string outputRefusal(const std::string& outputPath, const std::string& dataPath);

// The refusal on standard error with status 2, or 0 when the output may be
// written.
int checkOutput(const std::string& program, const std::string& outputPath, const std::string& dataPath);

// How a text report reaches its reader. Cp437: the printer's bytes.
// Utf8: each character as the screen shows it. Automatic: UTF-8 when
// standard output is a terminal, the printer's bytes otherwise.
enum class TextEncoding { Automatic, Cp437, Utf8 };

// --encoding cp437|utf-8, automatic when not given.
CLI::Option* addEncodingOption(CLI::App* command, TextEncoding& encoding);

// The printer's bytes of a text report (code page 437, CR LF, form feeds)
// for a reader that is a terminal or not.
std::string encodedText(std::string_view printed, TextEncoding encoding, bool toTerminal);

// --raw: the CSV's texts as they are, without the guard against formulas.
CLI::Option* addRawOption(CLI::App* command, CsvTexts& texts);

}  // namespace lodex
