// Reading the catalogue file.
#pragma once

#include "quizanimal.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

inline constexpr const char* kCatalogueFileName = "morvaskel.dat";

// Far more than any quiz needs; a larger file is refused before it is read.
inline constexpr std::size_t kMaxAnimals = 1'000'000;
inline constexpr std::size_t kMaxCatalogueBytes = kMaxAnimals * kRecordSize + kRecordSize - 1;

// The short name that stands for "no short name of its own".
inline const std::string kNoShortName(30, ' ');

// An input/output error of the catalogue file. Its message is the run-time's error text
// ("File not found", "Access denied", "Disk read error", "Is a named pipe (FIFO), not a file",
// ...).
class CatalogueError : public std::runtime_error {
public:
    CatalogueError(const std::string& message, std::filesystem::path file)
        : std::runtime_error(message), file_(std::move(file)) {}
    const std::filesystem::path& file() const { return file_; }

private:
    std::filesystem::path file_;
};

// A read that failed after it had begun.
class FileReadError : public CatalogueError {
public:
    using CatalogueError::CatalogueError;
};

// Reads the whole catalogue into animals, replacing a short name of exactly 30 spaces by the
// full name. The file is opened for reading only, and only when it is a regular file of at most
// kMaxCatalogueBytes. Throws CatalogueError; after a read error in the middle (FileReadError),
// animals holds the records read before and, last, the incomplete one.
void LoadAnimals(TQuizAnimals& animals, const std::filesystem::path& file = kCatalogueFileName);

// The same, but every record exactly as stored (no short-name replacement). Returns how many
// bytes after the last whole record were left out.
std::size_t ReadAnimalRecords(TQuizAnimals& animals, const std::filesystem::path& file);

// The records in a catalogue's bytes, as LoadAnimals and ReadAnimalRecords take them from the file:
// whole records only, with the short-name replacement when fillShortNames.
void ParseAnimalRecords(std::string_view bytes, TQuizAnimals& animals, bool fillShortNames);

// The whole of a regular file of at most maxBytes; a larger one is refused with "File too large
// (N bytes; " + limit + ")". Throws CatalogueError, FileReadError after a read error in the
// middle.
std::string ReadRegularFile(const std::filesystem::path& file, std::uintmax_t maxBytes,
                            std::string_view limit);
