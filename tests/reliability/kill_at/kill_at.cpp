// A library preloaded into LODEX or LODEXCOM for the kill tests. It sees every
// call that changes a file on disk (a write to a regular file, fsync,
// fdatasync, rename) and can end the process with SIGKILL at one of them, or
// at a moment of its own after the first:
//
//   LODEX_KILL_LOG=PATH     one line per call: its number, its name, the file,
//                           the microseconds since the first call
//   LODEX_KILL_AT=N         SIGKILL at call N (counted from 1) ...
//   LODEX_KILL_WHEN=after   ... once it has been made (before it otherwise)
//   LODEX_KILL_AFTER_US=U   SIGKILL U microseconds after the first call
//
// Writes to the terminal and to pipes are not counted: only what reaches a
// regular file can be lost.

#include <dlfcn.h>
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/uio.h>
#include <time.h>
#include <unistd.h>

namespace {

template <typename F>
F next(const char* name) {
    return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}

long long nowUs() {
    timespec ts{};
    ::clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1000000LL + ts.tv_nsec / 1000;
}

long envNumber(const char* name) {
    const char* v = ::getenv(name);
    return v ? ::strtol(v, nullptr, 10) : 0;
}

// A regular file, or for a flush also a directory (a rename is made durable by
// flushing its directory).
bool counts(int fd, bool directoryToo) {
    struct stat st {};
    return ::fstat(fd, &st) == 0 && (S_ISREG(st.st_mode) || (directoryToo && S_ISDIR(st.st_mode)));
}

// The data folder's lock file holds no data, only the holder's process number
// for the message a second copy shows: its writes are not counted.
bool isLockFile(const char* name) {
    const char* tail = "/LODEX.LCK";
    size_t n = ::strlen(name), t = ::strlen(tail);
    return n >= t && ::strcmp(name + n - t, tail) == 0;
}

const char* nameOf(int fd, char (&buf)[512]) {
    char link[64];
    ::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    ssize_t n = ::readlink(link, buf, sizeof buf - 1);
    buf[n > 0 ? n : 0] = '\0';
    return buf;
}

void die() {
    ::kill(::getpid(), SIGKILL);
    for (;;) ::pause();
}

int calls = 0;
long long firstCall = 0;

void* killLater(void* us) {
    ::usleep(static_cast<useconds_t>(reinterpret_cast<long>(us)));
    die();
    return nullptr;
}

// The log line goes straight to the kernel, so that it is not itself counted.
void log(int n, const char* what, const char* file) {
    const char* path = ::getenv("LODEX_KILL_LOG");
    if (!path) return;
    int fd = static_cast<int>(::syscall(SYS_openat, AT_FDCWD, path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644));
    if (fd < 0) return;
    char line[700];
    int len = ::snprintf(line, sizeof line, "%d %s %s %lld\n", n, what, file, nowUs() - firstCall);
    ::syscall(SYS_write, fd, line, len > 0 ? static_cast<size_t>(len) : 0);
    ::syscall(SYS_close, fd);
}

// Called before each counted call; returns its number.
int before(const char* what, const char* file) {
    int n = ++calls;
    if (n == 1) {
        firstCall = nowUs();
        long us = envNumber("LODEX_KILL_AFTER_US");
        if (us > 0) {
            pthread_t t;
            ::pthread_create(&t, nullptr, killLater, reinterpret_cast<void*>(us));
        }
    }
    log(n, what, file);
    const char* when = ::getenv("LODEX_KILL_WHEN");
    bool afterIt = when && ::strcmp(when, "after") == 0;
    if (!afterIt && n == envNumber("LODEX_KILL_AT")) die();
    return n;
}

void after(int n) {
    const char* when = ::getenv("LODEX_KILL_WHEN");
    if (when && ::strcmp(when, "after") == 0 && n == envNumber("LODEX_KILL_AT")) die();
}

template <typename F, typename... A>
auto onFile(const char* what, int fd, F real, A... args) {
    bool flush = what[0] == 'f';
    if (!counts(fd, flush)) return real(args...);
    char buf[512];
    const char* name = nameOf(fd, buf);
    if (isLockFile(name)) return real(args...);
    int n = before(what, name);
    auto r = real(args...);
    after(n);
    return r;
}

template <typename F, typename... A>
auto onPath(const char* what, const char* path, F real, A... args) {
    int n = before(what, path);
    auto r = real(args...);
    after(n);
    return r;
}

}  // namespace

extern "C" {

ssize_t write(int fd, const void* b, size_t n) {
    static auto real = next<ssize_t (*)(int, const void*, size_t)>("write");
    return onFile("write", fd, real, fd, b, n);
}
ssize_t pwrite(int fd, const void* b, size_t n, off_t o) {
    static auto real = next<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite");
    return onFile("pwrite", fd, real, fd, b, n, o);
}
ssize_t pwrite64(int fd, const void* b, size_t n, off_t o) {
    static auto real = next<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite64");
    return onFile("pwrite", fd, real, fd, b, n, o);
}
ssize_t writev(int fd, const iovec* v, int n) {
    static auto real = next<ssize_t (*)(int, const iovec*, int)>("writev");
    return onFile("writev", fd, real, fd, v, n);
}
int fsync(int fd) {
    static auto real = next<int (*)(int)>("fsync");
    return onFile("fsync", fd, real, fd);
}
int fdatasync(int fd) {
    static auto real = next<int (*)(int)>("fdatasync");
    return onFile("fdatasync", fd, real, fd);
}
int rename(const char* from, const char* to) {
    static auto real = next<int (*)(const char*, const char*)>("rename");
    return onPath("rename", to, real, from, to);
}
int renameat(int fromDir, const char* from, int toDir, const char* to) {
    static auto real = next<int (*)(int, const char*, int, const char*)>("renameat");
    return onPath("renameat", to, real, fromDir, from, toDir, to);
}
int renameat2(int fromDir, const char* from, int toDir, const char* to, unsigned flags) {
    static auto real = next<int (*)(int, const char*, int, const char*, unsigned)>("renameat2");
    return onPath("renameat2", to, real, fromDir, from, toDir, to, flags);
}

}  // extern "C"
