// What a downloaded game folder can hold instead of a file: named pipes, sockets, folders and
// devices, made by the tests themselves.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <thread>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

namespace specialfile {

enum class Kind { Fifo, Folder, Socket, Device };

// The message a reader or writer gives for the kind.
inline QString message(Kind kind) {
    switch (kind) {
    case Kind::Fifo:
        return QStringLiteral("Is a named pipe (FIFO), not a file");
    case Kind::Folder:
        return QStringLiteral("Is a folder, not a file");
    case Kind::Socket:
        return QStringLiteral("Is a socket, not a file");
    case Kind::Device:
        return QStringLiteral("Is a character device, not a file");
    }
    return {};
}

// Makes one at path. Empty when it was made, otherwise why not (the test then skips). A device
// needs root; it is a copy of /dev/null, so that nothing can come to harm.
inline QString make(Kind kind, const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    switch (kind) {
    case Kind::Fifo:
        return ::mkfifo(name.constData(), 0644) == 0 ? QString() : QStringLiteral("no mkfifo");
    case Kind::Folder:
        return ::mkdir(name.constData(), 0755) == 0 ? QString() : QStringLiteral("no mkdir");
    case Kind::Socket: {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        if (std::size_t(name.size()) >= sizeof address.sun_path)
            return QStringLiteral("socket path too long");
        std::copy(name.begin(), name.end(), address.sun_path);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        const bool bound =
            fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        if (fd >= 0)
            ::close(fd);
        return bound ? QString() : QStringLiteral("no socket");
    }
    case Kind::Device:
        if (::geteuid() != 0)
            return QStringLiteral("making a device needs root");
        return ::mknod(name.constData(), S_IFCHR | 0666, makedev(1, 3)) == 0
                   ? QString()
                   : QStringLiteral("no mknod");
    }
    return QStringLiteral("unknown kind");
}

// The file type and device number at path without following a link, to see it unchanged.
inline QString identity(const QString& path) {
    struct stat status;
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return QStringLiteral("gone");
    return QStringLiteral("mode %1 device %2")
        .arg(status.st_mode & S_IFMT, 0, 8)
        .arg(quint64(status.st_rdev));
}

// Every entry of the folder, hidden ones too: what a write left beside its file.
inline QStringList entries(const QString& folder) {
    return QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// Runs work and gives it 5 seconds. A reader stuck in opening the FIFO at fifo is then let go
// by a writer that comes and goes, so that the test ends; true when work had to be let go.
inline bool hangs(const std::function<void()>& work, const QString& fifo = {}) {
    std::future<void> done = std::async(std::launch::async, work);
    if (done.wait_for(std::chrono::seconds(5)) == std::future_status::ready) {
        done.get();
        return false;
    }
    while (!fifo.isEmpty() &&
           done.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready) {
        const int fd = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0)
            ::close(fd);
    }
    try {
        done.get();
    } catch (...) {
    }
    return true;
}

// For work that must run on this thread (a window): while it lives, a reader stuck in opening
// the FIFO for more than 5 seconds is let go by a writer that comes and goes.
class FifoRescuer {
public:
    explicit FifoRescuer(const QString& fifo)
        : fifo_(QFile::encodeName(fifo)), thread_([this] { watch(); }) {}
    ~FifoRescuer() { finish(); }
    FifoRescuer(const FifoRescuer&) = delete;
    FifoRescuer& operator=(const FifoRescuer&) = delete;

    // Ends the watch; true when a reader had to be let go.
    bool finish() {
        done_ = true;
        if (thread_.joinable())
            thread_.join();
        return rescued_;
    }

private:
    void watch() {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done_ && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        while (!done_) {
            const int fd = ::open(fifo_.constData(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) {
                rescued_ = true;
                ::close(fd);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }

    QByteArray fifo_;
    std::atomic<bool> done_{false};
    std::atomic<bool> rescued_{false};
    std::thread thread_;
};

// The effective user is "nobody" while this lives, when the process runs as root: root may read
// any file, so a file of mode 000 stops only others.
class Unprivileged {
public:
    Unprivileged() : root_(::geteuid() == 0) {
        if (root_ && ::setegid(65534) == 0 && ::seteuid(65534) == 0)
            changed_ = true;
    }
    ~Unprivileged() {
        if (changed_) {
            ::seteuid(0);
            ::setegid(0);
        }
    }
    Unprivileged(const Unprivileged&) = delete;
    Unprivileged& operator=(const Unprivileged&) = delete;

    bool ok() const { return !root_ || changed_; }

private:
    bool root_;
    bool changed_ = false;
};

// Lets others (nobody) through a folder of the test's own, so that only the file's mode or the
// folder the test locks stands in the way.
inline bool openToOthers(const QString& folder) {
    return ::chmod(QFile::encodeName(folder).constData(), 0755) == 0;
}

} // namespace specialfile
