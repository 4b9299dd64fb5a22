// What a schedule as PDF costs. First the whole command: `LODEX schedule
// ... --format pdf` of a 30-year loan, plain and designed, each against
// `--format text` of the same schedule, in one run, the three taken in turns
// so that a busy machine weighs on all of them alike, medians of many runs.
// Then what the screen's printer pays for each job when one process prints
// several: the PDF printer device given the same schedule's lines and
// designed pages again and again, in fresh processes, the first job apart
// from the ones after it.
//
//   pdf_print_bench [path/to/LODEX]

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "clients/amortization.h"
#include "clients/client_record.h"
#include "clients/schedule_document.h"
#include "platform/printer.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int RUNS = 31;      // runs of each command
constexpr int PROCESSES = 9;  // processes that print jobs
constexpr int JOBS = 8;       // jobs each of them prints

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? -1 : v[v.size() / 2];
}

std::string loadAverage() {
    std::ifstream in("/proc/loadavg");
    std::string one, five;
    in >> one >> five;
    return one + " (1 min), " + five + " (5 min)";
}

struct Timing {
    double wall = -1;  // milliseconds from the fork until the command ended; -1 when it failed
    double cpu = -1;   // its processor time, user and system, in milliseconds
};

// The command runs in `dir`, where it finds no LODEX.CFG of anyone's.
Timing timeCommand(const std::string& program, const std::vector<std::string>& args, const std::string& style,
                   const std::string& dir) {
    auto start = Clock::now();
    pid_t pid = ::fork();
    if (pid < 0) return {};
    if (pid == 0) {
        if (::chdir(dir.c_str()) != 0) _exit(127);
        ::setenv("LODEX_PDF_STYLE", style.c_str(), 1);
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(program.c_str(), argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    ::wait4(pid, &status, 0, &usage);
    const double wall = msSince(start);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
    auto ms = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3;
    };
    return {wall, ms(usage.ru_utime) + ms(usage.ru_stime)};
}

std::vector<std::string> scheduleArgs(const std::string& format, const std::string& output) {
    return {"schedule",   "--amount", "80000",      "--rate",   "8",    "--years", "30",  "--first",
            "01-01-1994", "--client", "John Smith", "--format", format, "-o",      output};
}

struct Timings {
    std::vector<double> wall, cpu;
    void add(const Timing& t) {
        wall.push_back(t.wall);
        cpu.push_back(t.cpu);
    }
};

void wholeCommands(const std::string& lodex, const std::string& dir) {
    Timings text, plain, designed;
    for (int i = 0; i < RUNS; ++i) {
        text.add(timeCommand(lodex, scheduleArgs("text", dir + "/schedule.txt"), "designed", dir));
        plain.add(timeCommand(lodex, scheduleArgs("pdf", dir + "/plain.pdf"), "plain", dir));
        designed.add(timeCommand(lodex, scheduleArgs("pdf", dir + "/designed.pdf"), "designed", dir));
    }
    for (const Timings* v : {&text, &plain, &designed})
        if (std::count(v->wall.begin(), v->wall.end(), -1.0) > 0) std::printf("a command failed\n");
    std::printf("30-year schedule, the whole command, medians of %d runs taken in turns (wall time; processor time):\n",
                RUNS);
    const double t = median(text.wall), tc = median(text.cpu);
    std::printf("  --format text           %7.2f ms;          %6.2f ms\n", t, tc);
    auto against = [&](const char* name, const Timings& v, int target) {
        const double w = median(v.wall), c = median(v.cpu);
        std::printf("  --format pdf, %-9s %7.2f ms = %4.1f x; %6.2f ms = %4.1f x text (target at most %d x)\n", name, w,
                    w / t, c, c / tc, target);
    };
    against("plain", plain, 7);
    against("designed", designed, 14);
}

lodex::ClientRecord thirtyYearLoan() {
    using namespace lodex;
    ClientRecord r;
    set(r, client::CLIENT_NAME, "John Smith");
    set(r, client::PROPERTY, "12 Elm Street");
    set(r, client::FIRST_PAYMENT_DATE, "01011994");
    set(r, client::MORTGAGE_AMOUNT, 80000.0);
    set(r, client::INTEREST_RATE, 8.0f);
    set(r, client::TERM, 30.0f);
    set(r, client::PAYMENT_PI, 587.01);
    return r;
}

// Prints the schedule JOBS times as the screen does (the device asked
// whether it is ready, the job opened, each line written with its CR LF, the
// job closed) and writes each job's milliseconds to `fd`.
void printJobs(const std::string& dir, int fd) {
    using namespace lodex;
    const ClientRecord r = thirtyYearLoan();
    const std::vector<std::string> lines = BUILDAMORT(r, "Jane Agent", "12-13-2026");
    PrintJob job{
        "Amortization schedule - John Smith - 2026-12-13", "Jane Agent",
        std::make_shared<DesignedDocument>(scheduleDocument(r, "Sunshine Realty", "Jane Agent", "12-13-2026"))};
    std::unique_ptr<PrinterDevice> printer = pdfPrinter(dir);
    for (int i = 0; i < JOBS; ++i) {
        auto start = Clock::now();
        bool ok = printer->ready() && printer->open(job);
        for (const std::string& line : lines) ok = ok && printer->write(line + "\r\n");
        ok = printer->close() && ok;
        const double ms = ok ? msSince(start) : -1;
        if (::write(fd, &ms, sizeof ms) != sizeof ms) break;
    }
}

void jobsFromTheScreen(const std::string& dir, const std::string& style) {
    std::vector<double> first, later;
    for (int p = 0; p < PROCESSES; ++p) {
        int fds[2];
        if (::pipe(fds) != 0) return;
        pid_t pid = ::fork();
        if (pid == 0) {
            ::close(fds[0]);
            ::setenv("LODEX_PDF_STYLE", style.c_str(), 1);
            printJobs(dir, fds[1]);
            _exit(0);
        }
        ::close(fds[1]);
        double ms = 0;
        for (int i = 0; ::read(fds[0], &ms, sizeof ms) == sizeof ms; ++i) (i == 0 ? first : later).push_back(ms);
        ::close(fds[0]);
        ::waitpid(pid, nullptr, 0);
        std::system(("rm -f '" + dir + "'/*.pdf").c_str());
    }
    if (std::count(first.begin(), first.end(), -1.0) + std::count(later.begin(), later.end(), -1.0) > 0 ||
        later.size() != static_cast<std::size_t>(PROCESSES * (JOBS - 1)))
        std::printf("a print job failed\n");
    std::printf("  %-8s first job %7.2f ms, each later job %7.2f ms\n", style.c_str(), median(first), median(later));
}

}  // namespace

int main(int argc, char** argv) {
    const std::string lodex = argc > 1 ? argv[1] : std::string(LODEX_BINARY_DIR) + "/LODEX";
    std::string folder = std::string(BENCH_BINARY_DIR) + "/pdf-print-XXXXXX";
    if (!::mkdtemp(folder.data())) return 1;
    std::printf("load average before: %s\n", loadAverage().c_str());
    wholeCommands(lodex, folder);
    std::printf("print jobs of the same schedule from one process (%d processes of %d jobs; medians):\n", PROCESSES,
                JOBS);
    jobsFromTheScreen(folder, "plain");
    jobsFromTheScreen(folder, "designed");
    std::printf("load average after: %s\n", loadAverage().c_str());
    return std::system(("rm -rf '" + folder + "'").c_str()) == 0 ? 0 : 1;
}
