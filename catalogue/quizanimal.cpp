#include "quizanimal.h"

#include <compare>
#include <cstddef>
#include <iterator>

TQuizAnimal MakeAnimal(std::string_view name, std::string_view shortName, std::string_view levels,
                       std::string_view umlaut) {
    TQuizAnimal animal;
    animal.Name.assign(name);
    animal.ShortName.assign(shortName);
    animal.Levels.assign(levels);
    animal.Umlaut.assign(umlaut);
    return animal;
}

namespace {

// n times the same TUnreadRecord, so that the list makes room for them all at once. Every
// position is the same object, which the list's insert, copying each in turn, does not mind.
class UnreadRecords {
public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = TUnreadRecord;
    using difference_type = std::ptrdiff_t;
    using pointer = const TUnreadRecord*;
    using reference = const TUnreadRecord&;

    explicit UnreadRecords(difference_type at) : at_(at) {}

    reference operator*() const { return record_; }
    reference operator[](difference_type) const { return record_; }
    UnreadRecords& operator++() { return ++at_, *this; }
    UnreadRecords operator++(int) { return UnreadRecords(at_++); }
    UnreadRecords& operator--() { return --at_, *this; }
    UnreadRecords operator--(int) { return UnreadRecords(at_--); }
    UnreadRecords& operator+=(difference_type n) { return at_ += n, *this; }
    UnreadRecords& operator-=(difference_type n) { return at_ -= n, *this; }
    UnreadRecords operator+(difference_type n) const { return UnreadRecords(at_ + n); }
    UnreadRecords operator-(difference_type n) const { return UnreadRecords(at_ - n); }
    difference_type operator-(const UnreadRecords& other) const { return at_ - other.at_; }
    auto operator<=>(const UnreadRecords&) const = default;

private:
    static constexpr TUnreadRecord record_{};
    difference_type at_;
};

} // namespace

void AppendUnreadRecords(TQuizAnimals& animals, std::size_t n) {
    animals.insert(animals.end(), UnreadRecords(0), UnreadRecords(static_cast<std::ptrdiff_t>(n)));
}
