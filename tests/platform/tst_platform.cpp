// What differs between Linux and Windows, in plain C++ so that it also runs as a MinGW-w64
// build under Wine: file names in UTF-8, the native separator, replacing a catalogue, and the
// draws of a seeded quiz, pinned here so that both systems must give the same ones.
// Usage: tst_platform SAMPLE-CATALOGUE
#include "catalogue.h"
#include "picturepath.h"
#include "replacingfile.h"
#include "run.h"
#include "utf8path.h"

#include <cstdio>
#include <cwchar>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#ifdef _WIN32
#include "morvaskelversion.h"

#include <windows.h>
#endif

namespace fs = std::filesystem;

namespace {

int gChecks = 0;
int gFailures = 0;

void report(bool ok, const char* what, const std::string& detail, const char* file, int line) {
    ++gChecks;
    if (ok)
        return;
    ++gFailures;
    std::printf("FAIL %s:%d: %s%s\n", file, line, what, detail.c_str());
}

std::string shown(const std::string& bytes) {
    std::string text = "\"";
    for (unsigned char c : bytes) {
        if (c >= 0x20 && c < 0x7f && c != '\\') {
            text += static_cast<char>(c);
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
            text += escaped;
        }
    }
    return text + "\"";
}
std::string shown(std::size_t n) {
    return std::to_string(n);
}
std::string shown(const std::vector<int>& numbers) {
    std::string text = "{";
    for (std::size_t i = 0; i < numbers.size(); ++i)
        text += (i == 0 ? "" : ", ") + std::to_string(numbers[i]);
    return text + "}";
}

#define CHECK(condition) report((condition), #condition, {}, __FILE__, __LINE__)
#define CHECK_EQUAL(actual, expected)                                                              \
    do {                                                                                           \
        const auto& a_ = (actual);                                                                 \
        const auto& e_ = (expected);                                                               \
        report(a_ == e_, #actual " == " #expected,                                                 \
               " (got " + shown(a_) + ", expected " + shown(e_) + ")", __FILE__, __LINE__);        \
    } while (false)

std::string readBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

std::string recordBytes(const TQuizAnimals& animals) {
    return std::string(reinterpret_cast<const char*>(animals.data()), animals.size() * kRecordSize);
}

std::vector<std::string> fileNames(const fs::path& folder) {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        names.push_back(Utf8FromPath(entry.path().filename()));
    return names;
}

// An empty folder of its own under the system's temporary folder, removed at the end.
class ScratchFolder {
public:
    ScratchFolder() {
        std::random_device entropy;
        path_ = fs::temp_directory_path() / ("morvaskel-platform-" + std::to_string(entropy()));
        fs::create_directories(path_);
    }
    ~ScratchFolder() {
        std::error_code ignored;
        fs::current_path(path_.parent_path(), ignored);
        fs::remove_all(path_, ignored);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// The sample game's catalogue loads and is written back byte for byte.
void sampleRoundTrip(const fs::path& sample, const fs::path& scratch) {
    const std::string stored = readBytes(sample);
    CHECK(stored.size() >= 10 * kRecordSize);
    TQuizAnimals records;
    ReadAnimalRecords(records, sample);
    CHECK_EQUAL(records.size(), stored.size() / kRecordSize);
    CHECK(recordBytes(records) == stored);

    const fs::path copy = scratch / "copy.dat";
    WriteAnimals(records, copy);
    CHECK(readBytes(copy) == stored);

    TQuizAnimals loaded;
    LoadAnimals(loaded, copy);
    CHECK_EQUAL(loaded.size(), records.size());
}

void picturePaths() {
#ifdef _WIN32
    const std::string separator = "\\";
#else
    const std::string separator = "/";
#endif
    CHECK_EQUAL(AnimalPicturePath(MakeAnimal("Sumatra Tiger ", "Tiger", "1", "")),
                "." + separator + "pics" + separator + "Sumatra_Tiger.jpg");
    CHECK_EQUAL(AnimalPicturePath(MakeAnimal("\tLoewe", "", "1", "u")),
                "." + separator + "pics" + separator + "Loewe.jpg");
}

// "Bär Größe Füchse Öl": every umlaut, "ß", capitals among them. The expected names are made
// from UTF-16 literals, a way to the system's names that does not pass through PathFromUtf8.
const std::string kUmlautWords = "B\xc3\xa4r Gr\xc3\xb6\xc3\x9f"
                                 "e F\xc3\xbc"
                                 "chse \xc3\x96l";
const fs::path kUmlautFolder = u"Spiel f\u00fcr B\u00e4ren";
const fs::path kUmlautCatalogue = u"B\u00e4r Gr\u00f6\u00dfe F\u00fcchse \u00d6l.dat";
const fs::path kUmlautPicture = u"B\u00e4r_Gr\u00f6\u00dfe_F\u00fcchse_\u00d6l.jpg";

const TQuizAnimals kUmlautAnimals{MakeAnimal(kUmlautWords, "", "1234", ""),
                                  MakeAnimal("Puma", "Puma", "12", "")};

// The tool writes and reads a catalogue by a name from its command line.
void umlautCatalogue(const fs::path& scratch) {
    CHECK(PathFromUtf8(kUmlautWords + ".dat") == kUmlautCatalogue);
    CHECK_EQUAL(Utf8FromPath(kUmlautCatalogue), kUmlautWords + ".dat");

    const fs::path folder = scratch / kUmlautFolder;
    fs::create_directories(folder);
    const std::string catalogueName = Utf8FromPath(folder) +
                                      static_cast<char>(fs::path::preferred_separator) +
                                      kUmlautWords + ".dat";
    WriteAnimals(kUmlautAnimals, PathFromUtf8(catalogueName));
    CHECK(fs::is_regular_file(folder / kUmlautCatalogue));
    CHECK_EQUAL(readBytes(folder / kUmlautCatalogue), recordBytes(kUmlautAnimals));
    TQuizAnimals loaded;
    ReadAnimalRecords(loaded, PathFromUtf8(catalogueName));
    CHECK(recordBytes(loaded) == recordBytes(kUmlautAnimals));

    // Bytes that are no UTF-8 cannot name a file where names are UTF-16.
    const std::string latin1 = "B\xe4r.dat";
#ifdef _WIN32
    bool refused = false;
    try {
        PathFromUtf8(latin1);
    } catch (const std::invalid_argument&) {
        refused = true;
    }
    CHECK(refused);
#else
    CHECK_EQUAL(Utf8FromPath(PathFromUtf8(latin1)), latin1);
#endif
}

// The game opens morvaskel.dat in its folder and each picture by the animal's name; the tool
// lists the pictures' names as the bytes the catalogue holds.
void umlautPicture(const fs::path& scratch) {
    const fs::path folder = scratch / kUmlautFolder;
    fs::create_directories(folder / kPictureFolder);
    writeBytes(folder / kCatalogueFileName, recordBytes(kUmlautAnimals));
    writeBytes(folder / kPictureFolder / kUmlautPicture, "JPEG stand-in");
    fs::current_path(folder);
    TQuizAnimals loaded;
    LoadAnimals(loaded);
    CHECK_EQUAL(loaded.size(), kUmlautAnimals.size());
    const fs::path picture = PathFromUtf8(AnimalPicturePath(loaded.at(0)));
    CHECK(fs::is_regular_file(picture));
    CHECK(picture.filename() == kUmlautPicture);
    CHECK_EQUAL(readBytes(picture), "JPEG stand-in");
    CHECK(!fs::exists(PathFromUtf8(AnimalPicturePath(loaded.at(1)))));
    fs::current_path(scratch);

    const std::vector<std::string> pictures = fileNames(folder / kPictureFolder);
    CHECK_EQUAL(pictures.size(), std::size_t(1));
    if (!pictures.empty())
        CHECK_EQUAL(pictures.front(), "B\xc3\xa4r_Gr\xc3\xb6\xc3\x9f"
                                      "e_F\xc3\xbc"
                                      "chse_\xc3\x96l.jpg");
}

// Writing through a temporary file and a rename replaces a catalogue that is there, leaving
// nothing else behind.
void replaceCatalogue(const fs::path& scratch) {
    const fs::path folder = scratch / "replace";
    fs::create_directories(folder);
    const fs::path file = folder / kCatalogueFileName;
    const TQuizAnimals first{MakeAnimal("Tiger", "", "1", ""), MakeAnimal("Puma", "", "2", ""),
                             MakeAnimal("Luchs", "", "3", "")};
    const TQuizAnimals second{MakeAnimal("Gepard", "Gepard", "4", ""),
                              MakeAnimal("Loewe", "Loewe", "12", "u")};
    WriteAnimals(first, file);
    CHECK_EQUAL(readBytes(file), recordBytes(first));
    WriteAnimals(second, file);
    CHECK_EQUAL(readBytes(file).size(), 2 * kRecordSize);
    CHECK(readBytes(file) == recordBytes(second));
    CHECK_EQUAL(fileNames(folder).size(), std::size_t(1));

    TQuizAnimals loaded;
    LoadAnimals(loaded, file);
    CHECK_EQUAL(loaded.size(), second.size());
}

#ifdef _WIN32
// No file mode keeps a Windows user from reading his own file, but another program that holds
// it without sharing does: the catalogue then fails with "Access denied" and loads nothing.
void catalogueHeldByAnotherProgram(const fs::path& scratch) {
    const fs::path file = scratch / kCatalogueFileName;
    WriteAnimals({MakeAnimal("Tiger", "", "1", "")}, file);
    const HANDLE held = ::CreateFileW(file.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    CHECK(held != INVALID_HANDLE_VALUE);
    TQuizAnimals animals{MakeAnimal("Alt", "", "1", "")};
    std::string message;
    try {
        LoadAnimals(animals, file);
    } catch (const CatalogueError& error) {
        message = error.what();
    }
    ::CloseHandle(held);
    CHECK_EQUAL(message, "Access denied");
    CHECK(animals.empty());
}

// The program carries the game's resource: its icon, and the project's version.
void versionResource() {
    CHECK(::FindResourceW(nullptr, L"IDI_ICON1", MAKEINTRESOURCEW(14)) != nullptr); // RT_GROUP_ICON
    wchar_t program[MAX_PATH];
    CHECK(::GetModuleFileNameW(nullptr, program, MAX_PATH) > 0);
    DWORD ignored = 0;
    const DWORD size = ::GetFileVersionInfoSizeW(program, &ignored);
    CHECK(size > 0);
    std::vector<char> info(size);
    CHECK(::GetFileVersionInfoW(program, 0, size, info.data()));
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    CHECK(::VerQueryValueW(info.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
    if (fixed) {
        CHECK_EQUAL(std::size_t(fixed->dwFileVersionMS),
                    std::size_t(MORVASKEL_VERSION_MAJOR << 16 | MORVASKEL_VERSION_MINOR));
        CHECK_EQUAL(std::size_t(fixed->dwFileVersionLS),
                    std::size_t(MORVASKEL_VERSION_PATCH << 16));
    }
    wchar_t* text = nullptr;
    CHECK(::VerQueryValueW(info.data(), L"\\StringFileInfo\\040704B0\\ProductVersion",
                           reinterpret_cast<void**>(&text), &length));
    if (text) {
        const std::string version(text, text + std::wcslen(text));
        CHECK_EQUAL(version, MORVASKEL_VERSION);
    }
}
#endif

// A whole quiz of the rules core with a seed: the animals in the order asked (a picture that
// fails on the third question, which is put again with another animal), and the scores.
struct SeededQuiz {
    std::uint32_t seed;
    int players;
    std::vector<int> order;
    std::string score1;
    std::string score2;
};

const SeededQuiz kSeededQuizzes[] = {
    {1, 1, {5, 12, 9, 0, 1, 3, 2, 4, 8, 7, 11, 6, 10}, "50 %", ""},
    // Two players share 12 of the 13 animals.
    {4711, 2, {1, 2, 6, 3, 5, 11, 0, 7, 4, 9, 8, 10}, "83 %", "20 %"},
    {2026, 2, {2, 9, 4, 11, 1, 8, 5, 0, 7, 10, 3, 6}, "83 %", "20 %"},
};

SeededQuiz playQuiz(std::uint32_t seed, int players) {
    game::Run run(seed);
    TQuizAnimals animals;
    for (int i = 1; i <= 13; ++i) {
        const std::string name = "Tier " + std::to_string(i);
        animals.push_back(MakeAnimal(name, name, "1234", ""));
    }
    run.catalogueLoaded(std::move(animals));
    run.playersChosen(players);
    SeededQuiz played{seed, players, {}, {}, {}};
    run.startPressed({});
    for (int question = 1; !run.message() && question <= 30; ++question) {
        played.order.push_back(run.iAnimal());
        if (question == 3) {
            run.pictureFailed();
            run.startPressed({});
            continue;
        }
        run.pictureShown();
        // Every other answer is right.
        run.startPressed(question % 2 == 0 ? run.AnimalName(run.iAnimal()) : std::string());
        if (!run.message())
            run.startPressed({});
    }
    run.messageClosed();
    CHECK(run.phase() == game::Phase::QuizEnded);
    played.score1 = run.score1();
    played.score2 = run.score2();
    return played;
}

void seededQuizzes() {
    for (const SeededQuiz& expected : kSeededQuizzes) {
        const SeededQuiz played = playQuiz(expected.seed, expected.players);
        CHECK_EQUAL(played.order, expected.order);
        CHECK_EQUAL(played.score1, expected.score1);
        CHECK_EQUAL(played.score2, expected.score2);
    }
}

// Runs one group of checks; an exception fails it without stopping the others.
template <typename Checks> void run(const char* name, const Checks& checks) {
    try {
        checks();
    } catch (const CatalogueError& error) {
        ++gFailures;
        std::printf("FAIL %s: %s: %s\n", name, Utf8FromPath(error.file()).c_str(), error.what());
    } catch (const std::exception& error) {
        ++gFailures;
        std::printf("FAIL %s: exception: %s\n", name, error.what());
    }
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: tst_platform SAMPLE-CATALOGUE\n");
        return 2;
    }
    const fs::path sample = fs::absolute(argv[1]);
    ScratchFolder scratch;
    const fs::path& folder = scratch.path();
    fs::current_path(folder);
    run("sample catalogue", [&] { sampleRoundTrip(sample, folder); });
    run("picture paths", [] { picturePaths(); });
    run("umlaut catalogue", [&] { umlautCatalogue(folder); });
    run("umlaut picture", [&] { umlautPicture(folder); });
    run("replacing a catalogue", [&] { replaceCatalogue(folder); });
    run("seeded quizzes", [] { seededQuizzes(); });
#ifdef _WIN32
    run("catalogue held by another program", [&] { catalogueHeldByAnotherProgram(folder); });
    run("version resource", [] { versionResource(); });
#endif
    std::printf("%d checks, %d failed\n", gChecks, gFailures);
    return gFailures == 0 ? 0 : 1;
}
