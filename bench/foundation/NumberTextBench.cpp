#include <benchmark/benchmark.h>

#include "foundation/NumberText.h"

namespace {

// The title counters format every frame while they count up.
void BM_FormatMoney(benchmark::State& state) {
    double v = 123.4567;
    for (auto _ : state) {
        benchmark::DoNotOptimize(NumberText::Format(v, "0.###"));
        v += 0.001;
    }
}
BENCHMARK(BM_FormatMoney);

void BM_ParseMoney(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(NumberText::ParseDouble("123.456789012345"));
}
BENCHMARK(BM_ParseMoney);

}  // namespace
