#include "check.h"

#include "catalogue.h"
#include "jpegheader.h"
#include "level.h"
#include "picturepath.h"
#include "picturereader.h"
#include "table.h"
#include "utf8path.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <unordered_map>
#include <unordered_set>

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kLevels = "1234";

// Decides whether a path, once every link in it is followed, still lies inside the folder.
class FolderBounds {
public:
    explicit FolderBounds(const fs::path& folder) : root_(fs::canonical(folder)) {}

    enum Where { Inside, Outside, Unknown };

    // Unknown when a folder on the way may not be entered, so the links cannot be followed.
    Where where(const fs::path& path) const {
        std::error_code error;
        const fs::path real = fs::weakly_canonical(path, error);
        if (error)
            return error == std::errc::permission_denied ? Unknown : Outside;
        return std::mismatch(root_.begin(), root_.end(), real.begin(), real.end()).first ==
                       root_.end()
                   ? Inside
                   : Outside;
    }

    bool contains(const fs::path& path) const { return where(path) == Inside; }

private:
    fs::path root_;
};

std::string label(const TQuizAnimals& animals, std::size_t index) {
    return std::to_string(index + 1) + " " + QuoteText(animals[index].Name.view());
}

// "record 3 "Puma"" or "records 3 "Puma", 5 "Puma" and 8 "Puma"".
std::string labels(const TQuizAnimals& animals, const std::vector<std::size_t>& indices) {
    std::string text = indices.size() == 1 ? "record " : "records ";
    for (std::size_t k = 0; k < indices.size(); ++k) {
        if (k > 0)
            text += k + 1 == indices.size() ? " and " : ", ";
        text += label(animals, indices[k]);
    }
    return text;
}

// The indices that share a key, groups of two or more only, ordered by their first index.
std::vector<std::vector<std::size_t>>
sharedKeys(const std::vector<std::size_t>& indices,
           const std::function<std::string(std::size_t)>& key) {
    // Sorted pairs rather than a map of lists: one allocation, not one per key.
    std::vector<std::pair<std::string, std::size_t>> keyed;
    keyed.reserve(indices.size());
    for (std::size_t index : indices)
        keyed.emplace_back(key(index), index);
    std::sort(keyed.begin(), keyed.end());
    std::vector<std::vector<std::size_t>> groups;
    for (auto first = keyed.begin(); first != keyed.end();) {
        const auto last = std::find_if(
            first, keyed.end(), [&](const auto& entry) { return entry.first != first->first; });
        if (last - first > 1) {
            std::vector<std::size_t>& group = groups.emplace_back();
            for (auto entry = first; entry != last; ++entry)
                group.push_back(entry->second);
        }
        first = last;
    }
    std::sort(groups.begin(), groups.end());
    return groups;
}

// "pics/Puma.jpg" on every system, for messages.
std::string generic(const fs::path& path) {
    return Utf8FromPath(path.generic_string<char8_t>());
}

std::string stemKey(const std::string& fileName) {
    return QFileInfo(QString::fromUtf8(fileName)).completeBaseName().toCaseFolded().toStdString();
}

class FolderChecker {
public:
    FolderChecker(const fs::path& folder, FolderCheck& result)
        : folder_(folder), bounds_(folder), result_(result) {}

    void run() {
        if (!loadCatalogue())
            return;
        result_.animals = animals_.size();
        listPictureFolder();
        checkPictures();
        checkLevels();
        checkUnusedPictures();
        checkUmlauts();
    }

private:
    void problem(std::string text) { result_.problems.push_back(std::move(text)); }

    bool loadCatalogue() {
        const fs::path file = folder_ / kCatalogueFileName;
        if (!bounds_.contains(file)) {
            problem(std::string(kCatalogueFileName) +
                    ": leads outside the game folder (a link), so it is not read");
            return false;
        }
        try {
            LoadAnimals(animals_, file);
        } catch (const CatalogueError& error) {
            problem(std::string(kCatalogueFileName) + ": cannot be read: " + error.what());
            return false;
        }
        std::error_code error;
        const std::uintmax_t size = fs::file_size(file, error);
        if (!error && size % kRecordSize != 0)
            problem(std::string(kCatalogueFileName) + ": the last " +
                    std::to_string(size % kRecordSize) + " of its " + std::to_string(size) +
                    " bytes make no whole record of " + std::to_string(kRecordSize) +
                    " bytes; the game leaves them out");
        return true;
    }

    void listPictureFolder() {
        const fs::path pictures = folder_ / kPictureFolder;
        std::error_code error;
        if (!fs::is_directory(pictures, error))
            return;
        if (!bounds_.contains(pictures)) {
            problem(std::string(kPictureFolder) +
                    ": leads outside the game folder (a link), so no picture in it is read");
            picturesReadable_ = false;
            return;
        }
        for (const fs::directory_entry& entry : fs::directory_iterator(pictures, error)) {
            if (entry.is_regular_file(error))
                files_.push_back(Utf8FromPath(entry.path().filename()));
        }
        std::sort(files_.begin(), files_.end());
    }

    void checkPictures() {
        std::vector<std::size_t> withPicture;
        for (std::size_t i = 0; i < animals_.size(); ++i) {
            try {
                pictures_.push_back(
                    PathFromUtf8(AnimalPicturePath(animals_[i])).lexically_normal());
            } catch (const PicturePathError&) {
                pictures_.emplace_back();
                problem("record " + label(animals_, i) +
                        ": the name contains \"/\", \"\\\" or a NUL byte, so its picture would "
                        "lie outside " +
                        kPictureFolder + "/");
                continue;
            }
            withPicture.push_back(i);
            used_.push_back(Utf8FromPath(pictures_[i].filename()));
            if (!picturesReadable_)
                continue;
            if (const std::optional<std::string> fault = pictureFault(pictures_[i]))
                problem("record " + label(animals_, i) + ": picture " + generic(pictures_[i]) +
                        " " + *fault);
            else if (turned_)
                result_.warnings.push_back(
                    "record " + label(animals_, i) + ": picture " + generic(pictures_[i]) +
                    " is stored turned or mirrored (its EXIF data says how to show it); the "
                    "game shows it as stored, on its side; fit turns it upright");
        }
        for (const auto& group :
             sharedKeys(withPicture, [&](std::size_t i) { return Utf8FromPath(pictures_[i]); }))
            problem(labels(animals_, group) + " use the same picture " +
                    generic(pictures_[group.front()]));
    }

    // Sets turned_ for a picture that is fine but stored on its side.
    std::optional<std::string> pictureFault(const fs::path& relative) {
        turned_ = false;
        const fs::path file = folder_ / relative;
        // The name holds no separator and pics/ lies inside the folder, so only the file itself
        // can lead out, as a link: following every path would cost a walk per picture.
        std::error_code error;
        const fs::file_status link = fs::symlink_status(file, error);
        // Not there, not even as a link: what the reader would find, one look sooner.
        if (link.type() == fs::file_type::not_found)
            return "is missing" + similarFile(Utf8FromPath(relative.filename()));
        if (fs::is_symlink(link) || error) {
            switch (bounds_.where(file)) {
            case FolderBounds::Inside:
                break;
            case FolderBounds::Outside:
                return "leads outside the game folder (a link), so it is not read";
            case FolderBounds::Unknown:
                // Not followable, so it cannot lead anywhere either: the reader says why.
                break;
            }
        }
        // Exactly what the game does with it.
        const PictureRead read =
            ReadBoxPicture(QString::fromStdString(Utf8FromPath(file)), kPictureBoxSize);
        if (read.fault == PictureFault::Missing)
            return "is missing" + similarFile(Utf8FromPath(relative.filename()));
        if (read.fault == PictureFault::FolderNotSearchable)
            return "cannot be looked at: the folder " + generic(relative.parent_path()) +
                   "/ may not be entered (no permission)";
        if (read.fault == PictureFault::None && read.cut)
            return "is " + std::to_string(read.size.width()) + " x " +
                   std::to_string(read.size.height()) + " pixels; the game shows only " +
                   std::to_string(kPictureBoxSize) + " x " + std::to_string(kPictureBoxSize) +
                   " of it and cuts off the rest (fit shrinks it)";
        if (read.fault == PictureFault::None) {
            turned_ = read.turned;
            return std::nullopt;
        }
        return PictureFaultText(read);
    }

    // Points to a file that was probably meant, as file names differ in case on most systems.
    std::string similarFile(const std::string& wanted) {
        // Indexed once, the first file of each key in sorted order, as a search would find it.
        if (stems_.empty() && !files_.empty())
            for (const std::string& file : files_)
                stems_.emplace(stemKey(file), file);
        const auto found = stems_.find(stemKey(wanted));
        if (found == stems_.end())
            return {};
        return " (there is " + std::string(kPictureFolder) + "/" + found->second +
               ", but the name must match exactly)";
    }

    void checkLevels() {
        for (std::size_t i = 0; i < animals_.size(); ++i) {
            if (std::none_of(kLevels.begin(), kLevels.end(),
                             [&](char level) { return IsOnLevel(animals_[i], level); }))
                problem("record " + label(animals_, i) + ": is on no level (Level is " +
                        QuoteText(animals_[i].Levels.view()) + ")");
        }
        for (const char level : kLevels) {
            std::vector<std::size_t> onLevel;
            for (std::size_t i = 0; i < animals_.size(); ++i) {
                if (IsOnLevel(animals_[i], level))
                    onLevel.push_back(i);
            }
            if (onLevel.empty())
                problem(std::string("level ") + level + ": has no animals");
            else
                checkAnswerNames(level, onLevel);
        }
    }

    std::string displayName(std::size_t index, bool shortNames) const {
        // Leading and trailing blanks do not show in the answer list.
        return TrimBlanks(AnimalName(animals_, static_cast<std::int32_t>(index), shortNames));
    }

    // Full names that look alike leave the player no way to pick the right animal. On levels 1
    // and 2 they are shown when the player turns short names off; a short name shared there
    // makes either animal a right answer, which is usually meant.
    void checkAnswerNames(char level, const std::vector<std::size_t>& onLevel) {
        const bool shortNameLevel = level == '1' || level == '2';
        const std::string where =
            std::string("level ") + level + (shortNameLevel ? " with short names off" : "");
        for (const auto& group :
             sharedKeys(onLevel, [&](std::size_t i) { return displayName(i, false); }))
            problem(where + ": " + labels(animals_, group) +
                    (group.size() == 2 ? " both show as " : " all show as ") +
                    QuoteText(displayName(group.front(), false)) +
                    " in the answer list, so the player cannot tell them apart");
        if (!shortNameLevel)
            return;
        for (const auto& group :
             sharedKeys(onLevel, [&](std::size_t i) { return displayName(i, true); })) {
            const bool sameFullName = std::all_of(group.begin(), group.end(), [&](std::size_t i) {
                return displayName(i, false) == displayName(group.front(), false);
            });
            if (!sameFullName)
                result_.notes.push_back(std::string("level ") + level + " with short names on: " +
                                        labels(animals_, group) + " share the answer " +
                                        QuoteText(displayName(group.front(), true)) +
                                        ", which counts as right for each of them");
        }
    }

    void checkUnusedPictures() {
        QList<QByteArray> formats = QImageReader::supportedImageFormats();
        for (QByteArray& format : formats)
            format = format.toLower();
        const std::unordered_set<std::string> used(used_.begin(), used_.end());
        for (const std::string& file : files_) {
            const QByteArray suffix =
                QFileInfo(QString::fromUtf8(file)).suffix().toLower().toUtf8();
            if (file.starts_with('.') || !formats.contains(suffix) || used.contains(file))
                continue;
            problem(std::string(kPictureFolder) + "/" + file + ": no animal uses this picture");
        }
    }

    // The rule turns letter pairs into umlauts blindly; show what it makes, and warn where a
    // pair is most likely two letters (Feuer, Bauer, Quelle; Hornisse).
    void checkUmlauts() {
        for (std::size_t i = 0; i < animals_.size(); ++i) {
            const TQuizAnimal& animal = animals_[i];
            const std::string umlaut = animal.Umlaut.str();
            if (umlaut != "u" && umlaut != "s")
                continue;
            const std::string name = animal.Name.str();
            const std::string shortName = animal.ShortName.str();
            std::vector<std::string> texts{name};
            if (shortName != name)
                texts.push_back(shortName);
            for (std::size_t k = 0; k < texts.size(); ++k) {
                const std::string shown = ApplyUmlautRule(texts[k], umlaut);
                if (shown == texts[k])
                    continue;
                const std::string what = "record " + label(animals_, i) +
                                         (k == 0 ? "" : ": short name " + QuoteText(texts[k]));
                result_.notes.push_back(what + " shows as " + QuoteText(shown));
                if (const std::string pair = unlikelyPair(texts[k], umlaut[0]); !pair.empty())
                    result_.warnings.push_back(
                        what + ": Umlaut " + umlaut + " makes it " + QuoteText(shown) +
                        ", but the \"" + pair +
                        "\" in it is probably meant as letters; write the name with the real "
                        "letters (ä, ö, ü, ß) and leave Umlaut empty");
            }
        }
    }

    // The first pair the rule would change that is probably not an umlaut, or empty.
    static std::string unlikelyPair(const std::string& text, char rule) {
        const auto vowel = [](char c) {
            return std::string_view("aeiouAEIOU").find(c) != std::string_view::npos;
        };
        for (std::size_t at = 1; at + 1 < text.size(); ++at) {
            const char before = text[at - 1];
            if (rule == 'u' && text.compare(at, 2, "ue") == 0 &&
                std::string_view("aeqAEQ").find(before) != std::string_view::npos)
                return std::string(1, before) + "ue"; // au, eu, qu: Bauer, Feuer, Quelle
            // Modern spelling has ß only after a long vowel or a diphthong (Straße, weiß); a
            // single vowel before "ss" is mostly short (Hornisse, Fluss).
            if (rule == 's' && text.compare(at, 2, "ss") == 0 && vowel(before) &&
                (at < 2 || !vowel(text[at - 2])))
                return std::string(1, before) + "ss";
        }
        return {};
    }

    const fs::path folder_;
    const FolderBounds bounds_;
    FolderCheck& result_;
    TQuizAnimals animals_;
    std::vector<fs::path> pictures_; // pics/<file>, empty for a name without a picture path
    std::vector<std::string> used_;  // the file names of pictures_
    std::vector<std::string> files_; // the files in pics/, sorted
    std::unordered_map<std::string, std::string> stems_; // stemKey of files_ -> the first file
    bool picturesReadable_ = true;
    bool turned_ = false;
};

} // namespace

std::string PictureFaultText(const PictureRead& read, const std::string& format) {
    const std::string size =
        std::to_string(read.size.width()) + " x " + std::to_string(read.size.height());
    switch (read.fault) {
    case PictureFault::None:
        return std::string("can be read");
    case PictureFault::Missing:
        return std::string("is missing");
    case PictureFault::FolderNotSearchable:
        return std::string("cannot be looked at: its folder may not be entered (no permission)");
    case PictureFault::NotReadable:
        return std::string("may not be read (no read permission)");
    case PictureFault::Directory:
        return std::string("is a folder, not a file");
    case PictureFault::Fifo:
        return std::string("is a FIFO (named pipe), not a regular file");
    case PictureFault::Device:
        return std::string("is a device, not a regular file");
    case PictureFault::Socket:
        return std::string("is a socket, not a regular file");
    case PictureFault::NotRegular:
        return std::string("is not a regular file");
    case PictureFault::NoDecoder:
        return "cannot be read: there is no decoder for " + format +
               " pictures (Qt's image "
               "plugins)";
    case PictureFault::Invalid:
        return "cannot be read as a " + format + " picture (" +
               (read.detail.isEmpty() ? "its content is not that of a " + format + " file"
                                      : read.detail.toStdString()) +
               ")";
    case PictureFault::Damaged:
        return std::string("is damaged: it ends before the picture does (cut short)");
    case PictureFault::TooManyScans:
        return "has more than " + std::to_string(kMaxJpegScans) +
               " scans (a JPEG has 1 to about 10); it is refused, as decoding would take "
               "too long";
    case PictureFault::TooLarge:
        return "is " + size + " pixels, more than the " +
               std::to_string(kMaxPicturePixels / 1'000'000) + " megapixels read at all";
    case PictureFault::ReadError:
        break;
    }
    return "cannot be read (" + read.detail.toStdString() + ")";
}

FolderCheck CheckGameFolder(const fs::path& folder) {
    FolderCheck result;
    FolderChecker(folder, result).run();
    return result;
}
