/*
 * Carries a quiz between its folder on disk and the editor's list of animals: loading, testing and
 * changing single fields, checking, fitting a photo, printing a worksheet and saving. The rules
 * for a valid table are not repeated here; texts and records are run through the table's own
 * parser and formatter, and their problems become messages. Loading, fitting and the worksheet
 * report failure in an error string of their result, while the two functions that write quiz data
 * throw std::runtime_error with a finished message. Saving is the part with a strict order,
 * because table, catalogue and pictures have to change together or be put back.
 */
#include "quizfiles.h"

#include "catalogue.h"
#include "check.h"
#include "level.h"
#include "messages.h"
#include "photos.h"
#include "picturepath.h"
#include "quizfolder.h"
#include "replacingfile.h"
#include "table.h"
#include "utf8path.h"
#include "worksheet.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <chrono>
#include <optional>
#include <stdexcept>

namespace fs = std::filesystem;

namespace QuizFiles {

namespace {

// Empty unless a test has set it. writeQuiz calls it just before each commit, inside the same try
// block, so an exception thrown by it takes the path of a real commit failure.
std::function<void(const char*)>& commitFault() {
    static std::function<void(const char*)> fault;
    return fault;
}

QString qt(const std::string& text) {
    return QString::fromStdString(text);
}

QString problemText(const TableProblem& problem) {
    return qt(TableProblemText(problem));
}

// "morvaskel.dat cannot be written: No space left on device", for the editor's messages.
std::runtime_error writeFailure(const fs::path& file, const std::string& why) {
    return std::runtime_error(QCoreApplication::translate("QuizFiles", "%1 cannot be written: %2")
                                  .arg(qt(Utf8FromPath(file.filename())), qt(why))
                                  .toStdString());
}

// The whole of a file of table size. Throws CatalogueError.
std::string readFile(const fs::path& file) {
    return ReadRegularFile(file, kMaxTableBytes,
                           "a table has at most " + std::to_string(kMaxTableBytes) + " bytes");
}

// Without a default case, a compiler can warn when a new Field is not handled; the last return
// serves UmlautField.
TableColumn columnOf(Field field) {
    switch (field) {
    case NameField:
        return TableColumn::Name;
    case ShortNameField:
        return TableColumn::ShortName;
    case LevelField:
        return TableColumn::Level;
    case UmlautField:
        break;
    }
    return TableColumn::Umlaut;
}

// {"a", "b"} gives "a\nb" and an empty list gives an empty text. There is no line break at the
// end.
std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += (text.empty() ? "" : "\n") + line;
    return text;
}

} // namespace

// The table has precedence: with a table present the catalogue is not read, even when the table is
// faulty. A folder with neither gives an empty list and no error, which is how a new quiz starts.
// After an error the list of animals is empty.
Loaded load(const fs::path& folder) {
    Loaded loaded;
    std::error_code error;
    if (!fs::is_directory(folder, error)) {
        loaded.error = QCoreApplication::translate("QuizFiles", "%1 is not a folder.")
                           .arg(qt(Utf8FromPath(folder)));
        return loaded;
    }
    const fs::path table = folder / kTableFileName;
    const fs::path catalogue = folder / kCatalogueFileName;
    // symlink_status does not follow links, so a link to a missing file counts as present and goes
    // on to the reader instead of passing for a new quiz.
    loaded.hadTable = fs::exists(fs::symlink_status(table, error));
    loaded.hadCatalogue = fs::exists(fs::symlink_status(catalogue, error));
    if (loaded.hadTable) {
        std::string text;
        try {
            text = readFile(table);
        } catch (const CatalogueError& failure) {
            loaded.error = QCoreApplication::translate("QuizFiles", "%1 cannot be read: %2")
                               .arg(qt(kTableFileName), qt(failure.what()));
            return loaded;
        }
        ParsedTable parsed = ParseAnimalTable(text);
        if (!parsed.problems.empty()) {
            QStringList lines;
            for (const TableProblem& problem : parsed.problems)
                lines << QStringLiteral("%1:%2: %3")
                             .arg(qt(kTableFileName))
                             .arg(problem.line)
                             .arg(problemText(problem));
            if (parsed.moreProblems > 0)
                lines << QCoreApplication::translate("QuizFiles", "... and more: %1")
                             .arg(parsed.moreProblems);
            loaded.error =
                QCoreApplication::translate(
                    "QuizFiles", "The table %1 has problems, so the quiz is not opened; nothing "
                                 "was changed. Correct these lines in a text editor:\n%2")
                    .arg(qt(kTableFileName), lines.join(QLatin1Char('\n')));
            return loaded;
        }
        loaded.animals = std::move(parsed.animals);
        return loaded;
    }
    if (loaded.hadCatalogue) {
        try {
            ReadAnimalRecords(loaded.animals, catalogue);
        } catch (const CatalogueError& failure) {
            // Drops records that may have been added before the failure, so that half a catalogue
            // is not taken for the quiz.
            loaded.animals.clear();
            loaded.error = QCoreApplication::translate("QuizFiles", "%1 cannot be read: %2")
                               .arg(qt(kCatalogueFileName), qt(failure.what()));
        }
    }
    return loaded;
}

// Puts the text into a one-record table whose other fields are acceptable and lets the parser
// judge it; an empty result means the text is fine. The Field value is the index into fields, so
// the enumerators have to keep the column order name, short name, level, umlaut. A name "a\tb"
// turns the row into five fields, and the problem may then be reported for another column or for
// none.
QString fieldProblem(Field field, const std::string& text) {
    std::string fields[] = {"A", "", "1", ""};
    fields[field] = text;
    const std::string table = std::string(kTableHeader) + "\n" + fields[0] + "\t" + fields[1] +
                              "\t" + fields[2] + "\t" + fields[3] + "\n";
    const ParsedTable parsed = ParseAnimalTable(table);
    if (parsed.problems.empty())
        return {};
    // A tab or a line break makes a line of other fields: said of the field that holds it.
    for (const TableProblem& problem : parsed.problems)
        if (problem.column == columnOf(field))
            return problemText(problem);
    return QCoreApplication::translate("QuizFiles", "%1 cannot hold a tab or a line break")
        .arg(qt(std::string(ColumnName(columnOf(field)))));
}

std::string fieldText(const TQuizAnimal& animal, Field field) {
    switch (field) {
    case NameField:
        return animal.Name.str();
    case ShortNameField:
        // "No short name" is stored as kNoShortName but shown as an empty text; setField turns it
        // back, so both have to change together.
        return animal.ShortName.view() == kNoShortName ? std::string() : animal.ShortName.str();
    case LevelField:
        return animal.Levels.str();
    case UmlautField:
        break;
    }
    return animal.Umlaut.str();
}

// Does no testing of its own; fieldProblem is the place where a text is judged before it gets
// here.
void setField(TQuizAnimal& animal, Field field, const std::string& text) {
    switch (field) {
    case NameField:
        animal.Name.assign(text);
        break;
    case ShortNameField:
        animal.ShortName.assign(text.empty() ? kNoShortName : text);
        break;
    case LevelField:
        animal.Levels.assign(text);
        break;
    case UmlautField:
        animal.Umlaut.assign(text);
        break;
    }
}

std::string shownName(const TQuizAnimal& animal, bool shortNames) {
    // Through the reader's own path, so that the short-name fill is the game's.
    TQuizAnimals loaded;
    // Treats the animal as the bytes of a catalogue with one record, which works only while
    // TQuizAnimal has exactly the layout of a record in the file. That record is then index 0 of
    // the parsed list.
    ParseAnimalRecords(std::string_view(reinterpret_cast<const char*>(&animal), kRecordSize),
                       loaded, true);
    return AnimalName(loaded, 0, shortNames);
}

std::string pictureFileName(const TQuizAnimal& animal) {
    return PictureFileName(animal.Name.view());
}

TQuizAnimal newAnimal(const std::string& name) {
    return MakeAnimal(name, kNoShortName, "1234", "");
}

// The formatter's line is a record number counted from 1, unlike in load, where it is a line of
// the text file. Record 1 thus belongs to row 0, while the message keeps the 1.
std::vector<Problem> tableProblems(const TQuizAnimals& animals) {
    std::vector<Problem> problems;
    const FormattedTable formatted = FormatAnimalTable(animals);
    for (const TableProblem& problem : formatted.problems)
        problems.push_back(
            {Problem::Error, int(problem.line) - 1,
             QCoreApplication::translate("QuizFiles", "record %1: the table cannot hold it: %2")
                 .arg(problem.line)
                 .arg(problemText(problem))});
    return problems;
}

std::vector<Problem> checkFolder(const fs::path& folder) {
    const FolderCheck check = CheckGameFolder(folder);
    // The row is read out of the message's wording: "record 3 " gives row 2, and "records 3 and 5"
    // gives row 2 as well, since the first number counts. A line that does not match gets -1 and
    // belongs to no row. Rewording those messages can therefore cut their link to a row.
    static const QRegularExpression record(QStringLiteral("\\brecords? (\\d+) "));
    std::vector<Problem> problems;
    const auto add = [&](const std::vector<std::string>& lines, std::size_t more,
                         Problem::Kind kind) {
        for (const std::string& line : lines) {
            const QString text = qt(line);
            const QRegularExpressionMatch match = record.match(text);
            problems.push_back({kind, match.hasMatch() ? match.captured(1).toInt() - 1 : -1, text});
        }
        if (more > 0)
            problems.push_back(
                {kind, -1, QCoreApplication::translate("QuizFiles", "... and more: %1").arg(more)});
    };
    add(check.problems, check.moreProblems, Problem::Error);
    add(check.warnings, check.moreWarnings, Problem::Warning);
    add(check.notes, check.moreNotes, Problem::Note);
    return problems;
}

// Works on a copy, so the photo itself is not changed. init makes a table from the copy, the table
// gives the animal's name, and fit leaves the picture under the file name made from that name. An
// error at one of these steps returns at once with the later fields unfilled.
FittedPhoto fitPhoto(const fs::path& photo) {
    FittedPhoto fitted;
    // init and fit work on a folder: they get one of their own holding a copy of the photo.
    QTemporaryDir scratch;
    const fs::path folder = PathFromUtf8(scratch.path().toStdString());
    std::error_code error;
    fs::create_directory(folder / kPictureFolder, error);
    // Copying only after the folder was made keeps the first failure in error, which a successful
    // copy would otherwise clear.
    if (!error)
        fs::copy_file(photo, folder / kPictureFolder / photo.filename(), error);
    if (!scratch.isValid() || error) {
        fitted.error = QCoreApplication::translate("QuizFiles", "%1 cannot be read: %2")
                           .arg(qt(Utf8FromPath(photo.filename())),
                                scratch.isValid() ? qt(error.message()) : scratch.errorString());
        return fitted;
    }
    const fs::path table = folder / kTableFileName;
    const ToolReport init = InitTable(folder, table, false);
    if (!init.err.empty() || init.status != 0) {
        fitted.error = qt(joined(init.err));
        return fitted;
    }
    ParsedTable parsed;
    try {
        parsed = ParseAnimalTable(readFile(table));
    } catch (const CatalogueError&) {
        // As no table: said below.
    }
    if (parsed.animals.size() != 1) {
        // init leaves out what no reader understands: said as check says it.
        fitted.error = qt(Utf8FromPath(photo.filename()) + ": " + UnreadableFileText());
        return fitted;
    }
    fitted.name = parsed.animals.front().Name.str();
    const ToolReport fit = FitPictures(folder, kPictureBoxSize);
    if (!fit.err.empty()) {
        fitted.error = qt(joined(fit.err));
        return fitted;
    }
    QFile result(qt(Utf8FromPath(folder / kPictureFolder / PictureFileName(fitted.name))));
    if (!result.open(QIODevice::ReadOnly)) {
        fitted.error = result.errorString();
        return fitted;
    }
    // The bytes have to be taken into memory here, because the scratch folder is deleted when the
    // function returns.
    fitted.jpeg = result.readAll();
    // "pics/a.png -> pics/a.jpg: 4000 x 3000 to 400 x 300, turned upright; original in ...".
    if (fit.out.size() > 1) {
        const QString line = qt(fit.out.front());
        const qsizetype from = line.indexOf(QLatin1String(": "));
        const qsizetype to = line.lastIndexOf(QLatin1String("; "));
        // In the example ": " is at 24 and the last "; " at 66, so 40 characters from position 26
        // are kept: "4000 x 3000 to 400 x 300, turned upright". Without a "; " the length -1 takes
        // the rest of the line.
        fitted.how = line.mid(from + 2, to > from ? to - from - 2 : -1);
    }
    return fitted;
}

// Draws from the catalogue on disk, so edits that were not saved are not on the sheet.
SheetResult writeWorksheet(const fs::path& folder, int level, const fs::path& file) {
    SheetResult result;
    TQuizAnimals animals;
    try {
        LoadAnimals(animals, folder / kCatalogueFileName);
    } catch (const CatalogueError& error) {
        result.error = QCoreApplication::translate("QuizFiles", "%1 cannot be read: %2")
                           .arg(qt(kCatalogueFileName), qt(error.what()));
        return result;
    }
    if (!SheetMayReplace(file)) {
        result.error =
            QCoreApplication::translate(
                "QuizFiles", "%1 is there and is not a PDF; a worksheet replaces only an earlier "
                             "worksheet, so choose another name.")
                .arg(qt(Utf8FromPath(file.filename())));
        return result;
    }
    SheetOptions options;
    options.level = level;
    // A new draw each time, as the game seeds its own: the sheet prints its seed.
    options.seed =
        static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                       std::chrono::steady_clock::now().time_since_epoch())
                                       .count());
    options.pageSize = SheetPageSize(QLocale::system());
    const Worksheet sheet = MakeWorksheet(animals, folder, options);
    switch (sheet.refusal) {
    case SheetRefusal::None:
        break;
    case SheetRefusal::EmptyCatalogue:
        result.error = QCoreApplication::translate(
            "QuizFiles", "The quiz has no animals yet, so there is no worksheet.");
        return result;
    case SheetRefusal::EmptyLevel:
    case SheetRefusal::CountTooLarge:
        result.error = QCoreApplication::translate(
                           "QuizFiles", "Level %1 has no animals, so there is no worksheet.")
                           .arg(level);
        return result;
    case SheetRefusal::PainterFailed:
        result.error = QCoreApplication::translate("QuizFiles", "Qt could not make the PDF.");
        return result;
    }
    try {
        RemoveStaleTemporaryFiles(file);
        ReplacingFile out(file);
        out.write(std::string_view(sheet.pdf.constData(), std::size_t(sheet.pdf.size())));
        out.commit();
    } catch (const WriteError& error) {
        result.error = QCoreApplication::translate("QuizFiles", "%1 cannot be written: %2")
                           .arg(qt(Utf8FromPath(file.filename())), qt(WriteErrorText(error)));
        return result;
    }
    // A missing picture is no failure: the sheet has been written by now, and the names go back
    // beside the page count with error left empty.
    for (const SheetMissingPicture& missing : sheet.missing)
        result.missing << qt(missing.name);
    result.pages = sheet.pages;
    return result;
}

void writeCatalogue(const fs::path& file, const TQuizAnimals& animals) {
    try {
        WriteAnimals(animals, file);
    } catch (const WriteError& error) {
        throw writeFailure(file, WriteErrorText(error));
    }
}

QString originalsProblem(const fs::path& folder) {
    return qt(OriginalsFolderProblem(folder));
}

// Prepares both files in full before anything visible changes, then runs pictures, commits the
// catalogue and commits the table last. Both callbacks are called untested, so neither may be
// empty. When pictures throws, the exception passes through without undoPictures being called and
// with neither file committed, so pictures has to clean up after itself.
void writeQuiz(const fs::path& folder, const TQuizAnimals& animals,
               const std::function<void()>& pictures, const std::function<void()>& undoPictures) {
    const fs::path tablePath = folder / kTableFileName;
    const fs::path cataloguePath = folder / kCatalogueFileName;
    const FormattedTable formatted = FormatAnimalTable(animals);
    if (!formatted.problems.empty())
        throw writeFailure(tablePath, problemText(formatted.problems.front()).toStdString());

    // Optional, so that each file can be opened inside its own try block, whose message names the
    // right file, and still live until its commit further down.
    std::optional<ReplacingFile> table;
    std::optional<ReplacingFile> catalogue;
    try {
        RemoveStaleTemporaryFiles(tablePath);
        RemoveStaleTemporaryFiles(cataloguePath);
        table.emplace(tablePath);
        table->write(formatted.text);
    } catch (const WriteError& error) {
        throw writeFailure(tablePath, WriteErrorText(error));
    }
    try {
        catalogue.emplace(cataloguePath);
        // The vector's memory is the file's content: three animals give 3 * kRecordSize bytes,
        // without header or separator.
        catalogue->write(std::string_view(reinterpret_cast<const char*>(animals.data()),
                                          animals.size() * kRecordSize));
    } catch (const WriteError& error) {
        throw writeFailure(cataloguePath, WriteErrorText(error));
    }

    pictures();
    // The old catalogue stays reachable under a second name (a hard link costs no room), so that
    // it can come back should the table fail after it.
    std::error_code error;
    const fs::path kept = folder / ".morvaskel.dat.editor-kept";
    // A link left by an interrupted save has to go first, as create_hard_link fails when the name
    // exists.
    fs::remove(kept, error);
    const bool hadCatalogue = fs::is_regular_file(cataloguePath, error);
    std::optional<std::string> oldCatalogue;
    bool linked = false;
    if (hadCatalogue) {
        fs::create_hard_link(cataloguePath, kept, error);
        linked = !error;
        // Some file systems have no hard links; there the old bytes are held in memory instead.
        if (!linked) {
            try {
                oldCatalogue = readFile(cataloguePath);
            } catch (const CatalogueError&) {
                // Then it cannot come back; the table's failure is still reported.
            }
        }
    }
    // What went wrong, in the tool's words.
    const auto why = [](const std::exception& failure) {
        const auto* write = dynamic_cast<const WriteError*>(&failure);
        return write ? WriteErrorText(*write) : std::string(failure.what());
    };
    const auto dropKept = [&] {
        if (linked)
            fs::remove(kept, error);
    };
    try {
        if (commitFault())
            commitFault()("catalogue");
        catalogue->commit();
    } catch (const std::exception& failure) {
        // The old catalogue and the old table are both still in place here, so only the pictures
        // have to be taken back.
        dropKept();
        undoPictures();
        throw writeFailure(cataloguePath, why(failure));
    }
    try {
        if (commitFault())
            commitFault()("table");
        table->commit();
    } catch (const std::exception& failure) {
        std::error_code back;
        bool catalogueBack = false;
        // The new catalogue is already in place, so there are three ways back: rename the kept
        // link over it, write the remembered bytes again, or remove it when there was none before.
        // If an old catalogue could be neither linked nor read, no branch applies and the message
        // says that the new one stays.
        if (linked) {
            fs::rename(kept, cataloguePath, back);
            catalogueBack = !back;
        } else if (oldCatalogue) {
            try {
                ReplacingFile restore(cataloguePath);
                restore.write(*oldCatalogue);
                restore.commit();
                catalogueBack = true;
            } catch (const WriteError&) {
                // Said with the table's failure below.
            }
        } else if (!hadCatalogue) {
            fs::remove(cataloguePath, back);
            catalogueBack = !back;
        }
        undoPictures();
        std::string reason = why(failure);
        if (!catalogueBack)
            reason += QCoreApplication::translate(
                          "QuizFiles", "; %1 could not be put back and is the new one already")
                          .arg(qt(std::string(kCatalogueFileName)))
                          .toStdString();
        throw writeFailure(tablePath, reason);
    }
    // Only now, with both commits done, is the old catalogue given up. A failure to remove the
    // link is ignored, since the quiz is saved; the next save removes it first.
    dropKept();
}

// The hook stays set for later saves in the same process; passing an empty function switches it
// off.
void setCommitFaultForTesting(std::function<void(const char*)> fault) {
    commitFault() = std::move(fault);
}

} // namespace QuizFiles
