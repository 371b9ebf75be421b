// Reading and writing the catalogue file.
#pragma once

#include "quizanimal.h"

#include <filesystem>
#include <stdexcept>
#include <string>

inline constexpr const char* kCatalogueFileName = "morvaskel.dat";

// The short name that stands for "no short name of its own".
inline const std::string kNoShortName(30, ' ');

// An input/output error of the catalogue file. Its message is the run-time's error text
// ("File not found", "Access denied", "Disk read error", ...).
class CatalogueError : public std::runtime_error {
public:
    CatalogueError(const std::string& message, std::filesystem::path file)
        : std::runtime_error(message), file_(std::move(file)) {}
    const std::filesystem::path& file() const { return file_; }

private:
    std::filesystem::path file_;
};

// Reads the whole catalogue into animals, replacing a short name of exactly 30 spaces by the
// full name. The file is opened for reading only. Throws CatalogueError; after a read error in
// the middle, animals holds the records read before and, last, the incomplete one.
void LoadAnimals(TQuizAnimals& animals, const std::filesystem::path& file = kCatalogueFileName);

// The same, but every record exactly as stored (no short-name replacement).
void ReadAnimalRecords(TQuizAnimals& animals, const std::filesystem::path& file);

// Writes the records to a temporary file beside file and renames it into place, so that a
// failed write never leaves a half-written catalogue. Throws CatalogueError.
void WriteAnimals(const TQuizAnimals& animals, const std::filesystem::path& file);
