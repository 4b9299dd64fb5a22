// The pictures format every value on every refresh of a data screen and
// every column of a report line: each call should stay well under a
// microsecond.

#include <benchmark/benchmark.h>

#include "primitives/pictures.h"

namespace {

void reportMoney(benchmark::State& state) {
    double value = 123456.785;
    for (auto _ : state) {
        benchmark::DoNotOptimize(value);
        std::string text = lodex::PICFMT(value, "$$#####,###.##");
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(reportMoney);

void reportRate(benchmark::State& state) {
    float rate = 7.125f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(rate);
        std::string text = lodex::PICFMT(rate, lodex::PIC_RATE);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(reportRate);

void templateMoney(benchmark::State& state) {
    double value = 123456.785;
    for (auto _ : state) {
        benchmark::DoNotOptimize(value);
        std::string text = lodex::TPLFORMAT(lodex::PIC_MONEY, {value});
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(templateMoney);

void templateReportLine(benchmark::State& state) {
    const std::string_view line =
        "\\      \\ ! \\             \\ \\             \\ \\             \\ $####,###   $#,###.##";
    for (auto _ : state) {
        std::string text =
            lodex::TPLFORMAT(line, {"07-04-93", "L", "Johnson, Robert", "Smith", "123 Main Street", 125000.0, 3187.5});
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(templateReportLine);

}  // namespace
