// What a start costs: the whole process of `LODEX --version`, and the time
// from exec to LODEX's first frame on a pseudo-terminal, each against a bare
// ncurses program that initialises, draws a whole frame of 2,000 cells and
// waits on the same terminal. The bare program runs twice: with letters only
// in the C locale, and in the terminal's UTF-8 locale with a third of its
// cells line and block characters, as LODEX's screens have them; the first
// frame is held against the second, which draws what LODEX draws. The
// median of many runs, taken in turns so that a busy machine weighs on all
// of them alike. The data folder (where LODEX makes its lock file) is beside
// the build, on the file system a user's data sits on, not in a /tmp that
// may be a RAM disk.
//
//   pty_start [path/to/LODEX [path/to/bare_curses]]

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int RUNS = 41;

// Milliseconds from the fork until the program has written `marker` (or, with
// an empty marker, until it has ended); -1 when it did neither in 5 seconds.
double timeRun(const std::string& program, const std::vector<std::string>& args, const std::string& marker,
               const std::string& dir) {
    winsize ws{25, 80, 0, 0};
    int master = -1;
    auto start = Clock::now();
    pid_t pid = ::forkpty(&master, nullptr, nullptr, &ws);
    if (pid < 0) return -1;
    if (pid == 0) {
        if (::chdir(dir.c_str()) != 0) _exit(127);
        ::setenv("TERM", "xterm-256color", 1);
        ::setenv("LANG", "C.UTF-8", 1);
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(program.c_str(), argv.data());
        _exit(127);
    }
    std::string out;
    char buf[65536];
    double ms = -1;
    auto deadline = start + std::chrono::seconds(5);
    while (Clock::now() < deadline) {
        pollfd p{master, POLLIN, 0};
        if (::poll(&p, 1, 50) <= 0) continue;
        ssize_t n = ::read(master, buf, sizeof buf);
        if (n <= 0) {  // the program ended and the terminal closed
            if (marker.empty()) ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            break;
        }
        out.append(buf, static_cast<std::size_t>(n));
        if (!marker.empty() && out.find(marker) != std::string::npos) {
            ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            break;
        }
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    ::close(master);
    return ms;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? -1 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    const std::string lodex = argc > 1 ? argv[1] : std::string(LODEX_BINARY_DIR) + "/LODEX";
    const std::string bare = argc > 2 ? argv[2] : std::string(BENCH_BINARY_DIR) + "/bare_curses";
    std::string folder = std::string(BENCH_BINARY_DIR) + "/start-data-XXXXXX";
    if (!::mkdtemp(folder.data())) return 1;
    const char* dir = folder.c_str();
    std::string fsType = "df --output=fstype " + folder + " | tail -n 1";
    std::printf("data folder %s on ", dir);
    std::fflush(stdout);
    if (std::system(fsType.c_str()) != 0) std::printf("\n");

    std::vector<double> bareFrame, bareUtf8Frame, version, firstFrame;
    for (int i = 0; i < RUNS; ++i) {
        bareFrame.push_back(timeRun(bare, {}, "bare ncurses", dir));
        bareUtf8Frame.push_back(timeRun(bare, {"utf8"}, "bare ncurses", dir));
        version.push_back(timeRun(lodex, {"--version"}, "", dir));
        // The welcome screen's frame, which ends with this line.
        firstFrame.push_back(timeRun(lodex, {}, "Transactions", dir));
    }
    for (const auto* runs : {&bareFrame, &bareUtf8Frame, &version, &firstFrame}) {
        if (std::count(runs->begin(), runs->end(), -1.0) > 0) {
            std::printf("a run did not finish\n");
            break;
        }
    }
    const double b = median(bareFrame), u = median(bareUtf8Frame), v = median(version), f = median(firstFrame);
    std::printf("bare ncurses program, exec to first frame (medians of %d):\n", RUNS);
    std::printf("  letters, C locale:                       %.2f ms\n", b);
    std::printf("  UTF-8, a third line characters:          %.2f ms = %.2f x letters\n", u, u / b);
    std::printf("LODEX --version, whole process:            %.2f ms = %.2f x bare letters (target at most 1.5)\n", v,
                v / b);
    std::printf(
        "LODEX, exec to first frame:                %.2f ms = %.2f x bare UTF-8 (target at most 1.2); "
        "%.2f x bare letters\n",
        f, f / u, f / b);

    std::string cleanup = std::string("rm -rf ") + dir;
    return std::system(cleanup.c_str()) == 0 ? 0 : 1;
}
