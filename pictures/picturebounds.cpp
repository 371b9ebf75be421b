/*
 * Estimates the bytes a whole decode holds, and converts byte counts to the mebibytes that Qt's
 * reader and the messages use.
 */
#include "picturebounds.h"

namespace {

constexpr qint64 kMebibyte = 1024 * 1024;

// The formats QImage::smoothScaled works on without converting first.
bool scalesDirectly(QImage::Format format) {
    switch (format) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32_Premultiplied:
    case QImage::Format_RGBX8888:
    case QImage::Format_RGBA8888_Premultiplied:
    case QImage::Format_RGBX64:
    case QImage::Format_RGBA64_Premultiplied:
        return true;
    default:
        return false;
    }
}

} // namespace

qint64 WholeDecodeCost(QSize size, QImage::Format format, bool scaled) {
    const qint64 pixels = qint64(size.width()) * size.height();
    const int depth =
        format == QImage::Format_Invalid ? 32 : QImage::toPixelFormat(format).bitsPerPixel();
    qint64 bytes = (pixels * depth + 7) / 8;
    // Invalid counts as not direct, so scaling an unknown format costs 4 + 4 bytes a pixel;
    // formats deeper than 32 bits add 8.
    if (scaled && !scalesDirectly(format))
        bytes += pixels * (depth > 32 ? 8 : 4);
    return bytes;
}

int DecoderAllocationLimit() {
    return int(kMaxDecodeBytes / kMebibyte);
}

QString MebibyteText(qint64 bytes) {
    // Rounded up, so one byte over 256 MiB reads as 257 MiB, not as the limit itself.
    return QString::number((bytes + kMebibyte - 1) / kMebibyte) + QStringLiteral(" MiB");
}
