// The catalogue record as it lies in morvaskel.dat.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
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

// Stands for records whose bytes are about to be read in; see TQuizAnimalAllocator. Anywhere
// else it is an empty record.
struct TUnreadRecord {
    operator TQuizAnimal() const { return {}; }
};

// std::allocator, except that a record made from a const TUnreadRecord& keeps the bytes its
// memory has, so that the catalogue can be read straight into the list: a value-initialised
// record costs the file's size in zeroes first. Everything else is made as usual,
// value-initialised records included.
template <class T> struct TQuizAnimalAllocator {
    using value_type = T;

    TQuizAnimalAllocator() = default;
    template <class U> TQuizAnimalAllocator(const TQuizAnimalAllocator<U>&) noexcept {}

    T* allocate(std::size_t n) { return std::allocator<T>().allocate(n); }
    void deallocate(T* p, std::size_t n) noexcept { std::allocator<T>().deallocate(p, n); }

    template <class U, class... Args>
    void construct(U* p, Args&&... args) noexcept(
        noexcept(std::construct_at(p, std::forward<Args>(args)...))) {
        std::construct_at(p, std::forward<Args>(args)...);
    }
    // memmove makes a record of the bytes where it writes (TQuizAnimal is trivially copyable);
    // moving them onto themselves costs nothing.
    void construct(TQuizAnimal* p, const TUnreadRecord&) noexcept { std::memmove(p, p, sizeof *p); }

    template <class U> bool operator==(const TQuizAnimalAllocator<U>&) const noexcept {
        return true;
    }
};

using TQuizAnimals = std::vector<TQuizAnimal, TQuizAnimalAllocator<TQuizAnimal>>;

// Appends n records whose bytes are indeterminate until they are written.
void AppendUnreadRecords(TQuizAnimals& animals, std::size_t n);

using TQuizAnimalsDone = std::vector<bool>;

// Builds a record from its four texts; each is cut to its field's size.
TQuizAnimal MakeAnimal(std::string_view name, std::string_view shortName, std::string_view levels,
                       std::string_view umlaut);
