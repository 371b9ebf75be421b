#include "check.h"

#include "catalogue.h"
#include "jpegheader.h"
#include "level.h"
#include "messages.h"
#include "picturebounds.h"
#include "picturepath.h"
#include "picturereader.h"
#include "quizfolder.h"
#include "table.h"
#include "text.h"
#include "utf8path.h"

#include <QFile>
#include <QFileInfo>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#endif

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <deque>
#include <functional>
#include <iterator>
#include <limits>
#include <type_traits>
#include <unordered_map>

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kLevels = "1234";
// Levels 1 and 2 show short names, as bits of kLevels.
constexpr unsigned kShortNameLevels = 0b11;

// How the lines name animals: by their table line when the catalogue is what the folder's table
// gives ("animals.tsv line 11 "Puma""), else by their record ("record 3 "Puma"").
class AnimalNames {
public:
    explicit AnimalNames(const TQuizAnimals& animals) : animals_(animals) {}

    void useTable(std::string table, std::vector<std::size_t> lines) {
        table_ = std::move(table);
        lines_ = std::move(lines);
    }

    std::string one(std::size_t index) const { return all({index}); }

    // "record 3 "Puma"" or "records 3 "Puma", 5 "Puma" and 8 "Puma"".
    std::string all(const std::vector<std::size_t>& indices) const {
        const bool many = indices.size() != 1;
        std::string list;
        for (std::size_t k = 0; k < indices.size(); ++k) {
            if (k > 0)
                list += k + 1 == indices.size() ? ToolText("Check", " and ") : ", ";
            const std::size_t i = indices[k];
            list += std::to_string(table_.empty() ? i + 1 : lines_[i]) + " " +
                    QuoteText(animals_[i].Name.view());
        }
        if (table_.empty())
            return FillText(many ? ToolText("Check", "records %1") : ToolText("Check", "record %1"),
                            {list});
        return FillText(many ? ToolText("Check", "%1 lines %2") : ToolText("Check", "%1 line %2"),
                        {table_, list});
    }

private:
    const TQuizAnimals& animals_;
    std::string table_;
    std::vector<std::size_t> lines_;
};

using Groups = std::vector<std::vector<std::size_t>>;

// Indices by a text key. Open addressing over the indices themselves: nothing is allocated per
// key, and a million keys that are nearly all unique cost a probe or two each.
template <typename Key> class KeyIndex {
public:
    KeyIndex(const std::vector<std::size_t>& indices, const Key& key)
        : key_(key), mask_(std::bit_ceil(2 * indices.size() + 1) - 1), slots_(mask_ + 1, 0) {
        static_assert(kMaxAnimals < std::numeric_limits<std::uint32_t>::max());
        std::unordered_map<std::size_t, std::size_t> groupOfSlot; // only for keys seen twice
        for (const std::size_t index : indices) {
            const auto& wanted = key_(index);
            const std::size_t slot = find(wanted, std::hash<std::string_view>{}(wanted));
            if (slots_[slot] == 0) {
                slots_[slot] =
                    std::uint64_t{tag(std::hash<std::string_view>{}(wanted))} << 32 | (index + 1);
                continue;
            }
            const auto [entry, added] = groupOfSlot.try_emplace(slot, groups_.size());
            if (added)
                groups_.push_back({indexIn(slots_[slot])});
            groups_[entry->second].push_back(index);
        }
        // Made in the order of their second index.
        std::sort(groups_.begin(), groups_.end());
    }

    // The indices (ascending, as given) that share a key, groups of two or more only, ordered by
    // their first index.
    const Groups& groups() const { return groups_; }

    bool contains(std::string_view wanted) const {
        return slots_[find(wanted, std::hash<std::string_view>{}(wanted))] != 0;
    }

private:
    // A slot holds the key's first index + 1 and, above it, hash bits that spare most of the
    // key comparisons (and the memory they would touch); 0 is free.
    static std::uint32_t tag(std::size_t hash) { return static_cast<std::uint32_t>(hash >> 32); }
    static std::size_t indexIn(std::uint64_t slot) { return (slot & 0xffff'ffffu) - 1; }

    template <typename Text> std::size_t find(const Text& wanted, std::size_t hash) const {
        std::size_t slot = hash & mask_;
        while (slots_[slot] != 0 &&
               (slots_[slot] >> 32 != tag(hash) || key_(indexIn(slots_[slot])) != wanted))
            slot = (slot + 1) & mask_;
        return slot;
    }

    Key key_;
    std::size_t mask_;
    std::vector<std::uint64_t> slots_;
    Groups groups_;
};

// The part of each group whose animals are on the level, where that still is a group.
template <typename OnLevel> Groups groupsOnLevel(const Groups& groups, const OnLevel& onLevel) {
    Groups result;
    for (const std::vector<std::size_t>& group : groups) {
        std::vector<std::size_t> members;
        std::copy_if(group.begin(), group.end(), std::back_inserter(members), onLevel);
        if (members.size() > 1)
            result.push_back(std::move(members));
    }
    std::sort(result.begin(), result.end());
    return result;
}

// The folder's table: animals.tsv, or else the one .tsv or .csv file beside the catalogue.
fs::path folderTable(const fs::path& folder) {
    std::error_code error;
    if (fs::is_regular_file(folder / "animals.tsv", error))
        return folder / "animals.tsv";
    fs::path found;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
        const QString extension =
            QString::fromStdString(Utf8FromPath(entry.path().extension())).toLower();
        std::error_code kindError;
        if ((extension == ".tsv" || extension == ".csv") && entry.is_regular_file(kindError)) {
            if (!found.empty())
                return {};
            found = entry.path();
        }
    }
    return found;
}

// TrimBlanks without the copy.
std::string_view trimmed(std::string_view text) {
    const auto blank = [](char c) { return static_cast<unsigned char>(c) <= 32; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

// "pics/Puma.jpg" on every system, for messages.
std::string generic(const fs::path& path) {
    return Utf8FromPath(path.generic_string<char8_t>());
}

// The picture's path in the folder as a message names it: "pics/Puma.jpg".
std::string picturePath(const TQuizAnimal& animal) {
    return generic(PathFromUtf8(AnimalPicturePath(animal)).lexically_normal());
}

// Keeps the first kMaxListedProblems lines and counts the rest. A line is composed only when
// it is kept: a folder of a million missing pictures lists a hundred of them.
class Lines {
public:
    Lines(std::vector<std::string>& kept, std::size_t& more) : kept_(kept), more_(more) {}

    template <typename Compose> void add(Compose&& compose) {
        if (kept_.size() < kMaxListedProblems)
            kept_.push_back(compose());
        else
            ++more_;
    }

private:
    std::vector<std::string>& kept_;
    std::size_t& more_;
};

// Looks at the files in pics/ without following a link, as symlink_status does. Where the system
// allows, each name is looked up in the folder opened once: no path is built for each of a
// million pictures, and the walk to the folder is made once.
class PictureFolder {
public:
    enum Look { NotFound, LinkOrError, Other };

    explicit PictureFolder(fs::path path) : path_(std::move(path)) {
#ifndef _WIN32
#ifdef O_PATH
        constexpr int kOpenFlags = O_PATH | O_DIRECTORY | O_CLOEXEC; // no read permission needed
#else
        constexpr int kOpenFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
#endif
        folder_ = ::open(path_.c_str(), kOpenFlags);
#endif
    }
    ~PictureFolder() {
#ifndef _WIN32
        if (folder_ >= 0)
            ::close(folder_);
#endif
    }
    PictureFolder(const PictureFolder&) = delete;
    PictureFolder& operator=(const PictureFolder&) = delete;

    fs::path file(const std::string& name) const {
        return path_ / PathFromUtf8(name);
    }

    Look look(const std::string& name) const {
#ifndef _WIN32
        // A whole path that long is refused by the system: the path's own error then.
        if (folder_ >= 0 && path_.native().size() + 1 + name.size() < PATH_MAX) {
            struct stat status;
            if (::fstatat(folder_, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0)
                return errno == ENOENT || errno == ENOTDIR ? NotFound : LinkOrError;
            return S_ISLNK(status.st_mode) ? LinkOrError : Other;
        }
#endif
        std::error_code error;
        const fs::file_status link = fs::symlink_status(file(name), error);
        if (link.type() == fs::file_type::not_found)
            return NotFound;
        return fs::is_symlink(link) || error ? LinkOrError : Other;
    }

private:
    fs::path path_;
#ifndef _WIN32
    int folder_ = -1;
#endif
};

class FolderChecker {
public:
    FolderChecker(const fs::path& folder, FolderCheck& result)
        : folder_(folder), bounds_(folder), result_(result),
          problems_(result.problems, result.moreProblems), notes_(result.notes, result.moreNotes),
          warnings_(result.warnings, result.moreWarnings) {}

    void run() {
        if (!loadCatalogue())
            return;
        result_.animals = animals_.size();
        compareWithTable();
        listPictureFolder();
        checkPictures();
        checkLevels();
        checkUnusedPictures();
        checkUmlauts();
    }

private:
    void problem(std::string text) {
        problems_.add([&] { return std::move(text); });
    }

    bool loadCatalogue() {
        const fs::path file = folder_ / kCatalogueFileName;
        if (!bounds_.contains(file)) {
            problem(FillText(
                ToolText("Check", "%1: leads outside the game folder (a link), so it is not read"),
                {kCatalogueFileName}));
            return false;
        }
        try {
            LoadAnimals(animals_, file);
        } catch (const CatalogueError& error) {
            problem(FillText(ToolText("Check", "%1: cannot be read: %2"),
                             {kCatalogueFileName, error.what()}));
            return false;
        }
        std::error_code error;
        const std::uintmax_t size = fs::file_size(file, error);
        if (!error && size % kRecordSize != 0)
            problem(FillText(ToolText("Check", "%1: the last %2 of its %3 bytes make no whole "
                                               "record of %4 bytes; the game leaves them out"),
                             {kCatalogueFileName, std::to_string(size % kRecordSize),
                              std::to_string(size), std::to_string(kRecordSize)}));
        return true;
    }

    // The catalogue is what the folder's table gives, or the check says to run build; only then
    // are the animals named by their table lines.
    void compareWithTable() {
        const fs::path table = folderTable(folder_);
        if (table.empty() || !bounds_.contains(table))
            return;
        const std::string name = Utf8FromPath(table.filename());
        const std::string build = "morvaskel-catalogue build " + Utf8FromPath(table);
        ParsedTable parsed;
        TQuizAnimals stored;
        try {
            parsed = ParseAnimalTable(
                ReadRegularFile(table, kMaxTableBytes, ToolText("Check", "it is too large")));
            ReadAnimalRecords(stored, folder_ / kCatalogueFileName);
        } catch (const CatalogueError& error) {
            problem(FillText(ToolText("Check", "%1: cannot be read: %2"), {name, error.what()}));
            return;
        }
        if (const std::size_t count = parsed.problems.size() + parsed.moreProblems; count > 0) {
            problem(FillText(count == 1 ? ToolText("Check", "%1: has %2 problem, so %3 is not what "
                                                            "it gives; run build to see them (%4)")
                                        : ToolText("Check", "%1: has %2 problems, so %3 is not "
                                                            "what it gives; run build to see them "
                                                            "(%4)"),
                             {name, std::to_string(count), kCatalogueFileName, build}));
            return;
        }
        const auto differs = [](const TQuizAnimal& a, const TQuizAnimal& b) {
            return std::memcmp(&a, &b, sizeof a) != 0;
        };
        const std::size_t common = std::min(stored.size(), parsed.animals.size());
        std::size_t first = 0;
        while (first < common && !differs(stored[first], parsed.animals[first]))
            ++first;
        if (first == common && stored.size() == parsed.animals.size()) {
            names_.useTable(name, parsed.lines);
            return;
        }
        std::string where;
        if (first < common)
            where = FillText(ToolText("Check", "its line %1 %2 is not record %3 %4"),
                             {std::to_string(parsed.lines[first]),
                              QuoteText(parsed.animals[first].Name.view()),
                              std::to_string(first + 1), QuoteText(stored[first].Name.view())});
        else
            where = FillText(ToolText("Check", "it gives %1 animals, %2 holds %3"),
                             {std::to_string(parsed.animals.size()), kCatalogueFileName,
                              std::to_string(stored.size())});
        problem(FillText(ToolText("Check", "%1: %2 is not what this table gives (%3), so the quiz "
                                           "plays an older table; run build (%4)"),
                         {name, kCatalogueFileName, where, build}));
    }

    void listPictureFolder() {
        const fs::path pictures = folder_ / kPictureFolder;
        std::error_code error;
        if (!fs::is_directory(pictures, error))
            return;
        if (!bounds_.contains(pictures)) {
            problem(FillText(ToolText("Check", "%1: leads outside the game folder (a link), so no "
                                               "picture in it is read"),
                             {kPictureFolder}));
            picturesReadable_ = false;
            return;
        }
        for (const fs::directory_entry& entry : fs::directory_iterator(pictures, error)) {
            if (entry.is_regular_file(error))
                files_.push_back(Utf8FromPath(entry.path().filename()));
        }
        std::sort(files_.begin(), files_.end());
    }

    std::string pictureLine(std::size_t i) const {
        return FillText(ToolText("Check", "%1: picture %2"),
                        {names_.one(i), picturePath(animals_[i])});
    }

    void checkPictures() {
        const PictureFolder pictureFolder(folder_ / kPictureFolder);
        std::vector<std::size_t> withPicture;
        used_.reserve(animals_.size());
        for (std::size_t i = 0; i < animals_.size(); ++i) {
            if (PicturePathRefused(animals_[i].Name.view())) {
                used_.emplace_back();
                continue;
            }
            withPicture.push_back(i);
            // What AnimalPicturePath names, without its "./" and separators to undo.
            used_.emplace_back(PictureFileName(animals_[i].Name.view()));
        }
        const KeyIndex pictures(withPicture,
                                [&](std::size_t i) -> const std::string& { return used_[i]; });
        // Looked up from the side of the files, as animals are far more; known before the
        // pictures are looked at, so that a missing one can point to an unused file.
        fileUsed_.reserve(files_.size());
        for (const std::string& file : files_)
            fileUsed_.push_back(pictures.contains(file));

        for (std::size_t i = 0; i < animals_.size(); ++i) {
            if (used_[i].empty()) {
                problems_.add([&] {
                    return FillText(ToolText("Check",
                                             "%1: the name contains \"/\", \"\\\" or a NUL "
                                             "byte, so its picture would lie outside %2/"),
                                    {names_.one(i), kPictureFolder});
                });
                continue;
            }
            const std::string& name = used_[i];
            // Where names are UTF-16, one that is not UTF-8 stops the check (no file can have
            // it), whether or not the picture is looked at.
            if constexpr (std::is_same_v<fs::path::value_type, wchar_t>)
                PathFromUtf8(name);
            if (!picturesReadable_)
                continue;
            const PictureLook look = lookAtPicture(pictureFolder, name);
            if (look.elsewhere)
                notes_.add([&] {
                    return FillText(ToolText("Check", "%1 is a link to a file outside the game "
                                                      "folder; the game shows it, but a copy of "
                                                      "the folder goes without it"),
                                    {pictureLine(i)});
                });
            if (look.kind == PictureLook::Missing)
                problems_.add([&] {
                    const std::string line = pictureLine(i);
                    return FillText(ToolText("Check", "%1 is missing%2"), {line, similarFile(i)});
                });
            else if (look.kind == PictureLook::Faulty)
                problems_.add([&] { return pictureLine(i) + " " + look.fault; });
            else if (look.kind == PictureLook::Turned)
                warnings_.add([&] {
                    return FillText(
                        ToolText("Check", "%1 is stored turned or mirrored (its EXIF data says how "
                                          "to show it); the game shows it as stored, on its side; "
                                          "fit turns it upright"),
                        {pictureLine(i)});
                });
        }
        for (const auto& group : pictures.groups())
            problems_.add([&] {
                return FillText(ToolText("Check", "%1 use the same picture %2"),
                                {names_.all(group), picturePath(animals_[group.front()])});
            });
    }

    struct PictureLook {
        enum Kind { Fine, Turned, Missing, Faulty } kind;
        std::string fault;      // the end of the line, for Faulty
        bool elsewhere = false; // a link to a file outside the game folder
    };

    PictureLook lookAtPicture(const PictureFolder& folder, const std::string& name) {
        // The name holds no separator and pics/ lies inside the folder, so only the file itself
        // can lead out, as a link: following every path would cost a walk per picture.
        const PictureFolder::Look link = folder.look(name);
        // Not there, not even as a link: what the reader would find, one look sooner.
        if (link == PictureFolder::NotFound)
            return {PictureLook::Missing, {}};
        const fs::path file = folder.file(name);
        // The game follows a link to a picture elsewhere, so the check reads it as well, and
        // notes it: the quiz does not take that picture along when it is copied.
        const bool leadsOut =
            link == PictureFolder::LinkOrError && bounds_.where(file) == FolderBounds::Outside;
        // Exactly what the game does with it.
        const PictureRead read =
            ReadBoxPicture(QString::fromStdString(Utf8FromPath(file)), kPictureBoxSize);
        if (read.fault == PictureFault::Missing)
            return {PictureLook::Missing, {}};
        if (read.fault == PictureFault::FolderNotSearchable)
            return {PictureLook::Faulty,
                    FillText(ToolText("Check", "cannot be looked at: the folder %1/ may not be "
                                               "entered (no permission)"),
                             {kPictureFolder})};
        if (read.fault == PictureFault::None && read.cut)
            return {PictureLook::Faulty,
                    FillText(ToolText("Check", "is %1 x %2 pixels; the game shows only %3 x %3 of "
                                               "it and cuts off the rest (fit shrinks it)"),
                             {std::to_string(read.size.width()), std::to_string(read.size.height()),
                              std::to_string(kPictureBoxSize)})};
        if (read.fault == PictureFault::None)
            return {read.turned ? PictureLook::Turned : PictureLook::Fine, {}, leadsOut};
        return {PictureLook::Faulty, PictureFaultText(read), leadsOut};
    }

    // Ties a missing picture to an unused file of a similar name, with the fix, and leaves that
    // file out of the unused ones: one line for one mistake.
    std::string similarFile(std::size_t index) {
        const std::string& wanted = used_[index];
        const std::size_t found = similarUnusedFile(wanted);
        if (found == files_.size())
            return {};
        tied_[found] = true;
        const std::string& file = files_[found];
        const std::string shownFile = std::string(kPictureFolder) + "/" + file;
        const std::string wantedFile = std::string(kPictureFolder) + "/" + wanted;
        const fs::path path = folder_ / kPictureFolder / PathFromUtf8(file);
        const QString qtPath = QString::fromStdString(Utf8FromPath(path));
        const PictureRead read = ReadBoxPicture(qtPath, kPictureBoxSize);
        if (read.fault != PictureFault::None)
            return FillText(
                ToolText("Check", "; %1 is there, but no reader can read it: it %2; "
                                  "replace it with a photo that opens"),
                {shownFile, PictureFaultText(read, PictureFormat(qtPath).toUpper().toStdString())});
        const std::string back = FillText(ToolText("Check", ", or the name back to %1"),
                                          {QuoteText(QFileInfo(QString::fromStdString(file))
                                                         .completeBaseName()
                                                         .replace('_', ' ')
                                                         .toStdString())});
        const std::string extension =
            QFileInfo(QString::fromStdString(file)).suffix().toStdString();
        // fit writes each photo as the picture its file name gives.
        if (PictureFileName(QFileInfo(QString::fromStdString(file))
                                .completeBaseName()
                                .replace('_', ' ')
                                .toStdString()) == wanted)
            return FillText(
                ToolText("Check", ", and %1 is used by no animal: run fit, which makes %2 of it"),
                {shownFile, wantedFile});
        if (extension == "jpg")
            return FillText(ToolText("Check", ", and %1 is used by no animal: rename %1 to %2%3"),
                            {shownFile, wantedFile, back});
        // Another format: renamed, fit makes the JPEG of it under the picture's name.
        const std::string renamed = wanted.substr(0, wanted.size() - 4) + "." + extension;
        return FillText(
            ToolText("Check", ", and %1 is used by no animal: rename %1 to %2/%3 and run fit%4"),
            {shownFile, kPictureFolder, renamed, back});
    }

    // The first unused picture file in pics/ whose name is like wanted, or files_.size().
    std::size_t similarUnusedFile(const std::string& wanted) {
        if (similarKeys_.empty() && !files_.empty()) {
            tied_.assign(files_.size(), false);
            similarKeys_.reserve(files_.size());
            for (const std::string& file : files_)
                similarKeys_.push_back(similarKey(file));
        }
        const std::u32string key = similarKey(wanted);
        // Among very many files only the same key is looked for, so that the check stays linear.
        if (files_.size() > kSimilarScanFiles) {
            if (similarIndex_.empty())
                for (std::size_t k = files_.size(); k-- > 0;)
                    if (!fileUsed_[k] && !files_[k].starts_with('.'))
                        similarIndex_[similarKeys_[k]] = k;
            const auto found = similarIndex_.find(key);
            return found == similarIndex_.end() || tied_[found->second] ? files_.size()
                                                                        : found->second;
        }
        std::size_t best = files_.size();
        std::size_t bestDistance = std::min<std::size_t>(2, key.size() / 4) + 1;
        for (std::size_t k = 0; k < files_.size() && bestDistance > 0; ++k) {
            if (fileUsed_[k] || tied_[k] || files_[k].starts_with('.'))
                continue;
            const std::size_t distance = editDistance(key, similarKeys_[k], bestDistance);
            if (distance < bestDistance) {
                best = k;
                bestDistance = distance;
            }
        }
        return best;
    }

    // The file name without its extension as a reader compares it: no case, no spaces,
    // underscores or hyphens, umlauts spelt out.
    static std::u32string similarKey(const std::string& fileName) {
        const QString stem = QFileInfo(QString::fromStdString(fileName))
                                 .completeBaseName()
                                 .toCaseFolded()
                                 .replace(QStringLiteral("ä"), QStringLiteral("ae"))
                                 .replace(QStringLiteral("ö"), QStringLiteral("oe"))
                                 .replace(QStringLiteral("ü"), QStringLiteral("ue"))
                                 .replace(QStringLiteral("ß"), QStringLiteral("ss"));
        std::u32string key;
        for (const char32_t c : stem.toUcs4())
            if (c != ' ' && c != '_' && c != '-')
                key += c;
        return key;
    }

    // Levenshtein's distance, or limit when it is limit or more.
    static std::size_t editDistance(const std::u32string& a, const std::u32string& b,
                                    std::size_t limit) {
        if ((a.size() > b.size() ? a.size() - b.size() : b.size() - a.size()) >= limit)
            return limit;
        std::vector<std::size_t> row(b.size() + 1);
        for (std::size_t j = 0; j <= b.size(); ++j)
            row[j] = j;
        for (std::size_t i = 1; i <= a.size(); ++i) {
            std::size_t diagonal = row[0];
            row[0] = i;
            for (std::size_t j = 1; j <= b.size(); ++j) {
                const std::size_t above = row[j];
                row[j] = std::min(
                    {row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
                diagonal = above;
            }
        }
        return std::min(row.back(), limit);
    }

    // As the answer list shows the name: TrimBlanks(AnimalName(...)), kept for the whole check.
    std::string_view shownName(std::size_t index, bool shortName) {
        const TQuizAnimal& animal = animals_[index];
        // Without an umlaut rule the name stays as stored, so it is shown from the record.
        if (animal.Umlaut.view().empty())
            return trimmed(shortName ? animal.ShortName.view() : animal.Name.view());
        return changedNames_.emplace_back(
            TrimBlanks(AnimalName(animals_, static_cast<std::int32_t>(index), shortName)));
    }

    void checkLevels() {
        // Bit k for kLevels[k], looked up once for each animal.
        std::vector<std::uint8_t> levels(animals_.size());
        std::vector<std::size_t> onSomeLevel;
        std::vector<std::size_t> onShortNameLevel;
        std::vector<std::string_view> fullNames(animals_.size());
        std::vector<std::string_view> shortNames(animals_.size());
        for (std::size_t i = 0; i < animals_.size(); ++i) {
            for (std::size_t k = 0; k < kLevels.size(); ++k)
                levels[i] |= IsOnLevel(animals_[i], kLevels[k]) ? 1u << k : 0u;
            if (levels[i] == 0) {
                problems_.add([&] {
                    return FillText(ToolText("Check", "%1: is on no level (Level is %2)"),
                                    {names_.one(i), QuoteText(animals_[i].Levels.view())});
                });
                continue;
            }
            onSomeLevel.push_back(i);
            fullNames[i] = shownName(i, false);
            if (levels[i] & kShortNameLevels) {
                onShortNameLevel.push_back(i);
                shortNames[i] = shownName(i, true);
            }
        }
        // Grouped once for all levels; a level's groups are the parts on that level.
        const KeyIndex sameFullName(onSomeLevel, [&](std::size_t i) { return fullNames[i]; });
        const KeyIndex sameShortName(onShortNameLevel,
                                     [&](std::size_t i) { return shortNames[i]; });
        for (std::size_t k = 0; k < kLevels.size(); ++k) {
            const auto onLevel = [&](std::size_t i) { return (levels[i] >> k & 1u) != 0; };
            if (std::none_of(onSomeLevel.begin(), onSomeLevel.end(), onLevel))
                problem(FillText(ToolText("Check", "level %1: has no animals"),
                                 {std::string(1, kLevels[k])}));
            else
                checkAnswerNames(kLevels[k], groupsOnLevel(sameFullName.groups(), onLevel),
                                 groupsOnLevel(sameShortName.groups(), onLevel), fullNames,
                                 shortNames);
        }
    }

    // Full names that look alike leave the player no way to pick the right animal. On levels 1
    // and 2 they are shown when the player turns short names off; a short name shared there
    // makes either animal a right answer, which is usually meant.
    void checkAnswerNames(char level, const Groups& sameFullName, const Groups& sameShortName,
                          const std::vector<std::string_view>& fullNames,
                          const std::vector<std::string_view>& shortNames) {
        const bool shortNameLevel = level == '1' || level == '2';
        const std::string where =
            FillText(shortNameLevel ? ToolText("Check", "level %1 with short names off")
                                    : ToolText("Check", "level %1"),
                     {std::string(1, level)});
        for (const auto& group : sameFullName)
            problems_.add([&] {
                return FillText(group.size() == 2
                                    ? ToolText("Check", "%1: %2 both show as %3 in the answer "
                                                        "list, so the player cannot tell them "
                                                        "apart")
                                    : ToolText("Check", "%1: %2 all show as %3 in the answer list, "
                                                        "so the player cannot tell them apart"),
                                {where, names_.all(group), QuoteText(fullNames[group.front()])});
            });
        if (!shortNameLevel)
            return;
        for (const auto& group : sameShortName) {
            const bool sameFull = std::all_of(group.begin(), group.end(), [&](std::size_t i) {
                return fullNames[i] == fullNames[group.front()];
            });
            if (!sameFull)
                notes_.add([&] {
                    return FillText(ToolText("Check", "level %1 with short names on: %2 share the "
                                                      "answer %3, which counts as right for each "
                                                      "of them"),
                                    {std::string(1, level), names_.all(group),
                                     QuoteText(shortNames[group.front()])});
                });
        }
    }

    void checkUnusedPictures() {
        for (std::size_t k = 0; k < files_.size(); ++k) {
            const std::string& file = files_[k];
            if (IsCompanionFile(file) || fileUsed_[k] || (!tied_.empty() && tied_[k]))
                continue;
            if (!CanReadPictureFormat(PictureFormat(QString::fromUtf8(file)))) {
                warnings_.add([&] {
                    return std::string(kPictureFolder) + "/" + file + ": " + UnreadableFileText();
                });
                continue;
            }
            problems_.add([&] {
                return FillText(ToolText("Check", "%1/%2: no animal uses this picture"),
                                {kPictureFolder, file});
            });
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
                const auto what = [&] {
                    return k == 0 ? names_.one(i)
                                  : FillText(ToolText("Check", "%1: short name %2"),
                                             {names_.one(i), QuoteText(texts[k])});
                };
                notes_.add([&] {
                    return FillText(ToolText("Check", "%1 shows as %2"),
                                    {what(), QuoteText(shown)});
                });
                if (const std::string pair = unlikelyPair(texts[k], umlaut[0]); !pair.empty())
                    warnings_.add([&] {
                        return FillText(
                            ToolText("Check", "%1: Umlaut %2 makes it %3, but the \"%4\" in it is "
                                              "probably meant as letters; write the name with "
                                              "the real letters (ä, ö, ü, ß) and leave Umlaut "
                                              "empty"),
                            {what(), umlaut, QuoteText(shown), pair});
                    });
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
    AnimalNames names_{animals_};
    Lines problems_;
    Lines notes_;
    Lines warnings_;
    std::vector<std::string> used_;           // each animal's picture file name, empty without one
    std::vector<std::string> files_;          // the files in pics/, sorted
    std::vector<bool> fileUsed_;              // for each of files_, whether an animal shows it
    std::vector<std::u32string> similarKeys_; // similarKey of files_, made at the first need
    std::vector<bool> tied_;                  // files_ named in a missing picture's line
    std::unordered_map<std::u32string, std::size_t> similarIndex_; // in a very large pics/ only
    static constexpr std::size_t kSimilarScanFiles = 10000;
    std::deque<std::string> changedNames_; // shown names the umlaut rule made; views stay valid
    bool picturesReadable_ = true;
};

} // namespace

std::string PictureFaultText(const PictureRead& read, const std::string& format) {
    const std::string size =
        std::to_string(read.size.width()) + " x " + std::to_string(read.size.height());
    switch (read.fault) {
    case PictureFault::None:
        return ToolText("Check", "can be read");
    case PictureFault::Missing:
        return ToolText("Check", "is missing");
    case PictureFault::FolderNotSearchable:
        return ToolText("Check",
                        "cannot be looked at: its folder may not be entered (no permission)");
    case PictureFault::NotReadable:
        return ToolText("Check", "may not be read (no read permission)");
    case PictureFault::Directory:
        return ToolText("Check", "is a folder, not a file");
    case PictureFault::Fifo:
        return ToolText("Check", "is a FIFO (named pipe), not a regular file");
    case PictureFault::Device:
        return ToolText("Check", "is a device, not a regular file");
    case PictureFault::Socket:
        return ToolText("Check", "is a socket, not a regular file");
    case PictureFault::NotRegular:
        return ToolText("Check", "is not a regular file");
    case PictureFault::NoDecoder:
        return FillText(ToolText("Check", "cannot be read: there is no decoder for %1 pictures "
                                          "(Qt's image plugins)"),
                        {format});
    case PictureFault::Invalid:
        return FillText(
            ToolText("Check", "cannot be read as a %1 picture (%2)"),
            {format,
             read.detail.isEmpty()
                 ? FillText(ToolText("Check", "its content is not that of a %1 file"), {format})
                 : read.detail.toStdString()});
    case PictureFault::Damaged:
        return ToolText("Check", "is damaged: it ends before the picture does (cut short)");
    case PictureFault::TooManyScans:
        return FillText(ToolText("Check", "has more than %1 scans (a JPEG has 1 to about 10); it "
                                          "is refused, as decoding would take too long"),
                        {std::to_string(kMaxJpegScans)});
    case PictureFault::TooLarge:
        return FillText(ToolText("Check", "is %1 pixels, more than the %2 megapixels read at all"),
                        {size, std::to_string(kMaxPicturePixels / 1'000'000)});
    case PictureFault::FileTooLarge:
        return FillText(
            ToolText("Check", "is a file of %1 bytes, more than the %2 a picture may "
                              "have; it is not read"),
            {std::to_string(read.fileBytes), MebibyteText(kMaxPictureFileBytes).toStdString()});
    case PictureFault::TooCostly:
        if (read.cost < 0)
            return FillText(ToolText("Check", "is a drawing whose text is larger than %1 "
                                              "(unpacked); it is refused, as reading it would "
                                              "take too much memory"),
                            {MebibyteText(kMaxDrawingBytes).toStdString()});
        return FillText(
            ToolText("Check", "would need %1 of memory to decode, more than the %2 a "
                              "picture may take; it is refused (save it with fewer "
                              "pixels, 8 bits a channel, or as a baseline JPEG)"),
            {MebibyteText(read.cost).toStdString(), MebibyteText(kMaxDecodeBytes).toStdString()});
    case PictureFault::ReadError:
        break;
    }
    return FillText(ToolText("Check", "cannot be read (%1)"), {read.detail.toStdString()});
}

FolderCheck CheckGameFolder(const fs::path& folder) {
    FolderCheck result;
    FolderChecker(folder, result).run();
    return result;
}
