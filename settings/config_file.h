#pragma once
// LODEX.CFG: six lines ended by CR LF -- text color, window color, message
// color, company name, agent name, commission service fee. Numbers stand
// between blanks; the fee has no digit before the point below 1 (" .06 ").
// Both programs write it; LODEX reads it at a fresh start, and LODEXCOM
// when it is started without LODEX.

#include <string>
#include <string_view>

#include "platform/failure.h"
#include "platform/files.h"
#include "settings/shared_settings.h"

namespace lodex {

// base name + ".CFG", in the current directory unless CONFIG_ENV names
// another file.
inline constexpr const char* CONFIG_FILE_NAME = "LODEX.CFG";

// The environment variable that names the settings file to read and write
// instead of LODEX.CFG in the current directory: an installed program started
// from any folder then keeps one agent's settings. The program switch passes
// the environment on, so both programs use the same file.
inline constexpr const char* CONFIG_ENV = "LODEX_CONFIG";

// The settings file in use: CONFIG_ENV's file when it is set and not empty,
// otherwise LODEX.CFG in the current directory.
std::string configFilePath();

// The settings file as the messages name it: LODEX.CFG, or the last part of
// the name CONFIG_ENV gives.
std::string configFileName();

// The file's bytes for the settings.
std::string formatConfig(const SharedSettings& s);

// The six values of the file, as bits of a set.
namespace config {
inline constexpr unsigned TEXT_COLOR = 1, WINDOW_COLOR = 2, MESSAGE_COLOR = 4, COMPANY_NAME = 8, AGENT_NAME = 16,
                          SERVICE_FEE = 32, ALL = 63;
}

// Takes the six values from the file's text into the settings. Lines may end
// with CR LF, LF or CR. A value that is missing or damaged (no number where
// one belongs, a colour that is not a whole number 0-255, a fee that is not
// finite) leaves the setting as it was, so a caller that starts from the
// defaults keeps the default for it. Returns false when any value was left;
// *fellBack then holds which (config::...).
bool parseConfig(std::string_view text, SharedSettings& s, unsigned* fellBack = nullptr);

// What the user is told of the values left at their defaults, in one line
// that fits a message box: "LODEX.CFG damaged; defaults for window color,
// fee". Empty when none was.
std::string fallbackText(unsigned fellBack);

// The six values from the settings file (configFilePath()), each that is
// missing or damaged (and all when there is no file) at its default. The
// temporary files of saves cut short by a crash are cleared first. Returns
// what the user is to be told before anything can write the file again: the
// values of a damaged (or unreadable) file that fell back to their defaults;
// empty for a whole file or none.
std::string loadConfiguration(SharedSettings& s);

// Writes the settings file (configFilePath()) in one step. On failure, what
// the user is told is cannotSaveText(CONFIG_FILE_NAME, why):
// "Cannot save LODEX.CFG: <reason>".
// A file the user may not write is not replaced (EACCES, or EROFS on a
// read-only file system); a replaced file keeps its group where it can
// (`kept`).
bool saveConfiguration(const SharedSettings& s, Failure* why);
bool saveConfiguration(const SharedSettings& s, Kept* kept, Failure* why);

// Writes the configuration file in one step (a crash leaves the old file or
// the new one).
bool writeConfigFile(const std::string& path, const SharedSettings& s, Failure* why);

// A number as the file writes it: up to 16 significant digits, no exponent,
// a blank (or "-") before it and a blank after it, no "0" before the point.
std::string configNumber(double v);

// Reads a number line: blanks around it, an optional sign, digits with an
// optional point, an optional exponent marked D or E. False when the line
// holds anything else.
bool readConfigNumber(std::string_view line, double& v);

}  // namespace lodex
