// Opening files that come from outside without blocking on, or reading from, what is not a plain
// file: the one place with POSIX and Windows code for opening, shared by the catalogue reader, the
// tool's writer and the picture reader.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

// What a path names, links followed; Missing also where it cannot be looked at.
enum class FileKind { Regular, Missing, Folder, Fifo, CharacterDevice, BlockDevice, Socket, Other };

FileKind KindOfFile(const std::filesystem::path& file);

// "Is a named pipe (FIFO), not a file" and the like; empty for a regular file or none at all.
std::string FileKindText(FileKind kind);

// The run-time's text for an errno value ("File not found", "Access denied", ...).
std::string FileErrorText(int error);

enum class OpenFault {
    None,
    Missing,
    FolderNotSearchable, // a folder on the way may not be entered
    NotReadable,         // no read permission
    NotRegular,          // see kind
    Failed,              // another error, see error
};

// A regular file opened for reading, or why it is not. Opening never waits for the writer of a
// FIFO, and the open handle is checked again, so that a file swapped for a FIFO is refused too.
class RegularFile {
public:
    explicit RegularFile(const std::filesystem::path& file);
    ~RegularFile();
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;

    OpenFault fault() const { return fault_; }
    FileKind kind() const { return kind_; }
    // The errno value of Failed; 0 when the open file could not be looked at.
    int error() const { return error_; }
    // The size when it was opened.
    std::uintmax_t size() const { return size_; }

    // The C run-time's descriptor, or -1; release() hands it on to the caller, who closes it.
    int descriptor() const { return fd_; }
    int release();

    // Reads up to size bytes; how many, 0 at the end, -1 on an error (errno tells).
    long long read(char* into, std::size_t size);

    // The text a catalogue's reader reports for fault(): "File not found", "Access denied", ...
    std::string faultText() const;

private:
    OpenFault fault_ = OpenFault::None;
    FileKind kind_ = FileKind::Regular;
    int error_ = 0;
    int fd_ = -1;
    std::uintmax_t size_ = 0;
};
