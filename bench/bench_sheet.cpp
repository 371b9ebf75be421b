// The worksheet of a level as a teacher makes it: the tool's sheet command on 100 animals whose
// pictures are the sample quiz's photos.
#include "benchdata.h"
#include "benchtable.h"

#include "catalogue.h"
#include "picturepath.h"
#include "replacingfile.h"

#include <QImageReader>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <vector>

namespace fs = std::filesystem;

namespace bench {

namespace {

// n animals on every level, each picture a link to one of the sample's photos in turn.
class SheetFolder {
public:
    explicit SheetFolder(std::size_t n) : path_(dir_.path().toStdString()) {
        TQuizAnimals animals = makeAnimals(n);
        for (TQuizAnimal& animal : animals)
            animal.Levels.assign("1234");
        WriteAnimals(animals, path_ / kCatalogueFileName);
        std::vector<fs::path> photos;
        for (const auto& entry : fs::directory_iterator(fs::path(MORVASKEL_SAMPLE_DIR) / "pics"))
            photos.push_back(entry.path());
        // The order of a directory_iterator is unspecified; sorting gives each animal the same
        // photo on every run.
        std::sort(photos.begin(), photos.end());
        fs::create_directory(path_ / kPictureFolder);
        for (std::size_t i = 0; i < animals.size(); ++i) {
            const fs::path picture = (path_ / AnimalPicturePath(animals[i])).lexically_normal();
            // A full copy under the animal's own picture name. The index wraps round: with 3
            // photos, animals 0, 3 and 6 get the first. Without options copy_file throws if the
            // target exists, so the animals need distinct picture files.
            fs::copy_file(photos[i % photos.size()], picture);
            pictures_.push_back(QString::fromStdString(picture.string()));
        }
    }

    QString qpath() const { return dir_.path(); }
    const std::vector<QString>& pictures() const { return pictures_; }

private:
    // Has to stay before path_: members are initialised in declaration order, and path_ is made
    // from dir_. Its destructor removes the folder with its contents.
    QTemporaryDir dir_;
    fs::path path_;
    std::vector<QString> pictures_;
};

// Builds the folder for a size on the first call and keeps it until the program ends. A new map
// entry holds a null pointer, which marks a size not built yet.
const SheetFolder& sheetFolder(std::size_t n) {
    static std::map<std::size_t, std::unique_ptr<SheetFolder>> folders;
    auto& folder = folders[n];
    if (!folder)
        folder = std::make_unique<SheetFolder>(n);
    return *folder;
}

bool runTool(const QStringList& arguments) {
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(QStringLiteral(MORVASKEL_TOOL), arguments);
    // -1 waits without a time limit; if the tool could not start, waitForFinished returns false.
    // The exit code comes last, since it means nothing after a crash.
    return process.waitForFinished(-1) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

} // namespace

void registerSheetCases() {
    addCase(
        "tool sheet", {100},
        [](benchmark::State& state) {
            // Fetched before the loop, so building the folder on first use is not timed.
            const SheetFolder& f = sheetFolder(static_cast<std::size_t>(state.range(0)));
            for (auto _ : state) {
                if (!runTool({QStringLiteral("sheet"), f.qpath(), QStringLiteral("--seed"),
                              QStringLiteral("1")}))
                    state.SkipWithError("the tool did not make the sheet");
            }
        },
        // Start-up, and decoding every picture once: no sheet is made without that.
        [](benchmark::State& state) {
            const SheetFolder& f = sheetFolder(static_cast<std::size_t>(state.range(0)));
            for (auto _ : state) {
                if (!runTool({QStringLiteral("--version")}))
                    state.SkipWithError("the tool did not run");
                // Decoded in this process, after the tool has ended, so the two times add up.
                for (const QString& picture : f.pictures())
                    benchmark::DoNotOptimize(QImageReader(picture).read().constBits());
            }
        });
}

} // namespace bench
