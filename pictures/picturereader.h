// Reading an animal's picture in bounded time and memory, with a reason when it fails. The game
// shows what ReadBoxPicture gives, and the catalogue tool's check reports the same outcome.
#pragma once

#include <QImage>
#include <QSize>
#include <QString>

// The largest picture read at all (a 100-megapixel photo is 12 200 x 8 200 pixels).
inline constexpr qint64 kMaxPicturePixels = 100'000'000;

enum class PictureFault {
    None,
    Missing,
    FolderNotSearchable, // a folder on the way may not be entered
    NotReadable,         // the file may not be read
    Directory,
    Fifo,
    Device,
    Socket,
    NotRegular,
    NoDecoder,    // no image plugin for the file name's extension
    Invalid,      // not a picture of that format
    Damaged,      // a JPEG cut short: no end marker
    TooManyScans, // a JPEG with more than kMaxJpegScans scans
    TooLarge,     // more than kMaxPicturePixels
    FileTooLarge, // a file of more than kMaxPictureFileBytes, not read
    TooCostly,    // decoding would take more than kMaxDecodeBytes; cost says how much
    ReadError,    // the system failed to read it; see detail
};

struct PictureRead {
    PictureFault fault = PictureFault::None;
    QImage image;     // null unless fault is None
    QSize size;       // the whole picture's size as stored, when the header gave it
    bool cut = false; // ReadBoxPicture: larger than the box, so only its middle is shown
    int scans = 0;    // JPEG: the scans counted (up to the limit and one more)
    // Its EXIF data says to turn or mirror it: ReadFittedPicture did, ReadBoxPicture (the game)
    // shows it as stored.
    bool turned = false;
    QString detail;       // the system's or the decoder's words, where they add something
    qint64 fileBytes = 0; // for FileTooLarge
    qint64 cost = 0;      // for TooCostly: the bytes decoding would take
};

// The picture as the game shows it: the decoder chosen by the file name's extension (no
// content sniffing), unscaled, and only the centred box x box part decoded, so a large photo
// costs no more memory than the box. Every read keeps to the bounds of picturebounds.h.
PictureRead ReadBoxPicture(const QString& path, int box);

// The whole picture turned upright by its EXIF orientation and, when larger, scaled down with
// smooth filtering to fit into box x box, keeping its proportions.
PictureRead ReadFittedPicture(const QString& path, int box);

// The file name's extension as the decoder goes by it: lower case, "jpeg" as "jpg".
QByteArray PictureFormat(const QString& path);

// Whether Qt's image plugins, or libheif, read pictures with this extension.
bool CanReadPictureFormat(const QByteArray& format);
