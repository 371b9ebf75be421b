#include "fileaccess.h"

#include "utf8path.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <random>
#include <system_error>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <process.h>
#include <sys/stat.h>
#else
#include <csignal>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

std::string kindText(fs::file_type type) {
    switch (type) {
    case fs::file_type::directory:
        return "Is a folder, not a file";
    case fs::file_type::fifo:
        return "Is a named pipe (FIFO), not a file";
    case fs::file_type::character:
        return "Is a character device, not a file";
    case fs::file_type::block:
        return "Is a block device, not a file";
    case fs::file_type::socket:
        return "Is a socket, not a file";
    default:
        return "Is not a regular file";
    }
}

[[noreturn]] void tooLarge(const fs::path& file, std::uintmax_t size, std::string_view limit) {
    throw CatalogueError(
        "File too large (" + std::to_string(size) + " bytes; " + std::string(limit) + ")", file);
}

int processId() {
#ifdef _WIN32
    return ::_getpid();
#else
    return static_cast<int>(::getpid());
#endif
}

std::string temporaryPrefix(const fs::path& target) {
    // Appended, not "." + name: GCC 12 at -O3 warns falsely (-Wrestrict) on the prepend.
    std::string prefix(".");
    prefix += Utf8FromPath(target.filename());
    prefix += ".tmp-";
    return prefix;
}

// Created for writing, never an existing file (Windows' msvcrt ignores fopen's "x").
std::FILE* createNew(const fs::path& file) {
#ifdef _WIN32
    const int fd =
        ::_wopen(file.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
    if (fd < 0)
        return nullptr;
    std::FILE* f = ::_fdopen(fd, "wb");
    if (!f)
        ::_close(fd);
    return f;
#else
    return std::fopen(file.c_str(), "wbx");
#endif
}

#ifndef _WIN32

constexpr int kCleanedSignals[] = {SIGINT, SIGTERM, SIGHUP};

// The path the handler removes; written only while those signals are blocked.
char gTemporaryPath[4096];
volatile std::sig_atomic_t gHaveTemporary = 0;
// Where the handler cuts the standard output back to; the same.
off_t gOutputCut = 0;
volatile std::sig_atomic_t gCutOutput = 0;

class SignalsBlocked {
public:
    SignalsBlocked() {
        sigset_t set;
        sigemptyset(&set);
        for (int signal : kCleanedSignals)
            sigaddset(&set, signal);
        sigprocmask(SIG_BLOCK, &set, &previous_);
    }
    ~SignalsBlocked() { sigprocmask(SIG_SETMASK, &previous_, nullptr); }
    SignalsBlocked(const SignalsBlocked&) = delete;
    SignalsBlocked& operator=(const SignalsBlocked&) = delete;

private:
    sigset_t previous_;
};

void setCleanedPath(const fs::path& path) {
    std::error_code ec;
    const std::string absolute = fs::absolute(path, ec).string();
    SignalsBlocked blocked;
    gHaveTemporary = 0;
    if (!ec && absolute.size() < sizeof gTemporaryPath) {
        std::memcpy(gTemporaryPath, absolute.c_str(), absolute.size() + 1);
        gHaveTemporary = 1;
    }
}

void clearCleanedPath() {
    SignalsBlocked blocked;
    gHaveTemporary = 0;
}

// Only async-signal-safe calls: unlink and ftruncate, then the signal again with its default
// action, which ends the process as the sender meant.
extern "C" void removeTemporaryAndDie(int signal) {
    if (gHaveTemporary)
        ::unlink(gTemporaryPath);
    if (gCutOutput) {
        // Nothing more can be done about a failure here.
        [[maybe_unused]] const int cut = ::ftruncate(STDOUT_FILENO, gOutputCut);
    }
    // The handler is reset: raised again, the signal ends the process as it would have.
    if (::raise(signal) != 0)
        ::_exit(128 + signal);
}

bool processGone(int id) {
    return ::kill(static_cast<pid_t>(id), 0) != 0 && errno == ESRCH;
}

#else

void setCleanedPath(const fs::path&) {}
void clearCleanedPath() {}

#endif

} // namespace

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

std::string NotARegularFile(const fs::path& file) {
    std::error_code ec;
    const fs::file_status status = fs::status(file, ec);
    if (ec || !fs::exists(status) || fs::is_regular_file(status))
        return {};
    return kindText(status.type());
}

void ReadRegularFile(const fs::path& file, std::uintmax_t maxBytes, std::string_view limit,
                     const std::function<void(std::uintmax_t)>& reserve,
                     const std::function<void(std::string_view)>& take) {
    class Pieces final : public FileReadTarget {
    public:
        Pieces(const std::function<void(std::uintmax_t)>& reserve,
               const std::function<void(std::string_view)>& take)
            : reserve_(reserve), take_(take) {}
        void reserve(std::uintmax_t size) override { reserve_(size); }
        std::span<char> space() override { return buffer_; }
        void filled(std::size_t n) override { take_(std::string_view(buffer_, n)); }

    private:
        const std::function<void(std::uintmax_t)>& reserve_;
        const std::function<void(std::string_view)>& take_;
        char buffer_[1 << 16];
    } pieces(reserve, take);
    ReadRegularFile(file, maxBytes, limit, pieces);
}

namespace {

#ifndef _WIN32
// Opens file for reading when it is a regular file of at most maxBytes; its size in size.
int openRegular(const fs::path& file, std::uintmax_t maxBytes, std::string_view limit,
                std::uintmax_t& size) {
    // Non-blocking, so that a FIFO without a writer opens at once and can be refused.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        // A socket cannot be opened at all (ENXIO); say what it is.
        if (const std::string kind = NotARegularFile(file); !kind.empty())
            throw CatalogueError(kind, file);
        throw CatalogueError(FileErrorText(error), file);
    }
    struct stat status;
    std::string refusal;
    if (::fstat(fd, &status) != 0) {
        refusal = "Disk read error";
    } else if (!S_ISREG(status.st_mode)) {
        fs::file_type type = fs::file_type::unknown;
        if (S_ISDIR(status.st_mode))
            type = fs::file_type::directory;
        else if (S_ISFIFO(status.st_mode))
            type = fs::file_type::fifo;
        else if (S_ISCHR(status.st_mode))
            type = fs::file_type::character;
        else if (S_ISBLK(status.st_mode))
            type = fs::file_type::block;
        else if (S_ISSOCK(status.st_mode))
            type = fs::file_type::socket;
        refusal = kindText(type);
    }
    if (!refusal.empty()) {
        ::close(fd);
        throw CatalogueError(refusal, file);
    }
    size = static_cast<std::uintmax_t>(status.st_size);
    if (size > maxBytes) {
        ::close(fd);
        tooLarge(file, size, limit);
    }
    return fd;
}
#endif

} // namespace

void ReadRegularFile(const fs::path& file, std::uintmax_t maxBytes, std::string_view limit,
                     FileReadTarget& target) {
    std::uintmax_t read = 0;
#ifndef _WIN32
    std::uintmax_t size = 0;
    const int fd = openRegular(file, maxBytes, limit, size);
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    target.reserve(size);
    for (;;) {
        const std::span<char> space = target.space();
        const ssize_t n = ::read(fd, space.data(), space.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            throw FileReadError("Disk read error", file);
        if (n == 0)
            return;
        // A file that grows while it is read is bounded all the same.
        read += static_cast<std::uintmax_t>(n);
        if (read > maxBytes)
            tooLarge(file, read, limit);
        target.filled(static_cast<std::size_t>(n));
    }
#else
    if (const std::string kind = NotARegularFile(file); !kind.empty())
        throw CatalogueError(kind, file);
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(file, ec);
    if (!ec && size > maxBytes)
        tooLarge(file, size, limit);
    target.reserve(ec ? 0 : size);
    errno = 0;
    std::FILE* f = ::_wfopen(file.c_str(), L"rb");
    if (!f)
        throw CatalogueError(FileErrorText(errno != 0 ? errno : ENOENT), file);
    struct Closer {
        std::FILE* f;
        ~Closer() { std::fclose(f); }
    } closer{f};
    for (;;) {
        const std::span<char> space = target.space();
        const std::size_t n = std::fread(space.data(), 1, space.size(), f);
        read += n;
        if (read > maxBytes)
            tooLarge(file, read, limit);
        target.filled(n);
        if (n < space.size()) {
            if (std::ferror(f))
                throw FileReadError("Disk read error", file);
            return;
        }
    }
#endif
}

RegularFileReader::RegularFileReader(const fs::path& file, std::uintmax_t maxBytes,
                                     std::string_view limit)
    : file_(file) {
#ifndef _WIN32
    fd_ = openRegular(file, maxBytes, limit, size_);
#else
    if (const std::string kind = NotARegularFile(file); !kind.empty())
        throw CatalogueError(kind, file);
    errno = 0;
    fd_ = ::_wopen(file.c_str(), _O_RDONLY | _O_BINARY);
    if (fd_ < 0)
        throw CatalogueError(FileErrorText(errno != 0 ? errno : ENOENT), file);
    const __int64 size = ::_filelengthi64(fd_);
    if (size < 0) {
        ::_close(fd_);
        throw CatalogueError("Disk read error", file);
    }
    size_ = static_cast<std::uintmax_t>(size);
    if (size_ > maxBytes) {
        ::_close(fd_);
        tooLarge(file, size_, limit);
    }
#endif
}

RegularFileReader::~RegularFileReader() {
#ifndef _WIN32
    ::close(fd_);
#else
    ::_close(fd_);
#endif
}

std::size_t RegularFileReader::readAt(std::uintmax_t offset, std::span<char> into) const {
    std::size_t done = 0;
#ifndef _WIN32
    while (done < into.size()) {
        const ssize_t n =
            ::pread(fd_, into.data() + done, into.size() - done, static_cast<off_t>(offset + done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            throw FileReadError("Disk read error", file_);
        if (n == 0)
            break;
        done += static_cast<std::size_t>(n);
    }
#else
    // msvcrt has no positional read: one read at a time.
    std::lock_guard lock(mutex_);
    if (::_lseeki64(fd_, static_cast<__int64>(offset), SEEK_SET) < 0)
        throw FileReadError("Disk read error", file_);
    while (done < into.size()) {
        const unsigned piece =
            static_cast<unsigned>(std::min<std::size_t>(into.size() - done, 1u << 30));
        const int n = ::_read(fd_, into.data() + done, piece);
        if (n < 0)
            throw FileReadError("Disk read error", file_);
        if (n == 0)
            break;
        done += static_cast<std::size_t>(n);
    }
#endif
    return done;
}

void PreferLargePages([[maybe_unused]] void* data, [[maybe_unused]] std::size_t bytes) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    constexpr std::uintptr_t kLargePage = std::uintptr_t(1) << 21;
    // Smaller lists live among others' memory, which is better left as it is.
    if (bytes < 2 * kLargePage)
        return;
    const auto begin = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t from = (begin + kLargePage - 1) & ~(kLargePage - 1);
    const std::uintptr_t to = (begin + bytes) & ~(kLargePage - 1);
    // Only advice: where it is refused, the pages are small ones.
    if (to > from)
        ::madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
#endif
}

RetractableOutput::RetractableOutput([[maybe_unused]] const RegularFileReader& source) {
#ifndef _WIN32
    struct stat out {};
    if (::fstat(STDOUT_FILENO, &out) != 0 || !S_ISREG(out.st_mode))
        return;
    const int flags = ::fcntl(STDOUT_FILENO, F_GETFL);
    if (flags < 0 || (flags & O_APPEND) != 0)
        return;
    // At the end: cutting the file back then leaves it as it was.
    const off_t at = ::lseek(STDOUT_FILENO, 0, SEEK_CUR);
    if (at < 0 || at != out.st_size)
        return;
    // The table would be written into the catalogue it is read from.
    struct stat in {};
    if (::fstat(source.descriptor(), &in) != 0 ||
        (in.st_dev == out.st_dev && in.st_ino == out.st_ino))
        return;
    at_ = at;
    SignalsBlocked blocked;
    gOutputCut = at;
    gCutOutput = 1;
#endif
}

RetractableOutput::~RetractableOutput() {
#ifndef _WIN32
    SignalsBlocked blocked;
    gCutOutput = 0;
#endif
}

std::string RetractableOutput::retract([[maybe_unused]] std::uintmax_t written) {
#ifndef _WIN32
    {
        SignalsBlocked blocked;
        gCutOutput = 0;
    }
    if (at_ < 0)
        return {};
    struct stat out {};
    if (::fstat(STDOUT_FILENO, &out) != 0)
        return FileErrorText(errno);
    // Bytes that others wrote after ours are not ours to cut.
    if (static_cast<std::uintmax_t>(out.st_size) != static_cast<std::uintmax_t>(at_) + written)
        return "the file was also written to by another program meanwhile";
    const auto at = static_cast<off_t>(at_);
    at_ = -1;
    if (::ftruncate(STDOUT_FILENO, at) != 0 || ::lseek(STDOUT_FILENO, at, SEEK_SET) < 0)
        return FileErrorText(errno);
#endif
    return {};
}

namespace {

// A link is written through: the file it leads to is replaced, and the link stays a link
// (renaming over "/dev/stdout" while it leads to a file would put a plain file in /dev).
fs::path writtenPath(const fs::path& target) {
    std::error_code ec;
    if (!fs::is_symlink(fs::symlink_status(target, ec)))
        return target;
    fs::path real = fs::canonical(target, ec);
    if (ec)
        throw CatalogueError(
            "Is a link that leads to no file; a catalogue is written only onto a file or a new "
            "name",
            target);
    return real;
}

// The cached pages of the file being replaced are of no use once it is gone. Given back piece
// by piece just before as many new bytes are written, they become the new file's pages instead
// of memory taken fresh from the system (in a virtual machine a fresh page can cost as much as
// copying it a hundred times). The file is only opened for reading, never changed.
int openReplaced([[maybe_unused]] const fs::path& file) {
#ifdef POSIX_FADV_DONTNEED
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    struct stat status;
    if (fd >= 0 && (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode))) {
        ::close(fd);
        return -1;
    }
    return fd;
#else
    return -1;
#endif
}

void releaseCachedPages([[maybe_unused]] int fd, [[maybe_unused]] std::uintmax_t offset,
                        [[maybe_unused]] std::size_t length) {
#ifdef POSIX_FADV_DONTNEED
    if (fd >= 0)
        ::posix_fadvise(fd, static_cast<off_t>(offset), static_cast<off_t>(length),
                        POSIX_FADV_DONTNEED);
#endif
}

// Has the system start putting what was written on disk now, so that the fsync at the end waits
// for the last pieces only, not for the whole file. Linux only; every few MiB.
void startWriteback([[maybe_unused]] std::FILE* f, [[maybe_unused]] std::uintmax_t& from,
                    [[maybe_unused]] std::uintmax_t written) {
#if defined(__linux__) && defined(SYNC_FILE_RANGE_WRITE)
    constexpr std::uintmax_t kAtLeast = 1u << 22;
    if (written - from < kAtLeast)
        return;
    ::sync_file_range(::fileno(f), static_cast<off_t>(from), static_cast<off_t>(written - from),
                      SYNC_FILE_RANGE_WRITE);
    from = written;
#endif
}

void closeReplaced(int& fd) {
#ifndef _WIN32
    if (fd >= 0)
        ::close(fd);
#endif
    fd = -1;
}

} // namespace

ReplacingFile::ReplacingFile(const fs::path& target) : target_(target) {
    // Renaming over a device or a pipe would put a plain file in its place.
    if (const std::string kind = NotARegularFile(target); !kind.empty())
        throw CatalogueError(kind + "; a catalogue is written only onto a file or a new name",
                             target);
    target_ = writtenPath(target);
    // A name of its own for every run, created exclusively: a file that happens to be there
    // is never overwritten, and two runs never write into the same one.
    std::random_device entropy;
    const std::string prefix = temporaryPrefix(target_) + std::to_string(processId()) + "-";
    std::FILE* f = nullptr;
    for (int attempt = 0; attempt < 16 && !f; ++attempt) {
        char suffix[16];
        if (std::snprintf(suffix, sizeof suffix, "%08x", static_cast<unsigned>(entropy())) != 8)
            break;
        temporary_ = target_.parent_path() / PathFromUtf8(prefix + suffix);
        // Registered before it exists, so that no signal can leave it behind.
        setCleanedPath(temporary_);
        errno = 0;
        f = createNew(temporary_);
        if (!f && errno != EEXIST)
            break;
    }
    if (!f) {
        clearCleanedPath();
        throw CatalogueError(FileErrorText(errno != 0 ? errno : EACCES), target);
    }
    handle_ = f;
    replaced_ = openReplaced(target_);
}

ReplacingFile::~ReplacingFile() {
    if (handle_ || !temporary_.empty())
        discard();
}

void ReplacingFile::discard() {
    closeReplaced(replaced_);
    // The file is removed next: a failed close loses nothing.
    if (handle_) {
        [[maybe_unused]] const int closed = std::fclose(static_cast<std::FILE*>(handle_));
    }
    handle_ = nullptr;
    std::error_code ignored;
    fs::remove(temporary_, ignored);
    clearCleanedPath();
    temporary_.clear();
}

void ReplacingFile::write(std::string_view bytes) {
    auto* f = static_cast<std::FILE*>(handle_);
    // Pieces of whole pages, each written straight from bytes.
    constexpr std::size_t kPieceBytes = 1u << 23;
    errno = 0;
    for (std::size_t at = 0; at < bytes.size(); at += kPieceBytes) {
        const std::size_t length = std::min(kPieceBytes, bytes.size() - at);
        releaseCachedPages(replaced_, written_, length);
        if (std::fwrite(bytes.data() + at, 1, length, f) != length) {
            const std::string message = errno != 0 ? std::strerror(errno) : "Disk write error";
            discard();
            throw CatalogueError(message, target_);
        }
        written_ += length;
        startWriteback(f, writebackFrom_, written_);
    }
}

void ReplacingFile::commit(std::string_view bytes) {
    write(bytes);
    commit();
}

void ReplacingFile::commit() {
    auto fail = [&](const std::string& message) {
        discard();
        throw CatalogueError(message, target_);
    };
    closeReplaced(replaced_);
    auto* f = static_cast<std::FILE*>(handle_);
    if (std::fflush(f) != 0)
        fail(std::strerror(errno));
#ifndef _WIN32
    // On disk before the rename, so that a crash leaves the old catalogue or the new one.
    if (::fsync(::fileno(f)) != 0)
        fail(std::strerror(errno));
#endif
    handle_ = nullptr;
    if (std::fclose(f) != 0)
        fail(std::strerror(errno));

    // The target may have changed while the file was written.
    if (const std::string kind = NotARegularFile(target_); !kind.empty())
        fail(kind + "; a catalogue is written only onto a file or a new name");
    std::error_code ec;
    // A catalogue that is replaced keeps its permissions.
    const fs::file_status old = fs::status(target_, ec);
    if (!ec && fs::is_regular_file(old))
        fs::permissions(temporary_, old.permissions(), ec);
    fs::rename(temporary_, target_, ec);
    if (ec)
        fail(ec.message());
    clearCleanedPath();
    temporary_.clear();
}

void RemoveStaleTemporaryFiles(const fs::path& target) {
#ifndef _WIN32
    const std::string prefix = temporaryPrefix(target);
    const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
        const std::string name = Utf8FromPath(entry.path().filename());
        if (!name.starts_with(prefix))
            continue;
        // <process>-<eight hex digits> and nothing else.
        const char* rest = name.c_str() + prefix.size();
        const char* end = name.c_str() + name.size();
        int id = 0;
        const auto [afterId, idError] = std::from_chars(rest, end, id);
        if (idError != std::errc() || afterId == rest || id <= 0 || end - afterId != 9 ||
            *afterId != '-' || std::strspn(afterId + 1, "0123456789abcdef") != 8)
            continue;
        std::error_code kindError;
        if (id == processId() || !entry.is_regular_file(kindError) || entry.is_symlink(kindError) ||
            !processGone(id))
            continue;
        std::error_code ignored;
        fs::remove(entry.path(), ignored);
    }
#else
    (void)target;
#endif
}

void CleanTemporaryFilesOnSignals() {
#ifndef _WIN32
    for (int signal : kCleanedSignals) {
        struct sigaction action {};
        if (sigaction(signal, nullptr, &action) != 0 || action.sa_handler == SIG_IGN)
            continue; // started with the signal ignored (nohup): it stays ignored
        action = {};
        action.sa_handler = removeTemporaryAndDie;
        sigemptyset(&action.sa_mask);
        // Once handled, the signal's own action comes back for the raise() that follows.
        action.sa_flags = SA_RESETHAND;
        sigaction(signal, &action, nullptr);
    }
#endif
}
