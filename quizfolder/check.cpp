#include "check.h"

#include "catalogue.h"
#include "jpegheader.h"
#include "level.h"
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

std::string stemKey(const std::string& fileName) {
    return QFileInfo(QString::fromUtf8(fileName)).completeBaseName().toCaseFolded().toStdString();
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

    std::string pictureLine(std::size_t i) const {
        return "record " + label(animals_, i) + ": picture " + picturePath(animals_[i]);
    }

    void checkPictures() {
        const PictureFolder pictureFolder(folder_ / kPictureFolder);
        std::vector<std::size_t> withPicture;
        used_.reserve(animals_.size());
        for (std::size_t i = 0; i < animals_.size(); ++i) {
            if (PicturePathRefused(animals_[i].Name.view())) {
                used_.emplace_back();
                problems_.add([&] {
                    return "record " + label(animals_, i) +
                           ": the name contains \"/\", \"\\\" or a NUL byte, so its picture "
                           "would lie outside " +
                           kPictureFolder + "/";
                });
                continue;
            }
            withPicture.push_back(i);
            // What AnimalPicturePath names, without its "./" and separators to undo.
            const std::string& name = used_.emplace_back(PictureFileName(animals_[i].Name.view()));
            // Where names are UTF-16, one that is not UTF-8 stops the check (no file can have
            // it), whether or not the picture is looked at.
            if constexpr (std::is_same_v<fs::path::value_type, wchar_t>)
                PathFromUtf8(name);
            if (!picturesReadable_)
                continue;
            const PictureLook look = lookAtPicture(pictureFolder, name);
            if (look.elsewhere)
                notes_.add([&] {
                    return pictureLine(i) +
                           " is a link to a file outside the game folder; the game shows it, "
                           "but a copy of the folder goes without it";
                });
            if (look.kind == PictureLook::Missing)
                problems_.add([&] { return pictureLine(i) + " is missing" + similarFile(name); });
            else if (look.kind == PictureLook::Faulty)
                problems_.add([&] { return pictureLine(i) + " " + look.fault; });
            else if (look.kind == PictureLook::Turned)
                warnings_.add([&] {
                    return pictureLine(i) +
                           " is stored turned or mirrored (its EXIF data says how to show it); "
                           "the game shows it as stored, on its side; fit turns it upright";
                });
        }
        const KeyIndex pictures(withPicture,
                                [&](std::size_t i) -> const std::string& { return used_[i]; });
        for (const auto& group : pictures.groups())
            problems_.add([&] {
                return labels(animals_, group) + " use the same picture " +
                       picturePath(animals_[group.front()]);
            });
        // Reported last; looked up from the side of the files, as animals are far more.
        fileUsed_.reserve(files_.size());
        for (const std::string& file : files_)
            fileUsed_.push_back(pictures.contains(file));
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
            return {PictureLook::Faulty, std::string("cannot be looked at: the folder ") +
                                             kPictureFolder +
                                             "/ may not be entered (no permission)"};
        if (read.fault == PictureFault::None && read.cut)
            return {PictureLook::Faulty,
                    "is " + std::to_string(read.size.width()) + " x " +
                        std::to_string(read.size.height()) + " pixels; the game shows only " +
                        std::to_string(kPictureBoxSize) + " x " + std::to_string(kPictureBoxSize) +
                        " of it and cuts off the rest (fit shrinks it)"};
        if (read.fault == PictureFault::None)
            return {read.turned ? PictureLook::Turned : PictureLook::Fine, {}, leadsOut};
        return {PictureLook::Faulty, PictureFaultText(read), leadsOut};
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
                    return "record " + label(animals_, i) + ": is on no level (Level is " +
                           QuoteText(animals_[i].Levels.view()) + ")";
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
                problem(std::string("level ") + kLevels[k] + ": has no animals");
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
            std::string("level ") + level + (shortNameLevel ? " with short names off" : "");
        for (const auto& group : sameFullName)
            problems_.add([&] {
                return where + ": " + labels(animals_, group) +
                       (group.size() == 2 ? " both show as " : " all show as ") +
                       QuoteText(fullNames[group.front()]) +
                       " in the answer list, so the player cannot tell them apart";
            });
        if (!shortNameLevel)
            return;
        for (const auto& group : sameShortName) {
            const bool sameFull = std::all_of(group.begin(), group.end(), [&](std::size_t i) {
                return fullNames[i] == fullNames[group.front()];
            });
            if (!sameFull)
                notes_.add([&] {
                    return std::string("level ") + level +
                           " with short names on: " + labels(animals_, group) +
                           " share the answer " + QuoteText(shortNames[group.front()]) +
                           ", which counts as right for each of them";
                });
        }
    }

    void checkUnusedPictures() {
        for (std::size_t k = 0; k < files_.size(); ++k) {
            const std::string& file = files_[k];
            if (IsCompanionFile(file) || fileUsed_[k])
                continue;
            if (!CanReadPictureFormat(PictureFormat(QString::fromUtf8(file)))) {
                warnings_.add([&] {
                    return std::string(kPictureFolder) + "/" + file + ": " + UnreadableFileText();
                });
                continue;
            }
            problems_.add([&] {
                return std::string(kPictureFolder) + "/" + file + ": no animal uses this picture";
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
                    return "record " + label(animals_, i) +
                           (k == 0 ? "" : ": short name " + QuoteText(texts[k]));
                };
                notes_.add([&] { return what() + " shows as " + QuoteText(shown); });
                if (const std::string pair = unlikelyPair(texts[k], umlaut[0]); !pair.empty())
                    warnings_.add([&] {
                        return what() + ": Umlaut " + umlaut + " makes it " + QuoteText(shown) +
                               ", but the \"" + pair +
                               "\" in it is probably meant as letters; write the name with the "
                               "real letters (ä, ö, ü, ß) and leave Umlaut empty";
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
    Lines problems_;
    Lines notes_;
    Lines warnings_;
    std::vector<std::string> used_;  // each animal's picture file name, empty without one
    std::vector<std::string> files_; // the files in pics/, sorted
    std::vector<bool> fileUsed_;     // for each of files_, whether an animal shows it
    std::unordered_map<std::string, std::string> stems_; // stemKey of files_ -> the first file
    std::deque<std::string> changedNames_; // shown names the umlaut rule made; views stay valid
    bool picturesReadable_ = true;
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
    case PictureFault::FileTooLarge:
        return "is a file of " + std::to_string(read.fileBytes) + " bytes, more than the " +
               MebibyteText(kMaxPictureFileBytes).toStdString() +
               " a picture may have; it is not read";
    case PictureFault::TooCostly:
        if (read.cost < 0)
            return "is a drawing whose text is larger than " +
                   MebibyteText(kMaxDrawingBytes).toStdString() +
                   " (unpacked); it is refused, as reading it would take too much memory";
        return "would need " + MebibyteText(read.cost).toStdString() +
               " of memory to decode, more than the " +
               MebibyteText(kMaxDecodeBytes).toStdString() +
               " a picture may take; it is refused (save it with fewer pixels, 8 bits a channel, "
               "or as a baseline JPEG)";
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
