// morvaskel-catalogue: makes, lists and checks the animal catalogue of a Morvaskel quiz.

#include "catalogue.h"
#include "check.h"
#include "messages.h"
#include "morvaskelversion.h"
#include "photos.h"
#include "picturepath.h"
#include "regularfile.h"
#include "replacingfile.h"
#include "sheet.h"
#include "table.h"
#include "text.h"
#include "utf8path.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Turns a command line into one catalogue job and an exit status. main() builds the Qt
// application, loads translations and calls run(), which matches the first argument against
// kCommands; runCommand() then parses the options of that command and calls its handler. The
// handlers convert arguments to UTF-8 names and paths, leave the work to the table, catalogue,
// photo, sheet and check functions, and return an ExitStatus. Messages are escaped on their way
// out, while the table that list prints goes out raw so that build can read it back. main()
// flushes stdout last, so lost output still turns success into failure.
constexpr const char* kToolName = "morvaskel-catalogue";

// The context of the tool's own texts for the translators.
class Tool {
    // Gives the class a static tr() with the context "Tool". The QT_TRANSLATE_NOOP texts and
    // translated() spell the same context as a string, so renaming the class means changing those
    // and the translation file too.
    Q_DECLARE_TR_FUNCTIONS(Tool)
};

// 1: the data has problems; 2: the command could not do its work at all.
enum ExitStatus { kSuccess = 0, kProblems = 1, kFailure = 2 };

// A failed write leaves the stream's error flag set, which main() looks at before it ends.
bool writeLine(std::FILE* stream, std::string_view text) {
    // The line break is only tried once the whole text is written. An empty text writes 0 of 0
    // bytes, which counts as success, and gives a bare line break.
    return std::fwrite(text.data(), 1, text.size(), stream) == text.size() &&
           std::fputc('\n', stream) != EOF;
}

// A line that holds outside data (names, file names): nothing in it may act on the terminal.
void writeMessage(std::FILE* stream, std::string_view text) {
    // writeLine() adds the line break after the escaping, so EscapeText() never sees it and each
    // message still ends its line.
    writeLine(stream, EscapeText(text));
}

// Goes to stderr so that a redirected stdout, as in "list > animals.tsv", holds no error text. The
// prefix is added before escaping, so the whole line is covered.
void printError(const std::string& text) {
    writeMessage(stderr, std::string(kToolName) + ": " + text);
}

// Names from the command line as UTF-8, made into paths by PathFromUtf8 on every system.
std::string utf8(const QString& text) {
    // toStdString() encodes as UTF-8 whatever the locale is, which is the form PathFromUtf8() and
    // the messages here expect.
    return text.toStdString();
}

// "1 animal", "2 animals": the whole text from the translation, with %1 for the number.
std::string count(std::size_t number, const QString& one, const QString& many) {
    // Only 1 takes the singular text, which has no %1 to fill in; 0 takes the plural, as in "0
    // problems".
    return utf8(number == 1 ? one : many.arg(number));
}

// The listed problems one a line, then how many more there are.
void writeProblems(std::FILE* stream, const std::vector<TableProblem>& problems, std::size_t more,
                   const std::function<std::string(const TableProblem&)>& line) {
    // The caller's function words each line, because a problem's number means a table line in
    // build but a record in list.
    for (const TableProblem& problem : problems)
        writeMessage(stream, line(problem));
    // This line holds only a translation and a number, no outside data, so it skips the escaping.
    if (more > 0)
        writeLine(stream, utf8(Tool::tr("... and %1 more not listed").arg(more)));
}

// Prints the message and a pointer to the right help, then returns kFailure so that a handler can
// return the call itself. For "build" the hint names "morvaskel-catalogue build --help"; an empty
// command drops its extra space and gives "morvaskel-catalogue --help".
int usageError(const std::string& command, const std::string& message) {
    printError(message);
    writeLine(stderr, utf8(Tool::tr("Run \"%1\" for how to use it.")
                               .arg(QString::fromUtf8(std::string(kToolName) + " " + command +
                                                      (command.empty() ? "" : " ") + "--help"))));
    return kFailure;
}

// Made to be put into a longer translated sentence, such as "3 problems, so no catalogue was
// written".
std::string problems(std::size_t number) {
    return count(number, Tool::tr("1 problem"), Tool::tr("%1 problems"));
}

std::string animalCount(std::size_t number) {
    return count(number, Tool::tr("1 animal"), Tool::tr("%1 animals"));
}

// Works in a fixed order: read the whole table, parse it, stop on any problem, make sure the
// output is not the table, and only then write. Nothing on disk is touched before the last step.
// The arguments no longer contain the command name.
int runBuild(const QStringList& arguments, const QString& output) {
    if (arguments.size() != 1)
        return usageError("build", utf8(Tool::tr("build needs exactly one TABLE")));
    // The name is kept as it was typed for the messages; the path made from it is for file access
    // only.
    const std::string tableName = utf8(arguments.front());
    const std::filesystem::path tablePath = PathFromUtf8(tableName);

    // Declared outside the try block, so that the block covers just the reading and the text is
    // still there for the parser.
    std::string text;
    try {
        text =
            ReadRegularFile(tablePath, kMaxTableBytes,
                            utf8(Tool::tr("a table for the largest catalogue has at most %1 bytes")
                                     .arg(kMaxTableBytes)));
    } catch (const CatalogueError& error) {
        // Both values go into one arg() call, which fills %1 and %2 in a single pass. With two
        // chained calls, a file name containing "%2" would be taken for the second placeholder.
        printError(utf8(
            Tool::tr("cannot read %1: %2").arg(QString::fromStdString(tableName), error.what())));
        return kFailure;
    }
    // Problems come back as a list instead of an exception, so one run can show several lines to
    // correct.
    const ParsedTable table = ParseAnimalTable(text);
    // Gives lines like "animals.tsv:7: ...", a form many editors can jump to.
    writeProblems(stderr, table.problems, table.moreProblems, [&](const TableProblem& problem) {
        return tableName + ":" + std::to_string(problem.line) + ": " + TableProblemText(problem);
    });
    if (!table.problems.empty()) {
        // The total includes the problems that were not listed: 100 listed and 20 more are
        // announced as 120.
        writeMessage(stderr, tableName + ": " +
                                 utf8(Tool::tr("%1, so no catalogue was written")
                                          .arg(QString::fromStdString(problems(
                                              table.problems.size() + table.moreProblems)))));
        // Not kFailure: the command did its work, and it is the table that has to change.
        return kProblems;
    }

    // Without -o the catalogue goes where the game looks for it: beside the table.
    const std::filesystem::path outputPath = output.isEmpty()
                                                 ? tablePath.parent_path() / kCatalogueFileName
                                                 : PathFromUtf8(utf8(output));
    // Used for messages only. Without -o, "game/animals.tsv" leads to "game/morvaskel.dat"; a bare
    // "animals.tsv" has an empty parent path, so the catalogue lands in the current folder.
    const std::string outputName = output.isEmpty() ? Utf8FromPath(outputPath) : utf8(output);
    // Not looked at afterwards, on purpose: a new output file does not exist yet, so equivalent()
    // sets an error and returns false, and the writing goes ahead.
    std::error_code sameError;
    // By identity, so that another name or a hard link for the table counts too.
    if (std::filesystem::equivalent(tablePath, outputPath, sameError)) {
        // This has to be ruled out before WriteAnimals() runs, as the catalogue would take the
        // place of the user's table.
        printError(utf8(Tool::tr("cannot write %1: it is the table being read; write the "
                                 "catalogue to another file with -o")
                            .arg(QString::fromStdString(outputName))));
        return kFailure;
    }
    // Reached only with a table free of problems. A WriteError ends in status 2, unlike a problem
    // in the table, which gives 1.
    try {
        WriteAnimals(table.animals, outputPath);
    } catch (const WriteError& error) {
        printError(utf8(Tool::tr("cannot write %1: %2")
                            .arg(QString::fromStdString(outputName),
                                 QString::fromStdString(WriteErrorText(error)))));
        return kFailure;
    }
    // Printed only after WriteAnimals() has returned without an exception, for example
    // "game/morvaskel.dat: 12 animals written".
    writeMessage(stdout,
                 outputName + ": " +
                     utf8(Tool::tr("%1 written")
                              .arg(QString::fromStdString(animalCount(table.animals.size())))));
    return kSuccess;
}

// Builds the complete table in memory before the first byte goes to stdout, so a record that
// cannot be shown never leaves half a table behind. Problems and notes go to stderr, apart from
// the table.
int runList(const QStringList& arguments) {
    if (arguments.size() > 1)
        return usageError("list", utf8(Tool::tr("list takes at most one CATALOGUE")));
    // value() returns its second argument when the list is empty, so "list" alone reads the
    // catalogue in the current folder.
    const std::string fileName = utf8(arguments.value(0, QString::fromUtf8(kCatalogueFileName)));
    TQuizAnimals animals;
    // The number of bytes at the end of the file that do not fill a record; 0 when the file
    // divides evenly.
    std::size_t leftOut = 0;
    try {
        leftOut = ReadAnimalRecords(animals, PathFromUtf8(fileName));
    } catch (const CatalogueError& error) {
        printError(utf8(
            Tool::tr("cannot read %1: %2").arg(QString::fromStdString(fileName), error.what())));
        return kFailure;
    }

    // Every record is checked before anything is written.
    const FormattedTable table = FormatAnimalTable(animals);
    if (!table.problems.empty()) {
        // For a catalogue, the line field holds the record number, so the message says "record 3"
        // instead of giving a line of text.
        writeProblems(stderr, table.problems, table.moreProblems, [&](const TableProblem& problem) {
            return fileName + ": " + utf8(Tool::tr("record %1").arg(problem.line)) + ": " +
                   TableProblemText(problem);
        });
        writeMessage(stderr, fileName + ": " +
                                 utf8(Tool::tr("%1 that a table cannot hold, so nothing was listed")
                                          .arg(QString::fromStdString(problems(
                                              table.problems.size() + table.moreProblems)))));
        // Returns before anything is written to stdout, so "list > animals.tsv" leaves an empty
        // file here and not a partial table.
        return kProblems;
    }
    // Notes do not stop the listing or change the status. They are written before the table, but
    // to stderr, so they do not mix with it when stdout is redirected.
    writeProblems(stderr, table.notes, table.moreNotes, [&](const TableProblem& note) {
        // A shared picture is no stray byte: the table holds the pair, build refuses it.
        const QString form = note.code == TableProblemCode::SameRecordPicture
                                 ? Tool::tr("%1: note: %2: %3")
                                 : Tool::tr("%1: note: %2: %3; build writes zeros there");
        // The column name is passed with its length, because the data of a string view need not
        // end in a NUL. All three values go into one arg() call, so a percent sign in one of them
        // is not filled in again.
        return fileName + ": " +
               utf8(form.arg(Tool::tr("record %1").arg(note.line),
                             QString::fromUtf8(ColumnName(note.column).data(),
                                               qsizetype(ColumnName(note.column).size())),
                             QString::fromStdString(TableProblemMessage(note))));
    });
    // Only a note: the whole records are still listed and the status stays 0.
    if (leftOut != 0)
        writeMessage(stderr, fileName + ": " +
                                 utf8(Tool::tr("note: the last %1 bytes make no whole record and "
                                               "are left out, as the game does")
                                          .arg(leftOut)));
    // Cleared first because a short write need not set errno, and an older value would then name
    // the wrong reason; if it is still 0 afterwards, EIO stands in. The flush belongs to the test,
    // since fwrite() may only fill a buffer and a full disk can show up as late as the flush.
    errno = 0;
    if (std::fwrite(table.text.data(), 1, table.text.size(), stdout) == table.text.size() &&
        std::fflush(stdout) == 0)
        return kSuccess;
    printError(utf8(Tool::tr("cannot write the table to the standard output: %1")
                        .arg(QString::fromStdString(FileErrorText(errno != 0 ? errno : EIO)))));
    // With kFailure, main() does not report the same lost output a second time.
    return kFailure;
}

// Prints what init or fit has collected, errors first and then results, and passes its status on.
int report(const ToolReport& report) {
    // File names come from the photo folder: nothing in them may act on the terminal.
    for (const std::string& line : report.err)
        writeMessage(stderr, line);
    for (const std::string& line : report.out)
        writeMessage(stdout, line);
    // The flush decides before the status is trusted: if the result lines could not be delivered,
    // the outcome is kFailure even when the work itself went well.
    return std::fflush(stdout) == 0 ? report.status : kFailure;
}

// Chooses between making a table and extending one. The force flag reaches only InitTable();
// adding keeps the existing lines, so there is nothing for it to replace.
int runInit(const QStringList& arguments, const QString& table, bool force, bool add) {
    if (arguments.size() != 1)
        return usageError("init", utf8(Tool::tr("init needs exactly one FOLDER")));
    const std::filesystem::path folder = PathFromUtf8(utf8(arguments.front()));
    // An empty option value means -o was not given: FOLDER "game" then yields "game/animals.tsv".
    const std::filesystem::path output =
        table.isEmpty() ? folder / "animals.tsv" : PathFromUtf8(utf8(table));
    // Refused before either function is called, so a contradictory command line leaves the table
    // as it was.
    if (add && force)
        return usageError("init", utf8(Tool::tr("--add keeps the table and --force replaces it; "
                                                "give one of them")));
    return report(add ? AddToTable(folder, output) : InitTable(folder, output, force));
}

int runFit(const QStringList& arguments, const QString& sizeText) {
    if (arguments.size() != 1)
        return usageError("fit", utf8(Tool::tr("fit needs exactly one FOLDER")));
    // toInt() sets this to false for text that is no number, for an empty text and for a value
    // beyond int, so "abc" and "99999999999" are both refused. The limits themselves are allowed:
    // 16 and 10000 pass, 15 and 10001 do not.
    bool number = false;
    const int size = sizeText.toInt(&number);
    if (!number || size < 16 || size > 10000)
        return usageError(
            "fit", utf8(Tool::tr("--size needs a number of pixels from 16 to 10000, not \"%1\"")
                            .arg(sizeText)));
    return report(FitPictures(PathFromUtf8(utf8(arguments.front())), size));
}

// Prints the findings to stdout, as they are the result asked for and not an error of the tool.
// Only a missing folder or a wrong command line goes to stderr.
int runCheck(const QStringList& arguments) {
    if (arguments.size() > 1)
        return usageError("check", utf8(Tool::tr("check takes at most one GAME-FOLDER")));
    // Without an argument the current folder is checked, and "." is also the name shown in the
    // summary.
    const std::string folderName = utf8(arguments.value(0, QStringLiteral(".")));
    const std::filesystem::path folder = PathFromUtf8(folderName);
    // Chooses the overload that does not throw: a path that is missing or cannot be looked at
    // makes is_directory() return false and ends in the message below.
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) {
        printError(utf8(Tool::tr("%1 is not a folder").arg(QString::fromStdString(folderName))));
        return kFailure;
    }

    const FolderCheck check = CheckGameFolder(folder);
    const auto listed = [](const std::vector<std::string>& lines, std::size_t more,
                           const std::string& prefix) {
        // These lines contain animal and file names, so they go through the escaping; the closing
        // "more" line does not need it.
        for (const std::string& line : lines)
            writeMessage(stdout, prefix + line);
        if (more > 0)
            writeLine(stdout, prefix + utf8(Tool::tr("... and %1 more not listed").arg(more)));
    };
    // Problems come first and without a prefix; warnings and notes are marked, so a line without a
    // mark is one that counts for the status.
    listed(check.problems, check.moreProblems, "");
    // The blank after the colon is part of the translated text, so a translation has to keep it.
    listed(check.warnings, check.moreWarnings, utf8(Tool::tr("warning: ")));
    listed(check.notes, check.moreNotes, utf8(Tool::tr("note: ")));
    const QString animals = QString::fromStdString(animalCount(check.animals));
    const QString folderText = QString::fromStdString(folderName);
    // Warnings and notes are left out of the sum: a folder with 4 warnings and no problem is
    // reported as having no problems and gives status 0.
    const std::size_t found = check.problems.size() + check.moreProblems;
    if (found == 0) {
        writeMessage(stdout, utf8(Tool::tr("%1: no problems found (%2)").arg(folderText, animals)));
        return kSuccess;
    }
    // Reads like "game: 3 problems found (12 animals)".
    writeMessage(stdout,
                 utf8(Tool::tr("%1: %2 found (%3)")
                          .arg(folderText, QString::fromStdString(problems(found)), animals)));
    return kProblems;
}

// QT_TRANSLATE_NOOP only marks the text for the translation tools and leaves a plain literal,
// which is why it can be constexpr. The lookup happens in translated(), once loadTranslation() has
// run. The list of commands in it is written by hand and has to follow kCommands.
constexpr const char* kToolDescription = QT_TRANSLATE_NOOP(
    "Tool", "Makes and checks the animal catalogue (morvaskel.dat) of a Morvaskel quiz.\n"
            "\n"
            "Commands:\n"
            "  init FOLDER [-o TABLE]      write a first table from the photos in FOLDER/pics\n"
            "  init FOLDER --add           add rows for photos the table has none for\n"
            "  fit FOLDER [--size 400]     make every photo one the game shows whole\n"
            "  build TABLE [-o CATALOGUE]  write a catalogue from a table of animals\n"
            "  list [CATALOGUE]            print a catalogue as such a table\n"
            "  check [GAME-FOLDER]         find what would go wrong when the quiz is played\n"
            "  sheet FOLDER [-o FILE.pdf]  make a worksheet of a level to print, with answers\n"
            "\n"
            "Run \"morvaskel-catalogue COMMAND --help\" for the details of a command.\n"
            "Exit status: 0 all is well, 1 problems were found, 2 the command could not run.");

// The whole literal is the key of its translation, so changing even one character here shows the
// English text to German users until the translation file is updated as well.
constexpr const char* kInitDescription = QT_TRANSLATE_NOOP(
    "Tool", "Writes a first table for build from the pictures in FOLDER/pics (JPEG, PNG,\n"
            "HEIC, WebP, TIFF, AVIF where libheif reads it, and the other formats Qt reads,\n"
            "any letter case of the extension; other files are named), one row per\n"
            "picture in name order: Name from the file name with underscores as spaces, no\n"
            "Kurzname, Level 1234, no Umlaut rule. Edit it in a spreadsheet or an editor\n"
            "(tab-separated UTF-8). A file whose name cannot be an animal's name (more than\n"
            "30 bytes, a \\, two files giving one name, ...) is reported with the fix and\n"
            "left out. An existing TABLE is only replaced with --force; TABLE is never a\n"
            "picture, a file in pics/ or originals/, the catalogue or a link. With --add, a\n"
            "row is added at the end of TABLE for each picture that no row shows yet, in\n"
            "the table's own separator, encoding and line end; every line there stays.");

// The size 400 is spelled out here and in the help of --size, while the default itself comes from
// kPictureBoxSize; a change of the constant does not reach these texts.
constexpr const char* kFitDescription = QT_TRANSLATE_NOOP(
    "Tool", "Makes every picture in FOLDER/pics one that the game shows whole: turned\n"
            "upright as its EXIF data says, scaled down with smooth filtering to fit into\n"
            "SIZE x SIZE pixels keeping its proportions (never scaled up), and written as\n"
            "pics/<Name>.jpg, the file the game looks for (spaces as _, .jpg in lower case).\n"
            "Each original that is changed is moved to FOLDER/originals/, never replaced or\n"
            "deleted; a name already taken there is reported and the picture left alone.\n"
            "Pictures that already fit stay as they are, so a second run changes nothing.\n"
            "Each new picture is on disk before its original leaves pics/; an original that\n"
            "a stopped run left in originals/ without its picture is put back and fitted.\n"
            "A file over 64 MiB, or one whose decoding would take over 256 MiB, is refused.\n"
            "One line per picture changed, then a summary.");

// The limits named here are plain text. The one for the table's size is applied through
// kMaxTableBytes in runBuild(), so the two have to be changed together.
constexpr const char* kBuildDescription = QT_TRANSLATE_NOOP(
    "Tool", "Writes a catalogue from a table: one animal a line, four fields separated by\n"
            "tabs, under the header line  Name<TAB>Kurzname<TAB>Level<TAB>Umlaut\n"
            "  Name      full name, 1 to 30 bytes (ä, ö, ü, ß take two); the picture is\n"
            "            pics/<Name>.jpg with spaces as _, so no / or \\ in it\n"
            "  Kurzname  short name shown on levels 1 and 2, up to 30 bytes;\n"
            "            empty: the full name is shown there too\n"
            "  Level     the levels the animal is on, digits 1 to 4 each at most once,\n"
            "            e.g. 1234 or 34; empty: on no level (check reports that)\n"
            "  Umlaut    empty; u: ae, oe, ue show as ä, ö, ü; s: ss shows as ß\n"
            "As a spreadsheet saves it: semicolons or commas instead of tabs where the header\n"
            "line has them; UTF-8 with or without a byte order mark, or UTF-16 with one\n"
            "(\"Unicode text\"); CR LF line ends. A field in double quotes is taken without\n"
            "them (\"\" is one \"), so it may hold the separator. Any other encoding is\n"
            "refused: save as CSV UTF-8, or as tab-separated UTF-8 text.\n"
            "Fields are taken exactly as written, spaces included. Lines starting with # are\n"
            "comments; lines of nothing but spaces and separators are skipped.\n"
            "Every problem is reported with its line, two rows that give one picture file\n"
            "with both lines. If there is one, nothing is written; otherwise the catalogue\n"
            "is written to a temporary file that then replaces CATALOGUE (default:\n"
            "morvaskel.dat beside the table, where the game looks for it), so a failed run\n"
            "never leaves a half-written one. CATALOGUE must be a regular file or a new\n"
            "name, and not the table itself. At most 100 problems are listed; a table\n"
            "larger than 80 MiB is refused.");

// The promise to get the same catalogue back is why runList() writes the table unescaped and
// prefers listing nothing to leaving out a record.
constexpr const char* kListDescription = QT_TRANSLATE_NOOP(
    "Tool", "Prints a catalogue as a table for build, header first:\n"
            "  morvaskel-catalogue list > animals.tsv\n"
            "Building that table gives the same catalogue back, byte for byte. A record that\n"
            "a table cannot hold (a tab or line break in a field, a name starting with #,\n"
            "text that is not UTF-8, ...) is reported instead and nothing is listed. Two\n"
            "records with one picture are listed with a note: build refuses such a pair.");

constexpr const char* kCheckDescription = QT_TRANSLATE_NOOP(
    "Tool", "Loads GAME-FOLDER/morvaskel.dat as the game does and reports, one line each,\n"
            "what would go wrong in play:\n"
            "  - a table in the folder (animals.tsv, or the one .tsv or .csv file) that\n"
            "    does not give this catalogue: run build. When it does, animals are named\n"
            "    by their table lines, else by their records\n"
            "  - a picture pics/<Name>.jpg that is missing, that is no regular file (a\n"
            "    folder, a FIFO, a device), that may not be read, that the game cannot read\n"
            "    as JPEG, that is damaged (cut short), that has more than 100 scans or more\n"
            "    than 100 megapixels, or that is larger than 400 x 400 pixels (the game\n"
            "    shows only its middle)\n"
            "  - a name whose picture would lie outside pics/, animals sharing a picture\n"
            "  - a level without animals, an animal on no level\n"
            "  - animals whose full names look the same in a level's answer list, so the\n"
            "    player cannot tell them apart (on levels 1 and 2 when short names are off)\n"
            "  - pictures in pics/ that no animal uses; one of a name like that of a\n"
            "    missing picture (case, spaces, _, -, ae for ä, two letters) is named in\n"
            "    the missing picture's line, with the fix\n"
            "Animals sharing a short name on levels 1 and 2 are only noted: either answer\n"
            "counts as right there, which usually is the idea (two tigers, one \"Tiger\").\n"
            "Noted as well: each name the Umlaut rule changes, as the player sees it. A\n"
            "warning (not a problem) where the rule probably makes a wrong letter (Feuer ->\n"
            "Feür, Hornisse -> Horniße; write such names with the real letters instead), and\n"
            "for a picture stored on its side by a camera (fit turns it upright).\n"
            "Noted too: a picture that is a link to a file outside GAME-FOLDER (the game\n"
            "shows it, a copy of the folder goes without it), and files in pics/ that no\n"
            "reader understands (a warning). Nothing is changed, and nothing outside\n"
            "GAME-FOLDER is read but the pictures such links lead to.");

// Qt names the program in the usage line as it was started, with its whole path.
std::string helpText(const QCommandLineParser& parser) {
    // Replaces only the first occurrence, the one in the usage line: "/usr/bin/morvaskel-catalogue
    // [options] ..." loses its folder. If the started name is not found, the text stays as it is.
    QString text = parser.helpText();
    const QString started = QCoreApplication::arguments().constFirst();
    if (const qsizetype at = text.indexOf(started); at >= 0)
        text.replace(at, started.size(), QString::fromUtf8(kToolName));
    return text.toStdString();
}

// One command as run() and the help need it. The pointers refer to string literals, so nothing has
// to be freed, and the texts are stored untranslated because no translator is loaded when the
// table is set up.
struct Command {
    // Compared exactly, upper and lower case included, with the first argument; runCommand()
    // repeats the same spelling in its branches.
    const char* name;
    const char* description;
    // The heading of the argument in the help's argument list, not a value that is parsed.
    const char* argument;
    const char* argumentHelp;
    // What the usage line shows after the options. It includes the command name, as that is a
    // positional argument for the parser too; square brackets mark an argument that may be left
    // out.
    const char* syntax;
};

// A new command needs an entry here and a branch in runCommand(), where a name without one ends up
// in runCheck(). The command lists in kToolDescription and in the COMMAND help of run() are
// separate texts.
constexpr Command kCommands[] = {
    {"init", kInitDescription, "FOLDER",
     QT_TRANSLATE_NOOP("Tool", "The game folder whose pics/ holds the photos."), "init FOLDER"},
    {"fit", kFitDescription, "FOLDER",
     QT_TRANSLATE_NOOP("Tool", "The game folder whose pics/ holds the photos."), "fit FOLDER"},
    {"build", kBuildDescription, "TABLE",
     QT_TRANSLATE_NOOP("Tool", "The table of animals to read."), "build TABLE"},
    {"list", kListDescription, "CATALOGUE",
     QT_TRANSLATE_NOOP("Tool", "The catalogue to list (default: morvaskel.dat here)."),
     "list [CATALOGUE]"},
    {"check", kCheckDescription, "GAME-FOLDER",
     QT_TRANSLATE_NOOP("Tool", "The folder with morvaskel.dat and pics/ (default: this folder)."),
     "check [GAME-FOLDER]"},
    {"sheet", kSheetDescription, "FOLDER",
     QT_TRANSLATE_NOOP("Tool", "The game folder with morvaskel.dat and pics/."), "sheet FOLDER"},
};

// Returns the source text itself when no translator has an entry for it, so English needs no
// translation file.
QString translated(const char* source) {
    return QCoreApplication::translate("Tool", source);
}

// Takes the complete argument list, program name included, because parse() skips the first
// element. Each call uses a fresh parser that knows only the options of this command.
int runCommand(const Command& command, const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(translated(command.description));
    // The command itself comes first, so the usage line reads "[options] build TABLE".
    parser.addPositionalArgument(QString::fromUtf8(command.argument),
                                 translated(command.argumentHelp),
                                 QString::fromUtf8(command.syntax));
    const QCommandLineOption help({"h", "help"}, Tool::tr("Show this help."));
    parser.addOption(help);
    // This option and the next share the names -o and --output but differ in help text and
    // default. A parser accepts a name only once, so build gets this one and init the other.
    const QCommandLineOption output(
        {"o", "output"},
        Tool::tr("Write the catalogue to CATALOGUE (default: morvaskel.dat beside TABLE)."),
        "CATALOGUE");
    const QCommandLineOption table(
        {"o", "output"}, Tool::tr("Write the table to TABLE (default: FOLDER/animals.tsv)."),
        "TABLE");
    const QCommandLineOption force({"f", "force"}, Tool::tr("Replace TABLE if it exists."));
    const QCommandLineOption add(
        {"a", "add"},
        Tool::tr("Add a row for each picture that has none to the existing TABLE, keeping its "
                 "lines as they are."));
    // The default is a text like one typed by the user, so runFit() has a single path for both and
    // checks the range of either.
    const QCommandLineOption size("size",
                                  Tool::tr("Fit into SIZE x SIZE pixels (default: 400, the box)."),
                                  "SIZE", QString::number(kPictureBoxSize));
    // A std::string, so that the comparisons below look at the characters and not at the addresses
    // of two literals.
    const std::string name = command.name;
    if (name == "build")
        parser.addOption(output);
    // Options are added only where they mean something, so "list --force" is refused by parse() as
    // unknown instead of being silently ignored.
    if (name == "init")
        parser.addOptions({table, force, add});
    if (name == "fit")
        parser.addOption(size);
    if (name == "sheet")
        AddSheetOptions(parser);

    // parse() only returns false on an error, while process() would print and end the program by
    // itself, past usageError() and its exit status.
    if (!parser.parse(arguments))
        return usageError(name, parser.errorText().toStdString());
    // Tested before the arguments are counted, so "build --help" works without a TABLE.
    if (parser.isSet(help)) {
        return std::fputs(helpText(parser).c_str(), stdout) >= 0 ? kSuccess : kFailure;
    }
    // The command name is the first positional argument and is dropped: "build animals.tsv" leaves
    // only "animals.tsv" for the handler.
    const QStringList rest = parser.positionalArguments().mid(1);
    // Values are asked for only inside the branch whose options were added, as the parser knows no
    // others. An -o that was not given arrives as an empty string, which the handlers take as the
    // cue for their default.
    if (name == "init")
        return runInit(rest, parser.value(table), parser.isSet(force), parser.isSet(add));
    if (name == "fit")
        return runFit(rest, parser.value(size));
    if (name == "build")
        return runBuild(rest, parser.value(output));
    if (name == "list")
        return runList(rest);
    // Gets the parser itself, since AddSheetOptions() defined the options and their names are not
    // known here.
    if (name == "sheet")
        return RunSheet(parser, rest);
    return runCheck(rest);
}

// A command counts only as the very first argument. "build --help" shows the help of build, while
// "--help build" matches no command and shows the general help below.
int run(const QStringList& arguments) {
    if (arguments.size() > 1) {
        for (const Command& command : kCommands) {
            if (arguments[1] == QString::fromUtf8(command.name))
                return runCommand(command, arguments);
        }
    }
    QCommandLineParser parser;
    parser.setApplicationDescription(translated(kToolDescription));
    parser.addPositionalArgument("COMMAND", Tool::tr("init, fit, build, list, check or sheet."));
    const QCommandLineOption help({"h", "help"}, Tool::tr("Show this help."));
    const QCommandLineOption version({"v", "version"}, Tool::tr("Show the version."));
    parser.addOption(help);
    parser.addOption(version);
    // Reached with no command or an unknown one, so an unknown option such as "--foo" is reported
    // here, ahead of any complaint about the command.
    if (!parser.parse(arguments))
        return usageError({}, parser.errorText().toStdString());
    if (parser.isSet(help)) {
        return std::fputs(helpText(parser).c_str(), stdout) >= 0 ? kSuccess : kFailure;
    }
    if (parser.isSet(version)) {
        writeLine(stdout, std::string(kToolName) + " " + MORVASKEL_VERSION);
        return kSuccess;
    }
    if (parser.positionalArguments().isEmpty())
        return usageError({}, utf8(Tool::tr("no command given")));
    // The test above has made sure that there is a first positional argument to name.
    return usageError(
        {}, utf8(Tool::tr("unknown command \"%1\"").arg(parser.positionalArguments().front())));
}

// Has the plain form that SetTextTranslator() takes. The caller supplies the context, so texts
// outside the context "Tool" can be looked up too.
std::string translateText(const char* context, const char* source) {
    return QCoreApplication::translate(context, source).toStdString();
}

// The tool's German where the desktop's first language is German; English otherwise.
void loadTranslation(QCoreApplication& app) {
    const QStringList languages = QLocale::system().uiLanguages();
    // Only the first entry decides: "de-AT" followed by "en" gives German, "en" followed by "de"
    // stays English.
    if (languages.isEmpty() || QLocale(languages.front()).language() != QLocale::German)
        return;
    // installTranslator() does not take ownership, so the application is made the parent and
    // deletes the translator at its end. One that fails to load is deleted at once.
    auto* translator = new QTranslator(&app);
    if (translator->load(QStringLiteral(":/i18n/morvaskel-catalogue_de.qm")))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
    // Qt's own words in --help ("Usage:", "Options:") and in its parser's errors, where the
    // system has Qt's translations.
    auto* qt = new QTranslator(&app);
    // Looks for qtbase_de and its variants in Qt's translations folder. If there is none, only
    // Qt's own words stay English; the tool's German is not affected.
    if (qt->load(QLocale(QLocale::German), QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qt);
    else
        delete qt;
    // Set only on the German path, so in any other language the function is not installed.
    SetTextTranslator(translateText);
}

} // namespace

// The order matters: the platform variable before the application, the application before the
// translations, and the signal handling before a command can write files.
int main(int argc, char* argv[]) {
    // Only the tool's own lines reach the terminal: what the decoders have to say goes into a
    // picture's reason while it is read, and Qt's word on a locale that is not UTF-8 (Qt 6.8,
    // said while the application is made) is not the tool's.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    // QImageReader finds its JPEG plugin without a GUI application, so no display is needed.
    // The sheet draws text, which takes a GUI application; Qt's offscreen platform gives it one
    // without a display.
    const bool sheet = argc > 1 && std::string_view(argv[1]) == "sheet";
#if !defined(Q_OS_WIN) && !defined(Q_OS_MACOS)
    // Has to be set before the QGuiApplication is made, because its constructor picks the platform
    // plugin.
    if (sheet)
        qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
    // Only the tool's own lines reach the terminal: what the decoders have to say goes into a
    // picture's reason while it is read, and what Qt says while it starts (a missing
    // XDG_RUNTIME_DIR for the sheet's platform) goes nowhere.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    // Held through the base class, so that the code below is the same for both kinds. The
    // translators are children of this object and live as long as it does.
    const std::unique_ptr<QCoreApplication> app =
        sheet ? std::make_unique<QGuiApplication>(argc, argv)
              : std::make_unique<QCoreApplication>(argc, argv);
    // Comes before run(), as the option help and the messages are translated at the moment they
    // are built.
    loadTranslation(*app);
    // In place before run(), so that it already applies when a command creates its first temporary
    // file.
    CleanTemporaryFilesOnSignals();
#ifdef SIGXFSZ
    // Over a file size limit a write fails (EFBIG) and is reported like a full disk, rather than
    // ending the tool with its temporary file left behind.
    if (std::signal(SIGXFSZ, SIG_IGN) == SIG_ERR)
        printError(utf8(Tool::tr("cannot ignore SIGXFSZ: a file size limit ends the tool")));
#endif
    // Starts as a failure, so an exception that ends run() early leaves 2 as the exit status
    // without any further assignment.
    int status = kFailure;
    try {
        // Takes the arguments from Qt and not from argv, so they are already decoded to Unicode.
        status = run(QCoreApplication::arguments());
    } catch (const std::exception& error) {
        printError(error.what());
    }
    // Everything printed must have arrived, also when the output is a file on a full disk.
    if ((std::fflush(stdout) != 0 || std::ferror(stdout) != 0) && status != kFailure) {
        // ferror() also catches a write that failed earlier, which a successful last flush would
        // not show. A status that is already kFailure is left alone, so an error that was reported
        // once is not repeated.
        printError(utf8(Tool::tr("cannot write to the standard output: %1")
                            .arg(QString::fromStdString(FileErrorText(errno)))));
        status = kFailure;
    }
    return status;
}
