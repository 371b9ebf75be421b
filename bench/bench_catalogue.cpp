// The catalogue library: reading the catalogue, the level list and the answer entries.
#include "benchdata.h"
#include "benchtable.h"

#include "catalogue.h"
#include "level.h"

#include <algorithm>
#include <cstdio>
#include <memory>

namespace bench {

namespace {

// One fread of the whole file into fresh memory: the least a read into memory can cost.
void readIntoFreshMemory(benchmark::State& state, const std::filesystem::path& file) {
    const auto bytes = static_cast<std::size_t>(std::filesystem::file_size(file));
    state.PauseTiming();
    freshMemory();
    state.ResumeTiming();
    // new char[bytes] leaves the buffer uninitialised, so no pass of zeroing is timed and fread is
    // the first to write to it.
    const std::unique_ptr<char[]> buffer(new char[bytes]);
    std::FILE* f = std::fopen(file.string().c_str(), "rb");
    // Opening is tested first, so fread never gets a null stream. A short read counts as a failure
    // too.
    if (!f || std::fread(buffer.get(), 1, bytes, f) != bytes)
        state.SkipWithError("cannot read the catalogue");
    if (f)
        std::fclose(f);
    benchmark::DoNotOptimize(buffer.get());
}

} // namespace

// Makes a level's list in plain steps: copy its animals, make a flag for each, collect the names
// and sort them if asked. With 5 animals of which 2 are on the level, copy, done and the result
// each hold 2 elements.
std::vector<std::string> levelListFloor(const TQuizAnimals& animals, char level, bool sorted) {
    TQuizAnimals copy;
    // Room for the whole catalogue, so push_back never moves records already copied, however many
    // are on the level.
    copy.reserve(animals.size());
    for (const TQuizAnimal& animal : animals)
        if (IsOnLevel(animal, level))
            copy.push_back(animal);
    TQuizAnimalsDone done(copy.size(), false);
    std::vector<std::string> names;
    names.reserve(copy.size() + 1);
    for (const TQuizAnimal& animal : copy)
        names.push_back(sorted ? animal.ShortName.str() : animal.Name.str());
    if (sorted)
        std::sort(names.begin(), names.end());
    // The flags are not part of the result, so without this the compiler could drop the work of
    // making them.
    benchmark::DoNotOptimize(done);
    return names;
}

void registerCatalogueCases() {
    addCase(
        "LoadAnimals", sizes(),
        [](benchmark::State& state) {
            const GameFolder& f = folder(state.range(0), Pictures::None);
            // The game reads the catalogue once, at start, into memory it has not used yet.
            for (auto _ : state) {
                state.PauseTiming();
                freshMemory();
                state.ResumeTiming();
                // Declared inside the loop, so each round loads into an empty list; freeing it at
                // the end of the round is timed too.
                TQuizAnimals animals;
                LoadAnimals(animals, f.catalogue());
                benchmark::DoNotOptimize(animals.data());
            }
        },
        [](benchmark::State& state) {
            const GameFolder& f = folder(state.range(0), Pictures::None);
            for (auto _ : state)
                readIntoFreshMemory(state, f.catalogue());
        });

    addCase(
        "SelectLevelAnimals + entries", sizes(),
        [](benchmark::State& state) {
            const GameFolder& f = folder(state.range(0), Pictures::None);
            for (auto _ : state) {
                TQuizAnimals level;
                TQuizAnimalsDone done;
                SelectLevelAnimals(f.animals(), '2', level, done);
                const std::vector<std::string> entries = FillAnimalList(level, true);
                benchmark::DoNotOptimize(entries.data());
            }
        },
        [](benchmark::State& state) {
            const GameFolder& f = folder(state.range(0), Pictures::None);
            for (auto _ : state) {
                // Level and order match the measured case, so both sides work on the same animals.
                const std::vector<std::string> names = levelListFloor(f.animals(), '2', true);
                benchmark::DoNotOptimize(names.data());
            }
        });
}

} // namespace bench
