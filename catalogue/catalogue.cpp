#include "catalogue.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <random>
#include <system_error>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#else
#include <unistd.h>
#endif

namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// Opened by the path itself: on Windows by its UTF-16 name, which a char name cannot carry.
File openExisting(const std::filesystem::path& file) {
#ifdef _WIN32
    return File(::_wfopen(file.c_str(), L"rb"));
#else
    return File(std::fopen(file.c_str(), "rb"));
#endif
}

// Created for writing, never an existing file (Windows' msvcrt ignores fopen's "x").
File createNew(const std::filesystem::path& file) {
#ifdef _WIN32
    const int fd =
        ::_wopen(file.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
    if (fd < 0)
        return nullptr;
    File f(::_fdopen(fd, "wb"));
    if (!f)
        ::_close(fd);
    return f;
#else
    return File(std::fopen(file.c_str(), "wbx"));
#endif
}

// The texts a Pascal run time gives for these errors; the game shows them as they are.
std::string errorText(int error) {
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return "File not found";
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS:
        return "Access denied";
    case EMFILE:
    case ENFILE:
        return "Too many open files";
    default:
        return std::strerror(error);
    }
}

File openForReading(const std::filesystem::path& file) {
    std::error_code ec;
    // A folder of that name opens on some systems but can never be read as records.
    if (std::filesystem::is_directory(file, ec))
        throw CatalogueError(errorText(EISDIR), file);
    errno = 0;
    File f = openExisting(file);
    if (!f)
        throw CatalogueError(errorText(errno != 0 ? errno : ENOENT), file);
    return f;
}

long recordCount(std::FILE* f, const std::filesystem::path& file) {
    if (std::fseek(f, 0, SEEK_END) != 0)
        throw CatalogueError("Disk read error", file);
    const long bytes = std::ftell(f);
    if (bytes < 0 || std::fseek(f, 0, SEEK_SET) != 0)
        throw CatalogueError("Disk read error", file);
    return bytes / static_cast<long>(kRecordSize);
}

void readRecords(TQuizAnimals& animals, const std::filesystem::path& file, bool fillShortNames) {
    animals.clear();
    File f = openForReading(file);
    const auto count = static_cast<std::size_t>(recordCount(f.get(), file));
    animals.reserve(count);
    // In blocks through a small buffer: one fread per record and growing by one cost three
    // times a plain read of the file.
    constexpr std::size_t kBlock = 1024;
    std::vector<TQuizAnimal> block(kBlock);
    while (animals.size() < count) {
        const std::size_t wanted = std::min(kBlock, count - animals.size());
        const std::size_t bytes = std::fread(block.data(), 1, wanted * kRecordSize, f.get());
        const std::size_t whole = bytes / kRecordSize;
        const std::size_t first = animals.size();
        animals.insert(animals.end(), block.begin(), block.begin() + static_cast<long>(whole));
        if (fillShortNames) {
            for (std::size_t i = first; i < animals.size(); ++i)
                if (animals[i].ShortName.view() == kNoShortName)
                    animals[i].ShortName = animals[i].Name;
        }
        if (whole != wanted) {
            // The incomplete record goes last, as far as it was read.
            TQuizAnimal& partial = animals.emplace_back();
            std::memcpy(&partial, &block[whole], bytes % kRecordSize);
            throw CatalogueError("Disk read error", file);
        }
    }
}

} // namespace

void LoadAnimals(TQuizAnimals& animals, const std::filesystem::path& file) {
    readRecords(animals, file, true);
}

void ReadAnimalRecords(TQuizAnimals& animals, const std::filesystem::path& file) {
    readRecords(animals, file, false);
}

void WriteAnimals(const TQuizAnimals& animals, const std::filesystem::path& file) {
    namespace fs = std::filesystem;
    // A name of its own for every run, created exclusively: a file that happens to be there
    // is never overwritten, and two runs never write into the same one.
    std::random_device entropy;
    fs::path temporary;
    File f;
    for (int attempt = 0; attempt < 16 && !f; ++attempt) {
        char suffix[32];
        std::snprintf(suffix, sizeof suffix, ".tmp-%08x", static_cast<unsigned>(entropy()));
        temporary = file;
        temporary += suffix;
        errno = 0;
        f = createNew(temporary);
        if (!f && errno != EEXIST)
            break;
    }
    if (!f)
        throw CatalogueError(errorText(errno != 0 ? errno : EACCES), file);

    auto fail = [&](int error) {
        f.reset();
        std::error_code ignored;
        fs::remove(temporary, ignored);
        throw CatalogueError(error != 0 ? std::strerror(error) : "Disk write error", file);
    };
    errno = 0;
    if (!animals.empty() &&
        std::fwrite(animals.data(), kRecordSize, animals.size(), f.get()) != animals.size())
        fail(errno);
    if (std::fflush(f.get()) != 0)
        fail(errno);
#ifndef _WIN32
    // On disk before the rename, so that a crash leaves the old catalogue or the new one.
    if (::fsync(::fileno(f.get())) != 0)
        fail(errno);
#endif
    if (std::fclose(f.release()) != 0)
        fail(errno);

    std::error_code ec;
    // A catalogue that is replaced keeps its permissions.
    const fs::file_status old = fs::status(file, ec);
    if (!ec && fs::is_regular_file(old))
        fs::permissions(temporary, old.permissions(), ec);
    fs::rename(temporary, file, ec);
    if (ec) {
        std::error_code ignored;
        fs::remove(temporary, ignored);
        throw CatalogueError(ec.message(), file);
    }
}
