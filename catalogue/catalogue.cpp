#include "catalogue.h"

#include "replacingfile.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define MORVASKEL_SSE2
#endif

// Without a branch, as four overlapping words: see fillShortName.
void FillShortNameWords(TQuizAnimal& animal) {
    static_assert(sizeof animal.Name == 31 && sizeof animal.ShortName == 31);
    auto* own = reinterpret_cast<unsigned char*>(&animal.ShortName);
    const auto* full = reinterpret_cast<const unsigned char*>(&animal.Name);
    const auto word = [](const unsigned char* at) {
        std::uint64_t w;
        std::memcpy(&w, at, sizeof w);
        return w;
    };
    constexpr std::uint64_t kSpaces = 0x2020202020202020;
    // Bytes 1 to 30 spaces; byte 0 is the length, which counts as 30 from 30 up.
    const std::uint64_t differs = (word(own + 1) ^ kSpaces) | (word(own + 8) ^ kSpaces) |
                                  (word(own + 16) ^ kSpaces) | (word(own + 23) ^ kSpaces);
    const std::uint64_t take = std::uint64_t(0) - std::uint64_t((differs == 0) & (own[0] >= 30));
    const std::uint64_t o0 = word(own), o1 = word(own + 8), o2 = word(own + 16),
                        o3 = word(own + 23);
    const std::uint64_t w0 = o0 ^ ((o0 ^ word(full)) & take),
                        w1 = o1 ^ ((o1 ^ word(full + 8)) & take),
                        w2 = o2 ^ ((o2 ^ word(full + 16)) & take),
                        w3 = o3 ^ ((o3 ^ word(full + 23)) & take);
    std::memcpy(own, &w0, 8);
    std::memcpy(own + 8, &w1, 8);
    std::memcpy(own + 16, &w2, 8);
    std::memcpy(own + 23, &w3, 8);
}

namespace {

// Records read at a time: a block of the block reader, which the cache still holds when the
// short-name pass over them runs.
constexpr std::size_t kBlockRecords = AnimalRecordBlocks::kBlockRecords;

// Why a larger file is refused.
std::string sizeLimit() {
    return "a catalogue holds at most " + std::to_string(kMaxAnimals) + " animals";
}

// Without a branch: a third of the animals or so have no short name, in no order, and a
// mispredicted branch per record costs more than the rest of the work. Both fields are 31 bytes:
// the length, then the text.
#ifdef MORVASKEL_SSE2
// As two overlapping sixteen-byte pieces.
void fillShortName(TQuizAnimal& animal) {
    static_assert(sizeof animal.Name == 31 && sizeof animal.ShortName == 31);
    auto* own = reinterpret_cast<unsigned char*>(&animal.ShortName);
    const auto* full = reinterpret_cast<const unsigned char*>(&animal.Name);
    const auto load = [](const unsigned char* at) {
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    };
    const __m128i spaces = _mm_set1_epi8(' ');
    const __m128i o0 = load(own), o1 = load(own + 15);
    // Bytes 1 to 30 spaces; byte 0 is the length, which counts as 30 from 30 up.
    const int same =
        _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(o0, spaces), _mm_cmpeq_epi8(o1, spaces))) |
        1;
    const bool none = (same == 0xffff) & (own[0] >= 30);
    const __m128i take = _mm_set1_epi8(static_cast<char>(-static_cast<int>(none)));
    const auto pick = [&](__m128i ownPart, __m128i fullPart) {
        return _mm_or_si128(_mm_and_si128(take, fullPart), _mm_andnot_si128(take, ownPart));
    };
    const __m128i w0 = pick(o0, load(full)), w1 = pick(o1, load(full + 15));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(own), w0);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(own + 15), w1);
}
#else
void fillShortName(TQuizAnimal& animal) {
    FillShortNameWords(animal);
}
#endif

// The file is read straight into the list, which grows a block at a time without zeroing it
// first, so that the read and the short-name pass meet the same lines while they are in the
// cache.
class RecordReader final : public FileReadTarget {
public:
    RecordReader(TQuizAnimals& animals, bool fillShortNames)
        : animals_(animals), fillShortNames_(fillShortNames) {}

    void reserve(std::uintmax_t size) override {
        // Room for the file's bytes and no more: a list of the file's size.
        animals_.reserve(static_cast<std::size_t>((size + kRecordSize - 1) / kRecordSize));
        PreferLargePages(animals_.data(), animals_.capacity() * kRecordSize);
    }

    std::span<char> space() override {
        inSpare_ = false;
        if (bytes_ == animals_.size() * kRecordSize) {
            const std::size_t room = animals_.capacity() - animals_.size();
            // The read that finds the end of a full list goes beside it, so that the list is
            // moved only for a file that has grown since its size was taken; from then on it
            // grows in blocks.
            if (room == 0 && !grown_) {
                inSpare_ = true;
                return {spare_, sizeof spare_};
            }
            AppendUnreadRecords(animals_, room > 0 ? std::min(room, kBlockRecords) : kBlockRecords);
        }
        return {reinterpret_cast<char*>(animals_.data()) + bytes_,
                animals_.size() * kRecordSize - bytes_};
    }

    void filled(std::size_t n) override {
        if (inSpare_ && n > 0) {
            grown_ = true;
            AppendUnreadRecords(animals_, 1);
            std::memcpy(reinterpret_cast<char*>(animals_.data()) + bytes_, spare_, n);
        }
        bytes_ += n;
        const std::size_t whole = bytes_ / kRecordSize;
        if (fillShortNames_) {
            TQuizAnimal* const animals = animals_.data();
            for (std::size_t i = done_; i < whole; ++i)
                fillShortName(animals[i]);
        }
        done_ = whole;
    }

    // The whole records; bytes after the last one are left out.
    void finish() { animals_.resize(done_); }

    // After a read error the record it cut short goes last, as far as it was read.
    void keepCutShort() {
        animals_.resize(done_ + 1);
        // Nothing of a failed read counts.
        const std::size_t kept = bytes_ - done_ * kRecordSize;
        std::memset(reinterpret_cast<char*>(&animals_[done_]) + kept, 0, kRecordSize - kept);
    }

private:
    TQuizAnimals& animals_;
    bool fillShortNames_;
    std::size_t bytes_ = 0; // read into the list
    std::size_t done_ = 0;  // whole records among them
    char spare_[kRecordSize];
    bool inSpare_ = false; // the last space() was spare_
    bool grown_ = false;   // beyond the size the file had when it was opened
};

void readRecords(TQuizAnimals& animals, const std::filesystem::path& file, bool fillShortNames) {
    animals.clear();
    RecordReader reader(animals, fillShortNames);
    try {
        ReadRegularFile(file, kMaxCatalogueBytes, sizeLimit(), reader);
    } catch (const FileReadError&) {
        reader.keepCutShort();
        throw;
    } catch (...) {
        reader.finish();
        throw;
    }
    reader.finish();
}

} // namespace

AnimalRecordBlocks::AnimalRecordBlocks(const std::filesystem::path& file)
    : file_(std::make_unique<RegularFileReader>(file, kMaxCatalogueBytes, sizeLimit())) {
    records_ = static_cast<std::size_t>(file_->size() / kRecordSize);
    leftOut_ = static_cast<std::size_t>(file_->size() % kRecordSize);
    blocks_ = (records_ + kBlockRecords - 1) / kBlockRecords;
}

AnimalRecordBlocks::~AnimalRecordBlocks() = default;

void AnimalRecordBlocks::read(std::size_t index, TQuizAnimals& room) const {
    const std::size_t first = index * kBlockRecords;
    const std::size_t count = first < records_ ? std::min(kBlockRecords, records_ - first) : 0;
    if (room.size() != count) {
        room.clear();
        AppendUnreadRecords(room, count);
    }
    const std::span<char> bytes(reinterpret_cast<char*>(room.data()), count * kRecordSize);
    if (file_->readAt(std::uintmax_t{first} * kRecordSize, bytes) != bytes.size())
        throw FileReadError("File became shorter while it was read", file_->file());
}

void ParseAnimalRecords(std::string_view bytes, TQuizAnimals& animals, bool fillShortNames) {
    // One copy of all whole records: growing by one record at a time costs three times as much.
    animals.clear();
    animals.resize(bytes.size() / kRecordSize);
    if (!animals.empty())
        std::memcpy(animals.data(), bytes.data(), animals.size() * kRecordSize);
    if (fillShortNames) {
        for (TQuizAnimal& animal : animals)
            fillShortName(animal);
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
