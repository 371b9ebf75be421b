#include "replacingfile.h"

#include "utf8path.h"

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
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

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

// Only async-signal-safe calls: unlink, then the signal again with its default action, which
// ends the process as the sender meant.
extern "C" void removeTemporaryAndDie(int signal) {
    if (gHaveTemporary)
        ::unlink(gTemporaryPath);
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

// A link is written through: the file it leads to is replaced, and the link stays a link
// (renaming over "/dev/stdout" while it leads to a file would put a plain file in /dev).
fs::path writtenPath(const fs::path& target) {
    std::error_code ec;
    if (!fs::is_symlink(fs::symlink_status(target, ec)))
        return target;
    fs::path real = fs::canonical(target, ec);
    if (ec)
        throw WriteError(WriteFault::LinkToNothing, target);
    return real;
}

} // namespace

ReplacingFile::ReplacingFile(const fs::path& target) : target_(target) {
    // Renaming over a device or a pipe would put a plain file in its place.
    if (const FileKind kind = KindOfFile(target);
        kind != FileKind::Regular && kind != FileKind::Missing)
        throw WriteError(WriteFault::NotARegularFile, target, kind);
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
        const int error = errno != 0 ? errno : EACCES;
        clearCleanedPath();
        throw WriteError(WriteFault::CannotCreate, target, FileKind::Regular, error);
    }
    handle_ = f;
}

ReplacingFile::~ReplacingFile() {
    if (handle_ || !temporary_.empty())
        discard();
}

void ReplacingFile::discard() {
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

void ReplacingFile::fail(WriteFault fault, int error, std::string detail, FileKind kind) {
    discard();
    throw WriteError(fault, target_, kind, error, std::move(detail));
}

void ReplacingFile::write(std::string_view bytes) {
    errno = 0;
    if (std::fwrite(bytes.data(), 1, bytes.size(), static_cast<std::FILE*>(handle_)) !=
        bytes.size())
        fail(WriteFault::CannotWrite, errno);
}

void ReplacingFile::commit() {
    auto* f = static_cast<std::FILE*>(handle_);
    if (std::fflush(f) != 0)
        fail(WriteFault::CannotWrite, errno);
#ifndef _WIN32
    // On disk before the rename, so that a crash leaves the old catalogue or the new one.
    if (::fsync(::fileno(f)) != 0)
        fail(WriteFault::CannotWrite, errno);
#endif
    handle_ = nullptr;
    if (std::fclose(f) != 0)
        fail(WriteFault::CannotWrite, errno);

    // The target may have changed while the file was written.
    if (const FileKind kind = KindOfFile(target_);
        kind != FileKind::Regular && kind != FileKind::Missing)
        fail(WriteFault::NotARegularFile, 0, {}, kind);
    std::error_code ec;
    // A catalogue that is replaced keeps its permissions.
    const fs::file_status old = fs::status(target_, ec);
    if (!ec && fs::is_regular_file(old))
        fs::permissions(temporary_, old.permissions(), ec);
    fs::rename(temporary_, target_, ec);
    if (ec)
        fail(WriteFault::CannotRename, 0, ec.message());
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

void WriteAnimals(const TQuizAnimals& animals, const fs::path& file) {
    RemoveStaleTemporaryFiles(file);
    ReplacingFile replacing(file);
    replacing.write(std::string_view(reinterpret_cast<const char*>(animals.data()),
                                     animals.size() * kRecordSize));
    replacing.commit();
}
