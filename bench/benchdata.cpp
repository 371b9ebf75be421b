/*
 * Builds animal catalogues from a seeded random generator and lays them out on disk as game
 * folders for benchmarks to read. makeAnimals fills the records; the GameFolder constructor writes
 * them with WriteAnimals, then adds pictures at the paths that picture() derives from the same
 * records. folder() keeps finished folders in a function-local map and hands them out const, so
 * callers asking for one size and kind share a folder and should leave its files as they are.
 */
#include "benchdata.h"

#include "catalogue.h"
#include "picturepath.h"
#include "replacingfile.h"

#include <QColor>
#include <QImage>

#include <cctype>
#include <fstream>
#include <map>
#include <random>
#include <stdexcept>
#include <utility>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace fs = std::filesystem;

namespace bench {

namespace {

// Paired with kShort by index: one draw picks from both, so the lists must keep the same length
// and order. Index 1 gives Schneeleopard and Leopard.
constexpr const char* kStems[] = {"Braunbaer", "Schneeleopard", "Tiger",       "Loewe",
                                  "Puma",      "Wolf",          "Goldschakal", "Fuchs",
                                  "Luchs",     "Marder",        "Oelotter",    "Hyaene"};
constexpr const char* kShort[] = {"Baer",    "Leopard", "Tiger", "Loewe",  "Puma",  "Wolf",
                                  "Schakal", "Fuchs",   "Luchs", "Marder", "Otter", "Hyaene"};

// A distinct suffix of letters for each index: "Kbqx".
std::string code(std::size_t index) {
    // Base 26 digits, lowest first: 0 gives "Ka", 25 "Kz", 26 "Kab". The do loop gives 0 its
    // letter too.
    std::string s(1, 'K');
    do {
        s += static_cast<char>('a' + index % 26);
        index /= 26;
    } while (index != 0);
    return s;
}

void writePicture(const fs::path& file, QSize size) {
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixelColor(x, y, QColor((x * 7) % 256, (y * 5) % 256, (x + y) % 256));
    if (!image.save(QString::fromStdString(file.string()), "JPEG", 85))
        throw std::runtime_error("cannot write " + file.string());
}

} // namespace

TQuizAnimals makeAnimals(std::size_t n, unsigned seed) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> stem(0, std::size(kStems) - 1);
    std::uniform_int_distribution<int> percent(0, 99);
    const std::string levelSets[] = {"12", "1234", "2", "234", "34", "123", "24", "4"};
    std::uniform_int_distribution<int> levels(0, std::size(levelSets) - 1);
    TQuizAnimals animals;
    animals.reserve(n);
    // Each animal takes its draws in the order stem, percent, levels; one more draw in between
    // would change the animals after it for the same seed.
    for (std::size_t i = 0; i < n; ++i) {
        const int s = stem(random);
        const std::string name = std::string(kStems[s]) + " " + code(i);
        // This draw settles both the short name and the umlaut argument: 30 shares the stem's
        // short name and passes "u", 71 has no short name and passes "s".
        const int p = percent(random);
        // A third share the stem's short name, a third have one of their own, the rest none.
        const std::string shortName = p < 33   ? kShort[s]
                                      : p < 66 ? std::string(kShort[s]) + " " + code(i)
                                               : kNoShortName;
        const char* umlaut = p % 10 == 0 ? "u" : p % 10 == 1 ? "s" : "";
        animals.push_back(MakeAnimal(name, shortName, levelSets[levels(random)], umlaut));
    }
    return animals;
}

GameFolder::GameFolder(std::size_t n, Pictures pictures)
    : path_(dir_.path().toStdString()), animals_(makeAnimals(n)) {
    if (!dir_.isValid())
        throw std::runtime_error("no temporary folder");
    WriteAnimals(animals_, catalogue());
    if (pictures == Pictures::None)
        return;
    fs::create_directory(path_ / kPictureFolder);
    if (pictures == Pictures::Missing) {
        // Pictures that exist under another letter case, and so belong to no animal.
        for (std::size_t i = 0; i < animals_.size(); i += 10) {
            fs::path file = picture(animals_[i]);
            std::string name = file.filename().string();
            name[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
            std::ofstream(file.parent_path() / name) << "x";
        }
        return;
    }
    const fs::path master = path_ / "picture.jpg";
    writePicture(master, pictures == Pictures::Small ? QSize(16, 16) : QSize(400, 300));
    // File systems allow some tens of thousands of links to one file: a copy for each 50 000.
    constexpr std::size_t kLinksPerCopy = 50'000;
    fs::path copy;
    for (std::size_t i = 0; i < animals_.size(); ++i) {
        // Index 0 makes the first copy, so there is one before the first link; index 50 000 starts
        // picture-1.jpg.
        if (i % kLinksPerCopy == 0) {
            copy = path_ / ("picture-" + std::to_string(i / kLinksPerCopy) + ".jpg");
            fs::copy_file(master, copy);
        }
        fs::create_hard_link(copy, picture(animals_[i]));
    }
}

fs::path GameFolder::catalogue() const {
    return path_ / kCatalogueFileName;
}

fs::path GameFolder::picture(const TQuizAnimal& animal) const {
    // Normalised as text without touching the disk, so it also works for pictures that do not
    // exist.
    return (path_ / AnimalPicturePath(animal)).lexically_normal();
}

const GameFolder& folder(std::size_t n, Pictures pictures) {
    static std::map<std::pair<std::size_t, Pictures>, std::unique_ptr<GameFolder>> folders;
    // If the constructor throws, the slot stays null and the next call tries again. Later
    // insertions do not move the folder, so references handed out stay valid.
    auto& slot = folders[{n, pictures}];
    if (!slot)
        slot = std::make_unique<GameFolder>(n, pictures);
    return *slot;
}

fs::path scratch() {
    static QTemporaryDir dir;
    return dir.path().toStdString();
}

void freshMemory() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

} // namespace bench
