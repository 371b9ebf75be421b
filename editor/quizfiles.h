// The editor's one door to the catalogue tool's code: reading a quiz folder's table, checking a
// field as the table does, fitting a photo as fit does, checking a folder as check does, and
// writing table and catalogue together. Everything the editor knows of those rules goes
// through here, so that a change of their interfaces is a change of this file only.
#pragma once

#include "quizanimal.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace QuizFiles {

inline constexpr const char* kTableFileName = "animals.tsv";
inline constexpr const char* kOriginalsFolder = "originals";

enum Field { NameField, ShortNameField, LevelField, UmlautField };

struct Loaded {
    TQuizAnimals animals; // as the table gives them: an empty Kurzname is 30 spaces
    QString error;        // why the folder cannot be opened; nothing is loaded then
    bool hadTable = false;
    bool hadCatalogue = false;
};

// The folder's table, or its catalogue when it has no table (records exactly as stored), or
// nothing for a new quiz.
Loaded load(const std::filesystem::path& folder);

// What the table says against text in field, or empty when the table takes it.
QString fieldProblem(Field field, const std::string& text);

// The field's text as the table writes it (the 30 spaces of no short name as empty).
std::string fieldText(const TQuizAnimal& animal, Field field);

// Sets the field from text that fieldProblem took.
void setField(TQuizAnimal& animal, Field field, const std::string& text);

// The name as the game shows it, with the catalogue's short-name fill and umlaut rule.
std::string shownName(const TQuizAnimal& animal, bool shortNames);

// pics/<this> is the animal's picture.
std::string pictureFileName(const TQuizAnimal& animal);

// A record for a new photo's animal: on every level, no short name, no umlaut rule.
TQuizAnimal newAnimal(const std::string& name);

struct Problem {
    enum Kind { Error, Warning, Note };
    Kind kind = Error;
    int row = -1; // the animal it is about, in catalogue order; -1 for the quiz as a whole
    QString text;
};

// What the table cannot hold, by record.
std::vector<Problem> tableProblems(const TQuizAnimals& animals);

// check on a game folder; "record N" becomes row N - 1.
std::vector<Problem> checkFolder(const std::filesystem::path& folder);

struct FittedPhoto {
    QString error;    // the tool's message when the photo cannot be used
    std::string name; // from the file name, as init makes it
    QByteArray jpeg;  // upright, within the box, as fit writes it
    QString how;      // fit's line about what it did
};

// The photo made fit as fit does, without touching the photo.
FittedPhoto fitPhoto(const std::filesystem::path& photo);

// Why originals/ of folder cannot keep pictures, as fit says it, or empty.
QString originalsProblem(const std::filesystem::path& folder);

// Both files of a quiz, written completely to temporary files first; pictures runs then (it
// moves the picture files and may throw to stop), and only after it both are put in place. A
// failure before that changes neither file; should the second fail, the first is put back.
// undoPictures runs when something fails after pictures. Throws std::runtime_error.
void writeQuiz(const std::filesystem::path& folder, const TQuizAnimals& animals,
               const std::function<void()>& pictures, const std::function<void()>& undoPictures);

struct SheetResult {
    QString error;       // why no sheet was written
    QStringList missing; // the animals whose picture cells say so
    int pages = 0;
};

// The worksheet of a level, as the tool's sheet makes it from the saved quiz, written to file;
// only an earlier sheet (a PDF) is replaced.
SheetResult writeWorksheet(const std::filesystem::path& folder, int level,
                           const std::filesystem::path& file);

// The catalogue alone, for a folder the checks look at. Throws std::runtime_error that names
// the file and the reason.
void writeCatalogue(const std::filesystem::path& file, const TQuizAnimals& animals);

// Lets a test make a step of writeQuiz fail: called with "table", "catalogue" before each
// commit.
void setCommitFaultForTesting(std::function<void(const char*)> fault);

} // namespace QuizFiles
