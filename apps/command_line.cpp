#include "command_line.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include <unistd.h>

#include "platform/pdf_designed.h"
#include "platform/pdf_report.h"
#include "platform/system_clock.h"
#include "settings/data_path.h"

#ifndef LODEX_VERSION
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

std::string oneLine(std::string text) {
    for (char& c : text)
        if (c == '\n' || c == '\r') c = ' ';
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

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

const CLI::Validator PLAIN_DECIMAL(
    [](std::string& text) { return isPlainDecimal(text) ? std::string() : "not a plain decimal number: " + text; }, "",
    "DECIMAL");

void describeProgram(CLI::App& app, const std::string& program, const std::string& purpose,
                     const std::string& examples) {
    app.name(program);
    app.description(purpose);
    app.set_version_flag("--version", program + " " + LODEX_VERSION, "show the version and exit");
    app.set_help_flag("--help", "show this help and exit");
    app.require_subcommand(0, 1);
    app.footer("Examples:\n" + examples + "\nWithout a command " + program +
               " is the full-screen program:\n"
               "  " +
               program +
               " [DATA-PATH]\n"
               "DATA-PATH is put in front of the data files' names: a directory (with or\n"
               "without its trailing /) or a directory and a name prefix. Without it the\n"
               "data files are in the current directory. LODEX.CFG is always in the\n"
               "current directory. A first argument that is a command's name or begins\n"
               "with - is a command: give a data folder of such a name as ./schedule.\n\n"
               "Environment:\n"
               "  LODEX_PRINTER  unset or \"cups\": the default CUPS printer; \"cups:NAME\":\n"
               "                 the CUPS printer NAME; \"pdf:DIR\": a PDF file in DIR for\n"
               "                 each report; a path (with a /): a file the printed lines\n"
               "                 are appended to\n"
               "  LODEX_PAPER    \"a4\": PDF pages on A4 paper; otherwise Letter\n"
               "  LODEX_PDF_STYLE  \"plain\": PDF files as the printout's 80 columns;\n"
               "                 otherwise designed pages\n");
}

std::string todayText() {
    CivilDate d = localToday();
    char text[16];
    std::snprintf(text, sizeof text, "%02d%02d%04d", d.month % 100, d.day % 100, d.year % 10000);
    return text;
}

bool isCommand(const std::vector<std::string>& args) {
    if (args.empty()) return false;
    const std::string& first = args.front();
    if (first.starts_with("-")) return true;
    for (std::string_view word : COMMAND_WORDS)
        if (first == word) return true;
    return false;
}

int parseCommand(CLI::App& app, const std::string& program, const std::vector<std::string>& args) {
    std::vector<const char*> argv{program.c_str()};
    for (const std::string& a : args) argv.push_back(a.c_str());
    try {
        app.parse(static_cast<int>(argv.size()), argv.data());
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForAllHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForVersion& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        return badArguments(program, oneLine(e.what()) + " (" + program + " --help lists the commands)");
    }
    // Checked here rather than by the parser, which would say so before
    // naming an unknown option.
    if (app.get_subcommands().empty())
        return badArguments(program, "a command is required (" + program + " --help lists the commands)");
    return -1;
}

int badArguments(const std::string& program, const std::string& why) {
    std::fprintf(stderr, "%s: %s\n", program.c_str(), why.c_str());
    return 2;
}

int commandFailed(const std::string& program, const std::string& why) {
    std::fprintf(stderr, "%s: %s\n", program.c_str(), why.c_str());
    return 1;
}

CLI::Option* addFormatOption(CLI::App* command, ReportFormat& format) {
    std::string names;
    for (const auto& [name, value] : FORMATS) names += (names.empty() ? "" : "|") + name;
    return command
        ->add_option("--format", format,
                     "text (what the printer gets), csv, or pdf (as the PDF printer makes it); text by default")
        ->transform(CLI::CheckedTransformer(FORMATS))
        ->option_text(names);
}

CLI::Option* addStyleOption(CLI::App* command, std::string& style) {
    return command
        ->add_option("--style", style,
                     "with --format pdf: designed pages, or plain (the printout's 80 columns); "
                     "LODEX_PDF_STYLE, or designed, by default")
        ->check(CLI::IsMember({"designed", "plain"}))
        ->option_text("designed|plain");
}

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

CLI::Option* addOutputOption(CLI::App* command, std::string& outputPath) {
    return command->add_option("-o,--output", outputPath, "write to FILE instead of standard output")
        ->option_text("FILE");
}

bool outputIsDataFile(const std::string& outputPath, const std::string& dataFile) {
    std::error_code ec;
    return !outputPath.empty() && std::filesystem::equivalent(outputPath, dataFile, ec);
}

bool writeOutput(const std::string& outputPath, std::string_view bytes, Failure* why) {
    bool toFile = !outputPath.empty() && outputPath != "-";
    std::FILE* out = toFile ? std::fopen(outputPath.c_str(), "wb") : stdout;
    if (out == nullptr) return fail(why, Failure::saying(outputPath + ": " + std::strerror(errno)));
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    ok = (toFile ? std::fclose(out) : std::fflush(out)) == 0 && ok;
    if (!ok)
        return fail(
            why, Failure::saying((toFile ? outputPath : std::string("standard output")) + ": " + std::strerror(errno)));
    return true;
}

int deliver(const std::string& program, const std::string& outputPath, std::string_view bytes) {
    Failure why;
    return writeOutput(outputPath, bytes, &why) ? 0 : commandFailed(program, why.text());
}

int deliverReport(const std::string& program, const std::string& outputPath, ReportFormat format,
                  std::string_view report, const PrintJob& job) {
    if (format != ReportFormat::Pdf) return deliver(program, outputPath, report);
    bool toFile = !outputPath.empty() && outputPath != "-";
    if (!toFile && isatty(STDOUT_FILENO))
        return badArguments(program, "--format pdf: give -o FILE, or send standard output to a file or a pipe");
    PdfDocument doc{job.title, job.author, paperFromEnvironment()};
    Failure why;
    bool ok = false;
    if (job.designed)
        ok = toFile ? writeDesignedPdf(outputPath, *job.designed, doc, &why)
                    : writeDesignedPdf(STDOUT_FILENO, *job.designed, doc, &why);
    else
        ok = toFile ? writeReportPdf(outputPath, report, doc, &why) : writeReportPdf(STDOUT_FILENO, report, doc, &why);
    return ok ? 0 : commandFailed(program, why.text());
}

}  // namespace lodex
