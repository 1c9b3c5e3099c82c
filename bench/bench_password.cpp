/*
 * Times GeneratePassword with 5 as its second argument on two inputs, "kivelda" and "ab1";
 * DoNotOptimize keeps each result from being dropped as unused.
 */
#include <benchmark/benchmark.h>

#include "password/password.h"

static void BM_GeneratePasswordValid(benchmark::State& state)
{
    for (auto _ : state) benchmark::DoNotOptimize(GeneratePassword("kivelda", 5));
}
BENCHMARK(BM_GeneratePasswordValid);

static void BM_GeneratePasswordInvalid(benchmark::State& state)
{
    for (auto _ : state) benchmark::DoNotOptimize(GeneratePassword("ab1", 5));
}
BENCHMARK(BM_GeneratePasswordInvalid);
