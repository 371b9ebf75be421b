#include "picturereader.h"

#include "jpegheader.h"
#include "regularfile.h"
#include "utf8path.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <string_view>

namespace {

PictureFault kindFault(FileKind kind) {
    switch (kind) {
    case FileKind::Regular:
        return PictureFault::None;
    case FileKind::Missing:
        return PictureFault::Missing;
    case FileKind::Folder:
        return PictureFault::Directory;
    case FileKind::Fifo:
        return PictureFault::Fifo;
    case FileKind::CharacterDevice:
    case FileKind::BlockDevice:
        return PictureFault::Device;
    case FileKind::Socket:
        return PictureFault::Socket;
    case FileKind::Other:
        break;
    }
    return PictureFault::NotRegular;
}

// Opens path into file when it is a regular file; the fault and the system's words otherwise.
PictureFault openRegular(QFile& file, const QString& path, QString& detail) {
    RegularFile opened(PathFromUtf8(path.toStdString()));
    switch (opened.fault()) {
    case OpenFault::None:
        break;
    case OpenFault::Missing:
        return PictureFault::Missing;
    case OpenFault::FolderNotSearchable:
        return PictureFault::FolderNotSearchable;
    case OpenFault::NotReadable:
        return PictureFault::NotReadable;
    case OpenFault::NotRegular:
        return kindFault(opened.kind());
    case OpenFault::Failed:
        detail = opened.error() != 0 ? QString::fromLocal8Bit(std::strerror(opened.error()))
                                     : QStringLiteral("fstat failed");
        return PictureFault::ReadError;
    }
    if (!file.open(opened.descriptor(), QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        detail = file.errorString();
        return PictureFault::ReadError;
    }
    opened.release();
    return PictureFault::None;
}

PictureFault jpegFault(JpegHeader::Verdict verdict) {
    switch (verdict) {
    case JpegHeader::Verdict::Ok:
        return PictureFault::None;
    case JpegHeader::Verdict::NotJpeg:
        return PictureFault::Invalid;
    case JpegHeader::Verdict::Truncated:
        return PictureFault::Damaged;
    case JpegHeader::Verdict::TooManyScans:
        return PictureFault::TooManyScans;
    case JpegHeader::Verdict::ReadError:
        break;
    }
    return PictureFault::ReadError;
}

PictureFault decodeFault(QImageReader::ImageReaderError error) {
    switch (error) {
    case QImageReader::UnsupportedFormatError:
        return PictureFault::NoDecoder;
    case QImageReader::DeviceError:
        return PictureFault::ReadError;
    default:
        return PictureFault::Invalid;
    }
}

// Qt's limit is in megabytes; eight bytes a pixel is the most a picture decodes to (16 bits a
// channel with alpha, as some PNGs are).
int allocationLimit(QSize size) {
    constexpr qint64 kMegabyte = 1024 * 1024;
    const qint64 bytes = qint64(size.width()) * size.height() * 8;
    return int(std::min(bytes, kMaxPicturePixels * 8) / kMegabyte + 16);
}

// libjpeg reports data that ends inside a scan only as a warning, through Qt's log, and then
// fills the rest of the picture with grey. This listens to that log while one picture decodes;
// every message still goes on to the handler installed before.
class DecoderWarnings {
public:
    explicit DecoderWarnings(bool& endedEarly) : lock_(mutex_) {
        endedEarly_ = &endedEarly;
        previous_ = qInstallMessageHandler(&handle);
    }
    ~DecoderWarnings() {
        qInstallMessageHandler(previous_);
        endedEarly_ = nullptr;
    }
    DecoderWarnings(const DecoderWarnings&) = delete;
    DecoderWarnings& operator=(const DecoderWarnings&) = delete;

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& text) {
        // "Premature end of JPEG file", "Corrupt JPEG data: premature end of data segment".
        if (endedEarly_ && context.category &&
            std::string_view(context.category) == "qt.gui.imageio.jpeg" &&
            text.contains(QLatin1String("premature end"), Qt::CaseInsensitive))
            *endedEarly_ = true;
        if (previous_)
            previous_(type, context, text);
    }

    static inline std::mutex mutex_;
    static inline bool* endedEarly_ = nullptr;
    static inline QtMessageHandler previous_ = nullptr;
    std::lock_guard<std::mutex> lock_;
};

// Opens the file, reads what its header says and leaves the reader positioned to decode it.
class Opened {
public:
    explicit Opened(const QString& path) : format_(PictureFormat(path)) {
        if (!CanReadPictureFormat(format_)) {
            // Missing and non-regular files say so before the extension does.
            QFile probe;
            QString detail;
            result.fault = openRegular(probe, path, detail);
            if (result.fault == PictureFault::None)
                result.fault = PictureFault::NoDecoder;
            return;
        }
        result.fault = openRegular(file_, path, result.detail);
        if (result.fault != PictureFault::None)
            return;
        QIODevice* device = &file_;
        if (format_ == "jpg") {
            // A picture of the usual size is read once: its markers are walked and it is
            // decoded from memory. A larger file keeps to the reader's bounded blocks.
            if (const qint64 size = file_.size(); size <= kReadWhole) {
                // One more byte tells a file that grew since from one that did not.
                bytes_ = file_.read(size + 1);
                if (file_.error() != QFileDevice::NoError) {
                    result.fault = PictureFault::ReadError;
                    result.detail = file_.errorString();
                    return;
                }
                if (bytes_.size() <= size) {
                    memory_.setBuffer(&bytes_);
                    memory_.open(QIODevice::ReadOnly);
                    device = &memory_;
                } else {
                    bytes_.clear();
                    if (!file_.seek(0)) {
                        result.fault = PictureFault::ReadError;
                        result.detail = file_.errorString();
                        return;
                    }
                }
            }
            const JpegHeader header = ReadJpegHeader(*device);
            result.size = header.size;
            result.scans = header.scans;
            result.fault = jpegFault(header.verdict);
            if (result.fault == PictureFault::ReadError)
                result.detail = device->errorString();
            if (result.fault != PictureFault::None)
                return;
            if (!device->seek(0)) {
                result.fault = PictureFault::ReadError;
                result.detail = device->errorString();
                return;
            }
        }
        reader_.setDevice(device);
        reader_.setFormat(format_);
        reader_.setAutoDetectImageFormat(false);
        if (result.size.isEmpty())
            result.size = reader_.size();
        if (qint64(result.size.width()) * result.size.height() > kMaxPicturePixels)
            result.fault = PictureFault::TooLarge;
    }

    bool ok() const { return result.fault == PictureFault::None; }
    QImageReader& reader() { return reader_; }

    // Decodes with the reader's settings; fills in the image or the fault.
    void decode() {
        bool endedEarly = false;
        {
            const DecoderWarnings warnings(endedEarly);
            result.image = reader_.read();
        }
        if (result.image.isNull()) {
            result.fault = decodeFault(reader_.error());
            result.detail = reader_.errorString();
        } else if (endedEarly) {
            // The decoder filled the rest with grey: a damaged file, not a picture.
            result.image = QImage();
            result.fault = PictureFault::Damaged;
        }
    }

    PictureRead result;

private:
    static constexpr qint64 kReadWhole = 4 * 1024 * 1024;

    QByteArray format_;
    QFile file_;
    QByteArray bytes_;
    QBuffer memory_;
    QImageReader reader_;
};

} // namespace

QByteArray PictureFormat(const QString& path) {
    const QByteArray suffix = QFileInfo(path).suffix().toLower().toUtf8();
    return suffix == "jpeg" ? QByteArray("jpg") : suffix;
}

bool CanReadPictureFormat(const QByteArray& format) {
    if (format.isEmpty())
        return false;
    // Asking the plugins costs more than reading a small picture; once the application exists
    // they are found where they will stay.
    if (!QCoreApplication::instance())
        return QImageReader::supportedImageFormats().contains(format);
    static const QList<QByteArray> formats = QImageReader::supportedImageFormats();
    return formats.contains(format);
}

PictureRead ReadBoxPicture(const QString& path, int box) {
    Opened opened(path);
    if (!opened.ok())
        return opened.result;
    QImageReader& reader = opened.reader();
    // As stored, as the game always showed it: no EXIF turning.
    reader.setAutoTransform(false);
    const QSize size = opened.result.size;
    if (size.isValid() && (size.width() > box || size.height() > box)) {
        const int width = std::min(size.width(), box);
        const int height = std::min(size.height(), box);
        reader.setClipRect(
            QRect((size.width() - width) / 2, (size.height() - height) / 2, width, height));
        opened.result.cut = true;
    }
    // Formats that cannot decode a part allocate the whole picture first.
    if (size.isValid())
        reader.setAllocationLimit(std::max(reader.allocationLimit(), allocationLimit(size)));
    opened.decode();
    opened.result.turned = reader.transformation() != QImageIOHandler::TransformationNone;
    return opened.result;
}

PictureRead ReadFittedPicture(const QString& path, int box) {
    Opened opened(path);
    if (!opened.ok())
        return opened.result;
    QImageReader& reader = opened.reader();
    reader.setAutoTransform(true);
    const QSize size = opened.result.size;
    // The box is square, so the size that fits is the same before and after a quarter turn.
    const QSize fitted = size.isValid() && (size.width() > box || size.height() > box)
                             ? size.scaled(box, box, Qt::KeepAspectRatio)
                             : size;
    if (size.isValid()) {
        reader.setAllocationLimit(std::max(reader.allocationLimit(), allocationLimit(size)));
        if (fitted != size) {
            // The JPEG decoder then scales in the frequency domain first and smooths the rest.
            reader.setScaledSize(fitted);
            reader.setQuality(100);
        }
    }
    opened.decode();
    if (!opened.ok())
        return opened.result;
    opened.result.turned = reader.transformation() != QImageIOHandler::TransformationNone;
    QImage& image = opened.result.image;
    if (image.width() > box || image.height() > box)
        image = image.scaled(box, box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return opened.result;
}
