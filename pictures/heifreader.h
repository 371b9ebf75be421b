// HEIC/HEIF (what phones save) and AVIF, read through libheif: Qt has no plugin for them here.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

// heic, heif and avif: the extensions this reader is for.
bool IsHeifFormat(const QByteArray& format);

// Whether libheif has a decoder for the format's compression (AVIF needs an AV1 one).
bool CanReadHeifFormat(const QByteArray& format);

struct HeifDecoded {
    enum class Outcome { Decoded, Invalid, TooLarge, TooCostly };
    Outcome outcome = Outcome::Invalid;
    QImage image;    // upright, as the file's own turn and mirror properties say
    QSize size;      // as shown, when the file gave it
    qint64 cost = 0; // what decoding would take (for TooCostly)
    QString detail;  // libheif's words
};

// Decodes the primary picture of bytes, refusing before decoding one of more than maxPixels or
// whose decoding would cost more than maxBytes (its colour planes and the picture made of them).
HeifDecoded DecodeHeif(const QByteArray& bytes, qint64 maxPixels, qint64 maxBytes);
