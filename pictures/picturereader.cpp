#include "picturereader.h"

#include "heifreader.h"
#include "jpegheader.h"
#include "picturebounds.h"
#include "regularfile.h"
#include "stderrcapture.h"
#include "utf8path.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <optional>
#include <string_view>

#include <zlib.h>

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

// libjpeg reports data that ends inside a scan only as a warning, through Qt's log, and then
// fills the rest of the picture with grey; libpng and the other decoders warn there too. This
// takes that log over while one picture decodes: the first warning goes into the reason when
// the picture fails, none reaches the terminal.
class DecoderWarnings {
public:
    DecoderWarnings(bool& endedEarly, QString& first) : lock_(mutex_) {
        endedEarly_ = &endedEarly;
        first_ = &first;
        previous_ = qInstallMessageHandler(&handle);
    }
    ~DecoderWarnings() {
        qInstallMessageHandler(previous_);
        endedEarly_ = nullptr;
        first_ = nullptr;
    }
    DecoderWarnings(const DecoderWarnings&) = delete;
    DecoderWarnings& operator=(const DecoderWarnings&) = delete;

private:
    static void handle(QtMsgType, const QMessageLogContext& context, const QString& text) {
        // "Premature end of JPEG file", "Corrupt JPEG data: premature end of data segment".
        if (endedEarly_ && context.category &&
            std::string_view(context.category) == "qt.gui.imageio.jpeg" &&
            text.contains(QLatin1String("premature end"), Qt::CaseInsensitive))
            *endedEarly_ = true;
        if (first_ && first_->isEmpty())
            *first_ = text.simplified();
    }

    static inline std::mutex mutex_;
    static inline bool* endedEarly_ = nullptr;
    static inline QString* first_ = nullptr;
    static inline QtMessageHandler previous_ = nullptr;
    std::lock_guard<std::mutex> lock_;
};

// A drawing packed with gzip (svgz, or an svg that is one), unpacked up to kMaxDrawingBytes;
// false when it is larger or broken.
bool unpackDrawing(QByteArray& bytes) {
    if (!bytes.startsWith("\x1f\x8b"))
        return bytes.size() <= kMaxDrawingBytes;
    QByteArray text(kMaxDrawingBytes + 1, Qt::Uninitialized);
    z_stream stream{};
    // 16 + the largest window: gzip's header and trailer, not zlib's.
    if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK)
        return false;
    stream.next_in = reinterpret_cast<Bytef*>(bytes.data());
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(text.data());
    stream.avail_out = static_cast<uInt>(text.size());
    const int status = inflate(&stream, Z_FINISH);
    const qsizetype made = text.size() - qsizetype(stream.avail_out);
    inflateEnd(&stream);
    if (status != Z_STREAM_END || made > kMaxDrawingBytes)
        return false;
    text.truncate(made);
    bytes = std::move(text);
    return true;
}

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
        // Before a byte is read: a sparse file of gigabytes reads as one long picture.
        if (file_.size() > kMaxPictureFileBytes) {
            result.fault = PictureFault::FileTooLarge;
            result.fileBytes = file_.size();
            return;
        }
        QIODevice* device = &file_;
        heif_ = IsHeifFormat(format_);
        const bool drawing = format_ == "svg" || format_ == "svgz";
        // A picture of the usual size is read once: its markers are walked and it is decoded
        // from memory. A larger JPEG keeps to the reader's bounded blocks.
        if (heif_ || drawing || (format_ == "jpg" && file_.size() <= kReadWhole)) {
            const qint64 size = file_.size();
            // One more byte tells a file that grew since from one that did not.
            bytes_ = file_.read(size + 1);
            if (file_.error() != QFileDevice::NoError) {
                result.fault = PictureFault::ReadError;
                result.detail = file_.errorString();
                return;
            }
            if (bytes_.size() > size && !heif_ && !drawing) {
                bytes_.clear();
                if (!file_.seek(0)) {
                    result.fault = PictureFault::ReadError;
                    result.detail = file_.errorString();
                    return;
                }
            } else {
                if (bytes_.size() > size) {
                    result.fault = PictureFault::Invalid;
                    result.detail = QStringLiteral("it grew while it was read");
                    return;
                }
                if (drawing && !unpackDrawing(bytes_)) {
                    result.fault = PictureFault::TooCostly;
                    result.cost = -1; // a drawing: its text is what is bounded
                    return;
                }
                memory_.setBuffer(&bytes_);
                memory_.open(QIODevice::ReadOnly);
                device = &memory_;
            }
        }
        if (heif_)
            return; // libheif reads the size along with the rest
        if (format_ == "jpg") {
            jpeg_ = ReadJpegHeader(*device);
            result.size = jpeg_.size;
            result.scans = jpeg_.scans;
            result.fault = jpegFault(jpeg_.verdict);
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
        reader_.setFormat(drawing ? QByteArray("svg") : format_);
        reader_.setAutoDetectImageFormat(false);
        reader_.setAllocationLimit(DecoderAllocationLimit());
        if (result.size.isEmpty()) {
            const std::optional<StderrCapture> quiet = quietened();
            result.size = reader_.size();
        }
        if (qint64(result.size.width()) * result.size.height() > kMaxPicturePixels)
            result.fault = PictureFault::TooLarge;
    }

    bool ok() const { return result.fault == PictureFault::None; }
    bool heif() const { return heif_; }
    QImageReader& reader() { return reader_; }

    // Refuses, before decoding, a picture whose decoding and scaling to output would take more
    // than the bound.
    bool affordable(QSize output, bool scaled) {
        const qint64 made = qint64(output.width()) * output.height() * 4;
        qint64 cost = made;
        if (format_ == "jpg") {
            // One scan is decoded row by row; more, or a progressive one, keep the whole
            // picture's coefficients until the last scan, whatever part of it is shown.
            if (jpeg_.progressive || jpeg_.scans > 1)
                cost += jpeg_.coefficientBytes;
        } else if (format_ != "svg" && format_ != "svgz" && !heif_ && result.size.isValid()) {
            const std::optional<StderrCapture> quiet = quietened();
            cost += WholeDecodeCost(result.size, reader_.imageFormat(), scaled);
        }
        if (cost <= kMaxDecodeBytes)
            return true;
        result.fault = PictureFault::TooCostly;
        result.cost = cost;
        return false;
    }

    // Decodes with the reader's settings (or libheif, whole); fills in the image or the fault.
    void decode(qint64 outputBytes = 0) {
        bool endedEarly = false;
        QString warning;
        {
            const DecoderWarnings warnings(endedEarly, warning);
            if (heif_) {
                decodeHeif(outputBytes);
                return;
            }
            std::optional<StderrCapture> capture = quietened();
            result.image = reader_.read();
            if (capture && warning.isEmpty())
                warning = QString::fromStdString(capture->take()).simplified();
        }
        if (result.image.isNull()) {
            result.fault = decodeFault(reader_.error());
            result.detail = reader_.errorString();
            if (!warning.isEmpty() && !result.detail.contains(warning))
                result.detail += QStringLiteral(": ") + warning;
        } else if (endedEarly) {
            // The decoder filled the rest with grey: a damaged file, not a picture.
            result.image = QImage();
            result.fault = PictureFault::Damaged;
        }
    }

    PictureRead result;

private:
    void decodeHeif(qint64 outputBytes) {
        HeifDecoded decoded = DecodeHeif(bytes_, kMaxPicturePixels, kMaxDecodeBytes - outputBytes);
        result.size = decoded.size;
        result.detail = decoded.detail;
        switch (decoded.outcome) {
        case HeifDecoded::Outcome::Decoded:
            result.image = std::move(decoded.image);
            return;
        case HeifDecoded::Outcome::Invalid:
            result.fault = PictureFault::Invalid;
            return;
        case HeifDecoded::Outcome::TooLarge:
            result.fault = PictureFault::TooLarge;
            return;
        case HeifDecoded::Outcome::TooCostly:
            result.fault = PictureFault::TooCostly;
            result.cost = decoded.cost + outputBytes;
            return;
        }
    }

    static constexpr qint64 kReadWhole = 4 * 1024 * 1024;

    // libpng and libtiff write to standard error themselves; Qt's JPEG reader sends
    // everything through its log, and is spared the cost of taking standard error over.
    std::optional<StderrCapture> quietened() const {
        return format_ == "jpg" ? std::nullopt : std::make_optional<StderrCapture>();
    }

    QByteArray format_;
    QFile file_;
    QByteArray bytes_;
    QBuffer memory_;
    QImageReader reader_;
    JpegHeader jpeg_;
    bool heif_ = false;
};

} // namespace

QByteArray PictureFormat(const QString& path) {
    const QByteArray suffix = QFileInfo(path).suffix().toLower().toUtf8();
    return suffix == "jpeg" ? QByteArray("jpg") : suffix;
}

bool CanReadPictureFormat(const QByteArray& format) {
    if (format.isEmpty())
        return false;
    if (IsHeifFormat(format))
        return CanReadHeifFormat(format);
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
    if (opened.heif()) {
        // Decoded whole, then cut to the box.
        opened.decode(qint64(box) * box * 4);
        QImage& image = opened.result.image;
        if (opened.ok() && (image.width() > box || image.height() > box)) {
            const int width = std::min(image.width(), box);
            const int height = std::min(image.height(), box);
            image = image.copy((image.width() - width) / 2, (image.height() - height) / 2, width,
                               height);
            opened.result.cut = true;
        }
        return opened.result;
    }
    QImageReader& reader = opened.reader();
    // As stored, as the game always showed it: no EXIF turning.
    reader.setAutoTransform(false);
    const QSize size = opened.result.size;
    QSize shown = size;
    if (size.isValid() && (size.width() > box || size.height() > box)) {
        const int width = std::min(size.width(), box);
        const int height = std::min(size.height(), box);
        reader.setClipRect(
            QRect((size.width() - width) / 2, (size.height() - height) / 2, width, height));
        shown = QSize(width, height);
    }
    if (!opened.affordable(shown, false))
        return opened.result;
    opened.result.cut = shown != size;
    opened.decode();
    opened.result.turned = reader.transformation() != QImageIOHandler::TransformationNone;
    return opened.result;
}

namespace {

// The box is square, so the size that fits is the same before and after a quarter turn.
QSize fittedSize(QSize size, int box) {
    return size.isValid() && (size.width() > box || size.height() > box)
               ? size.scaled(box, box, Qt::KeepAspectRatio)
               : size;
}

} // namespace

PictureRead ReadFittedPicture(const QString& path, int box) {
    Opened opened(path);
    if (!opened.ok())
        return opened.result;
    QImage& image = opened.result.image;
    if (opened.heif()) {
        opened.decode(qint64(box) * box * 4);
        if (opened.ok() && (image.width() > box || image.height() > box))
            image = image.scaled(box, box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        return opened.result;
    }
    QImageReader& reader = opened.reader();
    reader.setAutoTransform(true);
    const QSize size = opened.result.size;
    const QSize fitted = fittedSize(size, box);
    if (!opened.affordable(fitted.isValid() ? fitted : QSize(box, box), fitted != size))
        return opened.result;
    if (size.isValid() && fitted != size) {
        // The JPEG decoder then scales in the frequency domain first and smooths the rest.
        reader.setScaledSize(fitted);
        reader.setQuality(100);
    }
    opened.decode();
    if (!opened.ok())
        return opened.result;
    opened.result.turned = reader.transformation() != QImageIOHandler::TransformationNone;
    if (image.width() > box || image.height() > box)
        image = image.scaled(box, box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return opened.result;
}
