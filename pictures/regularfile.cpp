/*
 * Opens a path for reading only when it leads to a regular file, and otherwise tells what stood in
 * the way. The type is looked up by name first, since merely opening a FIFO or device can block;
 * on Unix the open descriptor is then examined too, because the name may have changed meanwhile.
 * Both looks share one table of faults.
 */
#include "regularfile.h"

#include "utf8path.h"

#include <QFile>
#include <QFileInfo>

#include <filesystem>
#include <system_error>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

fs::path nativePath(const QString& path) {
    return PathFromUtf8(path.toStdString());
}

OpenFault kindFault(fs::file_type type) {
    switch (type) {
    case fs::file_type::regular:
        return OpenFault::None;
    case fs::file_type::not_found:
        return OpenFault::Missing;
    case fs::file_type::directory:
        return OpenFault::Directory;
    case fs::file_type::fifo:
        return OpenFault::Fifo;
    case fs::file_type::block:
    case fs::file_type::character:
        return OpenFault::Device;
    case fs::file_type::socket:
        return OpenFault::Socket;
    default:
        return OpenFault::NotRegular;
    }
}

#ifdef Q_OS_UNIX
// Brings st_mode to the library's type, so that kindFault judges the descriptor as it does the
// path.
fs::file_type modeType(mode_t mode) {
    if (S_ISREG(mode))
        return fs::file_type::regular;
    if (S_ISDIR(mode))
        return fs::file_type::directory;
    if (S_ISFIFO(mode))
        return fs::file_type::fifo;
    if (S_ISCHR(mode))
        return fs::file_type::character;
    if (S_ISBLK(mode))
        return fs::file_type::block;
    if (S_ISSOCK(mode))
        return fs::file_type::socket;
    return fs::file_type::unknown;
}
#endif

} // namespace

OpenOutcome OpenRegularFile(QFile& file, const QString& path) {
    const fs::path native = nativePath(path);
    std::error_code error;
    const fs::file_status status = fs::status(native, error);
    // A missing file may come with an error code as well; it passes on to kindFault, which makes
    // it Missing.
    if (error && status.type() != fs::file_type::not_found) {
        // Looking up a type needs search permission on the folders, not read permission on the
        // file.
        if (error == std::errc::permission_denied)
            return {OpenFault::FolderNotSearchable, {}};
        return {OpenFault::Failed, QString::fromStdString(error.message())};
    }
    if (const OpenFault fault = kindFault(status.type()); fault != OpenFault::None)
        return {fault, {}};

#ifdef Q_OS_UNIX
    // O_NONBLOCK: should the name now be a FIFO, the open returns at once instead of waiting.
    const int fd = ::open(native.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        const int code = errno;
        if (code == EACCES || code == EPERM)
            return {OpenFault::NotReadable, {}};
        // The file was there at the first look and has been removed since.
        if (code == ENOENT)
            return {OpenFault::Missing, {}};
        return {OpenFault::Failed, QString::fromLocal8Bit(std::strerror(code))};
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        // A regular file swapped for a FIFO after the first look gives file_type::fifo here, hence
        // OpenFault::Fifo.
        const OpenFault fault =
            S_ISREG(info.st_mode) ? OpenFault::Failed : kindFault(modeType(info.st_mode));
        ::close(fd);
        return {fault, fault == OpenFault::Failed ? QStringLiteral("fstat failed") : QString()};
    }
    // Regular files never block; the flag would only confuse later readers.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // On success the QFile owns the descriptor and closes it; on failure it is still ours to
    // close.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return {OpenFault::Failed, file.errorString()};
    }
#else
    file.setFileName(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (file.error() == QFileDevice::PermissionsError || !QFileInfo(path).isReadable())
            return {OpenFault::NotReadable, {}};
        return {OpenFault::Failed, file.errorString()};
    }
#endif
    return {};
}
