#include "e2e/tmux_session.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace lodex::e2e {

namespace {

std::string quote(const std::string& s) {
    std::string q = "'";
    for (char c : s) {
        if (c == '\'')
            q += "'\\''";
        else
            q += c;
    }
    return q + "'";
}

std::string run(const std::string& command) {
    std::string out;
    FILE* p = ::popen(command.c_str(), "r");
    if (!p) return out;
    std::array<char, 4096> buf{};
    std::size_t n;
    while ((n = std::fread(buf.data(), 1, buf.size(), p)) > 0) out.append(buf.data(), n);
    ::pclose(p);
    return out;
}

std::vector<std::string> splitLines(const std::string& s) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < s.size()) {
        std::size_t end = s.find('\n', start);
        if (end == std::string::npos) end = s.size();
        lines.push_back(s.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// One SGR sequence's parameters applied to the current cell attributes.
void applySgr(const std::string& params, TermCell& a) {
    std::vector<int> p;
    std::size_t i = 0;
    while (i <= params.size()) {
        std::size_t j = params.find(';', i);
        if (j == std::string::npos) j = params.size();
        p.push_back(j > i ? std::atoi(params.substr(i, j - i).c_str()) : 0);
        i = j + 1;
    }
    for (std::size_t k = 0; k < p.size(); ++k) {
        int v = p[k];
        if (v == 0)
            a = TermCell{};
        else if (v == 1)
            a.bold = true;
        else if (v == 5)
            a.blink = true;
        else if (v == 7)
            a.reverse = true;
        else if (v == 22)
            a.bold = false;
        else if (v == 25)
            a.blink = false;
        else if (v == 27)
            a.reverse = false;
        else if (v >= 30 && v <= 37)
            a.fg = v - 30;
        else if (v >= 90 && v <= 97)
            a.fg = v - 90 + 8;
        else if (v >= 40 && v <= 47)
            a.bg = v - 40;
        else if (v >= 100 && v <= 107)
            a.bg = v - 100 + 8;
        else if (v == 39)
            a.fg = -1;
        else if (v == 49)
            a.bg = -1;
        else if ((v == 38 || v == 48) && k + 2 < p.size() && p[k + 1] == 5) {
            (v == 38 ? a.fg : a.bg) = p[k + 2];
            k += 2;
        }
    }
}

}  // namespace

bool processGone(pid_t pid) {
    std::string stat;
    if (FILE* f = std::fopen(("/proc/" + std::to_string(pid) + "/stat").c_str(), "r")) {
        char buf[512];
        std::size_t n = std::fread(buf, 1, sizeof buf, f);
        stat.assign(buf, n);
        std::fclose(f);
    }
    std::size_t close = stat.rfind(')');
    if (close == std::string::npos || close + 2 >= stat.size()) return true;
    char state = stat[close + 2];
    return state == 'Z' || state == 'X';
}

namespace {

// Waits a generous while for every process to be gone.
bool allGone(const std::vector<pid_t>& pids, std::chrono::milliseconds deadline) {
    auto end = std::chrono::steady_clock::now() + deadline;
    for (;;) {
        if (std::all_of(pids.begin(), pids.end(), processGone)) return true;
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

std::vector<TermCell> parseLine(const std::string& line) {
    std::vector<TermCell> cells;
    TermCell attr;
    for (std::size_t i = 0; i < line.size();) {
        unsigned char c = static_cast<unsigned char>(line[i]);
        if (c == 0x1B && i + 1 < line.size() && line[i + 1] == '[') {
            std::size_t end = line.find_first_of("ABCDEFGHJKSTfmnsu", i + 2);
            if (end == std::string::npos) break;
            if (line[end] == 'm') applySgr(line.substr(i + 2, end - i - 2), attr);
            i = end + 1;
            continue;
        }
        std::size_t len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        TermCell cell = attr;
        cell.glyph = line.substr(i, len);
        cells.push_back(cell);
        i += len;
    }
    return cells;
}

}  // namespace

std::string binaryDir() {
#ifdef LODEX_BINARY_DIR
    return LODEX_BINARY_DIR;
#else
    return ".";
#endif
}

std::string tempDir() {
    char tmpl[] = "/tmp/lodex-e2e-XXXXXX";
    char* d = ::mkdtemp(tmpl);
    if (!d) throw std::runtime_error("mkdtemp failed");
    return d;
}

TmuxSession::TmuxSession(const std::string& command, const std::string& dir,
                         const std::map<std::string, std::string>& env, int cols, int rows) {
    static int counter = 0;
    socket_ = "lodex-e2e-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    std::string envs;
    for (const auto& [k, v] : env) envs += k + "=" + quote(v) + " ";
    // The terminal's modes are noted before and after the program, and its
    // exit status kept, so that a test can see the terminal given back.
    dir_ = dir;
    // LODEX_E2E_WRAPPER runs the program under a tool, e.g. valgrind.
    const char* wrapper = std::getenv("LODEX_E2E_WRAPPER");
    if (wrapper && *wrapper) envs += std::string(wrapper) + " ";
    std::string inner = "cd " + quote(dir) + " && stty -g > .stty-before; env " + envs + command +
                        "; echo $? > .exit-status; stty -g > .stty-after";
    // A UTF-8 terminal whatever the caller's locale, so that the glyphs read
    // back the same everywhere.
    // The pane is kept after its program ends from the start: a program that
    // ends at once must not take the pane, and the server, with it.
    tmux("-u -f /dev/null start-server \\; set-option -g remain-on-exit on \\; new-session -d -s main -x " +
         std::to_string(cols) + " -y " + std::to_string(rows) + " " +
         quote("TERM=xterm-256color LANG=C.UTF-8 LC_ALL=C.UTF-8 " + inner));
    tty_ = format("#{pane_tty}");
}

TmuxSession::~TmuxSession() {
    std::vector<pid_t> pids = paneProcesses();
    // The hang-up of the terminal ends the program; one that will not end
    // is killed rather than left to hold the folder.
    tmux("kill-server");
    if (!allGone(pids, DEADLINE)) {
        for (pid_t pid : pids) ::kill(pid, SIGKILL);
        allGone(pids, DEADLINE);
    }
}

std::vector<pid_t> TmuxSession::paneProcesses() {
    std::vector<pid_t> pids;
    pid_t shell = std::atoi(format("#{pane_pid}").c_str());
    if (shell > 0 && format("#{pane_dead}") != "1") pids.push_back(shell);
    for (std::size_t i = 0; i < pids.size(); ++i) {
        const std::string p = std::to_string(pids[i]);
        std::istringstream children(readFile("/proc/" + p + "/task/" + p + "/children"));
        pid_t child;
        while (children >> child) pids.push_back(child);
    }
    return pids;
}

void TmuxSession::waitUntilInputRead() {
    auto end = std::chrono::steady_clock::now() + DEADLINE;
    while (std::chrono::steady_clock::now() < end) {
        // Opened for each look only: a terminal held open here would keep
        // tmux from seeing the program end.
        int fd = ::open(tty_.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        int waiting = 0;
        if (fd >= 0) {
            if (::ioctl(fd, FIONREAD, &waiting) != 0) waiting = 0;
            ::close(fd);
        }
        if (waiting == 0 || ended()) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
}

std::string TmuxSession::tmux(const std::string& args) {
    return run("LC_ALL=C.UTF-8 tmux -L " + socket_ + " " + args + " 2>/dev/null");
}

// Keys arrive one by one, as typed: each is read by the program before the
// next is sent, however slow the machine. (The short pause lets the
// terminal pass the key on to where the program reads it.) An Esc alone
// must not run into the next key as an escape sequence: the pause after it
// outlasts the time the terminal library waits for the rest of one.
void TmuxSession::send(const std::vector<std::string>& keys) {
    for (const std::string& k : keys) {
        tmux("send-keys -t main " + quote(k));
        std::this_thread::sleep_for(std::chrono::milliseconds(k == "Escape" ? 150 : 20));
        waitUntilInputRead();
        if (k == "Escape") std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
}

void TmuxSession::type(const std::string& text) {
    for (char c : text) {
        tmux("send-keys -t main -l " + quote(std::string(1, c)));
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        waitUntilInputRead();
    }
}

std::vector<std::string> TmuxSession::lines() { return splitLines(tmux("capture-pane -p -t main")); }

std::vector<std::vector<TermCell>> TmuxSession::cells() {
    std::vector<std::vector<TermCell>> rows;
    for (const std::string& line : splitLines(tmux("capture-pane -p -e -t main"))) rows.push_back(parseLine(line));
    return rows;
}

std::string TmuxSession::textAt(int row, int col, int len) {
    auto rows = cells();
    std::string s;
    if (row < 1 || row > static_cast<int>(rows.size())) return s;
    const auto& r = rows[static_cast<std::size_t>(row - 1)];
    for (int c = col; c < col + len; ++c)
        s += c - 1 < static_cast<int>(r.size()) ? r[static_cast<std::size_t>(c - 1)].glyph : std::string(" ");
    return s;
}

::testing::AssertionResult TmuxSession::waitFor(const std::function<bool(const std::vector<std::string>&)>& ok,
                                                std::chrono::milliseconds timeout) {
    // A program under a slow tool gets LODEX_E2E_SLOWDOWN times as long.
    if (const char* slow = std::getenv("LODEX_E2E_SLOWDOWN")) timeout *= std::max(1, std::atoi(slow));
    auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        bool last = std::chrono::steady_clock::now() >= deadline;
        std::vector<std::string> ls = lines();
        if (ok(ls)) {
            std::string all;
            for (const std::string& l : ls) all += l + "\n";
            return ::testing::AssertionSuccess() << "shown; the screen:\n" << all;
        }
        if (last) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return ::testing::AssertionFailure() << "not there after " << timeout.count() << " ms; the screen:\n" << screen();
}

::testing::AssertionResult TmuxSession::waitForText(const std::string& text, std::chrono::milliseconds timeout) {
    return waitFor(
        [&](const std::vector<std::string>& ls) {
            for (const auto& l : ls)
                if (l.find(text) != std::string::npos) return true;
            return false;
        },
        timeout);
}

std::string TmuxSession::screen() {
    std::string all;
    for (const std::string& l : lines()) all += l + "\n";
    return all + (ended() ? "(the program has ended, status " + std::to_string(exitStatus()) + ")\n" : "");
}

std::string TmuxSession::format(const std::string& fmt) {
    std::string out = tmux("display-message -p -t main " + quote(fmt));
    while (!out.empty() && out.back() == '\n') out.pop_back();
    return out;
}

bool TmuxSession::ended() { return format("#{pane_dead}") == "1"; }

std::string readFile(const std::string& path) {
    std::string out;
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
        char buf[4096];
        std::size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
        std::fclose(f);
    }
    return out;
}

int TmuxSession::exitStatus() { return std::atoi(readFile(dir_ + "/.exit-status").c_str()); }

bool TmuxSession::terminalRestored() {
    std::string before = readFile(dir_ + "/.stty-before"), after = readFile(dir_ + "/.stty-after");
    return !before.empty() && before == after && format("#{alternate_on}") == "0";
}

void TmuxSession::signalProgram(int sig) {
    // The pane runs a shell whose one child is the program.
    std::string shell = format("#{pane_pid}");
    int pid = std::atoi(readFile("/proc/" + shell + "/task/" + shell + "/children").c_str());
    if (pid <= 0 || ::kill(pid, sig) != 0) throw std::runtime_error("no program to signal in the pane");
}

void TmuxSession::resize(int cols, int rows) {
    tmux("resize-window -t main -x " + std::to_string(cols) + " -y " + std::to_string(rows));
}

}  // namespace lodex::e2e
