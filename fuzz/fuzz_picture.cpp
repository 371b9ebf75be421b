// Feeds arbitrary bytes to the picture reader as an animal's picture, as the game and check read
// it: it must end in bounded time and memory, and a picture it accepts must fit the box.
#include "jpegheader.h"
#include "picturepath.h"
#include "picturereader.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <memory>

namespace {

std::unique_ptr<QTemporaryDir> folder;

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
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    const JpegHeader header = ReadJpegHeader(buffer);
    if (header.scans > kMaxJpegScans + 1)
        __builtin_trap();

    const QString path = folder->filePath(QStringLiteral("Tier.jpg"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        return 0;
    file.close();
    const PictureRead shown = ReadBoxPicture(path, kPictureBoxSize);
    checkFits(shown, kPictureBoxSize);
    // What the header walk refuses is never decoded.
    if (header.verdict == JpegHeader::Verdict::TooManyScans &&
        shown.fault != PictureFault::TooManyScans)
        __builtin_trap();
    if (header.verdict == JpegHeader::Verdict::Truncated && shown.fault != PictureFault::Damaged)
        __builtin_trap();
    checkFits(ReadFittedPicture(path, kPictureBoxSize), kPictureBoxSize);
    return 0;
}
