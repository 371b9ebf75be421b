// Replacing a file safely: a temporary file beside it, created exclusively, put on disk and
// renamed over it. For the programs that write catalogues and tables; the game writes no file.
#pragma once

#include "quizanimal.h"
#include "regularfile.h"

#include <cstdint>
#include <exception>
#include <filesystem>
#include <string>
#include <string_view>

enum class WriteFault {
    NotARegularFile, // the target is there and is none: kind
    LinkToNothing,   // the target is a link that leads to no file
    CannotCreate,    // the temporary file: error
    CannotWrite,     // writing, putting on disk or closing it: error, 0 when the system gave none
    CannotRename,    // detail: the system's words
};

// Why a file could not be replaced; target is the file that was to be.
class WriteError : public std::exception {
public:
    WriteError(WriteFault fault, std::filesystem::path target, FileKind kind = FileKind::Regular,
               int error = 0, std::string detail = {})
        : fault_(fault), target_(std::move(target)), kind_(kind), error_(error),
          detail_(std::move(detail)) {}

    WriteFault fault() const { return fault_; }
    const std::filesystem::path& target() const { return target_; }
    FileKind kind() const { return kind_; }
    int error() const { return error_; }
    const std::string& detail() const { return detail_; }
    const char* what() const noexcept override { return "a file could not be replaced"; }

private:
    WriteFault fault_;
    std::filesystem::path target_;
    FileKind kind_;
    int error_;
    std::string detail_;
};

// A new file beside target, ".<name>.tmp-<process>-<random>", created exclusively, that then
// replaces target. Until commit() succeeds, the file is removed when this object goes, and when
// the process ends by SIGINT, SIGTERM or SIGHUP after CleanTemporaryFilesOnSignals(). A link is
// written through: the file it leads to is replaced. Throws WriteError.
class ReplacingFile {
public:
    explicit ReplacingFile(const std::filesystem::path& target);
    ~ReplacingFile();
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    // Writes bytes after those written before.
    void write(std::string_view bytes);

    // Puts what was written on disk and renames the file over target, which keeps its
    // permissions.
    void commit();

    const std::filesystem::path& path() const { return temporary_; }

private:
    [[noreturn]] void fail(WriteFault fault, int error = 0, std::string detail = {},
                           FileKind kind = FileKind::Regular);
    void discard();

    std::filesystem::path target_;
    std::filesystem::path temporary_;
    void* handle_ = nullptr; // the open std::FILE
};

// Removes the temporary files that runs killed while replacing target left beside it (their
// process is gone). Others' files are left alone.
void RemoveStaleTemporaryFiles(const std::filesystem::path& target);

// Lets a signal that ends the process remove the temporary file of a ReplacingFile first. For
// programs that write catalogues; called once, early.
void CleanTemporaryFilesOnSignals();

// Writes the records to file through a ReplacingFile, after RemoveStaleTemporaryFiles, so that a
// failed write never leaves a half-written catalogue. Refuses a file that is there but is no
// regular file (a device, a pipe, a folder). Throws WriteError.
void WriteAnimals(const TQuizAnimals& animals, const std::filesystem::path& file);
