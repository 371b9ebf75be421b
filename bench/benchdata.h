// Generated catalogues and game folders for the benchmarks.
#pragma once

#include "quizanimal.h"

#include <QString>
#include <QTemporaryDir>

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace bench {

// n animals with distinct full names (some with umlaut pairs), short names shared in groups or
// left as 30 spaces, random levels; the same n and seed give the same catalogue.
TQuizAnimals makeAnimals(std::size_t n, unsigned seed = 14);

enum class Pictures {
    None,    // no pics/ folder
    Missing, // pics/ holds only case variants of a tenth of the names
    Small,   // every picture, a 16 x 16 JPEG
    Large,   // every picture, a 400 x 300 JPEG
};

// A game folder in a temporary directory: morvaskel.dat and pics/. The pictures are hard links
// of one file, so that a million of them cost directory entries only.
class GameFolder {
public:
    GameFolder(std::size_t n, Pictures pictures);

    const std::filesystem::path& path() const { return path_; }
    QString qpath() const { return dir_.path(); }
    const TQuizAnimals& animals() const { return animals_; }
    std::filesystem::path catalogue() const;
    std::filesystem::path picture(const TQuizAnimal& animal) const;

private:
    QTemporaryDir dir_;
    std::filesystem::path path_;
    TQuizAnimals animals_;
};

// One folder per size and kind, made on first use and kept for the whole run.
const GameFolder& folder(std::size_t n, Pictures pictures);

// A temporary directory for the outputs of one benchmark.
std::filesystem::path scratch();

// Gives the memory that the process has freed back to the system, as far as the allocator can
// (glibc), so that the next large block is as fresh as a new process finds it. Without it, a
// case meets memory whose state depends on the cases run before it. Call with the timing paused.
void freshMemory();

} // namespace bench

namespace bench {

// What a level list and its sorted entries cost at the least: copying the matching records into
// reserved memory, a string for each shown name, std::sort and std::unique.
std::vector<std::string> levelListFloor(const TQuizAnimals& animals, char level, bool sorted);

// The names sorted, each once: the least an answer list's order costs.
std::vector<std::string> sortedUnique(std::vector<std::string> names);

} // namespace bench
