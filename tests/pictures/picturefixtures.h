// Pictures for tests, made on the spot: real JPEGs from QImage and hostile ones made from them.
#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QSize>
#include <QString>

#ifdef Q_OS_UNIX
#include "../filekinds.h"
#endif

namespace fixture {

inline QByteArray jpegBytes(const QImage& image, bool progressive = false, int quality = 90) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpg");
    writer.setQuality(quality);
    writer.setProgressiveScanWrite(progressive);
    writer.write(image);
    return bytes;
}

// One colour, with a centred box x box square in another when centre is valid.
inline QImage picture(QSize size, const QColor& colour, const QColor& centre = {}, int box = 400) {
    const bool grey =
        colour.red() == colour.green() && colour.green() == colour.blue() &&
        (!centre.isValid() || (centre.red() == centre.green() && centre.green() == centre.blue()));
    // Grey pictures take a quarter of the memory, which matters for the big ones.
    QImage image(size, grey ? QImage::Format_Grayscale8 : QImage::Format_RGB32);
    image.fill(colour);
    if (centre.isValid()) {
        const int w = std::min(box, size.width());
        const int h = std::min(box, size.height());
        const QRect inner((size.width() - w) / 2, (size.height() - h) / 2, w, h);
        for (int y = inner.top(); y <= inner.bottom(); ++y)
            for (int x = inner.left(); x <= inner.right(); ++x)
                image.setPixelColor(x, y, centre);
    }
    return image;
}

inline bool writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

inline bool writeJpeg(const QString& path, QSize size, const QColor& colour = QColor(170, 120, 40),
                      const QColor& centre = {}) {
    return writeBytes(path, jpegBytes(picture(size, colour, centre), false, 100));
}

// A progressive JPEG with empty scans added before its end marker, as a hostile file has them.
inline QByteArray manyScans(int extra) {
    QByteArray bytes = jpegBytes(picture({64, 64}, QColor(90, 140, 60)), true);
    // An AC refinement scan of the first component with no data: costs a pass, adds nothing.
    const QByteArray scan("\xFF\xDA\x00\x08\x01\x01\x00\x01\x3F\x10", 10);
    QByteArray scans;
    for (int i = 0; i < extra; ++i)
        scans += scan;
    bytes.insert(bytes.size() - 2, scans);
    return bytes;
}

// The frame header's size set to another one: the markers say it, no pixel data backs it.
inline QByteArray claimedSize(QSize size, bool progressive = false) {
    QByteArray bytes =
        jpegBytes(picture({16, 16}, progressive ? QColor(90, 140, 60) : Qt::gray), progressive);
    for (qsizetype i = 2; i + 8 < bytes.size(); ++i) {
        const auto marker = static_cast<unsigned char>(bytes[i + 1]);
        if (static_cast<unsigned char>(bytes[i]) == 0xFF && marker >= 0xC0 && marker <= 0xC2) {
            bytes[i + 5] = char(size.height() >> 8);
            bytes[i + 6] = char(size.height() & 0xFF);
            bytes[i + 7] = char(size.width() >> 8);
            bytes[i + 8] = char(size.width() & 0xFF);
            break;
        }
    }
    return bytes;
}

// A real JPEG cut short, as an interrupted download leaves it.
inline QByteArray truncatedJpeg() {
    const QByteArray whole = jpegBytes(picture({300, 200}, QColor(200, 60, 60)));
    return whole.left(whole.size() * 2 / 3);
}

// Cut short, then given an end marker, as a careless repair leaves it: the markers look whole.
inline QByteArray truncatedWithEnd() {
    return truncatedJpeg() + QByteArray("\xFF\xD9", 2);
}

#ifdef Q_OS_UNIX
inline bool makeFifo(const QString& path) {
    return specialfile::make(specialfile::Kind::Fifo, path).isEmpty();
}

inline bool makeSocket(const QString& path) {
    return specialfile::make(specialfile::Kind::Socket, path).isEmpty();
}

inline bool runningAsRoot() {
    return ::geteuid() == 0;
}
#endif

} // namespace fixture
