// Cases and their floors, registered in pairs so that each size of a case runs beside its floor.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace bench {

using Body = std::function<void(benchmark::State&)>;

// The sizes from 10^3 up to largest; only the smallest when the run is a build check.
std::vector<std::int64_t> sizes(std::int64_t largest = 1'000'000);

// Registers the case and its floor for each size, interleaved. fixed, if given, measures what
// the case pays at every size (a process starting, say); the growth column leaves it out.
void addCase(const std::string& name, const std::vector<std::int64_t>& sizes, Body body, Body floor,
             Body fixed = {});

// True when every benchmark runs once at its smallest size (the ctest).
bool smokeRun();

} // namespace bench
