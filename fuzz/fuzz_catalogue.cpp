// Feeds arbitrary bytes to the game as its catalogue: reading, level lists, names, answer list
// and picture paths must neither crash nor read outside a record.
#include "catalogue.h"
#include "level.h"
#include "picturepath.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::filesystem::path file =
        std::filesystem::temp_directory_path() /
        ("morvaskel-fuzz-" + std::to_string(::getpid()) + ".dat");
    if (std::FILE* f = std::fopen(file.c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    } else {
        return 0;
    }

    TQuizAnimals animals;
    LoadAnimals(animals, file);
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
