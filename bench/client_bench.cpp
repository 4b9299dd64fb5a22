// Start-up of the client database with a full client file (open, count,
// build the client list) should stay well under 5 ms; a screen refresh is
// pure arithmetic and should cost next to nothing.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "clients/client_file.h"
#include "clients/mortgage.h"

namespace {

using namespace lodex;

// A data directory holding 500 clients, made once for the run and removed
// at its end.
struct FullDataDir {
    FullDataDir() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "lodex-bench-XXXXXX").string();
        if (::mkdtemp(tmpl.data()) == nullptr) std::abort();
        path = tmpl + "/";
        std::ofstream out(path + CLIENT_FILE_NAME, std::ios::binary);
        for (int n = 1; n <= MAX_CLIENTS; ++n) {
            ClientRecord r;
            set(r, client::CLIENT_NAME, "Client " + std::to_string(n));
            set(r, client::PROPERTY, "Property " + std::to_string(n));
            out.write(reinterpret_cast<const char*>(r.bytes.data()), CLIENT_RECORD_LENGTH);
        }
    }
    ~FullDataDir() { std::filesystem::remove_all(path); }
    std::string path;
};

const std::string& fullDataPath() {
    static const FullDataDir dir;
    return dir.path;
}

void startUpWith500Clients(benchmark::State& state) {
    const std::string& path = fullDataPath();
    for (auto _ : state) {
        ClientFile cf;
        if (!openClientFile(cf, path)) {
            state.SkipWithError((cf.failurePath + ": " + cf.failure.text()).c_str());
            break;
        }
        benchmark::DoNotOptimize(cf.list.data());
    }
}
BENCHMARK(startUpWith500Clients)->Unit(benchmark::kMillisecond);

void refreshAllThreeScreens(benchmark::State& state) {
    ClientRecord r;
    set(r, client::PURCHASE_PRICE, 150000.0);
    set(r, client::DOWN_PAYMENT, 30000.0);
    set(r, client::INTEREST_RATE, 7.125f);
    set(r, client::TERM, 30.0f);
    set(r, client::TAXES_ANNUAL, 2400.0);
    set(r, client::INSURANCE_ANNUAL, 600.0);
    set(r, client::BORROWER_INCOME_ANNUAL, 60000.0);
    set(r, client::CARD_BALANCES, 10000.0);
    set(r, client::TAX_BRACKET, 28.0);
    for (auto _ : state) {
        benchmark::DoNotOptimize(r.bytes.data());
        MortgageFigures m = refreshMortgageData(r);
        QualificationFigures q = refreshQualification(r);
        AdvantagesRefresh a = refreshAdvantages(r, {});
        benchmark::DoNotOptimize(m);
        benchmark::DoNotOptimize(q);
        benchmark::DoNotOptimize(a);
    }
}
BENCHMARK(refreshAllThreeScreens);

}  // namespace
