// Reading and replacing files that come from outside without blocking on, or destroying, what is
// not a plain file: the one place with POSIX and Windows code for the catalogue library.
#pragma once

#include "catalogue.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <span>
#include <string>
#include <string_view>

// The run-time's text for an errno value ("File not found", "Access denied", ...).
std::string FileErrorText(int error);

// Why file cannot be read or replaced as a regular file ("Is a named pipe (FIFO), not a
// file"), or empty when it is one or does not exist. Follows links.
std::string NotARegularFile(const std::filesystem::path& file);

// A read that failed after it had begun.
class FileReadError : public CatalogueError {
public:
    using CatalogueError::CatalogueError;
};

// Reads the whole of a regular file, handing each piece read to take, in order, once reserve
// has heard the file's size. A FIFO, a device, a socket or a folder is refused before anything
// is read from it (opening never waits for a writer), and so is a file larger than maxBytes
// ("File too large (N bytes; " + limit + ")"). Throws CatalogueError, or FileReadError after a
// read error in the middle, when take has had every piece read before it.
void ReadRegularFile(const std::filesystem::path& file, std::uintmax_t maxBytes,
                     std::string_view limit, const std::function<void(std::uintmax_t)>& reserve,
                     const std::function<void(std::string_view)>& take);

// Where ReadRegularFile puts the bytes when they go straight into the caller's memory.
class FileReadTarget {
public:
    virtual ~FileReadTarget() = default;
    // The file's size, before anything is read.
    virtual void reserve(std::uintmax_t size) = 0;
    // Where the next bytes go; never empty.
    virtual std::span<char> space() = 0;
    // How many bytes the last read put at the start of space().
    virtual void filled(std::size_t n) = 0;
};

// The same, reading into target's memory; target has heard of every byte read before a
// FileReadError.
void ReadRegularFile(const std::filesystem::path& file, std::uintmax_t maxBytes,
                     std::string_view limit, FileReadTarget& target);

// A regular file opened for reads at any offset, from any thread: the same refusals and size
// limit as ReadRegularFile. Throws CatalogueError.
class RegularFileReader {
public:
    RegularFileReader(const std::filesystem::path& file, std::uintmax_t maxBytes,
                      std::string_view limit);
    ~RegularFileReader();
    RegularFileReader(const RegularFileReader&) = delete;
    RegularFileReader& operator=(const RegularFileReader&) = delete;

    // When it was opened.
    std::uintmax_t size() const { return size_; }
    const std::filesystem::path& file() const { return file_; }
    int descriptor() const { return fd_; }

    // Fills into from offset on, or as far as the file goes; how many bytes that was. Throws
    // FileReadError.
    std::size_t readAt(std::uintmax_t offset, std::span<char> into) const;

private:
    std::filesystem::path file_;
    int fd_ = -1;
    std::uintmax_t size_ = 0;
#ifdef _WIN32
    mutable std::mutex mutex_;
#endif
};

// The standard output when what is written to it can be taken back: a regular file, written at
// its end, not opened to append, and not source. Otherwise (a terminal, a pipe, Windows) it is
// not active. While it is, SIGINT, SIGTERM and SIGHUP cut the file back before they end the
// process (after CleanTemporaryFilesOnSignals()).
class RetractableOutput {
public:
    explicit RetractableOutput(const RegularFileReader& source);
    // Keeps what was written.
    ~RetractableOutput();
    RetractableOutput(const RetractableOutput&) = delete;
    RetractableOutput& operator=(const RetractableOutput&) = delete;

    bool active() const { return at_ >= 0; }

    // Cuts the file back to where it ended, when written is what was written to it since (the
    // caller has flushed it), and goes on writing from there; the error's text, or empty.
    std::string retract(std::uintmax_t written);

private:
    std::int64_t at_ = -1;
};

// Asks the system to back the memory with large pages (Linux's transparent huge pages) where it
// is large enough to hold some: filling a list of a million records in pages of 4 KiB costs 17,000
// page faults, more than reading the file does. Only whole large pages inside the range are
// asked for; elsewhere this does nothing.
void PreferLargePages(void* data, std::size_t bytes);

// A new file beside target, ".<name>.tmp-<process>-<random>", created exclusively and written
// in one go, that then replaces target. Until commit() succeeds, the file is removed when this
// object goes, and when the process ends by SIGINT, SIGTERM or SIGHUP after
// CleanTemporaryFilesOnSignals(). Throws CatalogueError (naming target).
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

    // write(bytes), then commit().
    void commit(std::string_view bytes);

    const std::filesystem::path& path() const { return temporary_; }

private:
    void discard();

    std::filesystem::path target_;
    std::filesystem::path temporary_;
    void* handle_ = nullptr; // the open std::FILE
    std::uintmax_t written_ = 0;
    std::uintmax_t writebackFrom_ = 0; // where the bytes begin that are not on their way to disk
    int replaced_ = -1; // target opened for reading, where its cached pages can be given back
};

// Removes the temporary files that runs killed while replacing target left beside it (their
// process is gone). Others' files are left alone.
void RemoveStaleTemporaryFiles(const std::filesystem::path& target);

// Lets a signal that ends the process remove the temporary file of a ReplacingFile first. For
// programs that write catalogues; called once, early.
void CleanTemporaryFilesOnSignals();
