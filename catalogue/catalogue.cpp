#include "catalogue.h"

#include "regularfile.h"

#include <algorithm>
#include <cstring>

namespace {

// Why a larger file is refused.
std::string sizeLimit() {
    return "a catalogue holds at most " + std::to_string(kMaxAnimals) + " animals";
}

[[noreturn]] void tooLarge(const std::filesystem::path& file, std::uintmax_t size,
                           std::string_view limit) {
    throw CatalogueError(
        "File too large (" + std::to_string(size) + " bytes; " + std::string(limit) + ")", file);
}

// Reads the whole file into the bytes of room (records or characters), which grows as needed;
// used counts the bytes read, also when it throws as ReadRegularFile does.
template <class Room>
void readWhole(const std::filesystem::path& file, std::uintmax_t maxBytes, std::string_view limit,
               Room& room, std::size_t elementSize, std::size_t& used) {
    RegularFile opened(file);
    if (opened.fault() != OpenFault::None)
        throw CatalogueError(opened.faultText(), file);
    if (opened.size() > maxBytes)
        tooLarge(file, opened.size(), limit);
    // Room for one byte more than the file's size, so that the read that finds its end needs no
    // more; a file that grows meanwhile is read on, within the bound.
    room.resize(static_cast<std::size_t>(opened.size() / elementSize + 1));
    used = 0;
    for (;;) {
        if (used == room.size() * elementSize)
            room.resize(room.size() + room.size() / 2 + 1);
        char* const bytes = reinterpret_cast<char*>(room.data());
        const long long n = opened.read(bytes + used, room.size() * elementSize - used);
        if (n < 0)
            throw FileReadError("Disk read error", file);
        if (n == 0)
            return;
        used += static_cast<std::size_t>(n);
        if (used > maxBytes)
            tooLarge(file, used, limit);
    }
}

void fillShortName(TQuizAnimal& animal) {
    const TShortString<30>& own = animal.ShortName;
    // The length counts as 30 from 30 up, and the bytes are taken whatever it says.
    if (own.Length >= 30 &&
        std::all_of(std::begin(own.Chars), std::end(own.Chars), [](char c) { return c == ' '; }))
        animal.ShortName = animal.Name;
}

std::size_t readRecords(TQuizAnimals& animals, const std::filesystem::path& file,
                        bool fillShortNames) {
    std::size_t bytes = 0;
    animals.clear();
    try {
        readWhole(file, kMaxCatalogueBytes, sizeLimit(), animals, kRecordSize, bytes);
    } catch (const FileReadError&) {
        // The record the error cut short goes last, as far as it was read; the rest stays zero.
        animals.resize(bytes / kRecordSize + 1);
        std::memset(reinterpret_cast<char*>(animals.data()) + bytes, 0,
                    animals.size() * kRecordSize - bytes);
        if (fillShortNames)
            std::for_each(animals.begin(), animals.end() - 1, fillShortName);
        throw;
    } catch (...) {
        // Refused before the read, or grown beyond the bound: the whole records read so far.
        animals.resize(std::min(animals.size(), bytes / kRecordSize));
        if (fillShortNames)
            std::for_each(animals.begin(), animals.end(), fillShortName);
        throw;
    }
    animals.resize(bytes / kRecordSize);
    if (fillShortNames)
        std::for_each(animals.begin(), animals.end(), fillShortName);
    return bytes % kRecordSize;
}

} // namespace

void LoadAnimals(TQuizAnimals& animals, const std::filesystem::path& file) {
    readRecords(animals, file, true);
}

std::size_t ReadAnimalRecords(TQuizAnimals& animals, const std::filesystem::path& file) {
    return readRecords(animals, file, false);
}

void ParseAnimalRecords(std::string_view bytes, TQuizAnimals& animals, bool fillShortNames) {
    animals.resize(bytes.size() / kRecordSize);
    if (!animals.empty())
        std::memcpy(animals.data(), bytes.data(), animals.size() * kRecordSize);
    if (fillShortNames)
        std::for_each(animals.begin(), animals.end(), fillShortName);
}

std::string ReadRegularFile(const std::filesystem::path& file, std::uintmax_t maxBytes,
                            std::string_view limit) {
    std::string text;
    std::size_t bytes = 0;
    readWhole(file, maxBytes, limit, text, 1, bytes);
    text.resize(bytes);
    return text;
}
