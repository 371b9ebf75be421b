// Level lists, display names and the entries of the answer list.
#pragma once

#include "quizanimal.h"

#include <cstdint>
#include <string>
#include <vector>

inline constexpr const char* kNoAnswer = "-Keine Antwort-";

// Whether the animal's Levels hold the level character.
bool IsOnLevel(const TQuizAnimal& animal, char level);

// Copies every animal whose Levels hold the level character into levelAnimals, in catalogue
// order, with one used-flag (false) each.
void SelectLevelAnimals(const TQuizAnimals& animals, char level, TQuizAnimals& levelAnimals,
                        TQuizAnimalsDone& animalsDone);

// The short or the full name, with the umlaut rule of the record applied.
std::string AnimalName(const TQuizAnimals& animals, std::int32_t index, bool shortNames);

// The umlaut rule alone: "u" turns ae, oe, ue into ä, ö, ü; "s" turns ss into ß.
std::string ApplyUmlautRule(std::string name, std::string_view umlaut);

// The answer list: "-Keine Antwort-", then the display names (sorted byte-wise with short
// names), neighbouring duplicates collapsed.
std::vector<std::string> FillAnimalList(const TQuizAnimals& levelAnimals, bool shortNames);
