#include "catalogue.h"

#include "fileaccess.h"

#include <cstring>

namespace {

void readRecords(TQuizAnimals& animals, const std::filesystem::path& file, bool fillShortNames) {
    animals.clear();
    std::string bytes;
    try {
        ReadRegularFile(file, kMaxCatalogueBytes,
                        "a catalogue holds at most " + std::to_string(kMaxAnimals) + " animals",
                        bytes);
    } catch (const FileReadError&) {
        // What was read before a read error stays, and, last, the record it cut short.
        ParseAnimalRecords(bytes, animals, fillShortNames);
        const std::size_t rest = bytes.size() % kRecordSize;
        std::memcpy(&animals.emplace_back(), bytes.data() + bytes.size() - rest, rest);
        throw;
    }
    ParseAnimalRecords(bytes, animals, fillShortNames);
}

} // namespace

void ParseAnimalRecords(std::string_view bytes, TQuizAnimals& animals, bool fillShortNames) {
    // One copy of all whole records: growing by one record at a time costs three times as much.
    animals.clear();
    animals.resize(bytes.size() / kRecordSize);
    if (!animals.empty())
        std::memcpy(animals.data(), bytes.data(), animals.size() * kRecordSize);
    if (fillShortNames) {
        for (TQuizAnimal& animal : animals)
            if (animal.ShortName.view() == kNoShortName)
                animal.ShortName = animal.Name;
    }
}

void LoadAnimals(TQuizAnimals& animals, const std::filesystem::path& file) {
    readRecords(animals, file, true);
}

void ReadAnimalRecords(TQuizAnimals& animals, const std::filesystem::path& file) {
    readRecords(animals, file, false);
}

void WriteAnimals(const TQuizAnimals& animals, const std::filesystem::path& file) {
    RemoveStaleTemporaryFiles(file);
    ReplacingFile replacing(file);
    replacing.commit(std::string_view(reinterpret_cast<const char*>(animals.data()),
                                      animals.size() * kRecordSize));
}
