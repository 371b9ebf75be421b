#include "photos.h"

#include "catalogue.h"
#include "check.h"
#include "messages.h"
#include "picturepath.h"
#include "picturereader.h"
#include "table.h"
#include "text.h"
#include "utf8path.h"

#include <QBuffer>
#include <QFile>
#include <QImageWriter>
#include <QPainter>
#include <QSaveFile>

#include <algorithm>
#include <cctype>
#include <iterator>
#include <map>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// High enough that no block artefacts show at the box's size.
constexpr int kJpegQuality = 92;
constexpr const char* kOriginalsFolder = "originals";

QString qtPath(const fs::path& path) {
    return QString::fromStdString(Utf8FromPath(path));
}

// pics/<file>, in quotes with escapes when the name holds bytes a terminal would act on.
std::string shown(const std::string& file) {
    const std::string path = std::string(kPictureFolder) + "/" + file;
    const bool plain = IsUtf8(path) && std::none_of(path.begin(), path.end(), [](char c) {
                           return static_cast<unsigned char>(c) < 32 || c == '\x7F';
                       });
    return plain ? path : QuoteText(path);
}

// The picture files of pics/, by name: regular files with an extension Qt's plugins read.
std::vector<std::string> pictureFiles(const fs::path& pics, std::error_code& error) {
    std::vector<std::string> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(pics, error)) {
        std::error_code kindError;
        const std::string name = Utf8FromPath(entry.path().filename());
        if (name.starts_with('.') || !entry.is_regular_file(kindError))
            continue;
        if (CanReadPictureFormat(PictureFormat(QString::fromStdString(name))))
            files.push_back(name);
    }
    std::sort(files.begin(), files.end());
    return files;
}

// "Weißer_Hai.JPG" gives "Weißer Hai".
std::string nameOfFile(const std::string& file) {
    std::string name = file.substr(0, file.rfind('.'));
    std::replace(name.begin(), name.end(), '_', ' ');
    return name;
}

bool listPictures(const fs::path& folder, std::vector<std::string>& files, ToolReport& report) {
    const fs::path pics = folder / kPictureFolder;
    std::error_code error;
    if (!fs::is_directory(pics, error)) {
        report.err.push_back(Utf8FromPath(pics) + " is not a folder; put the photos there first");
        report.status = 2;
        return false;
    }
    files = pictureFiles(pics, error);
    if (error) {
        report.err.push_back("cannot list " + Utf8FromPath(pics) + ": " + error.message());
        report.status = 2;
        return false;
    }
    return true;
}

// A row for each file whose picture is not taken yet: Name from the file name, no short name,
// every level. Files whose name cannot be an animal's are reported with the fix; again is the
// option that runs init once more.
void rowsOfPictures(const std::vector<std::string>& files,
                    std::map<std::string, std::string>& taken, TQuizAnimals& animals,
                    ToolReport& report, const std::string& again) {
    const auto problem = [&](const std::string& file, const std::string& text) {
        report.err.push_back(shown(file) + ": " + text);
        report.status = 1;
    };
    for (const std::string& file : files) {
        const std::string name = nameOfFile(file);
        const std::size_t limit = decltype(TQuizAnimal::Name)::capacity;
        if (name.size() > limit) {
            problem(file, "the name " + QuoteText(name) + " has " + std::to_string(name.size()) +
                              " bytes, more than the " + std::to_string(limit) +
                              " a name can hold (ä, ö, ü and ß take two); rename the file to a "
                              "shorter name, then run init again with " +
                              again);
            continue;
        }
        const TQuizAnimal animal = MakeAnimal(name, kNoShortName, "1234", "");
        if (PicturePathRefused(name)) {
            problem(file, "the name " + QuoteText(name) +
                              " holds a \\, which a picture path cannot; rename the file");
            continue;
        }
        const FormattedTable row = FormatAnimalTable({animal});
        if (!row.problems.empty()) {
            problem(file, "the name " + TableProblemMessage(row.problems.front()) +
                              "; rename the file, then run init again with " + again);
            continue;
        }
        // "Wolf.jpg", "Wolf.png" and "Wolf_.jpg" all want the picture pics/Wolf.jpg.
        if (const auto [at, added] = taken.emplace(PictureFileName(name), file); !added) {
            problem(file, "the name " + QuoteText(name) + " would share the picture " +
                              shown(at->first) + " with " + shown(at->second) +
                              "; rename or remove one of them");
            continue;
        }
        animals.push_back(animal);
    }
}

// A path as a shell word: quoted when it holds anything but plain letters.
std::string shellWord(const std::string& text) {
    if (!text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
            return std::isalnum(static_cast<unsigned char>(c)) ||
                   std::string_view("/._-+").find(c) != std::string_view::npos;
        }))
        return text;
    std::string quoted = "'";
    for (const char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// What comes after init, as commands to copy.
std::string nextCommands(const fs::path& folder, const fs::path& table) {
    const std::string dir = shellWord(Utf8FromPath(folder));
    const std::string tool = "morvaskel-catalogue ";
    std::string build = tool + "build " + shellWord(Utf8FromPath(table));
    if (table.parent_path() != folder)
        build += " -o " + shellWord(Utf8FromPath(folder / kCatalogueFileName));
    return tool + "fit " + dir + ", then " + build + ", then " + tool + "check " + dir;
}

} // namespace

ToolReport InitTable(const fs::path& folder, const fs::path& table, bool overwrite) {
    ToolReport report;
    std::vector<std::string> files;
    if (!listPictures(folder, files, report))
        return report;
    std::error_code error;
    const fs::file_status status = fs::status(table, error);
    if (fs::exists(status) && !overwrite) {
        report.err.push_back(Utf8FromPath(table) +
                             " exists already; give another name with -o, --add to add rows for "
                             "the pictures it has none for, or --force to replace it");
        report.status = 2;
        return report;
    }
    if (fs::exists(status) && !fs::is_regular_file(status)) {
        report.err.push_back(Utf8FromPath(table) + " is not a regular file, so it is not replaced");
        report.status = 2;
        return report;
    }

    TQuizAnimals animals;
    std::map<std::string, std::string> taken; // picture file name -> the file it came from
    rowsOfPictures(files, taken, animals, report, "--force");

    std::stable_sort(
        animals.begin(), animals.end(),
        [](const TQuizAnimal& a, const TQuizAnimal& b) { return a.Name.view() < b.Name.view(); });
    const FormattedTable formatted = FormatAnimalTable(animals);
    QSaveFile out(qtPath(table));
    if (!out.open(QIODevice::WriteOnly) ||
        out.write(formatted.text.data(), qint64(formatted.text.size())) !=
            qint64(formatted.text.size()) ||
        !out.commit()) {
        report.err.push_back("cannot write " + Utf8FromPath(table) + ": " +
                             out.errorString().toStdString());
        report.status = 2;
        return report;
    }
    report.out.push_back(Utf8FromPath(table) + ": " + std::to_string(animals.size()) +
                         (animals.size() == 1 ? " animal" : " animals") +
                         " written; edit the names, short names, levels and umlaut flags, then "
                         "run " +
                         nextCommands(folder, table));
    return report;
}

ToolReport AddToTable(const fs::path& folder, const fs::path& table) {
    ToolReport report;
    std::vector<std::string> files;
    if (!listPictures(folder, files, report))
        return report;
    const std::string tableName = Utf8FromPath(table);
    std::string bytes;
    try {
        bytes = ReadRegularFile(table, kMaxTableBytes,
                                "a table has at most " + std::to_string(kMaxTableBytes) + " bytes");
    } catch (const CatalogueError& error) {
        report.err.push_back("cannot read " + tableName + ": " + error.what() +
                             "; without a table, run init without --add");
        report.status = 2;
        return report;
    }
    const ParsedTable parsed = ParseAnimalTable(bytes);
    if (!parsed.problems.empty()) {
        report.err.push_back(
            tableName + ": " + std::to_string(parsed.problems.size() + parsed.moreProblems) +
            (parsed.problems.size() + parsed.moreProblems == 1 ? " problem" : " problems") +
            " (build lists them), so no row was added; mend the table, then run init --add "
            "again");
        report.status = 1;
        return report;
    }
    std::map<std::string, std::string> taken;
    for (const TQuizAnimal& animal : parsed.animals)
        taken.emplace(PictureFileName(animal.Name.view()), std::string());
    // A picture the table shows already has its row, whatever its file's extension.
    std::vector<std::string> newFiles;
    std::copy_if(files.begin(), files.end(), std::back_inserter(newFiles),
                 [&](const std::string& file) {
                     return !taken.contains(PictureFileName(TrimBlanks(nameOfFile(file))));
                 });
    TQuizAnimals animals;
    rowsOfPictures(newFiles, taken, animals, report, "--add");
    if (animals.empty()) {
        report.out.push_back(tableName + ": every picture has its row already; nothing added");
        return report;
    }

    // The new rows as the table is stored: its separator, line end and encoding.
    const TableFormat& format = parsed.format;
    std::string lines;
    const std::string lineEnd = format.crlf ? "\r\n" : "\n";
    if (!bytes.empty() && !bytes.ends_with(EncodeTableText("\n", format.encoding)))
        lines += lineEnd;
    std::string names;
    for (const TQuizAnimal& animal : animals) {
        lines += FormatTableLine({animal.Name.view(), {}, animal.Levels.view(), {}}, format);
        names += (names.empty() ? "" : ", ") + animal.Name.str();
    }
    const std::string added = EncodeTableText(lines, format.encoding);
    QSaveFile out(qtPath(table));
    if (!out.open(QIODevice::WriteOnly) ||
        out.write(bytes.data(), qint64(bytes.size())) != qint64(bytes.size()) ||
        out.write(added.data(), qint64(added.size())) != qint64(added.size()) || !out.commit()) {
        report.err.push_back("cannot write " + tableName + ": " + out.errorString().toStdString() +
                             "; the table is as it was");
        report.status = 2;
        return report;
    }
    report.out.push_back(tableName + ": " + std::to_string(animals.size()) +
                         (animals.size() == 1 ? " row" : " rows") + " added at the end (" + names +
                         "); edit them, then run " + nextCommands(folder, table));
    return report;
}

namespace {

// JPEG has no transparency: what is see-through shows white, not black.
QImage opaque(const QImage& image) {
    if (!image.hasAlphaChannel())
        return image;
    QImage flat(image.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    QPainter painter(&flat);
    painter.drawImage(0, 0, image);
    painter.end();
    return flat;
}

QByteArray encodeJpeg(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpg");
    writer.setQuality(kJpegQuality);
    return writer.write(opaque(image)) ? bytes : QByteArray();
}

std::string sizeText(QSize size) {
    return std::to_string(size.width()) + " x " + std::to_string(size.height());
}

class Fitter {
public:
    Fitter(const fs::path& folder, int box, ToolReport& report)
        : pics_(folder / kPictureFolder), originals_(folder / kOriginalsFolder), box_(box),
          report_(report) {}

    void fit(const std::string& file) {
        const std::string target = PictureFileName(nameOfFile(file));
        if (PicturePathRefused(nameOfFile(file)))
            return problem(file, "its name holds a \\, which a picture path cannot; rename it");
        const fs::path source = pics_ / PathFromUtf8(file);
        const QString sourceName = qtPath(source);

        const PictureRead box = ReadBoxPicture(sourceName, box_);
        const std::string format = PictureFormat(sourceName).toUpper().toStdString();
        if (box.fault != PictureFault::None)
            return problem(file, PictureFaultText(box, format == "JPG" ? "JPEG" : format));
        if (target == file && format == "JPG" && !box.cut && !box.turned) {
            ++unchanged_;
            return;
        }
        std::error_code error;
        // Anything by that name, a picture written earlier in this run or a link leading out of
        // the folder included, stays as it is.
        if (target != file && fs::exists(fs::symlink_status(pics_ / PathFromUtf8(target), error)))
            return problem(file, "would become " + shown(target) +
                                     ", which exists already; rename or remove one of them");
        if (fs::is_symlink(fs::symlink_status(originals_, error)))
            return problem(file, std::string(kOriginalsFolder) +
                                     "/ is a link; originals are moved only into a folder of "
                                     "the quiz's own");
        const fs::path kept = originals_ / PathFromUtf8(file);
        if (fs::exists(fs::symlink_status(kept, error)))
            return problem(file, "its original would go to " + std::string(kOriginalsFolder) + "/" +
                                     file + ", which exists already; move that away first");

        const PictureRead read = ReadFittedPicture(sourceName, box_);
        if (read.fault != PictureFault::None)
            return problem(file, PictureFaultText(read, format));
        const QByteArray bytes = encodeJpeg(read.image);
        if (bytes.isEmpty())
            return problem(file, "could not be written as JPEG");

        // The original moves first (a rename: never copied, never lost), then the new picture
        // is written; should that fail, the original comes back.
        fs::create_directories(originals_, error);
        if (!error)
            fs::rename(source, kept, error);
        if (error)
            return problem(file, "cannot be moved to " + std::string(kOriginalsFolder) +
                                     "/: " + error.message() + "; nothing changed");
        QSaveFile out(qtPath(pics_ / PathFromUtf8(target)));
        if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit()) {
            const std::string why = out.errorString().toStdString();
            fs::rename(kept, source, error);
            return problem(
                file, "cannot write " + shown(target) + ": " + why +
                          (error ? "; the original stays in " + std::string(kOriginalsFolder) + "/"
                                 : "; nothing changed"));
        }
        ++changed_;
        std::string line = shown(file) + " -> " + shown(target) + ": ";
        line += read.size == read.image.size() || read.size.transposed() == read.image.size()
                    ? sizeText(read.image.size()) + ", not scaled"
                    : sizeText(read.turned ? read.size.transposed() : read.size) + " to " +
                          sizeText(read.image.size());
        if (read.turned)
            line += ", turned upright";
        report_.out.push_back(line + "; original in " + kOriginalsFolder + "/" + file);
    }

    void summary() {
        std::string text = std::to_string(changed_) +
                           (changed_ == 1 ? " picture fitted, " : " pictures fitted, ") +
                           std::to_string(unchanged_) + " already fit";
        if (problems_ > 0)
            text += ", " + std::to_string(problems_) +
                    (problems_ == 1 ? " could not be fitted" : " could not be fitted");
        report_.out.push_back(text);
    }

private:
    void problem(const std::string& file, const std::string& text) {
        report_.err.push_back(shown(file) + ": " + text);
        report_.status = 1;
        ++problems_;
    }

    const fs::path pics_;
    const fs::path originals_;
    const int box_;
    ToolReport& report_;
    int changed_ = 0;
    int unchanged_ = 0;
    int problems_ = 0;
};

} // namespace

ToolReport FitPictures(const fs::path& folder, int box) {
    ToolReport report;
    std::vector<std::string> files;
    if (!listPictures(folder, files, report))
        return report;
    Fitter fitter(folder, box, report);
    for (const std::string& file : files)
        fitter.fit(file);
    fitter.summary();
    return report;
}
