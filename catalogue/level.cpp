#include "level.h"

#include <algorithm>
#include <iterator>

namespace {

void replaceAll(std::string& s, std::string_view from, std::string_view to) {
    std::size_t hit = s.find(from);
    // Most names hold none: no copy then.
    if (hit == std::string::npos)
        return;
    std::string result;
    result.reserve(s.size());
    std::size_t start = 0;
    for (; hit != std::string::npos; start = hit + from.size(), hit = s.find(from, start)) {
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
    // Counted first, so that a level of a million animals is allocated once.
    const auto onLevel = static_cast<std::size_t>(
        std::count_if(animals.begin(), animals.end(),
                      [level](const TQuizAnimal& a) { return IsOnLevel(a, level); }));
    levelAnimals.clear();
    levelAnimals.reserve(onLevel);
    std::copy_if(animals.begin(), animals.end(), std::back_inserter(levelAnimals),
                 [level](const TQuizAnimal& a) { return IsOnLevel(a, level); });
    animalsDone.assign(onLevel, false);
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
    names.emplace_back(kNoAnswer);
    for (const TQuizAnimal& animal : levelAnimals)
        names.push_back(ApplyUmlautRule(shortNames ? animal.ShortName.str() : animal.Name.str(),
                                        animal.Umlaut.view()));
    // std::string compares like memcmp, so this is the byte-wise order; equal strings cannot be
    // told apart, so the order of the exchange sort is this one.
    const auto first = names.begin() + 1;
    if (shortNames)
        std::sort(first, names.end());
    // The first entry stays even when a name reads "-Keine Antwort-" too.
    names.erase(std::unique(first, names.end()), names.end());
    return names;
}
