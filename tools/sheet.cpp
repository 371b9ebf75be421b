/*
 * Makes a PDF worksheet from the catalogue in a folder and reports the outcome as an exit status.
 * AddSheetOptions declares the options on the parser; RunSheet expects them parsed and checks them
 * before it touches the disk. It then loads the animals, has MakeWorksheet build the whole PDF in
 * memory and only after that writes the output, so a refused sheet leaves an earlier one in place.
 * Errors and missing pictures go to stderr, the closing summary to stdout.
 */
#include "sheet.h"

#include "catalogue.h"
#include "check.h"
#include "messages.h"
#include "regularfile.h"
#include "replacingfile.h"
#include "table.h"
#include "text.h"
#include "utf8path.h"
#include "worksheet.h"

#include <QCoreApplication>
#include <QFile>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>

namespace fs = std::filesystem;

namespace {

// 1: the data has problems; 2: the command could not do its work at all.
enum ExitStatus { kSuccess = 0, kProblems = 1, kFailure = 2 };

// The context of the command's messages for the translators.
class SheetCommand {
    // Gives the class a static tr(), so the free functions here can translate without a QObject.
    Q_DECLARE_TR_FUNCTIONS(SheetCommand)
};

QString fromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString displayPath(const fs::path& path) {
    return fromUtf8(Utf8FromPath(path));
}

// A line that holds outside data (names, file names): nothing in it may act on the terminal.
void writeMessage(std::FILE* stream, const QString& text) {
    // The newline is added after escaping, so it is the one that really ends the line.
    const std::string line = EscapeText(text.toStdString()) + '\n';
    // A failed write leaves the stream's error flag set, which main() looks at before it ends.
    [[maybe_unused]] const bool written =
        std::fwrite(line.data(), 1, line.size(), stream) == line.size();
}

// Hands the status back so that a caller can print and leave in one statement. Callers pass
// kProblems where the catalogue's data, not the command, is the reason.
int fail(const QString& text, int status = kFailure) {
    writeMessage(stderr, QStringLiteral("morvaskel-catalogue: ") + text);
    return status;
}

int usageError(const QString& text) {
    fail(text);
    writeMessage(stderr,
                 SheetCommand::tr("Run \"morvaskel-catalogue sheet --help\" for how to use it."));
    return kFailure;
}

// A whole number from low to high, or none.
std::optional<qulonglong> number(const QString& text, qulonglong low, qulonglong high) {
    bool ok = false;
    const qulonglong value = text.toULongLong(&ok);
    // Both bounds are allowed: with 1 to 4, "4" passes and "5" doesn't. Empty text, letters and
    // negative numbers already fail in the conversion, but Qt would accept "+3", so the sign is
    // refused here.
    if (!ok || value < low || value > high || text.startsWith(QLatin1Char('+')))
        return std::nullopt;
    return value;
}

// The cast keeps the low 32 bits, so the value starts again after about 49.7 days. Each result
// fits the range of --seed, so a printed seed can be typed back in.
std::uint32_t clockSeed() {
    // As the game seeds its draw: the milliseconds of the steady clock.
    return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                          std::chrono::steady_clock::now().time_since_epoch())
                                          .count());
}

} // namespace

void AddSheetOptions(QCommandLineParser& parser) {
    // level and per-page have default values, so RunSheet can read them without asking whether
    // they were given. count and seed have none and need isSet first. The help text takes the
    // per-page range from the same constants as the check, so the two agree.
    parser.addOptions({
        {{"o", "output"},
         SheetCommand::tr("Write the sheet to FILE.pdf (default: FOLDER/arbeitsblatt.pdf)."),
         "FILE.pdf"},
        {"level", SheetCommand::tr("The level, 1 to 4 (default: 2, as the game)."), "LEVEL", "2"},
        {"short", SheetCommand::tr("Short names on the answer pages, as the game shows them on "
                                   "levels 1 and 2.")},
        {"per-page",
         SheetCommand::tr("Pictures a page, %1 to %2 (default: %3).")
             .arg(kSheetMinPerPage)
             .arg(kSheetMaxPerPage)
             .arg(kSheetDefaultPerPage),
         "N", QString::number(kSheetDefaultPerPage)},
        {"count",
         SheetCommand::tr("Only the first N animals of the draw: a random part of the level."),
         "N"},
        {"seed",
         SheetCommand::tr("The seed of the draw, 0 to 4294967295 (default: from the clock)."),
         "SEED"},
    });
}

// Returns the exit status. arguments must hold the folder alone, without the name of the command.
int RunSheet(const QCommandLineParser& parser, const QStringList& arguments) {
    if (arguments.size() != 1)
        return usageError(SheetCommand::tr("sheet needs exactly one FOLDER"));

    SheetOptions options;
    const auto level = number(parser.value(QStringLiteral("level")), 1, 4);
    if (!level)
        return usageError(SheetCommand::tr("--level needs a level from 1 to 4, not \"%1\"")
                              .arg(parser.value(QStringLiteral("level"))));
    options.level = static_cast<int>(*level);
    options.shortNames = parser.isSet(QStringLiteral("short"));
    // Needs the level set above. As the default level is 2, --short on its own passes.
    if (options.shortNames && options.level > 2)
        return usageError(SheetCommand::tr("--short works on levels 1 and 2 only, as in the game"));
    const auto perPage =
        number(parser.value(QStringLiteral("per-page")), kSheetMinPerPage, kSheetMaxPerPage);
    if (!perPage)
        return usageError(SheetCommand::tr("--per-page needs a number from %1 to %2, not \"%3\"")
                              .arg(kSheetMinPerPage)
                              .arg(kSheetMaxPerPage)
                              .arg(parser.value(QStringLiteral("per-page"))));
    options.perPage = static_cast<int>(*perPage);
    // Without --count the option stays empty. kMaxAnimals is only a first bound; whether the level
    // has that many animals is known after the draw, which answers with CountTooLarge.
    if (parser.isSet(QStringLiteral("count"))) {
        const auto count = number(parser.value(QStringLiteral("count")), 1, kMaxAnimals);
        if (!count)
            return usageError(
                SheetCommand::tr("--count needs a number of animals from 1 on, not \"%1\"")
                    .arg(parser.value(QStringLiteral("count"))));
        options.count = static_cast<std::size_t>(*count);
    }
    // The clock's seed is set first and replaced if --seed is given. The range check below makes
    // the narrowing cast exact.
    options.seed = clockSeed();
    if (parser.isSet(QStringLiteral("seed"))) {
        const auto seed = number(parser.value(QStringLiteral("seed")), 0,
                                 std::numeric_limits<std::uint32_t>::max());
        if (!seed)
            return usageError(
                SheetCommand::tr("--seed needs a number from 0 to 4294967295, not \"%1\"")
                    .arg(parser.value(QStringLiteral("seed"))));
        options.seed = static_cast<std::uint32_t>(*seed);
    }
    options.pageSize = SheetPageSize(QLocale::system());

    const fs::path folder = PathFromUtf8(arguments.front().toStdString());
    // With an error code is_directory doesn't throw; a path that can't be examined counts as no
    // folder.
    std::error_code error;
    if (!fs::is_directory(folder, error))
        return fail(SheetCommand::tr("%1 is not a folder").arg(arguments.front()));
    const fs::path catalogue = folder / kCatalogueFileName;
    TQuizAnimals animals;
    try {
        LoadAnimals(animals, catalogue);
    } catch (const CatalogueError& failure) {
        return fail(
            SheetCommand::tr("cannot read %1: %2").arg(displayPath(catalogue), failure.what()));
    }

    const fs::path output = parser.isSet(QStringLiteral("output"))
                                ? PathFromUtf8(parser.value(QStringLiteral("output")).toStdString())
                                : folder / "arbeitsblatt.pdf";
    // Asked before the sheet is made, so a refusal comes before the work of drawing. It covers the
    // default name as well as one given with -o.
    if (!SheetMayReplace(output))
        return fail(
            SheetCommand::tr("cannot write %1: it is there and is not a PDF; a sheet replaces only "
                             "an earlier sheet, so choose another name with -o")
                .arg(displayPath(output)));

    const Worksheet sheet = MakeWorksheet(animals, folder, options);
    // An empty catalogue or level is a matter of the data and ends with 1; a count that is too
    // large is a wrong call and ends with 2, as does a failed painter.
    switch (sheet.refusal) {
    case SheetRefusal::None:
        break;
    case SheetRefusal::EmptyCatalogue:
        return fail(
            SheetCommand::tr("%1 holds no animals, so no sheet was written; build it from a table "
                             "first")
                .arg(displayPath(catalogue)),
            kProblems);
    case SheetRefusal::EmptyLevel:
        return fail(SheetCommand::tr(
                        "level %1 has no animals in %2, so no sheet was written; choose another "
                        "level with --level")
                        .arg(options.level)
                        .arg(displayPath(catalogue)),
                    kProblems);
    case SheetRefusal::CountTooLarge:
        return usageError(SheetCommand::tr("--count %1 is more than the %2 animals of level %3")
                              .arg(*options.count)
                              .arg(sheet.levelAnimals)
                              .arg(options.level));
    case SheetRefusal::PainterFailed:
        return fail(SheetCommand::tr("Qt could not make the PDF, so no sheet was written"));
    }

    try {
        // Runs before this run's own ReplacingFile exists, so the clean-up can't meet it.
        RemoveStaleTemporaryFiles(output);
        ReplacingFile file(output);
        // The view copies nothing; sheet outlives the call. The size is passed along because a PDF
        // may hold NUL bytes, at which a plain C string would end.
        file.write(
            std::string_view(sheet.pdf.constData(), static_cast<std::size_t>(sheet.pdf.size())));
        file.commit();
    } catch (const WriteError& failure) {
        return fail(SheetCommand::tr("cannot write %1: %2; no sheet was written")
                        .arg(displayPath(output), QString::fromStdString(WriteErrorText(failure))));
    }

    // The sheet is already written at this point, so a missing picture costs a line on stderr and
    // changes the exit status, but doesn't stop the command.
    for (const SheetMissingPicture& missing : sheet.missing) {
        // An empty path means the name leads to no place inside pics/, so the message quotes the
        // animal's name instead of a path and a read fault.
        const QString picture =
            missing.picture.empty()
                ? SheetCommand::tr("the picture of \"%1\" would lie outside pics/")
                      .arg(fromUtf8(missing.name))
                : displayPath(missing.picture) + QLatin1Char(' ') +
                      fromUtf8(PictureFaultText(missing.read));
        // One arg() call with all strings replaces them in a single pass, so a "%2" in a file name
        // isn't taken for a placeholder.
        writeMessage(stderr,
                     SheetCommand::tr("%1 (number %2 on the sheet): its cell says \"%3\"")
                         .arg(picture, QString::number(missing.number), SheetMissingText()));
    }
    const QString pages = sheet.pages == 1 ? SheetCommand::tr("1 page")
                                           : SheetCommand::tr("%1 pages").arg(sheet.pages);
    // Both %6 receive the seed, e.g. "(12 of 40 animals, 3 pages, seed 7; --seed 7 makes it
    // again)".
    writeMessage(stdout,
                 SheetCommand::tr("%1: sheet for level %2 written (%3 of %4 animals, %5, seed %6; "
                                  "--seed %6 makes it again)")
                     .arg(displayPath(output), QString::number(options.level),
                          QString::number(sheet.animals), QString::number(sheet.levelAnimals),
                          pages, QString::number(options.seed)));
    // stdout may be buffered, so a full disk or closed pipe can show only here. The status is then
    // 2 although the sheet is in place.
    if (std::fflush(stdout) != 0)
        return kFailure;
    return sheet.missing.empty() ? kSuccess : kProblems;
}
