/*
 * Guards and shapes a command's output. outputRefusal compares the -o file with each data file of
 * the data folder, each of the current folder and the settings file, by device and inode. When the
 * file does not exist yet, it falls back to a check of where a link would lead. checkOutput turns
 * a refusal into a usage error. The encoding and raw options bind CLI11 options to fields the
 * caller owns, which encodedText and the CSV writers read once parsing has filled them.
 */
#include "command_output.h"

#include <CLI/CLI.hpp>

#include <sys/stat.h>

#include <vector>

#include "clients/client_file.h"
#include "command_line.h"
#include "commissions/lodexcom.h"
#include "cp437_text.h"
#include "platform/files.h"
#include "settings/config_file.h"
#include "toolkit/data_claim.h"

namespace lodex {

namespace {

// These are the names both checks look for, so a name added here is refused as an output in both
// places.
const char* const DATA_FOLDER_FILES[] = {CLIENT_FILE_NAME, COMMISSION_FILE_NAME, CONFIG_FILE_NAME, LOCK_FILE_NAME};

// These are the only words --encoding takes, each mapped to its value. Automatic is in no entry,
// so it can only be the field's value from before parsing.
const std::vector<std::pair<std::string, TextEncoding>> ENCODINGS = {
    {"cp437", TextEncoding::Cp437},
    {"utf-8", TextEncoding::Utf8},
};

// An output that is not there yet is no data file, unless it is a link that
// would create one: a data file's name (after any data path prefix) at its
// end.
std::string danglingLinkRefusal(const std::string& outputPath) {
    std::string target;
    // Nothing is refused when replacementTarget gives no target, or gives back the output path
    // itself.
    if (!replacementTarget(outputPath, target, nullptr) || target == outputPath) return "";
    for (const char* name : DATA_FOLDER_FILES) {
        // Only the end of the text is compared, so any target whose last characters spell a data
        // file's name is refused, even when the file name is longer.
        if (target.ends_with(name)) {
            std::string why = "-o: " + outputPath;
            why += " is a link to " + target + "; a command never writes a data file";
            return why;
        }
    }
    return "";
}

}  // namespace

// Order matters here. "-" (standard output) is let through before any stat, and a path that stat
// cannot reach goes to the link check instead of the inode comparison.
std::string outputRefusal(const std::string& outputPath, const std::string& dataPath) {
    if (outputPath.empty()) return "-o: no file name given";
    if (outputPath == "-") return "";
    struct stat out {};
    // stat follows links, so an existing link to a data file is compared through its target's
    // device and inode.
    if (::stat(outputPath.c_str(), &out) != 0) return danglingLinkRefusal(outputPath);
    std::vector<std::string> files;
    // Each name is appended to dataPath as is, so dataPath must end in its own separator. The
    // empty folder gives the bare names, which stat resolves against the current folder.
    for (const std::string& folder : {dataPath, std::string()})
        for (const char* name : DATA_FOLDER_FILES) files.push_back(folder + name);
    // The settings file named by the environment, wherever it is.
    files.push_back(configFilePath());
    for (const std::string& file : files) {
        struct stat data {};
        // A data file that stat cannot reach is skipped. Only a matching device and inode pair
        // refuses, which also catches a second path or a hard link to the same file.
        if (::stat(file.c_str(), &data) == 0 && data.st_dev == out.st_dev && data.st_ino == out.st_ino) {
            std::string why = "-o: " + outputPath;
            why += " is the data file " + file + "; a command never writes a data file";
            return why;
        }
    }
    return "";
}

int checkOutput(const std::string& program, const std::string& outputPath, const std::string& dataPath) {
    std::string why = outputRefusal(outputPath, dataPath);
    // Status 0 lets the command go on; otherwise the status from badArguments is passed back.
    return why.empty() ? 0 : badArguments(program, why);
}

CLI::Option* addEncodingOption(CLI::App* command, TextEncoding& encoding) {
    return command
        ->add_option("--encoding", encoding,
                     "the text's characters: cp437 (what the printer gets) or utf-8; utf-8 on a terminal and "
                     "cp437 otherwise by default")
        ->transform(CLI::CheckedTransformer(ENCODINGS))
        ->option_text("cp437|utf-8");
}

std::string encodedText(std::string_view printed, TextEncoding encoding, bool toTerminal) {
    // Automatic is settled by toTerminal alone, while Cp437 keeps the printer's bytes even on a
    // terminal.
    bool utf8 = encoding == TextEncoding::Utf8 || (encoding == TextEncoding::Automatic && toTerminal);
    return utf8 ? utf8FromCp437(printed) : std::string(printed);
}

CLI::Option* addRawOption(CLI::App* command, CsvTexts& texts) {
    // The callback writes Raw through a reference, so the caller's field must outlive parsing.
    // Without --raw the field keeps its starting value.
    return command->add_flag_callback(
        "--raw", [&texts] { texts = CsvTexts::Raw; },
        "CSV texts as they are: without the apostrophe before a text that begins with =, +, -, @");
}

}  // namespace lodex
