// Loading the commission file at start: reading 500 records, building the
// name index with its progress bar, and sorting it. Target: under 5 ms.

#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "commissions/commission_file.h"
#include "platform/scripted_console.h"
#include "toolkit/program.h"

namespace lodex {
namespace {

namespace fs = std::filesystem;

// 500 sellers whose last names repeat, as an office's files do, in no
// particular order.
std::string fullFile() {
    // Seven first names and eleven last names; the loop takes the seed modulo 7 and 11, so each
    // array's length must match its divisor.
    const char* first[] = {"Ann", "Bob", "Carl", "Dana", "Eve", "Frank", "Gina"};
    const char* last[] = {"Lee", "Smith", "Doe", "Adams", "Young", "Brown", "Kim", "Ortiz", "Hall", "Nash", "Ray"};
    std::string bytes;
    unsigned seed = 7;
    for (int k = 0; k < COMMISSION_CAPACITY; ++k) {
        // A linear congruential step from a fixed seed of 7, so every run writes the same file;
        // shifting by 8 and by 16 draws the first and the last name from different bits.
        seed = seed * 1103515245u + 12345u;
        CommissionRecord r;
        set(r, commission::SELLER, std::string(first[(seed >> 8) % 7]) + " " + last[(seed >> 16) % 11]);
        set(r, commission::SALE_PRICE, static_cast<std::int32_t>(10000000 + k * 1000));
        // Records go into the file back to back, COMMISSION_CAPACITY of them, with nothing
        // between.
        bytes.append(r.bytes.begin(), r.bytes.end());
    }
    return bytes;
}

void BM_LoadAndSort500(benchmark::State& state) {
    // mkdtemp overwrites the XXXXXX in the string itself, which is why its buffer is passed
    // through data().
    std::string dir = (fs::temp_directory_path() / "lodexbenchXXXXXX").string();
    if (::mkdtemp(dir.data()) == nullptr) {
        state.SkipWithError("no temporary directory");
        return;
    }
    std::string path = dir + "/LODEX.CMM";
    std::ofstream(path, std::ios::binary) << fullFile();
    // Loading draws a progress bar, so a scripted console takes that output for the whole loop and
    // is unset after it.
    ScriptedConsole con;
    setConsole(&con);
    for (auto _ : state) {
        // The file is written once, before the loop; each iteration loads it again into a fresh
        // CommissionFile.
        CommissionFile cf;
        if (!loadCommissionFile(cf, path)) state.SkipWithError("load failed");
        benchmark::DoNotOptimize(cf.index.data());
    }
    setConsole(nullptr);
    fs::remove_all(dir);
}
BENCHMARK(BM_LoadAndSort500)->Unit(benchmark::kMillisecond);

void BM_SortIndex500(benchmark::State& state) {
    // Keys use only 97 distinct suffixes, so many of the 500 tie; record numbers are one-based (k
    // + 1).
    std::vector<IndexEntry> shuffled;
    unsigned seed = 11;
    for (int k = 0; k < COMMISSION_CAPACITY; ++k) {
        seed = seed * 1103515245u + 12345u;
        shuffled.push_back(
            {static_cast<std::int16_t>(k + 1), lastNameKey("First Last" + std::to_string((seed >> 16) % 97))});
    }
    for (auto _ : state) {
        // Each iteration sorts a fresh copy, so sortIndex never gets the already sorted result of
        // the previous pass.
        std::vector<IndexEntry> entries = shuffled;
        sortIndex(entries);
        benchmark::DoNotOptimize(entries.data());
    }
}
BENCHMARK(BM_SortIndex500)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lodex
