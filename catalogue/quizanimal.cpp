/*
 * Fills a record's four fields with TShortString::assign, which cuts long texts and zeroes the
 * unused bytes.
 */
#include "quizanimal.h"

TQuizAnimal MakeAnimal(std::string_view name, std::string_view shortName, std::string_view levels,
                       std::string_view umlaut) {
    TQuizAnimal animal;
    animal.Name.assign(name);
    animal.ShortName.assign(shortName);
    animal.Levels.assign(levels);
    animal.Umlaut.assign(umlaut);
    return animal;
}
