// Feeds arbitrary bytes to the game as its catalogue: reading, level lists, names, answer list
// and picture paths must neither crash nor read outside a record, and the records the tool lists
// as a table must build back into the same records.
#include "catalogue.h"
#include "level.h"
#include "picturepath.h"
#include "table.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace {

// The field as build writes it from its text: the bytes after the text are zeros.
template <std::size_t N> TShortString<N> clean(const TShortString<N>& field) {
    TShortString<N> text;
    text.assign(field.view());
    return text;
}

void checkListedTableBuildsBack(const TQuizAnimals& records) {
    const FormattedTable table = FormatAnimalTable(records);
    if (!table.problems.empty()) {
        if (!table.text.empty())
            __builtin_trap();
        return;
    }
    const ParsedTable parsed = ParseAnimalTable(table.text);
    if (!parsed.problems.empty() || parsed.animals.size() != records.size())
        __builtin_trap();
    for (std::size_t i = 0; i < records.size(); ++i) {
        const TQuizAnimal& stored = records[i];
        const TQuizAnimal expected{clean(stored.Name), clean(stored.ShortName),
                                   clean(stored.Levels), clean(stored.Umlaut)};
        if (std::memcmp(&expected, &parsed.animals[i], kRecordSize) != 0)
            __builtin_trap();
        // Only a note may explain a difference from the stored bytes.
        if (std::memcmp(&expected, &stored, kRecordSize) != 0 &&
            table.notes.size() + table.moreNotes == 0)
            __builtin_trap();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    TQuizAnimals records;
    ParseAnimalRecords(bytes, records, false);
    if (records.size() != size / kRecordSize)
        __builtin_trap();
    checkListedTableBuildsBack(records);

    TQuizAnimals animals;
    ParseAnimalRecords(bytes, animals, true);
    for (char level : {'1', '2', '3', '4'}) {
        TQuizAnimals levelAnimals;
        TQuizAnimalsDone done;
        SelectLevelAnimals(animals, level, levelAnimals, done);
        if (levelAnimals.size() != done.size())
            __builtin_trap();
        for (bool shortNames : {false, true}) {
            const std::vector<std::string> list = FillAnimalList(levelAnimals, shortNames);
            if (list.empty() || list.size() > levelAnimals.size() + 1)
                __builtin_trap();
        }
    }
    for (const TQuizAnimal& animal : animals) {
        try {
            // Only the separators of "./pics/" may stand in the path.
            const std::string path = AnimalPicturePath(animal);
            if (path.compare(0, 7, "./pics/") != 0 ||
                path.find_first_of("/\\", 7) != std::string::npos)
                __builtin_trap();
        } catch (const PicturePathError&) {
        }
    }
    return 0;
}
