#pragma once
// Runs one of the real programs as a script would: in a folder of its own,
// with a fixed today, collecting its status, standard output and standard
// error.

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace lodex::test {

struct ProgramRun {
    int status = -1;
    std::string out, err;
};

inline std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// `program` is LODEX or LODEXCOM; `args` are appended as they are (shell
// words). Runs in `dir`, today being 1993-07-04 unless `environment` (shell
// words NAME=VALUE) says otherwise.
inline ProgramRun runProgram(const std::string& dir, const std::string& program, const std::string& args,
                             const std::string& environment = "") {
    std::string out = dir + "/.stdout", err = dir + "/.stderr";
    std::string line = "cd '" + dir + "' && LODEX_TODAY=1993-07-04 " + environment + " '" + LODEX_BINARY_DIR + "/" +
                       program + "' " + args + " >'" + out + "' 2>'" + err + "' </dev/null";
    int raw = std::system(line.c_str());
    ProgramRun r;
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = readAll(out);
    r.err = readAll(err);
    std::remove(out.c_str());
    std::remove(err.c_str());
    return r;
}

}  // namespace lodex::test
