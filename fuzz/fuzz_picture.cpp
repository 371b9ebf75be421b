// Feeds arbitrary bytes to the picture reader as a picture of each format fit takes, as the game,
// check and fit read it: it must end in bounded time and memory, and a picture it accepts must
// fit the box. The first byte chooses the format (the file's extension), the rest is the file.
#include "jpegheader.h"
#include "picturepath.h"
#include "picturereader.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <array>
#include <cstdint>
#include <memory>

namespace {

std::unique_ptr<QTemporaryDir> folder;

// Every extension fit reads (where this system has the plugin or libheif's decoder), and the
// game's JPEG first.
constexpr std::array<const char*, 12> kExtensions{"jpg", "png",  "bmp",  "gif",  "webp", "tif",
                                                  "svg", "svgz", "heic", "avif", "ico",  "tga"};

// Not the bound itself: the system's decoders are not instrumented, and the sanitizers' own
// memory comes on top. A decoder that ran away from the bound goes far over these.
constexpr qint64 kMaxMilliseconds = 20000;
constexpr long kMaxPeakKilobytes = 1536 * 1024;

void checkFits(const PictureRead& read, int box) {
    if ((read.fault == PictureFault::None) == read.image.isNull())
        __builtin_trap();
    if (!read.image.isNull() && (read.image.width() > box || read.image.height() > box))
        __builtin_trap();
    if (read.scans > kMaxJpegScans + 1)
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // The image plugins are found through the application. It keeps a reference to its argument
    // count and lives until the process ends.
    static int count = 1;
    static char* arguments[] = {(*argv)[0], nullptr};
    (void)argc;
    new QCoreApplication(count, arguments);
    // The decoder's warnings on broken data say nothing here and slow the run down.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    folder = std::make_unique<QTemporaryDir>();
    return folder->isValid() ? 0 : 1;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const std::size_t kind = data[0] % kExtensions.size();
    const bool jpeg = kind == 0;
    const char* extension = kExtensions[kind];
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data + 1),
                                                     static_cast<qsizetype>(size - 1));
    QElapsedTimer timer;
    timer.start();
    JpegHeader header;
    if (jpeg) {
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        header = ReadJpegHeader(buffer);
        if (header.scans > kMaxJpegScans + 1 || header.coefficientBytes < 0)
            __builtin_trap();
    }

    const QString path = folder->filePath(QStringLiteral("Tier.") + QLatin1String(extension));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        return 0;
    file.close();
    const PictureRead shown = ReadBoxPicture(path, kPictureBoxSize);
    checkFits(shown, kPictureBoxSize);
    // What the header walk refuses is never decoded.
    if (jpeg) {
        if (header.verdict == JpegHeader::Verdict::TooManyScans &&
            shown.fault != PictureFault::TooManyScans)
            __builtin_trap();
        if (header.verdict == JpegHeader::Verdict::Truncated &&
            shown.fault != PictureFault::Damaged)
            __builtin_trap();
    }
    checkFits(ReadFittedPicture(path, kPictureBoxSize), kPictureBoxSize);

    rusage usage{};
    if (timer.elapsed() > kMaxMilliseconds ||
        (getrusage(RUSAGE_SELF, &usage) == 0 && usage.ru_maxrss > kMaxPeakKilobytes))
        __builtin_trap();
    QFile::remove(path);
    return 0;
}
