#include "quizanimal.h"

#include <cstddef>

TQuizAnimal MakeAnimal(std::string_view name, std::string_view shortName, std::string_view levels,
                       std::string_view umlaut) {
    TQuizAnimal animal;
    animal.Name.assign(name);
    animal.ShortName.assign(shortName);
    animal.Levels.assign(levels);
    animal.Umlaut.assign(umlaut);
    return animal;
}

void AppendUnreadRecords(TQuizAnimals& animals, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i)
        animals.emplace_back(TUnreadRecord{});
}
