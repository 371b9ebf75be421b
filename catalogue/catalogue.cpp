#include "catalogue.h"

#include "fileaccess.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Takes the file's pieces as records, copied once into memory reserved from the file's size. The
// vector grows a block at a time, so that its zero fill, the copy and the short-name pass all
// meet the same lines while they are in the cache.
class RecordReader {
public:
    RecordReader(TQuizAnimals& animals, bool fillShortNames)
        : animals_(animals), fillShortNames_(fillShortNames) {}

    void reserve(std::uintmax_t size) {
        const auto records = static_cast<std::size_t>(size / kRecordSize);
        animals_.reserve(records);
    }

    void take(std::string_view piece) {
        if (partial_ > 0) {
            const std::size_t n = std::min(kRecordSize - partial_, piece.size());
            std::memcpy(reinterpret_cast<char*>(&pending_) + partial_, piece.data(), n);
            partial_ += n;
            piece.remove_prefix(n);
            if (partial_ < kRecordSize)
                return;
            animals_.push_back(pending_);
            fillShortNames(animals_.size() - 1);
            partial_ = 0;
        }
        while (piece.size() >= kRecordSize) {
            const std::size_t whole = std::min(piece.size() / kRecordSize, kBlockRecords);
            const std::size_t first = animals_.size();
            animals_.resize(first + whole);
            std::memcpy(animals_.data() + first, piece.data(), whole * kRecordSize);
            fillShortNames(first);
            piece.remove_prefix(whole * kRecordSize);
        }
        pending_ = TQuizAnimal{};
        std::memcpy(&pending_, piece.data(), piece.size());
        partial_ = piece.size();
    }

    // After a read error the record it cut short goes last, as far as it was read.
    void keepCutShort() { animals_.push_back(partial_ > 0 ? pending_ : TQuizAnimal{}); }

private:
    static constexpr std::size_t kBlockRecords = 1024;

    // From first to the end.
    void fillShortNames(std::size_t first) {
        if (!fillShortNames_)
            return;
        for (auto animal = animals_.begin() + static_cast<std::ptrdiff_t>(first);
             animal != animals_.end(); ++animal)
            if (animal->ShortName.view() == kNoShortName)
                animal->ShortName = animal->Name;
    }

    TQuizAnimals& animals_;
    bool fillShortNames_;
    TQuizAnimal pending_{};
    std::size_t partial_ = 0;
};

void readRecords(TQuizAnimals& animals, const std::filesystem::path& file, bool fillShortNames) {
    animals.clear();
    RecordReader reader(animals, fillShortNames);
    try {
        ReadRegularFile(
            file, kMaxCatalogueBytes,
            "a catalogue holds at most " + std::to_string(kMaxAnimals) + " animals",
            [&](std::uintmax_t size) { reader.reserve(size); },
            [&](std::string_view piece) { reader.take(piece); });
    } catch (const FileReadError&) {
        reader.keepCutShort();
        throw;
    }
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
