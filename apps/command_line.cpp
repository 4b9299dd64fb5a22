/*
 * Provides the shared command-line machinery built on CLI11. It decides whether arguments are a
 * command or a data path, parses them, turns the parser's errors into the program's own one-line
 * messages, adds the common --format, --style, --data and -o options, and writes a command's
 * output. describeProgram sets up the app's help and version before parseCommand runs. A -1 from
 * parseCommand or mistypedCommand, and a 0 from refuseMissingDataFolder, mean carry on; any other
 * value is the exit status. Problems go to standard error through badArguments (status 2) or
 * commandFailed (status 1), and output goes through deliver or deliverReport to standard output or
 * a file.
 */
#include "command_line.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include <unistd.h>

#include "platform/fd_io.h"
#include "platform/output_file.h"
#include "platform/pdf_designed.h"
#include "platform/pdf_report.h"
#include "platform/system_clock.h"
#include "settings/data_path.h"

#ifndef LODEX_VERSION
// Shown by --version when the build does not define a version.
#define LODEX_VERSION "unknown"
#endif

namespace lodex {

namespace {

// The formats --format takes, by name.
const std::vector<std::pair<std::string, ReportFormat>> FORMATS = {
    {"text", ReportFormat::Text},
    {"csv", ReportFormat::Csv},
    {"pdf", ReportFormat::Pdf},
};

// Lowers only A to Z; bytes above 127 are untouched, so accented letters keep their case.
std::string lowerAscii(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// Line breaks become blanks so that a parser message of several lines fits the one line on
// standard error.
std::string oneLine(std::string text) {
    for (char& c : text)
        if (c == '\n' || c == '\r') c = ' ';
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

// What the parser found wrong, in the program's own words: no text of the
// parser's own reaches the user.
std::string parseProblem(CLI::App& app, const CLI::ParseError& e) {
    std::string what = oneLine(e.what());
    // The text before the first colon names the option or positional. With no colon, find gives
    // npos and name is the whole text. An upper-case name is a positional's help placeholder and
    // is cut off with its ": ", so "NAME: not a plain decimal number: x" becomes "not a plain
    // decimal number: x".
    std::string name = what.substr(0, what.find(':'));
    // A positional's own name is a placeholder of the help: the check's text
    // says what it is.
    if (dynamic_cast<const CLI::ValidationError*>(&e) != nullptr)
        return name == lowerAscii(name) || name.starts_with("-") ? what : what.substr(name.size() + 2);
    // The option was given without its value, as with --format at the end of the line.
    if (dynamic_cast<const CLI::ArgumentMismatch*>(&e) != nullptr) return name + ": give it a value";
    if (dynamic_cast<const CLI::ExcludesError*>(&e) != nullptr) return "give only one of --client and --record";
    // Names the first required option, of any subcommand, that was not given; a positional is told
    // by its command and its description rather than its placeholder.
    if (dynamic_cast<const CLI::RequiredError*>(&e) != nullptr) {
        for (CLI::App* command : app.get_subcommands())
            for (const CLI::Option* option : command->get_options())
                if (option->get_required() && option->count() == 0)
                    return option->get_positional() ? command->get_name() + ": say which, " + option->get_description()
                                                    : option->get_name() + " is missing";
        return "a command is required";
    }
    // Anything else keeps the parser's own text behind a lead of the program's.
    return "the arguments are not understood: " + what;
}

// The words the parser left over, in the order they were typed.
std::vector<std::string> leftOver(CLI::App& app) {
    // Leftovers of the top level come first, then those of each subcommand; allow_extras lets them
    // reach here instead of making the parser fail.
    std::vector<std::string> words = app.remaining();
    for (CLI::App* command : app.get_subcommands())
        for (const std::string& word : command->remaining()) words.push_back(word);
    return words;
}

// At least one digit and at most one point: "7", "12." and ".5" pass; "", ".", "1.2.3", "-3" and
// "1e5" fail.
bool isPlainDecimal(const std::string& text) {
    bool digit = false, point = false;
    for (char c : text) {
        if (c >= '0' && c <= '9')
            digit = true;
        else if (c == '.' && !point)
            point = true;
        else
            return false;
    }
    return digit;
}

}  // namespace

// Returns an empty string to accept and leaves the text as typed; "DECIMAL" is the validator's
// name and its description is empty.
const CLI::Validator PLAIN_DECIMAL(
    [](std::string& text) { return isPlainDecimal(text) ? std::string() : "not a plain decimal number: " + text; }, "",
    "DECIMAL");

void describeProgram(CLI::App& app, const std::string& program, const std::string& purpose,
                     const std::string& examples) {
    app.name(program);
    app.description(purpose);
    app.set_version_flag("-V,--version", program + " " + LODEX_VERSION, "show the version and exit");
    app.set_help_flag("-h,--help", "show this help and exit");
    // At most one command. Having none is refused by parseCommand itself, after any unknown word
    // has been named.
    app.require_subcommand(0, 1);
    // Words left over are said in the program's words, in the order typed.
    app.allow_extras();
    app.footer("Examples:\n" + examples + "\nWithout a command " + program +
               " is the full-screen program:\n"
               "  " +
               program +
               " [DATA-PATH]\n"
               "DATA-PATH is put in front of the data files' names: a directory (with or\n"
               "without its trailing /) or a directory and a name prefix. Without it the\n"
               "data files are in the current directory. LODEX.CFG is in the current\n"
               "directory, or where LODEX_CONFIG says. A path that leads to no data asks\n"
               "before anything is made there. A first argument that is a command's name\n"
               "or begins with - is a command: give a data folder of such a name as\n"
               "./schedule.\n\n"
               "Environment:\n"
               "  LODEX_PRINTER  unset or \"cups\": the default CUPS printer; \"cups:NAME\":\n"
               "                 the CUPS printer NAME; \"pdf:DIR\": a PDF file in DIR for\n"
               "                 each report; a path (with a /): a file the printed lines\n"
               "                 are appended to\n"
               "  LODEX_PAPER    \"a4\": PDF pages on A4 paper; otherwise Letter\n"
               "  LODEX_PDF_STYLE  \"plain\": PDF files as the printout's 80 columns;\n"
               "                 otherwise designed pages\n"
               "  LODEX_CONFIG   the settings file to use instead of LODEX.CFG in the\n"
               "                 current directory\n");
}

std::string todayText() {
    CivilDate d = localToday();
    char text[16];
    // Each field is reduced to its width, so the text is at most 8 characters and fits the buffer;
    // a year of 12345 would print as 2345.
    std::snprintf(text, sizeof text, "%02d%02d%04d", d.month % 100, d.day % 100, d.year % 10000);
    return text;
}

// No arguments means the full-screen program on the current directory. Command words must match
// exactly, case included.
bool isCommand(const std::vector<std::string>& args) {
    if (args.empty()) return false;
    const std::string& first = args.front();
    if (first.starts_with("-")) return true;
    for (std::string_view word : COMMAND_WORDS)
        if (first == word) return true;
    return false;
}

namespace {

// The optimal string alignment distance: letters changed, added, dropped or
// two neighbours swapped, each counting one.
std::size_t editDistance(const std::string& a, const std::string& b) {
    // d[i][j] is the distance between the first i letters of a and the first j of b. For example,
    // "paymnet" against "payment" is 1, since swapping n and e costs one.
    std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
    for (std::size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
    for (std::size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i)
        for (std::size_t j = 1; j <= b.size(); ++j) {
            std::size_t cost = a[i - 1] == b[j - 1] ? 0 : 1;
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
            // The swap step: two neighbours in reverse order cost one instead of two changes.
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    return d[a.size()][b.size()];
}

}  // namespace

std::string nearestCommandWord(const std::string& word) {
    // Shorter words are too often a prefix of a data file's name.
    if (word.size() < 4 || word.find('/') != std::string::npos) return "";
    std::string typed = lowerAscii(word), nearest;
    // Starting at 3 admits only distances of 2 or less; with the strict comparison, ties go to the
    // word listed first.
    std::size_t best = 3;
    for (std::string_view w : COMMAND_WORDS)
        if (std::size_t d = editDistance(typed, std::string(w)); d < best) {
            best = d;
            nearest = w;
        }
    return nearest;
}

int mistypedCommand(const std::string& program, const std::vector<std::string>& args,
                    int (*command)(const std::vector<std::string>& args)) {
    if (args.empty()) return -1;
    DataPathKind kind = dataPathKind(dataPath(commandLineText(args)));
    // A line that leads to a folder or to existing data is a data path, even if it looks like a
    // mistyped command.
    if (kind == DataPathKind::Folder || kind == DataPathKind::ExistingData) return -1;
    const std::string& first = args.front();
    // "help" in any case runs the program's own command callback with --help, and its status is
    // returned.
    if (lowerAscii(first) == "help") return command({"--help"});
    std::string nearest = nearestCommandWord(first);
    if (nearest.empty()) return -1;
    return badArguments(program, "unknown command '" + first + "' (did you mean " + nearest + "?)");
}

int parseCommand(CLI::App& app, const std::string& program, const std::vector<std::string>& args) {
    // CLI11 expects the program's name in argv[0]; the pointers stay valid because args outlives
    // the parse.
    std::vector<const char*> argv{program.c_str()};
    for (const std::string& a : args) argv.push_back(a.c_str());
    // In CLI11 the help and version exceptions derive from ParseError, so they must be caught
    // before it or they would be reported as bad arguments.
    try {
        app.parse(static_cast<int>(argv.size()), argv.data());
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForAllHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForVersion& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        return badArguments(program, parseProblem(app, e) + " (" + program + " --help lists the commands)");
    }
    // All leftover words are named together on one line rather than one message each.
    if (std::vector<std::string> words = leftOver(app); !words.empty()) {
        std::string list;
        for (const std::string& w : words) list += (list.empty() ? "" : " ") + w;
        return badArguments(program, (words.size() == 1 ? "unexpected argument: " : "unexpected arguments: ") + list +
                                         " (" + program + " --help lists the commands)");
    }
    // Checked here rather than by the parser, which would say so before
    // naming an unknown option.
    if (app.get_subcommands().empty())
        return badArguments(program, "a command is required (" + program + " --help lists the commands)");
    return -1;
}

// Same line format as commandFailed; only the status differs.
int badArguments(const std::string& program, const std::string& why) {
    std::fprintf(stderr, "%s: %s\n", program.c_str(), why.c_str());
    return 2;
}

int commandFailed(const std::string& program, const std::string& why) {
    std::fprintf(stderr, "%s: %s\n", program.c_str(), why.c_str());
    return 1;
}

// The names in the help become "text|csv|pdf", or "text|pdf" without csv.
CLI::Option* addFormatOption(CLI::App* command, ReportFormat& format, bool csv) {
    std::string names;
    for (const auto& [name, value] : FORMATS)
        if (csv || value != ReportFormat::Csv) names += (names.empty() ? "" : "|") + name;
    // Only the words: the parser's own mapping would take a number too.
    CLI::Validator word(
        [names](std::string& text) {
            for (const auto& [name, value] : FORMATS)
                if (text == name) {
                    text = std::to_string(static_cast<int>(value));
                    return std::string();
                }
            return "'" + text + "' is not a format; give one of " + names;
        },
        "");
    return command
        ->add_option("--format", format,
                     csv ? "text (what the printer gets), csv, or pdf (as the PDF printer makes it); text by default"
                         : "text (what the printer gets) or pdf (as the PDF printer makes it); text by default")
        ->transform(word)
        ->option_text(names);
}

// Only the two words are accepted; when --style is not given, style keeps its default.
CLI::Option* addStyleOption(CLI::App* command, std::string& style) {
    return command
        ->add_option("--style", style,
                     "with --format pdf: designed pages, or plain (the printout's 80 columns); "
                     "LODEX_PDF_STYLE, or designed, by default")
        ->check(CLI::IsMember({"designed", "plain"}))
        ->option_text("designed|plain");
}

// Only a PDF can be designed. When style names no style, LODEX_PDF_STYLE decides.
bool designedPdf(ReportFormat format, const std::string& style) {
    if (format != ReportFormat::Pdf) return false;
    std::optional<PdfStyle> named = pdfStyleNamed(style);
    return (named ? *named : pdfStyleFromEnvironment()) == PdfStyle::Designed;
}

CLI::Option* addDataOption(CLI::App* command, std::string& dataDir) {
    return command->add_option("--data", dataDir, "the folder of the data files; the current one by default")
        ->option_text("DIR");
}

std::string commandDataPath(const std::string& dataDir) { return dataPath(dataDir); }

int refuseMissingDataFolder(const std::string& program, const std::string& dataDir) {
    // No --data means the current directory, which is accepted without a check.
    if (dataDir.empty()) return 0;
    std::string path = commandDataPath(dataDir);
    switch (dataPathKind(path)) {
        case DataPathKind::Folder:
        case DataPathKind::ExistingData: return 0;
        // A path that would start a new database is refused as well, since a command never creates
        // data; this message names no folder.
        case DataPathKind::NewDatabase: return commandFailed(program, "--data " + dataDir + ": no such folder");
        case DataPathKind::NoSuchFolder: break;
    }
    return commandFailed(program, "--data " + dataDir + ": no such folder " + dataPathFolder(path));
}

CLI::Option* addOutputOption(CLI::App* command, std::string& outputPath) {
    // Set before parsing, so it stays "-" unless -o is given.
    outputPath = "-";
    return command->add_option("-o,--output", outputPath, "write to FILE instead of standard output")
        ->option_text("FILE");
}

bool writeOutput(const std::string& outputPath, std::string_view bytes, Failure* why) {
    if (outputPath != "-") return writeOutputFile(outputPath, bytes, why);
    // errno is read right after the failed write, before anything can change it.
    if (!writeAll(STDOUT_FILENO, bytes.data(), bytes.size()))
        return fail(why, Failure::saying(std::string("standard output: ") + std::strerror(errno)));
    return true;
}

int deliver(const std::string& program, const std::string& outputPath, std::string_view bytes) {
    Failure why;
    return writeOutput(outputPath, bytes, &why) ? 0 : commandFailed(program, why.text());
}

int deliverReport(const std::string& program, const std::string& outputPath, ReportFormat format,
                  std::string_view report, const PrintJob& job, TextEncoding encoding) {
    // Whether standard output is a terminal decides two things below: how the text is encoded, and
    // whether a PDF may be written at all.
    bool toFile = outputPath != "-";
    if (format == ReportFormat::Text)
        return deliver(program, outputPath, encodedText(report, encoding, !toFile && isatty(STDOUT_FILENO)));
    // CSV, and any format other than PDF, goes out byte for byte as it was made.
    if (format != ReportFormat::Pdf) return deliver(program, outputPath, report);
    if (!toFile && isatty(STDOUT_FILENO))
        return badArguments(program, "--format pdf: give -o FILE, or send standard output to a file or a pipe");
    PdfDocument doc{job.title, job.author, paperFromEnvironment()};
    Failure why;
    bool ok = false;
    // Designed pages when the job carries them; otherwise the text report is drawn on pages.
    // Either goes to the file or to standard output, with the paper size taken from the
    // environment.
    if (job.designed)
        ok = toFile ? writeDesignedPdf(outputPath, *job.designed, doc, &why)
                    : writeDesignedPdf(STDOUT_FILENO, *job.designed, doc, &why);
    else
        ok = toFile ? writeReportPdf(outputPath, report, doc, &why) : writeReportPdf(STDOUT_FILENO, report, doc, &why);
    return ok ? 0 : commandFailed(program, why.text());
}

}  // namespace lodex
