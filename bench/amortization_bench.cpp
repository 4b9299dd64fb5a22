// Building the schedule of a 30-year loan (360 payments, both passes, about
// 550 report lines), without the screen. Target: under 200 microseconds.

#include <benchmark/benchmark.h>

#include "clients/amortization.h"
#include "clients/analysis.h"

namespace {

// A loan of 80000 at 8 percent over 30 years with a payment of 587.01, the same figures every
// iteration uses.
lodex::ClientRecord thirtyYearLoan() {
    using namespace lodex;
    ClientRecord r;
    set(r, client::CLIENT_NAME, "John Smith");
    set(r, client::PROPERTY, "12 Elm Street");
    set(r, client::FIRST_PAYMENT_DATE, "01311994");
    set(r, client::MORTGAGE_AMOUNT, 80000.0);
    set(r, client::INTEREST_RATE, 8.0f);
    set(r, client::TERM, 30.0f);
    set(r, client::PAYMENT_PI, 587.01);
    return r;
}

void BM_BuildAmortization30Years(benchmark::State& state) {
    // The record is built once, outside the timed loop, so only BUILDAMORT is measured;
    // DoNotOptimize on the lines' data keeps the result from being thrown away.
    lodex::ClientRecord r = thirtyYearLoan();
    for (auto _ : state) {
        auto lines = lodex::BUILDAMORT(r, "Jane Agent", "07-04-1993");
        benchmark::DoNotOptimize(lines.data());
    }
}
BENCHMARK(BM_BuildAmortization30Years)->Unit(benchmark::kMicrosecond);

void BM_BuildAnalysis(benchmark::State& state) {
    lodex::ClientRecord r = thirtyYearLoan();
    for (auto _ : state) {
        // The same loan through BUILDANALYSIS, given a company and an agent name where BUILDAMORT
        // took an agent and a date.
        auto lines = lodex::BUILDANALYSIS(r, "Sunshine Realty", "Jane Agent");
        benchmark::DoNotOptimize(lines.data());
    }
}
BENCHMARK(BM_BuildAnalysis)->Unit(benchmark::kMicrosecond);

}  // namespace
