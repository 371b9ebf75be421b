/*
 * Turns the photos in a quiz's pics/ folder into table rows and into pictures that fit the box.
 * InitTable and AddToTable share listPictures, tableRefused and rowsOfPictures: the one writes a
 * whole sorted table, the other appends rows to a table that parses without problems. FitPictures
 * passes the listed files to a Fitter, which first puts back what a stopped run left in
 * originals/, then replaces pictures and keeps their originals there. Messages and status gather
 * in one ToolReport; status 2 means the run ended early, while status 1 can also mean that single
 * files were left out and the rest were done.
 */
#include "photos.h"

#include "catalogue.h"
#include "check.h"
#include "messages.h"
#include "picturepath.h"
#include "picturereader.h"
#include "quizfolder.h"
#include "regularfile.h"
#include "replacingfile.h"
#include "table.h"
#include "text.h"
#include "utf8path.h"

#include <QBuffer>
#include <QFile>
#include <QImageWriter>
#include <QPainter>

#include <algorithm>
#include <cctype>
#include <iterator>
#include <map>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// High enough that no block artefacts show at the box's size.
constexpr int kJpegQuality = 92;
// Lies beside pics/ in the quiz folder, not inside it, so a kept original is never listed as a
// photo again.
constexpr const char* kOriginalsFolder = "originals";

// Goes through UTF-8 because that is the encoding QString::fromStdString expects.
QString qtPath(const fs::path& path) {
    return QString::fromStdString(Utf8FromPath(path));
}

// pics/<file>, in quotes with escapes when the name holds bytes a terminal would act on.
std::string shown(const std::string& file) {
    const std::string path = std::string(kPictureFolder) + "/" + file;
    // The cast matters where char is signed: the first byte of ä is C3, which would read as -61,
    // count as less than 32 and put each name with an umlaut in quotes.
    const bool plain = IsUtf8(path) && std::none_of(path.begin(), path.end(), [](char c) {
                           return static_cast<unsigned char>(c) < 32 || c == '\x7F';
                       });
    return plain ? path : QuoteText(path);
}

// "Weißer_Hai.JPG" gives "Weißer Hai".
std::string nameOfFile(const std::string& file) {
    // Only the last dot counts, so "a.b.jpg" gives "a.b". Without a dot rfind returns npos and
    // substr keeps the whole name.
    std::string name = file.substr(0, file.rfind('.'));
    // An underscore at the end becomes a blank at the end: "Wolf_.jpg" gives "Wolf " and not
    // "Wolf".
    std::replace(name.begin(), name.end(), '_', ' ');
    return name;
}

// The photos of pics/; the files no reader understands are named. A pics/ that leads out of
// the folder is refused: nothing outside the quiz is read or changed.
bool listPictures(const fs::path& folder, std::vector<std::string>& files, ToolReport& report) {
    // False comes with status 2 and leaves files untouched, so callers return the report at once.
    // Files that cannot be read only set status 1, and the others are still handed over.
    const fs::path pics = folder / kPictureFolder;
    std::error_code error;
    if (!fs::is_directory(pics, error)) {
        report.err.push_back(
            FillText(ToolText("Photos", "%1 is not a folder; put the photos there first"),
                     {Utf8FromPath(pics)}));
        report.status = 2;
        return false;
    }
    // is_directory follows links, so a pics/ that is a link to some other folder has passed the
    // test above. This is the test that tells where it really lies.
    if (FolderBounds(folder).where(pics) != FolderBounds::Inside) {
        report.err.push_back(
            FillText(ToolText("Photos", "%1 is a link that leads outside the quiz folder; put the "
                                        "photos into a pics/ folder of the quiz's own"),
                     {Utf8FromPath(pics)}));
        report.status = 2;
        return false;
    }
    PictureFolderFiles listed = ListPictureFolder(pics, error);
    if (error) {
        report.err.push_back(FillText(ToolText("Photos", "cannot list %1: %2"),
                                      {Utf8FromPath(pics), error.message()}));
        report.status = 2;
        return false;
    }
    for (const std::string& file : listed.unreadable) {
        report.err.push_back(shown(file) + ": " + UnreadableFileText());
        report.status = 1;
    }
    files = std::move(listed.pictures);
    return true;
}

// Why init may not write its table there, as a sentence naming it, or empty. The table never
// takes the place of a photo, the catalogue or a kept original, and is never written through a
// link.
std::string tableRefused(const fs::path& folder, const fs::path& table) {
    // The checks by name come first, as they also work for a table that does not exist yet; the
    // checks by place need the resolved path.
    const std::string name = Utf8FromPath(table);
    std::error_code error;
    // symlink_status looks at the link itself and not at what it leads to. A missing table has no
    // link type and passes.
    if (fs::is_symlink(fs::symlink_status(table, error)))
        return FillText(ToolText("Photos", "%1 is a link; the table is written only onto a file "
                                           "of its own or a new name"),
                        {name});
    if (CanReadPictureFormat(PictureFormat(qtPath(table))))
        return FillText(
            ToolText("Photos",
                     "%1 has the name of a picture; give the table a name ending in .tsv"),
            {name});
    // weakly_canonical resolves the part of the path that exists and only tidies the rest, so a
    // new table in an existing folder still gets its real place.
    const fs::path real = fs::weakly_canonical(table, error);
    if (error)
        return {};
    // Compares whole path parts, not letters: for the root /q/pics the table /q/pics/t.tsv is
    // within, as all parts of the root match, while /q/pics2/t.tsv differs at the last one. A path
    // counts as within itself, which the catalogue check below relies on.
    const auto within = [&](const fs::path& inner) {
        std::error_code innerError;
        const fs::path root = fs::weakly_canonical(inner, innerError);
        return !innerError &&
               std::mismatch(root.begin(), root.end(), real.begin(), real.end()).first ==
                   root.end();
    };
    if (within(folder / kPictureFolder))
        return FillText(ToolText("Photos", "%1 lies in %2/, where only pictures belong"),
                        {name, kPictureFolder});
    if (within(folder / kOriginalsFolder))
        return FillText(ToolText("Photos", "%1 lies in %2/, where fit keeps the originals"),
                        {name, kOriginalsFolder});
    // The path comparison also finds a catalogue that does not exist yet. equivalent adds the case
    // of another name for the same existing file, such as a hard link.
    if (within(folder / kCatalogueFileName) ||
        fs::equivalent(table, folder / kCatalogueFileName, error))
        return FillText(
            ToolText("Photos", "%1 is the quiz's catalogue; build writes that from the table"),
            {name});
    return {};
}

// A row for each file whose picture is not taken yet: Name from the file name, no short name,
// every level. Files whose name cannot be an animal's are reported with the fix; again is the
// option that runs init once more.
void rowsOfPictures(const std::vector<std::string>& files,
                    std::map<std::string, std::string>& taken, TQuizAnimals& animals,
                    ToolReport& report, const std::string& again) {
    // Status 1 and a message, then the loop goes on: one bad name costs its own row only.
    const auto problem = [&](const std::string& file, const std::string& text) {
        report.err.push_back(shown(file) + ": " + text);
        report.status = 1;
    };
    for (const std::string& file : files) {
        const std::string name = nameOfFile(file);
        const std::size_t limit = decltype(TQuizAnimal::Name)::capacity;
        // Both sides count bytes, not letters. The test comes before MakeAnimal, so the message
        // can give the full length of the name.
        if (name.size() > limit) {
            problem(file,
                    FillText(ToolText("Photos", "the name %1 has %2 bytes, more than the %3 a "
                                                "name can hold (ä, ö, ü and ß take two); rename "
                                                "the file to a shorter name, then run init again "
                                                "with %4"),
                             {QuoteText(name), std::to_string(name.size()), std::to_string(limit),
                              again}));
            continue;
        }
        const TQuizAnimal animal = MakeAnimal(name, kNoShortName, "1234", "");
        if (PicturePathRefused(name)) {
            problem(file, FillText(ToolText("Photos", "the name %1 holds a \\, which a picture "
                                                      "path cannot; rename the file"),
                                   {QuoteText(name)}));
            continue;
        }
        // Formats a table of this one row just to learn whether the name can stand in a table. The
        // text is thrown away, and only the first problem is shown.
        const FormattedTable row = FormatAnimalTable({animal});
        if (!row.problems.empty()) {
            problem(file, FillText(ToolText("Photos", "the name %1; rename the file, then run "
                                                      "init again with %2"),
                                   {TableProblemMessage(row.problems.front()), again}));
            continue;
        }
        // "Wolf.jpg", "Wolf.png" and "Wolf_.jpg" all want the picture pics/Wolf.jpg.
        if (const auto [at, added] = taken.emplace(PictureFileName(name), file); !added) {
            // emplace leaves an entry that is there alone, so the first file listed keeps the
            // picture and later ones are reported against it. As this is the last check, a file
            // refused further up never blocks the picture for another file.
            problem(file, FillText(ToolText("Photos", "the name %1 would share the picture %2 "
                                                      "with %3; rename or remove one of them"),
                                   {QuoteText(name), shown(at->first), shown(at->second)}));
            continue;
        }
        animals.push_back(animal);
    }
}

// A path as a shell word: quoted when it holds anything but plain letters.
std::string shellWord(const std::string& text) {
    // An empty text goes on to be quoted as '', since otherwise the word would vanish from the
    // command.
    if (!text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
            // isalnum is undefined for negative values, which bytes of UTF-8 are where char is
            // signed.
            return std::isalnum(static_cast<unsigned char>(c)) ||
                   std::string_view("/._-+").find(c) != std::string_view::npos;
        }))
        return text;
    std::string quoted = "'";
    // Nothing can be escaped inside single quotes, so a quote in the text closes them, adds an
    // escaped quote and opens them again: it's becomes 'it'\''s'.
    for (const char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// What comes after init, as commands to copy.
std::string nextCommands(const fs::path& folder, const fs::path& table) {
    const std::string dir = shellWord(Utf8FromPath(folder));
    const std::string tool = "morvaskel-catalogue ";
    std::string build = tool + "build " + shellWord(Utf8FromPath(table));
    // Compares spellings, not places. For the folder "quiz/" and the table "quiz/t.tsv" the parent
    // is "quiz", which differs from "quiz/", so -o is added; it then names the catalogue in that
    // same folder and does no harm.
    if (table.parent_path() != folder)
        build += " -o " + shellWord(Utf8FromPath(folder / kCatalogueFileName));
    return FillText(ToolText("Photos", "%1, then %2, then %3"),
                    {tool + "fit " + dir, build, tool + "check " + dir});
}

} // namespace

// Everything that can refuse the table is asked before rows are made, and the table is written in
// one go at the end. Files that got no row leave status 1 but do not stop the others, and without
// any usable picture a table with 0 animals is still written.
ToolReport InitTable(const fs::path& folder, const fs::path& table, bool overwrite) {
    ToolReport report;
    std::vector<std::string> files;
    if (!listPictures(folder, files, report))
        return report;
    if (const std::string why = tableRefused(folder, table); !why.empty()) {
        report.err.push_back(FillText(ToolText("Photos", "%1, so it is not written"), {why}));
        report.status = 2;
        return report;
    }
    std::error_code error;
    // Taken before writing and used again if that fails, since only a table that existed can be
    // said to be as it was.
    const fs::file_status status = fs::status(table, error);
    if (fs::exists(status) && !overwrite) {
        report.err.push_back(
            FillText(ToolText("Photos", "%1 exists already; give another name with -o, --add to "
                                        "add rows for the pictures it has none for, or --force to "
                                        "replace it"),
                     {Utf8FromPath(table)}));
        report.status = 2;
        return report;
    }
    // An existing path gets this far only with overwrite set. Even then a folder or a device is
    // left alone.
    if (fs::exists(status) && !fs::is_regular_file(status)) {
        report.err.push_back(
            FillText(ToolText("Photos", "%1 is not a regular file, so it is not replaced"),
                     {Utf8FromPath(table)}));
        report.status = 2;
        return report;
    }

    TQuizAnimals animals;
    std::map<std::string, std::string> taken; // picture file name -> the file it came from
    rowsOfPictures(files, taken, animals, report, "--force");

    // Sorts by bytes and not as a dictionary would: Ä starts with the byte C3, so "Äsche" comes
    // after "Zander".
    std::stable_sort(
        animals.begin(), animals.end(),
        [](const TQuizAnimal& a, const TQuizAnimal& b) { return a.Name.view() < b.Name.view(); });
    // The problems of this result are not looked at, because rowsOfPictures kept out every row
    // that has one on its own.
    const FormattedTable formatted = FormatAnimalTable(animals);
    // A temporary file beside the table replaces it only once all of it is on disk; a full disk,
    // a file size limit or a signal leaves the old table as it was, and no temporary file.
    try {
        RemoveStaleTemporaryFiles(table);
        ReplacingFile out(table);
        out.write(formatted.text);
        out.commit();
    } catch (const WriteError& failure) {
        report.err.push_back(
            FillText(fs::exists(status) ? ToolText("Photos", "cannot write %1: %2; the table is as "
                                                             "it was")
                                        : ToolText("Photos", "cannot write %1: %2"),
                     {Utf8FromPath(table), WriteErrorText(failure)}));
        report.status = 2;
        return report;
    }
    // Reached with status 1 as well, when some files got no row; their messages are in err beside
    // this line.
    report.out.push_back(FillText(
        animals.size() == 1 ? ToolText("Photos", "%1: %2 animal written; edit the names, short "
                                                 "names, levels and umlaut flags, then run %3")
                            : ToolText("Photos", "%1: %2 animals written; edit the names, short "
                                                 "names, levels and umlaut flags, then run %3"),
        {Utf8FromPath(table), std::to_string(animals.size()), nextCommands(folder, table)}));
    return report;
}

// The table must exist and parse without a single problem. Its bytes are kept exactly as read and
// the new rows go behind them, so edits, row order and formatting made by hand survive; nothing is
// sorted again.
ToolReport AddToTable(const fs::path& folder, const fs::path& table) {
    ToolReport report;
    std::vector<std::string> files;
    if (!listPictures(folder, files, report))
        return report;
    const std::string tableName = Utf8FromPath(table);
    if (const std::string why = tableRefused(folder, table); !why.empty()) {
        report.err.push_back(FillText(ToolText("Photos", "%1, so it is not written"), {why}));
        report.status = 2;
        return report;
    }
    std::string bytes;
    try {
        bytes = ReadRegularFile(table, kMaxTableBytes,
                                FillText(ToolText("Photos", "a table has at most %1 bytes"),
                                         {std::to_string(kMaxTableBytes)}));
    } catch (const CatalogueError& error) {
        report.err.push_back(FillText(
            ToolText("Photos", "cannot read %1: %2; without a table, run init without --add"),
            {tableName, error.what()}));
        report.status = 2;
        return report;
    }
    const ParsedTable parsed = ParseAnimalTable(bytes);
    // Counts the problems beyond the listed ones too. One is enough to stop: an animal whose row
    // cannot be read would look as if it had none, and its picture would get a second row.
    if (const std::size_t count = parsed.problems.size() + parsed.moreProblems; count > 0) {
        report.err.push_back(FillText(
            count == 1 ? ToolText("Photos", "%1: %2 problem (build lists them), so no row was "
                                            "added; mend the table, then run init --add again")
                       : ToolText("Photos", "%1: %2 problems (build lists them), so no row was "
                                            "added; mend the table, then run init --add again"),
            {tableName, std::to_string(count)}));
        report.status = 1;
        return report;
    }
    // Starts with the pictures of the rows in the table. The file name stays empty, because the
    // table does not say which file a row came from.
    std::map<std::string, std::string> taken;
    for (const TQuizAnimal& animal : parsed.animals)
        taken.emplace(PictureFileName(animal.Name.view()), std::string());
    // A picture the table shows already has its row, whatever its file's extension.
    std::vector<std::string> newFiles;
    std::copy_if(files.begin(), files.end(), std::back_inserter(newFiles),
                 [&](const std::string& file) {
                     // "Wolf_.jpg" gives "Wolf " with a blank at the end; trimmed, it is looked up
                     // like the name in a row for "Wolf".
                     return !taken.contains(PictureFileName(TrimBlanks(nameOfFile(file))));
                 });
    TQuizAnimals animals;
    // The same map goes on to collect the new files' pictures, so two new files that want one
    // picture are found here as well.
    rowsOfPictures(newFiles, taken, animals, report, "--add");
    if (animals.empty()) {
        report.out.push_back(
            FillText(ToolText("Photos", "%1: every picture has its row already; nothing added"),
                     {tableName}));
        return report;
    }

    // The new rows as the table is stored: its separator, line end and encoding.
    const TableFormat& format = parsed.format;
    // Gathered as plain text and encoded only when written, while bytes stays in the encoding of
    // the file.
    std::string lines;
    // When the last line has no line end, one is added first, or the first new row would run on
    // into that line. The test encodes the \n because bytes is not decoded, and it also recognises
    // \r\n, which ends in \n. An empty table needs none.
    if (!bytes.empty() && !bytes.ends_with(EncodeTableText("\n", format.encoding)))
        lines += format.crlf ? "\r\n" : "\n";
    std::string names;
    for (const TQuizAnimal& animal : animals) {
        // The second and fourth cells, short name and umlaut flag, stay empty for the user to fill
        // in.
        lines += FormatTableLine({animal.Name.view(), {}, animal.Levels.view(), {}}, format);
        names += (names.empty() ? "" : ", ") + animal.Name.str();
    }
    // Through a temporary file, as init writes: a failure leaves the table as it was.
    try {
        RemoveStaleTemporaryFiles(table);
        ReplacingFile out(table);
        // Written back as read and not formatted from the parsed rows, so the old part of the
        // table does not change by a byte.
        out.write(bytes);
        out.write(EncodeTableText(lines, format.encoding));
        out.commit();
    } catch (const WriteError& failure) {
        report.err.push_back(
            FillText(ToolText("Photos", "cannot write %1: %2; the table is as it was"),
                     {tableName, WriteErrorText(failure)}));
        report.status = 2;
        return report;
    }
    report.out.push_back(FillText(
        animals.size() == 1
            ? ToolText("Photos", "%1: %2 row added at the end (%3); edit it, then run %4")
            : ToolText("Photos", "%1: %2 rows added at the end (%3); edit them, then run %4"),
        {tableName, std::to_string(animals.size()), names, nextCommands(folder, table)}));
    return report;
}

namespace {

// JPEG has no transparency: what is see-through shows white, not black.
QImage opaque(const QImage& image) {
    // An image without an alpha channel is returned as it is, so only see-through pictures cost a
    // second image.
    if (!image.hasAlphaChannel())
        return image;
    // RGB32 has no alpha channel, so what is drawn onto the white stays blended with it.
    QImage flat(image.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    QPainter painter(&flat);
    painter.drawImage(0, 0, image);
    // Ends the painting before the image is returned, so that no painter is still active on it.
    painter.end();
    return flat;
}

// Empty means failure. fit compares these bytes with a picture that a stopped run wrote, so after
// a change to the quality or the encoding such a picture no longer matches and is reported as a
// file in the way.
QByteArray encodeJpeg(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpg");
    writer.setQuality(kJpegQuality);
    // A failed write may have left part of a picture in bytes, so an empty array is returned in
    // its place.
    return writer.write(opaque(image)) ? bytes : QByteArray();
}

std::string sizeText(QSize size) {
    return std::to_string(size.width()) + " x " + std::to_string(size.height());
}

std::string asText(const QByteArray& bytes) {
    // The length is given because JPEG data holds zero bytes, at which a plain C string would end.
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// Whether the file holds exactly these bytes (a picture an interrupted run wrote already).
bool holds(const fs::path& file, const QByteArray& bytes) {
    QFile in(qtPath(file));
    std::error_code error;
    // The tests run from cheap to dear and stop at the first that fails: a link or a folder is
    // never opened, and a file of another size is never read.
    return fs::is_regular_file(fs::symlink_status(file, error)) && in.open(QIODevice::ReadOnly) &&
           in.size() == bytes.size() && in.readAll() == bytes;
}

// Works on one quiz folder for one run. recover comes first, since it moves files that fit must
// see, then fit once for each file, then summary, which reads the counts. The report is held by
// reference and must outlive the object.
class Fitter {
public:
    Fitter(const fs::path& folder, int box, ToolReport& report)
        : pics_(folder / kPictureFolder), originals_(folder / kOriginalsFolder), box_(box),
          report_(report) {}

    // An original kept in originals/ whose picture is gone: a run stopped or failed between
    // moving the original and writing its picture (as earlier versions did it in that order),
    // or one stopped while both names led to the original. It goes back into pics/ and is
    // fitted again.
    void recover() {
        std::error_code error;
        // A missing originals/ means that there is nothing to put back. A link fails the test too,
        // as symlink_status does not follow it.
        if (!fs::is_directory(fs::symlink_status(originals_, error)))
            return;
        // The names are collected before anything is moved, because the loop below takes entries
        // out of the folder being listed. Sorting makes the order of the messages the same on each
        // file system.
        std::vector<std::string> kept;
        for (const fs::directory_entry& entry : fs::directory_iterator(originals_, error)) {
            std::error_code kindError;
            const std::string name = Utf8FromPath(entry.path().filename());
            // is_regular_file follows links, so links need a test of their own.
            if (!IsCompanionFile(name) && entry.is_regular_file(kindError) &&
                !entry.is_symlink(kindError))
                kept.push_back(name);
        }
        std::sort(kept.begin(), kept.end());
        for (const std::string& file : kept) {
            const fs::path original = originals_ / PathFromUtf8(file);
            const fs::path inPics = pics_ / PathFromUtf8(file);
            // The name fit would write. For originals/Wolf.png, inPics is pics/Wolf.png and target
            // is pics/Wolf.jpg; for originals/Wolf.jpg both are the same path.
            const fs::path target = pics_ / PathFromUtf8(PictureFileName(nameOfFile(file)));
            std::error_code lookError;
            // Two names of one file, each in its own folder: only then does removing the one in
            // originals/ keep the photo. A picture that is a link to its original, or a pics/
            // that leads to originals/, shows the one name twice.
            const bool secondName = fs::is_regular_file(fs::symlink_status(inPics, lookError)) &&
                                    fs::equivalent(original, inPics, lookError) &&
                                    fs::hard_link_count(original, lookError) > 1 && !lookError;
            // The state after place has made the hard link but not yet put the new picture in.
            // Removing the name in originals/ leaves the photo in pics/ and clears the way, since
            // fit refuses a file whose original is already kept.
            if (secondName) {
                fs::remove(original, lookError);
                if (!lookError)
                    report_.out.push_back(
                        FillText(ToolText("Photos", "%1: an earlier fit was stopped before it "
                                                    "wrote this picture; it is fitted again"),
                                 {shown(file)}));
                continue;
            }
            const auto absent = [](const fs::path& path) {
                std::error_code statusError;
                const fs::file_status status = fs::symlink_status(path, statusError);
                if (status.type() == fs::file_type::not_found)
                    return true;
                // What a full disk left of a picture, under earlier versions.
                return fs::is_regular_file(status) && fs::file_size(path, statusError) == 0;
            };
            // After a fit that finished, originals/Wolf.png stands beside pics/Wolf.jpg: target is
            // there and nothing is moved. Only when neither name holds a picture does the original
            // go back.
            if (!absent(inPics) || !absent(target))
                continue;
            // rename replaces an existing file, so an empty leftover of the same name in pics/
            // gives way to the original.
            fs::rename(original, inPics, lookError);
            if (lookError)
                problem(file, FillText(ToolText("Photos", "its original is in %1/ without its "
                                                          "picture, and cannot be moved back: %2"),
                                       {kOriginalsFolder, lookError.message()}));
            else
                report_.out.push_back(
                    FillText(ToolText("Photos", "%1: back from %2/, where an earlier fit that did "
                                                "not finish left it without its picture; it is "
                                                "fitted again"),
                             {shown(file), kOriginalsFolder}));
        }
    }

    // All refusals, the reading and the encoding come before the first change on disk, so a return
    // up to that point leaves the folder as it was. A problem ends this file only; FitPictures
    // goes on with the next.
    void fit(const std::string& file) {
        const std::string target = PictureFileName(nameOfFile(file));
        if (PicturePathRefused(nameOfFile(file)))
            return problem(file, ToolText("Photos", "its name holds a \\, which a picture path "
                                                    "cannot; rename it"));
        const fs::path source = pics_ / PathFromUtf8(file);
        const fs::path written = pics_ / PathFromUtf8(target);
        const QString sourceName = qtPath(source);
        const std::string format = PictureFormat(sourceName).toUpper().toStdString();

        // Only a file that already has its final name and format can stay as it is. Wolf.png needs
        // a new Wolf.jpg however small it is.
        if (target == file && format == "JPG") {
            const PictureRead box = ReadBoxPicture(sourceName, box_);
            if (box.fault != PictureFault::None)
                return problem(file, PictureFaultText(box, "JPEG"));
            // This keeps a second run from encoding its own results again. It comes before the
            // test for links, so a link to a picture that already fits counts as unchanged and is
            // not refused.
            if (!box.cut && !box.turned) {
                ++unchanged_;
                return;
            }
        }
        std::error_code error;
        // A link's file lies elsewhere: neither it nor its place is changed.
        if (fs::is_symlink(fs::symlink_status(source, error)))
            return problem(file, FillText(ToolText("Photos", "is a link; fit changes only the "
                                                             "quiz's own files (copy the photo "
                                                             "into %1/ instead)"),
                                          {kPictureFolder}));
        if (const std::string why = OriginalsFolderProblem(originals_.parent_path()); !why.empty())
            return problem(file, why);
        const fs::path kept = originals_ / PathFromUtf8(file);
        // rename would replace a file of that name without a word, so this test is what protects
        // an original kept earlier. symlink_status also finds a link that leads nowhere.
        if (fs::exists(fs::symlink_status(kept, error)))
            return problem(file, FillText(ToolText("Photos", "its original would go to %1/%2, "
                                                             "which exists already; move that "
                                                             "away first"),
                                          {kOriginalsFolder, file}));

        const PictureRead read = ReadFittedPicture(sourceName, box_);
        if (read.fault != PictureFault::None)
            return problem(file, PictureFaultText(read, format == "JPG" ? "JPEG" : format));
        // The whole picture is made in memory first, so a failure to encode costs nothing on disk.
        const QByteArray bytes = encodeJpeg(read.image);
        if (bytes.isEmpty())
            return problem(file, ToolText("Photos", "could not be written as JPEG"));

        // Anything by that name, a picture written earlier in this run or a link leading out of
        // the folder included, stays as it is; only the picture a stopped run wrote is taken.
        bool resumed = false;
        // With Wolf.png and Wolf.jpg both in pics/, Wolf.png would overwrite the other photo. It
        // goes on only if Wolf.jpg holds exactly the bytes just encoded; then a stopped run wrote
        // it and only the move is missing. When target is the file itself, it is meant to be
        // replaced.
        if (target != file && fs::exists(fs::symlink_status(written, error))) {
            if (!holds(written, bytes))
                return problem(file, FillText(ToolText("Photos", "would become %1, which exists "
                                                                 "already; rename or remove one "
                                                                 "of them"),
                                              {shown(target)}));
            resumed = true;
        }

        // True only when the folder was made just now, which decides below whether a failure may
        // remove it again.
        const bool madeFolder = fs::create_directories(originals_, error);
        if (error)
            return problem(file,
                           FillText(ToolText("Photos", "cannot make %1/: %2; nothing changed"),
                                    {kOriginalsFolder, error.message()}));
        std::string failure;
        if (resumed) {
            // Only the move was left to do.
            fs::rename(source, kept, error);
            if (error)
                failure = FillText(
                    ToolText("Photos", "cannot be moved to %1/: %2; %3 is written already"),
                    {kOriginalsFolder, error.message(), shown(target)});
        } else {
            failure = place(file, target, bytes);
        }
        if (!failure.empty()) {
            if (madeFolder)
                fs::remove(originals_, error); // only while it is empty
            return problem(file, failure);
        }
        ++changed_;
        std::string line = shown(file) + " -> " + shown(target) + ": ";
        // read.size is the size before turning, so it is compared both ways round: 300 x 400
        // turned to 400 x 300 is not scaled. When scaled, the old size is shown upright like the
        // new one: 4000 x 3000 turned and cut to 600 x 800 reads "3000 x 4000 to 600 x 800".
        line += read.size == read.image.size() || read.size.transposed() == read.image.size()
                    ? FillText(ToolText("Photos", "%1, not scaled"), {sizeText(read.image.size())})
                    : FillText(ToolText("Photos", "%1 to %2"),
                               {sizeText(read.turned ? read.size.transposed() : read.size),
                                sizeText(read.image.size())});
        if (read.turned)
            line += ToolText("Photos", ", turned upright");
        if (resumed)
            line += ToolText("Photos", " (written by an earlier fit that was stopped)");
        report_.out.push_back(
            FillText(ToolText("Photos", "%1; original in %2/%3"), {line, kOriginalsFolder, file}));
    }

    void summary() {
        std::string text =
            FillText(changed_ == 1 ? ToolText("Photos", "%1 picture fitted, %2 already fit")
                                   : ToolText("Photos", "%1 pictures fitted, %2 already fit"),
                     {std::to_string(changed_), std::to_string(unchanged_)});
        // Includes originals that recover could not move back, but not the files that listPictures
        // found unreadable; those appear only in err.
        if (problems_ > 0)
            text += FillText(ToolText("Photos", ", %1 could not be fitted"),
                             {std::to_string(problems_)});
        report_.out.push_back(text);
    }

private:
    // Writes the picture and keeps the original in originals/, in an order that loses neither:
    // the new picture is on disk before the original leaves pics/. Empty when done, else why
    // not, with everything as it was.
    std::string place(const std::string& file, const std::string& target, const QByteArray& bytes) {
        // Expects that originals_ exists and that kept does not, both of which fit has seen to.
        // The two cases differ because a new name can be written beside the original, while the
        // same name has to replace it.
        const fs::path source = pics_ / PathFromUtf8(file);
        const fs::path written = pics_ / PathFromUtf8(target);
        const fs::path kept = originals_ / PathFromUtf8(file);
        std::error_code error;
        if (target != file) {
            try {
                RemoveStaleTemporaryFiles(written);
                ReplacingFile out(written);
                out.write(asText(bytes));
                out.commit();
            } catch (const WriteError& failure) {
                return FillText(ToolText("Photos", "cannot write %1: %2; nothing changed"),
                                {shown(target), WriteErrorText(failure)});
            }
            // For Wolf.png, Wolf.jpg is complete by now. A stop before this move leaves both in
            // pics/, which the next fit recognises by the bytes and finishes.
            fs::rename(source, kept, error);
            if (!error)
                return {};
            // Saved first, because the remove below overwrites error and the message needs the
            // reason the move failed.
            const std::string why = error.message();
            fs::remove(written, error);
            return error
                       ? FillText(ToolText("Photos", "cannot be moved to %1/: %2; %3 is written, "
                                                     "the original stays"),
                                  {kOriginalsFolder, why, shown(target)})
                       : FillText(ToolText("Photos", "cannot be moved to %1/: %2; nothing changed"),
                                  {kOriginalsFolder, why});
        }
        // The same name: the original gets its second name in originals/ first, and keeps it
        // when the picture replaces it in pics/. Where the file system has no hard links, it is
        // moved there just before the new picture, already written, takes its place.
        fs::create_hard_link(source, kept, error);
        // Kept apart from error, which later calls overwrite, while the steps below and the
        // handler still need to know which way was taken.
        const bool linked = !error;
        try {
            RemoveStaleTemporaryFiles(written);
            ReplacingFile out(written);
            out.write(asText(bytes));
            // Moved as late as possible: between this rename and the commit pics/ has no picture
            // of that name. A run stopped in between is what recover mends by moving the original
            // back.
            if (!linked) {
                fs::rename(source, kept, error);
                if (error)
                    return FillText(
                        ToolText("Photos", "cannot be moved to %1/: %2; nothing changed"),
                        {kOriginalsFolder, error.message()});
            }
            // Puts the new picture under the name in pics/. With a hard link the old photo lives
            // on under its name in originals/, as replacing one name does not touch the other.
            out.commit();
        } catch (const WriteError& failure) {
            if (linked)
                fs::remove(kept, error);
            else
                fs::rename(kept, source, error);
            return error ? FillText(ToolText("Photos", "cannot write %1: %2; the original stays "
                                                       "in %3/"),
                                    {shown(target), WriteErrorText(failure), kOriginalsFolder})
                         : FillText(ToolText("Photos", "cannot write %1: %2; nothing changed"),
                                    {shown(target), WriteErrorText(failure)});
        }
        return {};
    }

    void problem(const std::string& file, const std::string& text) {
        report_.err.push_back(shown(file) + ": " + text);
        report_.status = 1;
        ++problems_;
    }

    const fs::path pics_;
    const fs::path originals_;
    // Goes unchanged to both ReadBoxPicture and ReadFittedPicture, so the test for a picture that
    // fits and the fitting use the same box.
    const int box_;
    ToolReport& report_;
    int changed_ = 0;
    int unchanged_ = 0;
    int problems_ = 0;
};

} // namespace

// Empty when originals/ is a real folder and also when it is missing, since fit then makes it. The
// path is looked at without following links, so a link to a folder is refused as a link.
std::string OriginalsFolderProblem(const fs::path& folder) {
    std::error_code error;
    const fs::file_status status = fs::symlink_status(folder / kOriginalsFolder, error);
    if (fs::is_symlink(status))
        return FillText(ToolText("Photos", "%1/ is a link; originals are moved only into a folder "
                                           "of the quiz's own"),
                        {kOriginalsFolder});
    if (fs::exists(status) && !fs::is_directory(status))
        return FillText(ToolText("Photos", "%1 is not a folder; move it away so that originals "
                                           "can be kept there"),
                        {kOriginalsFolder});
    return {};
}

ToolReport FitPictures(const fs::path& folder, int box) {
    ToolReport report;
    std::vector<std::string> files;
    if (!listPictures(folder, files, report))
        return report;
    Fitter fitter(folder, box, report);
    const fs::path originals = folder / kOriginalsFolder;
    std::error_code error;
    // recover moves and removes files, so it runs only on a real folder that lies within the quiz
    // folder. Otherwise fit itself reports what is wrong for each picture that needs it.
    if (fs::is_directory(fs::symlink_status(originals, error)) &&
        FolderBounds(folder).contains(originals)) {
        fitter.recover();
        // recover may have put photos back into pics/, so the list made before it is out of date.
        files.clear();
        // Counted after recover, so its messages stay and only the lines that the second listing
        // repeats are cut off.
        const std::size_t named = report.err.size();
        listPictures(folder, files, report);
        // Named once, by the first listing.
        report.err.resize(named);
    }
    for (const std::string& file : files)
        fitter.fit(file);
    fitter.summary();
    return report;
}
