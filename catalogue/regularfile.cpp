/*
 * Opens a path for reading and keeps the descriptor only when the open file proves to be regular;
 * otherwise it records why not. The constructor decides everything: it opens first, then asks the
 * descriptor what it is, and ends either with fd_ and size_ set or with fd_ at -1 and fault_ set,
 * plus kind_ or error_ where they apply. read() works on that descriptor, so a caller checks
 * fault() before it. faultText() turns the stored result into words through FileKindText and
 * FileErrorText.
 */
#include "regularfile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

FileKind kindOf(fs::file_type type) {
    switch (type) {
    case fs::file_type::regular:
        return FileKind::Regular;
    case fs::file_type::none: // it could not be looked at
    case fs::file_type::not_found:
        return FileKind::Missing;
    case fs::file_type::directory:
        return FileKind::Folder;
    case fs::file_type::fifo:
        return FileKind::Fifo;
    case fs::file_type::character:
        return FileKind::CharacterDevice;
    case fs::file_type::block:
        return FileKind::BlockDevice;
    case fs::file_type::socket:
        return FileKind::Socket;
    default:
        return FileKind::Other;
    }
}

#ifndef _WIN32
// Fed from fstat, so it judges the open file itself and not whatever the path names by that time.
FileKind kindOf(mode_t mode) {
    if (S_ISREG(mode))
        return FileKind::Regular;
    if (S_ISDIR(mode))
        return FileKind::Folder;
    if (S_ISFIFO(mode))
        return FileKind::Fifo;
    if (S_ISCHR(mode))
        return FileKind::CharacterDevice;
    if (S_ISBLK(mode))
        return FileKind::BlockDevice;
    if (S_ISSOCK(mode))
        return FileKind::Socket;
    return FileKind::Other;
}
#endif

void closeDescriptor(int fd) {
#ifdef _WIN32
    ::_close(fd);
#else
    ::close(fd);
#endif
}

} // namespace

FileKind KindOfFile(const fs::path& file) {
    // The overload with an error_code does not throw for a path it cannot look at; its type none
    // then becomes Missing.
    std::error_code ec;
    return kindOf(fs::status(file, ec).type());
}

std::string FileKindText(FileKind kind) {
    switch (kind) {
    case FileKind::Regular:
    case FileKind::Missing:
        return {};
    case FileKind::Folder:
        return "Is a folder, not a file";
    case FileKind::Fifo:
        return "Is a named pipe (FIFO), not a file";
    case FileKind::CharacterDevice:
        return "Is a character device, not a file";
    case FileKind::BlockDevice:
        return "Is a block device, not a file";
    case FileKind::Socket:
        return "Is a socket, not a file";
    case FileKind::Other:
        break;
    }
    return "Is not a regular file";
}

std::string FileErrorText(int error) {
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return "File not found";
    case EACCES:
    case EPERM:
    case EROFS:
        return "Access denied";
    case EMFILE:
    case ENFILE:
        return "Too many open files";
    default:
        return std::strerror(error);
    }
}

RegularFile::RegularFile(const fs::path& file) {
    // error_ is left alone and may still hold the errno of the failed open, such as ENXIO for a
    // socket; faultText goes by kind_ here.
    const auto refuse = [&](FileKind kind) {
        fault_ = OpenFault::NotRegular;
        kind_ = kind;
    };
#ifdef _WIN32
    // Opening a folder fails here with "Access denied": what it is is asked first.
    if (const FileKind kind = KindOfFile(file);
        kind != FileKind::Regular && kind != FileKind::Missing) {
        refuse(kind);
        return;
    }
    errno = 0;
    fd_ = ::_wopen(file.c_str(), _O_RDONLY | _O_BINARY);
#else
    // Non-blocking, so that a FIFO without a writer opens at once and can be refused.
    fd_ = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
#endif
    if (fd_ < 0) {
        // Saved before fs::status, whose own system calls can overwrite errno.
        error_ = errno != 0 ? errno : ENOENT;
        std::error_code ec;
        const fs::file_status status = fs::status(file, ec);
        // A socket cannot be opened at all (ENXIO); say what it is.
        if (const FileKind kind = kindOf(status.type());
            kind != FileKind::Regular && kind != FileKind::Missing) {
            refuse(kind);
            return;
        }
        // EACCES alone does not tell which permission is lacking. A file without read permission
        // can still be looked at, so ec is clear and it is NotReadable; behind a folder that may
        // not be entered fs::status fails as well.
        if (error_ == ENOENT || error_ == ENOTDIR)
            fault_ = OpenFault::Missing;
        else if (ec == std::errc::permission_denied)
            fault_ = OpenFault::FolderNotSearchable;
        else if (error_ == EACCES || error_ == EPERM)
            fault_ = OpenFault::NotReadable;
        else
            fault_ = OpenFault::Failed;
        return;
    }
#ifdef _WIN32
    struct _stat64 status {};
    const bool known = ::_fstat64(fd_, &status) == 0;
    const FileKind kind = !known                        ? FileKind::Other
                          : (status.st_mode & _S_IFREG) ? FileKind::Regular
                                                        : FileKind::Other;
#else
    struct stat status {};
    const bool known = ::fstat(fd_, &status) == 0;
    const FileKind kind = known ? kindOf(status.st_mode) : FileKind::Other;
#endif
    if (!known) {
        // With error_ at 0 faultText says "Disk read error" instead of naming an errno.
        error_ = 0; // the open file could not be looked at
        fault_ = OpenFault::Failed;
    } else if (kind != FileKind::Regular) {
        refuse(kind);
    } else {
        size_ = static_cast<std::uintmax_t>(status.st_size);
#ifndef _WIN32
        // Regular files never block; the flag would only confuse later readers.
        ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
#endif
        // Keeps fd_ open; the other two branches go on to the close below.
        return;
    }
    closeDescriptor(fd_);
    // Without this the destructor would close the same number again, which may by then belong to
    // another file.
    fd_ = -1;
}

RegularFile::~RegularFile() {
    if (fd_ >= 0)
        closeDescriptor(fd_);
}

int RegularFile::release() {
    const int fd = fd_;
    // From here on the destructor closes nothing and read() has no descriptor to work on.
    fd_ = -1;
    return fd;
}

long long RegularFile::read(char* into, std::size_t size) {
    for (;;) {
#ifdef _WIN32
        const long long n =
            ::_read(fd_, into, static_cast<unsigned>(std::min<std::size_t>(size, 1u << 30)));
#else
        const long long n = ::read(fd_, into, size);
#endif
        // A signal came before any byte was read, so nothing is lost by asking again.
        if (n < 0 && errno == EINTR)
            continue;
        return n;
    }
}

std::string RegularFile::faultText() const {
    switch (fault_) {
    case OpenFault::None:
        return {};
    case OpenFault::Missing:
        return "File not found";
    case OpenFault::FolderNotSearchable:
    case OpenFault::NotReadable:
        return "Access denied";
    case OpenFault::NotRegular:
        return FileKindText(kind_);
    case OpenFault::Failed:
        break;
    }
    return error_ != 0 ? FileErrorText(error_) : "Disk read error";
}
