// Counts the bytes LODEX sends to its terminal for one Down key on the main
// menu, against a full repaint of the 80 x 25 screen and against what the
// changed cells alone need.
//
//   pty_bytes [path/to/LODEX]

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

using namespace std::chrono_literals;

// Reads what the program writes until it has been quiet for `quiet`.
std::string drain(int fd, std::chrono::milliseconds quiet) {
    std::string out;
    char buf[65536];
    for (;;) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(quiet.count())) <= 0) break;
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n <= 0) break;
        out.append(buf, static_cast<std::size_t>(n));
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    std::string program = argc > 1 ? argv[1] : std::string(LODEX_BINARY_DIR) + "/LODEX";
    char dir[] = "/tmp/lodex-pty-XXXXXX";
    if (!::mkdtemp(dir)) return 1;

    winsize ws{25, 80, 0, 0};
    int master = -1;
    pid_t pid = ::forkpty(&master, nullptr, nullptr, &ws);
    if (pid < 0) return 1;
    if (pid == 0) {
        if (::chdir(dir) != 0) _exit(127);
        ::setenv("TERM", "xterm-256color", 1);
        ::setenv("LANG", "C.UTF-8", 1);
        ::execl(program.c_str(), "LODEX", static_cast<char*>(nullptr));
        _exit(127);
    }

    drain(master, 3500ms);          // the welcome screen and its three seconds
    ::write(master, "x", 1);
    std::string menu = drain(master, 500ms);   // the main menu replaces the whole screen
    ::write(master, "\x1b[B", 3);   // Down
    std::string down = drain(master, 500ms);

    // Two menu lines of 25 cells change: each needs a cursor move, a colour
    // change and its 25 characters.
    const std::size_t changed = 2 * (std::string("\x1b[10;29H").size() + std::string("\x1b[30;47m").size() + 25);
    std::printf("full screen (main menu after the welcome): %zu bytes\n", menu.size());
    std::printf("one Down key on the main menu:              %zu bytes\n", down.size());
    std::printf("the changed cells alone need about:         %zu bytes\n", changed);
    std::printf("Down / full repaint: %.3f (target at most 0.1)\n",
                static_cast<double>(down.size()) / static_cast<double>(menu.size()));
    std::printf("Down / changed cells: %.2f (target at most 1.5)\n",
                static_cast<double>(down.size()) / static_cast<double>(changed));

    ::kill(pid, SIGTERM);
    ::waitpid(pid, nullptr, 0);
    std::string cleanup = std::string("rm -rf ") + dir;
    return std::system(cleanup.c_str()) == 0 ? 0 : 1;
}
