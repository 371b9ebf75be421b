// The catalogue record as it lies in morvaskel.dat.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// A length byte followed by N character bytes. Bytes beyond the length are ignored; a length
// above N is clamped so that no byte beyond the field is ever used.
template <std::size_t N> struct TShortString {
    std::uint8_t Length = 0;
    char Chars[N] = {};

    static constexpr std::size_t capacity = N;

    std::size_t size() const { return std::min<std::size_t>(Length, N); }
    std::string str() const { return std::string(Chars, size()); }
    std::string_view view() const { return std::string_view(Chars, size()); }

    // Stores at most N bytes of s; the unused bytes are zeroed so that written records are
    // reproducible byte for byte.
    void assign(std::string_view s) {
        const std::size_t n = std::min(s.size(), N);
        std::fill(std::begin(Chars), std::end(Chars), '\0');
        std::copy_n(s.data(), n, Chars);
        Length = static_cast<std::uint8_t>(n);
    }
};

struct TQuizAnimal {
    TShortString<30> Name;
    TShortString<30> ShortName;
    TShortString<4> Levels;
    TShortString<1> Umlaut;
};

static_assert(sizeof(TQuizAnimal) == 69, "the record is stored byte for byte: 69 bytes, no gaps");
static_assert(offsetof(TQuizAnimal, ShortName) == 31);
static_assert(offsetof(TQuizAnimal, Levels) == 62);
static_assert(offsetof(TQuizAnimal, Umlaut) == 67);
static_assert(std::is_trivially_copyable_v<TQuizAnimal>);

inline constexpr std::size_t kRecordSize = sizeof(TQuizAnimal);

using TQuizAnimals = std::vector<TQuizAnimal>;

using TQuizAnimalsDone = std::vector<bool>;

// Builds a record from its four texts; each is cut to its field's size.
TQuizAnimal MakeAnimal(std::string_view name, std::string_view shortName, std::string_view levels,
                       std::string_view umlaut);
