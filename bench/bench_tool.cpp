// The catalogue tool as a user runs it: a process per command.
#include "benchdata.h"
#include "benchtable.h"

#include "catalogue.h"
#include "table.h"

#include <QImageReader>
#include <QProcess>

#include <cstdio>
#include <fstream>
#include <vector>

#ifndef _WIN32
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace bench {

namespace {

// Runs the tool; its standard output goes to output (or nowhere).
void runTool(benchmark::State& state, const QStringList& arguments, const fs::path& output = {}) {
    QProcess process;
    process.setStandardOutputFile(output.empty() ? QProcess::nullDevice()
                                                 : QString::fromStdString(output.string()));
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(QStringLiteral(MORVASKEL_TOOL), arguments);
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit)
        state.SkipWithError("the tool did not run");
}

// What every command pays before its work: starting the process.
void startTool(benchmark::State& state) {
    runTool(state, {QStringLiteral("--version")});
}

// The same, measured alone: the commands' fixed part.
void toolStart(benchmark::State& state) {
    for (auto _ : state)
        startTool(state);
}

void writeBytes(const fs::path& file, const std::string& bytes, bool sync) {
    std::FILE* f = std::fopen(file.string().c_str(), "wb");
    if (!f)
        return;
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fflush(f);
#ifndef _WIN32
    if (sync)
        ::fsync(::fileno(f));
#else
    (void)sync;
#endif
    std::fclose(f);
}

// One fread of the whole file.
std::string fileBytes(const fs::path& file) {
    std::string bytes(static_cast<std::size_t>(fs::file_size(file)), '\0');
    if (std::FILE* f = std::fopen(file.string().c_str(), "rb")) {
        bytes.resize(std::fread(bytes.data(), 1, bytes.size(), f));
        std::fclose(f);
    }
    return bytes;
}

// The folder's catalogue as a table for build, written on first use.
fs::path tableOf(const GameFolder& f) {
    const fs::path table = f.path() / "animals.tsv";
    if (!fs::exists(table))
        writeBytes(table, FormatAnimalTable(f.animals()).text, false);
    return table;
}

QString qpath(const fs::path& path) {
    return QString::fromStdString(path.string());
}

// What check does at the least: start-up, a stat per animal and a decode of each picture there.
void checkFloor(benchmark::State& state, const GameFolder& f) {
    std::vector<fs::path> pictures;
    for (const TQuizAnimal& animal : f.animals())
        pictures.push_back(f.picture(animal));
    for (auto _ : state) {
        startTool(state);
        for (const fs::path& picture : pictures) {
            std::error_code error;
            if (fs::is_regular_file(fs::status(picture, error))) {
                QImageReader reader(qpath(picture), "jpg");
                benchmark::DoNotOptimize(reader.read());
            }
        }
    }
}

} // namespace

void registerToolCases() {
    addCase(
        "tool build", sizes(),
        [](benchmark::State& state) {
            const GameFolder& f = folder(state.range(0), Pictures::None);
            const fs::path table = tableOf(f);
            const fs::path out = scratch() / "built.dat";
            for (auto _ : state)
                runTool(state,
                        {QStringLiteral("build"), qpath(table), QStringLiteral("-o"), qpath(out)});
        },
        // Start-up, one read of the table, one fwrite of the catalogue's bytes and an fsync.
        [](benchmark::State& state) {
            const GameFolder& f = folder(state.range(0), Pictures::None);
            const std::string bytes = fileBytes(f.catalogue());
            const fs::path out = scratch() / "floor.dat";
            for (auto _ : state) {
                startTool(state);
                benchmark::DoNotOptimize(fileBytes(tableOf(f)).data());
                writeBytes(out, bytes, true);
            }
        },
        toolStart);

    addCase(
        "tool list", sizes(),
        [](benchmark::State& state) {
            const GameFolder& f = folder(state.range(0), Pictures::None);
            const fs::path out = scratch() / "list.tsv";
            for (auto _ : state)
                runTool(state, {QStringLiteral("list"), qpath(f.catalogue())}, out);
        },
        // Start-up, a read of the catalogue in pieces into one buffer, as cat reads, and one
        // fwrite of the same table, made before, to the same kind of file.
        [](benchmark::State& state) {
            const GameFolder& f = folder(state.range(0), Pictures::None);
            const std::string text = FormatAnimalTable(f.animals()).text;
            const fs::path out = scratch() / "floor.tsv";
            std::vector<char> piece(4096 * kRecordSize);
            for (auto _ : state) {
                startTool(state);
                if (std::FILE* in = std::fopen(f.catalogue().string().c_str(), "rb")) {
                    while (std::fread(piece.data(), 1, piece.size(), in) == piece.size()) {
                    }
                    std::fclose(in);
                }
                benchmark::DoNotOptimize(piece.data());
                writeBytes(out, text, false);
            }
        },
        toolStart);

    addCase(
        "tool check, pictures missing", sizes(),
        [](benchmark::State& state) {
            const GameFolder& f = folder(state.range(0), Pictures::Missing);
            for (auto _ : state)
                runTool(state, {QStringLiteral("check"), f.qpath()});
        },
        [](benchmark::State& state) {
            checkFloor(state, folder(state.range(0), Pictures::Missing));
        },
        toolStart);

    addCase(
        "tool check, pictures present", sizes(100'000),
        [](benchmark::State& state) {
            const GameFolder& f = folder(state.range(0), Pictures::Small);
            for (auto _ : state)
                runTool(state, {QStringLiteral("check"), f.qpath()});
        },
        [](benchmark::State& state) { checkFloor(state, folder(state.range(0), Pictures::Small)); },
        toolStart);
}

} // namespace bench
