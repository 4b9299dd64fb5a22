// The real programs killed with SIGKILL in the middle of every kind of write
// they make: a client saved (also as the day's first save, which backs the
// data files up first), added and deleted, LODEX.CFG from both
// configuration screens and from the commission settings, a commission added,
// edited and deleted; and the outputs: a PDF printed from the screens (pdf:DIR), a
// PDF and a CSV of the commands' -o. Each kill lands either at one of the
// calls that change a file (a write, a flush, a rename: before it or just
// after it, each in turn) or at a random moment after the first of them. Afterwards every data file is
// the whole old version or the whole new one, every output the previous file
// or a whole new one, today's backup absent or whole, and both programs
// start on the files.
//
// LODEX_KILLS sets the number of kills of each kind (4 unless set).

#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <random>
#include <sstream>
#include <thread>

#include "clients/client_record.h"
#include "commissions/commission_record.h"
#include "e2e/tmux_session.h"
#include "settings/handover.h"
#include "settings/shared_settings.h"

namespace lodex::e2e {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

const char* const DATA_FILES[] = {"LODEX.DTA", "LODEX.CMM", "LODEX.CFG"};
const char* const TODAY = "1993-07-04";
const char* const CONFIG = " 31 \r\n 48 \r\n 112 \r\nAcme Realty\r\nPat Agent\r\n .06 \r\n";
const char* const PREVIOUS_OUTPUT = "the previous output\n";

std::string clientBytes(const std::string& name, double price) {
    ClientRecord r;
    set(r, client::CLIENT_NAME, name);
    set(r, client::PROPERTY, "1 " + name + " Road");
    set(r, client::ANALYSIS_DATE, "07011993");
    set(r, client::PURCHASE_PRICE, price);
    return std::string(r.bytes.begin(), r.bytes.end());
}

std::string commissionBytes(const std::string& seller, std::int32_t price) {
    CommissionRecord r;
    set(r, commission::SALE_DATE, "06011993");
    set(r, commission::SELLER, seller);
    set(r, commission::BUYER, "Buyer of " + seller);
    set(r, commission::PROPERTY_LINE1, "2 Elm Street");
    set(r, commission::SALE_PRICE, price);
    set(r, commission::COMMISSION_RATE, 6);
    return std::string(r.bytes.begin(), r.bytes.end());
}

void writeFile(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// Whether an output is one a kill may leave: the previous file, or a whole
// new one. A folder of PDF files ("pdfs/") holds no PDF file or whole ones.
bool wholeOrPrevious(const std::string& dir, const std::string& output, const std::string& whole, std::string& why) {
    std::vector<std::string> files;
    if (output.ends_with("/")) {
        for (const auto& e : fs::directory_iterator(dir + "/" + output))
            if (e.path().extension() == ".pdf") files.push_back(e.path().string());
    } else {
        files.push_back(dir + "/" + output);
    }
    for (const std::string& f : files) {
        std::string bytes = readFile(f);
        bool pdf = output.ends_with("/") || output.ends_with(".pdf");
        bool complete = pdf ? bytes.starts_with("%PDF-") && bytes.ends_with("%%EOF\n") : bytes == whole;
        if (bytes != PREVIOUS_OUTPUT && !complete) {
            why =
                f + " is neither the previous output nor a whole new one (" + std::to_string(bytes.size()) + " bytes)";
            return false;
        }
    }
    return true;
}

int killsPerKind() {
    const char* v = std::getenv("LODEX_KILLS");
    return v ? std::max(1, std::atoi(v)) : 4;
}

// A text on the screen (false at once when the program has been killed), or
// its end when it is gone.
bool shows(TmuxSession& t, const std::string& text) {
    return t.waitFor([&](const std::vector<std::string>& ls) {
        for (const auto& l : ls)
            if (l.find(text) != std::string::npos) return true;
        return t.ended();
    }) && !t.ended();
}
bool gone(TmuxSession& t, const std::string& text) {
    return static_cast<bool>(t.waitFor([&](const std::vector<std::string>& ls) {
        for (const auto& l : ls)
            if (l.find(text) != std::string::npos) return false;
        return true;
    }));
}

struct Kind {
    const char* name;
    const char* program;
    // The keys up to the write, each step waiting for the screen it needs.
    std::function<bool(TmuxSession&)> prepare;
    // The keys that make the write, and whether the screen after it came
    // (for a command: its end, with status 0).
    std::function<void(TmuxSession&)> write;
    std::function<bool(TmuxSession&)> written;
    // For a command: its arguments (the program runs it and ends).
    const char* args = "";
    // The setting of the printer, for a job printed from a screen.
    const char* printer = "";
    // The outputs it writes, besides the data files: each is afterwards the
    // previous file (a folder of PDF files: no file) or a whole PDF.
    std::vector<std::string> outputs = {};
    // The write is the day's first save, which backs the data files up
    // first; every other kind finds today's backup made.
    bool firstSaveOfTheDay = false;
};

// A command needs no keys: it runs as it starts.
bool nothingToPrepare(TmuxSession&) { return true; }
void nothingToType(TmuxSession&) {}

// Whether the program in `dir` has ended: its exit status is written. A
// command may end before its terminal's pane is kept open for it, so the
// pane cannot tell.
bool ended(TmuxSession& t, const std::string& dir) {
    return static_cast<bool>(
        t.waitFor([&](const auto&) { return t.ended() || !readFile(dir + "/.exit-status").empty(); }));
}

// The first client's name changed, up to its save.
bool changeTheFirstClient(TmuxSession& t) {
    t.send({"Enter"});
    if (!shows(t, " 1   Adams")) return false;
    t.send({"Enter"});
    if (!shows(t, "MORTGAGE DATA")) return false;
    t.send({"Enter"});
    t.type("Z");
    t.send({"Enter"});
    return true;
}

const Kind KINDS[] = {
    {"client save", "LODEX", changeTheFirstClient, [](TmuxSession& t) { t.send({"F10"}); },
     [](TmuxSession& t) { return shows(t, "Main Menu"); }},
    {"daily backup",
     "LODEX",
     changeTheFirstClient,
     [](TmuxSession& t) { t.send({"F10"}); },
     [](TmuxSession& t) { return shows(t, "Main Menu"); },
     "",
     "",
     {},
     true},
    {"client add", "LODEX",
     [](TmuxSession& t) {
         t.send({"Enter"});
         if (!shows(t, " 4   ADD New Client...")) return false;
         t.send({"Down", "Down", "Down", "Enter"});
         if (!shows(t, "MORTGAGE DATA")) return false;
         t.send({"Enter"});
         t.type("Newman");
         t.send({"Enter"});
         return true;
     },
     [](TmuxSession& t) { t.send({"F10"}); }, [](TmuxSession& t) { return shows(t, "Main Menu"); }},
    {"client delete", "LODEX",
     [](TmuxSession& t) {
         t.send({"Enter"});
         if (!shows(t, " 2   Baker")) return false;
         t.send({"Down", "Enter"});
         if (!shows(t, "MORTGAGE DATA")) return false;
         t.send({"F2"});
         return shows(t, "Delete this client? Y/N");
     },
     [](TmuxSession& t) { t.send({"y"}); }, [](TmuxSession& t) { return shows(t, "Main Menu"); }},
    {"configuration names screen", "LODEX",
     [](TmuxSession& t) {
         t.send({"Down", "Down", "Enter"});
         if (!shows(t, "Company name")) return false;
         t.type("New ");
         return true;
     },
     // F10 writes the names; the colours screen that follows writes them
     // again when left.
     [](TmuxSession& t) {
         t.send({"F10"});
         if (shows(t, "Screen Colors")) t.send({"Escape"});
     },
     [](TmuxSession& t) { return shows(t, "Main Menu"); }},
    {"configuration colours screen", "LODEX",
     [](TmuxSession& t) {
         t.send({"Down", "Down", "Enter"});
         if (!shows(t, "Company name")) return false;
         t.send({"Escape"});
         if (!shows(t, "Screen Colors")) return false;
         t.send({"Right", "Enter"});
         return true;
     },
     [](TmuxSession& t) { t.send({"Escape"}); }, [](TmuxSession& t) { return shows(t, "Main Menu"); }},
    {"commission settings", "LODEXCOM",
     [](TmuxSession& t) {
         t.send({"F5"});
         if (!shows(t, "Commission service fee%")) return false;
         t.type("7");
         return true;
     },
     [](TmuxSession& t) { t.send({"F10"}); }, [](TmuxSession& t) { return gone(t, "Commission service fee%"); }},
    {"commission add", "LODEXCOM",
     [](TmuxSession& t) {
         t.send({"F2"});
         if (!shows(t, "Add 4")) return false;
         t.send({"Enter"});
         t.type("Newman");
         t.send({"Enter"});
         t.type("Bob Buyer");
         t.send({"Enter"});
         t.type("1 Main St");
         t.send({"Enter", "Enter", "Enter"});
         t.type("150000");
         t.send({"Enter"});
         t.type("6");
         t.send({"Enter"});
         return true;
     },
     [](TmuxSession& t) { t.send({"F10"}); }, [](TmuxSession& t) { return shows(t, "Display 4"); }},
    {"commission edit", "LODEXCOM",
     [](TmuxSession& t) {
         t.send({"F3"});
         if (!shows(t, "<F10>=save")) return false;
         t.send({"Enter"});
         t.type("Z");
         t.send({"Enter"});
         return true;
     },
     [](TmuxSession& t) { t.send({"F10"}); }, [](TmuxSession& t) { return gone(t, "<F10>=save"); }},
    {"commission delete", "LODEXCOM",
     [](TmuxSession& t) {
         t.send({"Down"});
         if (!shows(t, "Display 2")) return false;
         t.send({"DC"});
         return shows(t, "Delete this sale? Y/N");
     },
     [](TmuxSession& t) { t.send({"y"}); }, [](TmuxSession& t) { return gone(t, "Delete this sale? Y/N"); }},
    {"pdf job",
     "LODEX",
     [](TmuxSession& t) {
         t.send({"Enter"});
         if (!shows(t, " 1   Adams")) return false;
         t.send({"Enter"});
         if (!shows(t, "MORTGAGE DATA")) return false;
         t.send({"F9"});
         if (!shows(t, "M O R T G A G E   A N A L Y S I S")) return false;
         t.send({"Escape"});
         return shows(t, "Print hardcopy? Y/N");
     },
     [](TmuxSession& t) { t.send({"y"}); },
     [](TmuxSession& t) { return shows(t, "Saved as "); },
     "",
     "pdf:pdfs",
     {"pdfs/"}},
    {"pdf output",
     "LODEX",
     nothingToPrepare,
     nothingToType,
     nullptr,
     "report analysis --client adams --format pdf -o out.pdf",
     "",
     {"out.pdf"}},
    {"csv output", "LODEXCOM", nothingToPrepare, nothingToType, nullptr, "export -o sales.csv", "", {"sales.csv"}},
};

// The kind's name in the test's listing.
void PrintTo(const Kind& k, std::ostream* os) { *os << k.name; }

class KilledWrites : public ::testing::TestWithParam<Kind> {
protected:
    void SetUp() override {
        base = tempDir();
        // LODEX started as on its return from LODEXCOM: straight to the
        // menu, without the welcome screen's wait.
        SharedSettings s;
        s.returning = -1;
        std::vector<std::uint8_t> packed = packSettings(s);
        writeFile(base + "/handover", std::string(packed.begin(), packed.end()));

        std::string clients =
            clientBytes("Adams", 100000) + clientBytes("Baker", 150000) + clientBytes("Clark", 200000);
        std::string sales =
            commissionBytes("Smith", 15000000) + commissionBytes("Jones", 20000000) + commissionBytes("Brown", 9000000);
        oldFiles = {clients, sales, CONFIG};
    }
    void TearDown() override { fs::remove_all(base); }

    std::string freshDir(const std::string& name) {
        std::string dir = base + "/" + name;
        fs::remove_all(dir);
        fs::create_directory(dir);
        for (int i = 0; i < 3; ++i) writeFile(dir + "/" + DATA_FILES[i], oldFiles[static_cast<std::size_t>(i)]);
        if (!GetParam().firstSaveOfTheDay) {
            fs::create_directories(dir + "/backup/" + TODAY);
            for (int i = 0; i < 3; ++i)
                writeFile(dir + "/backup/" + TODAY + "/" + DATA_FILES[i], oldFiles[static_cast<std::size_t>(i)]);
        }
        fs::create_directory(dir + "/pdfs");
        for (const char* output : {"out.pdf", "sales.csv"}) writeFile(dir + "/" + output, PREVIOUS_OUTPUT);
        return dir;
    }

    // Today's backup is absent or whole: the three files as they were
    // before the write. Nothing else but temporary folders (".tmp<pid>",
    // cleared at a later backup) is in the backup folder.
    bool backupWholeOrAbsent(const std::string& dir, std::string& why) {
        std::string backups = dir + "/backup";
        if (!fs::exists(backups)) return true;
        for (const auto& e : fs::directory_iterator(backups)) {
            std::string name = e.path().filename().string();
            if (name.find(".tmp") != std::string::npos) continue;
            if (name != TODAY) {
                why = "backup/" + name + " should not be there";
                return false;
            }
            std::size_t files = 0;
            for (const auto& f : fs::directory_iterator(e.path())) {
                ++files;
                auto known = std::find(std::begin(DATA_FILES), std::end(DATA_FILES), f.path().filename().string());
                if (known == std::end(DATA_FILES) ||
                    readFile(f.path().string()) != oldFiles[static_cast<std::size_t>(known - std::begin(DATA_FILES))]) {
                    why = "backup/" + name + "/" + f.path().filename().string() + " is not the file as it was";
                    return false;
                }
            }
            if (files != std::size(DATA_FILES)) {
                why = "backup/" + name + " holds " + std::to_string(files) + " of the 3 data files";
                return false;
            }
        }
        return true;
    }

    std::vector<std::string> filesIn(const std::string& dir) {
        std::vector<std::string> now;
        for (const char* f : DATA_FILES) now.push_back(readFile(dir + "/" + f));
        return now;
    }

    // The program on `dir`, with the kill library and its settings; a
    // command with its arguments.
    std::unique_ptr<TmuxSession> start(const std::string& program, const std::string& dir,
                                       std::map<std::string, std::string> env, const std::string& args = "") {
        env["LODEX_TODAY"] = TODAY;
        std::string command = binaryDir() + "/" + program;
        if (!args.empty()) return std::make_unique<TmuxSession>(command + " " + args, dir, env);
        if (program == "LODEX") {
            env["LODEX_HANDOVER_FD"] = "3";
            command += " 3<" + base + "/handover";
        }
        auto t = std::make_unique<TmuxSession>(command, dir, env);
        EXPECT_TRUE(program == "LODEX" ? t->waitForText("Main Menu") : t->waitForText("<F2>=add"))
            << program << " did not start on " << dir;
        return t;
    }

    // Both programs come up on the files in `dir`.
    void bothStart(const std::string& dir, const std::string& when) {
        for (const char* program : {"LODEX", "LODEXCOM"}) {
            auto t = start(program, dir, {});
            EXPECT_FALSE(t->ended()) << program << " ended on the files left " << when << "\n" << t->screen();
        }
    }

    std::string base;
    std::vector<std::string> oldFiles;
};

// The calls logged by the library: their count and the time of the last.
struct Calls {
    int count = 0;
    long long lastUs = 0;
};

Calls readCalls(const std::string& log) {
    Calls c;
    std::istringstream in(readFile(log));
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string what, file;
        words >> c.count >> what >> file >> c.lastUs;
    }
    return c;
}

TEST_P(KilledWrites, EveryFileIsWholeOldOrWholeNewAndBothProgramsStart) {
    const Kind& kind = GetParam();
    std::map<std::string, std::string> preload{{"LD_PRELOAD", LODEX_KILL_LIBRARY}};

    // A run to the end: the new files and the calls that made them.
    std::string dir = freshDir("whole");
    std::string log = base + "/calls.log";
    std::vector<std::string> newFiles;
    {
        auto env = preload;
        env["LODEX_KILL_LOG"] = log;
        if (*kind.printer) env["LODEX_PRINTER"] = kind.printer;
        auto t = start(kind.program, dir, env, kind.args);
        ASSERT_TRUE(kind.prepare(*t)) << kind.name << "; the screen:\n" << t->screen();
        kind.write(*t);
        ASSERT_TRUE(*kind.args ? ended(*t, dir) && t->exitStatus() == 0 : kind.written(*t))
            << kind.name << "; the screen:\n"
            << t->screen();
        newFiles = filesIn(dir);
    }
    std::map<std::string, std::string> newOutputs;
    for (const std::string& output : kind.outputs) {
        if (!output.ends_with("/")) newOutputs[output] = readFile(dir + "/" + output);
        std::string why;
        EXPECT_TRUE(wholeOrPrevious(dir, output, newOutputs[output], why)) << why;
        EXPECT_NE(newOutputs[output], PREVIOUS_OUTPUT) << output << " was not written";
    }
    ASSERT_TRUE(newFiles != oldFiles || !kind.outputs.empty()) << kind.name << ": nothing was written";
    {
        std::string why;
        EXPECT_TRUE(backupWholeOrAbsent(dir, why)) << why;
        if (kind.firstSaveOfTheDay) {
            EXPECT_TRUE(fs::exists(dir + "/backup/" + TODAY)) << "the first save made no backup";
        }
    }
    Calls calls = readCalls(log);
    ASSERT_GT(calls.count, 0) << kind.name;
    std::cout << kind.name << ": " << calls.count << " calls in " << calls.lastUs << " us\n" << readFile(log);
    bothStart(dir, "after the whole write");

    unsigned seed = std::random_device{}();
    std::mt19937 rng(seed);
    SCOPED_TRACE(std::string(kind.name) + ", seed " + std::to_string(seed) + ", " + std::to_string(calls.count) +
                 " calls");
    int kills = killsPerKind();
    for (int i = 0; i < kills; ++i) {
        auto env = preload;
        std::string when;
        if (i % 2 == 0) {
            // Each call in turn, before it and then after it.
            int k = i / 2;
            int n = 1 + k % calls.count;
            bool after = (k / calls.count) % 2 == 1;
            env["LODEX_KILL_AT"] = std::to_string(n);
            if (after) env["LODEX_KILL_WHEN"] = "after";
            when = std::string(after ? "after" : "before") + " call " + std::to_string(n);
        } else {
            long us = std::uniform_int_distribution<long>(1, calls.lastUs + 2000)(rng);
            env["LODEX_KILL_AFTER_US"] = std::to_string(us);
            when = std::to_string(us) + " us after the first call";
        }
        dir = freshDir("killed");
        if (*kind.printer) env["LODEX_PRINTER"] = kind.printer;
        {
            auto t = start(kind.program, dir, env, kind.args);
            ASSERT_TRUE(kind.prepare(*t)) << when << "; the screen:\n" << t->screen();
            kind.write(*t);
            ASSERT_TRUE(ended(*t, dir)) << "not killed " << when;
            // A command may end before a random moment comes.
            bool mayEndFirst = *kind.args && i % 2 == 1;
            if (!(mayEndFirst && t->exitStatus() == 0)) {
                ASSERT_EQ(t->exitStatus(), 128 + SIGKILL) << when << "; the screen:\n" << t->screen();
            }
        }
        std::vector<std::string> now = filesIn(dir);
        for (std::size_t f = 0; f < now.size(); ++f)
            EXPECT_TRUE(now[f] == oldFiles[f] || now[f] == newFiles[f])
                << DATA_FILES[f] << " is neither the old nor the new version (" << now[f].size()
                << " bytes) when killed " << when;
        for (const std::string& output : kind.outputs) {
            std::string why;
            EXPECT_TRUE(wholeOrPrevious(dir, output, newOutputs[output], why)) << why << " when killed " << when;
        }
        std::string why;
        EXPECT_TRUE(backupWholeOrAbsent(dir, why)) << why << " when killed " << when;
        bothStart(dir, "killed " + when);
        if (HasFailure()) return;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryKindOfWrite, KilledWrites, ::testing::ValuesIn(KINDS),
                         [](const ::testing::TestParamInfo<Kind>& kind) {
                             std::string name;
                             for (const char* c = kind.param.name; *c; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                             return name;
                         });

}  // namespace
}  // namespace lodex::e2e
