// What reading one picture may cost, whatever its kind: bytes on disk and memory while it decodes.
#pragma once

#include <QImage>
#include <QSize>

// A photo from any camera or phone is far smaller; a sparse file of gigabytes is refused before
// anything of it is read.
inline constexpr qint64 kMaxPictureFileBytes = 64 * 1024 * 1024;

// The most memory one picture may take while it is decoded and scaled, working copies included.
inline constexpr qint64 kMaxDecodeBytes = 256 * 1024 * 1024;

// A drawing's text, unpacked: its elements cost the drawing library many times their bytes.
inline constexpr qint64 kMaxDrawingBytes = 4 * 1024 * 1024;

// Bytes a decoder of Qt's plugins holds for a picture of size decoded whole into format (Invalid
// when the plugin does not say: four bytes a pixel), plus the 32-bit copy that smooth scaling
// makes of the formats it does not scale directly, when scaled.
qint64 WholeDecodeCost(QSize size, QImage::Format format, bool scaled);

// What is left of the bound for the decoder's own QImage, as QImageReader's limit in MiB.
int DecoderAllocationLimit();

// "300 MiB" for a message.
QString MebibyteText(qint64 bytes);
