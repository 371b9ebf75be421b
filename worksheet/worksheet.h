// A worksheet to print: a level's pictures in the order a quiz asks them, each with its number
// and a line to write the name on, then the answers. Made as PDF bytes, written by the caller.
#pragma once

#include "picturereader.h"
#include "quizanimal.h"

#include <QByteArray>
#include <QLocale>
#include <QPageSize>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

inline constexpr int kSheetMinPerPage = 4;
inline constexpr int kSheetMaxPerPage = 20;
inline constexpr int kSheetDefaultPerPage = 12;

struct SheetOptions {
    int level = 2; // 1 to 4
    // As in the game: used on levels 1 and 2 only.
    bool shortNames = false;
    int perPage = kSheetDefaultPerPage; // kSheetMinPerPage to kSheetMaxPerPage
    // The first this many of the draw; none: the whole level.
    std::optional<std::size_t> count;
    std::uint32_t seed = 0;
    QPageSize pageSize{QPageSize::A4};
};

// One animal of the sheet, in the order of the draw.
struct SheetAnimal {
    TQuizAnimal animal;
    std::string name;              // as the game shows it
    std::filesystem::path picture; // folder/pics/<Name>.jpg
};

// A picture that could not be put on the sheet; its cell says "Bild fehlt".
struct SheetMissingPicture {
    std::size_t number = 0; // on the sheet, from 1
    std::string name;
    std::filesystem::path picture; // empty when the name would lead outside pics/
    PictureRead read;              // why, without the image
};

enum class SheetRefusal {
    None,
    EmptyCatalogue,
    EmptyLevel,
    CountTooLarge, // options.count is more than the level holds
    PainterFailed, // Qt could not start the PDF
};

struct Worksheet {
    SheetRefusal refusal = SheetRefusal::None;
    QByteArray pdf;
    std::size_t levelAnimals = 0; // on the level, whatever count says
    std::size_t animals = 0;      // on the sheet
    int pages = 0;
    std::vector<SheetMissingPicture> missing;
};

// The animals of the level in the order game::Run draws them for one player and this seed,
// with the names it shows; at most count of them.
std::vector<SheetAnimal> SheetAnimals(const TQuizAnimals& animals,
                                      const std::filesystem::path& folder,
                                      const SheetOptions& options);

// The sheet for the catalogue whose pictures lie in folder/pics. Texts are in the language of
// the translators installed.
Worksheet MakeWorksheet(const TQuizAnimals& animals, const std::filesystem::path& folder,
                        const SheetOptions& options);

// Whether a sheet may be written to file: nothing regular is there, or an earlier sheet (a PDF).
// A sheet is never written over a picture, a table or a catalogue.
bool SheetMayReplace(const std::filesystem::path& file);

// What the cell of a missing picture says: "Bild fehlt" in German.
QString SheetMissingText();

// A4, or Letter where the locale's paper is (North America and a few more).
QPageSize SheetPageSize(const QLocale& locale);
