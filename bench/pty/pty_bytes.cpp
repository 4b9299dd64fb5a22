// Counts the bytes LODEX sends to its terminal for one Down key on the main
// menu, against a full repaint of the 80 x 25 screen and against what the
// changed cells alone need; then times the switch LODEX -> LODEXCOM -> LODEX
// with 500 records in each data file.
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
#include <utility>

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

// Reads until the output holds `marker`; false after five seconds.
bool readUntil(int fd, const std::string& marker) {
    std::string out;
    char buf[65536];
    auto deadline = std::chrono::steady_clock::now() + 5s;
    while (out.find(marker) == std::string::npos) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 100) <= 0) continue;
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n <= 0) return false;
        out.append(buf, static_cast<std::size_t>(n));
    }
    return true;
}

// 500 clients and 500 sales.
void fillDataFiles(const std::string& dir) {
    std::string clients, sales;
    for (int i = 0; i < 500; ++i) {
        std::string client(280, '\0'), sale(267, '\0');
        std::string name = "Client " + std::to_string(i);
        client.replace(0, name.size(), name);
        std::string seller = "Seller Name" + std::to_string(500 - i);
        sale.replace(8, seller.size(), seller);
        clients += client;
        sales += sale;
    }
    for (auto [name, bytes] : {std::pair{"/LODEX.DTA", &clients}, std::pair{"/LODEX.CMM", &sales}}) {
        FILE* f = std::fopen((dir + name).c_str(), "wb");
        if (!f) continue;
        std::fwrite(bytes->data(), 1, bytes->size(), f);
        std::fclose(f);
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::string program = argc > 1 ? argv[1] : std::string(LODEX_BINARY_DIR) + "/LODEX";
    char dir[] = "/tmp/lodex-pty-XXXXXX";
    if (!::mkdtemp(dir)) return 1;

    fillDataFiles(dir);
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

    drain(master, 3500ms);  // the welcome screen and its three seconds
    ::write(master, "x", 1);
    std::string menu = drain(master, 500ms);  // the main menu replaces the whole screen
    ::write(master, "\x1b[B", 3);             // Down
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

    // The switch to LODEXCOM (its browser drawn) and back (the main menu drawn).
    ::write(master, "\x1b[A", 3);  // back to the first entry
    drain(master, 300ms);
    ::write(master, "\x1b[B\r", 4);  // Agent Commissions
    auto t0 = std::chrono::steady_clock::now();
    bool there = readUntil(master, "configure");
    auto t1 = std::chrono::steady_clock::now();
    drain(master, 300ms);
    ::write(master, "\x1b", 1);
    auto t2 = std::chrono::steady_clock::now();
    bool back = readUntil(master, "select");
    auto t3 = std::chrono::steady_clock::now();
    auto ms = [](auto d) { return std::chrono::duration<double, std::milli>(d).count(); };
    if (there && back)
        std::printf("switch LODEX -> LODEXCOM: %.1f ms, LODEXCOM -> LODEX: %.1f ms, both: %.1f ms (target under 100)\n",
                    ms(t1 - t0), ms(t3 - t2), ms(t1 - t0) + ms(t3 - t2));
    else
        std::printf("the switch did not complete\n");

    ::kill(pid, SIGTERM);
    ::waitpid(pid, nullptr, 0);
    std::string cleanup = std::string("rm -rf ") + dir;
    return std::system(cleanup.c_str()) == 0 ? 0 : 1;
}
