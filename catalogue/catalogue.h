// Reading and writing the catalogue file.
#pragma once

#include "quizanimal.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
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

// Reads the whole catalogue into animals, replacing a short name of exactly 30 spaces by the
// full name. The file is opened for reading only, and only when it is a regular file of at most
// kMaxCatalogueBytes. Throws CatalogueError; after a read error in the middle, animals holds the
// records read before and, last, the incomplete one.
void LoadAnimals(TQuizAnimals& animals, const std::filesystem::path& file = kCatalogueFileName);

// The same, but every record exactly as stored (no short-name replacement).
void ReadAnimalRecords(TQuizAnimals& animals, const std::filesystem::path& file);

class RegularFileReader;

// A catalogue read a block of records at a time, in any order and from any thread, for a reader
// that never holds it whole: every record exactly as stored, with the refusals and limits of
// ReadAnimalRecords. What the file holds when it is opened is read; bytes added later are not.
class AnimalRecordBlocks {
public:
    // Records in a block: 283 KB, which stay in the cache while they are worked on.
    static constexpr std::size_t kBlockRecords = 4096;

    // Throws CatalogueError.
    explicit AnimalRecordBlocks(const std::filesystem::path& file);
    ~AnimalRecordBlocks();
    AnimalRecordBlocks(const AnimalRecordBlocks&) = delete;
    AnimalRecordBlocks& operator=(const AnimalRecordBlocks&) = delete;

    // Every block holds kBlockRecords whole records but the last, which may hold fewer.
    std::size_t blocks() const { return blocks_; }
    std::size_t records() const { return records_; }
    // The bytes after the last whole record, which are left out.
    std::size_t leftOut() const { return leftOut_; }

    const RegularFileReader& file() const { return *file_; }

    // Block index, read into room, which is resized to it. Throws FileReadError, also for a file
    // that has become shorter since it was opened.
    void read(std::size_t index, TQuizAnimals& room) const;

private:
    std::unique_ptr<RegularFileReader> file_;
    std::size_t records_ = 0;
    std::size_t blocks_ = 0;
    std::size_t leftOut_ = 0;
};

// The records in a catalogue's bytes, as LoadAnimals and ReadAnimalRecords take them from the file:
// whole records only, with the short-name replacement when fillShortNames.
void ParseAnimalRecords(std::string_view bytes, TQuizAnimals& animals, bool fillShortNames);

// LoadAnimals' replacement of a short name of 30 spaces for one record, as machines without
// SSE2 do it (those with it take sixteen bytes at a time); here so that it is tested everywhere.
void FillShortNameWords(TQuizAnimal& animal);

// Writes the records to a temporary file beside file and renames it into place, so that a
// failed write never leaves a half-written catalogue. Refuses a file that is there but is no
// regular file (a device, a pipe, a folder). Removes what killed runs left beside file first.
// Throws CatalogueError.
void WriteAnimals(const TQuizAnimals& animals, const std::filesystem::path& file);
