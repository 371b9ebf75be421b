#include "level.h"

#include <algorithm>

namespace {

void replaceAll(std::string& s, std::string_view from, std::string_view to) {
    std::string result;
    result.reserve(s.size());
    std::size_t start = 0;
    for (std::size_t hit; (hit = s.find(from, start)) != std::string::npos;
         start = hit + from.size()) {
        result.append(s, start, hit - start);
        result.append(to);
    }
    result.append(s, start, std::string::npos);
    s = std::move(result);
}

} // namespace

bool IsOnLevel(const TQuizAnimal& animal, char level) {
    return animal.Levels.view().find(level) != std::string_view::npos;
}

void SelectLevelAnimals(const TQuizAnimals& animals, char level, TQuizAnimals& levelAnimals,
                        TQuizAnimalsDone& animalsDone) {
    levelAnimals.clear();
    animalsDone.clear();
    for (const TQuizAnimal& animal : animals) {
        if (IsOnLevel(animal, level)) {
            levelAnimals.push_back(animal);
            animalsDone.push_back(false);
        }
    }
}

std::string ApplyUmlautRule(std::string name, std::string_view umlaut) {
    if (umlaut == "u") {
        replaceAll(name, "ae", "\xC3\xA4");
        replaceAll(name, "oe", "\xC3\xB6");
        replaceAll(name, "ue", "\xC3\xBC");
    } else if (umlaut == "s") {
        replaceAll(name, "ss", "\xC3\x9F");
    }
    return name;
}

std::string AnimalName(const TQuizAnimals& animals, std::int32_t index, bool shortNames) {
    const TQuizAnimal& animal = animals.at(static_cast<std::size_t>(index));
    return ApplyUmlautRule(shortNames ? animal.ShortName.str() : animal.Name.str(),
                           animal.Umlaut.view());
}

std::vector<std::string> FillAnimalList(const TQuizAnimals& levelAnimals, bool shortNames) {
    std::vector<std::string> names;
    names.reserve(levelAnimals.size() + 1);
    for (std::size_t i = 0; i < levelAnimals.size(); ++i)
        names.push_back(AnimalName(levelAnimals, static_cast<std::int32_t>(i), shortNames));
    // std::string compares like memcmp, so this is the byte-wise order.
    if (shortNames)
        std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    names.insert(names.begin(), kNoAnswer);
    return names;
}
