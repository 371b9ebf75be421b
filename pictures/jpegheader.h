// What a JPEG's markers say before any decoding: its size, its scans, whether it ends.
#pragma once

#include <QSize>

class QIODevice;

// An ordinary progressive JPEG has about ten scans; each one costs the decoder a pass over the
// whole picture, so thousands of (even empty) scans take minutes.
inline constexpr int kMaxJpegScans = 100;

struct JpegHeader {
    enum class Verdict {
        Ok,
        NotJpeg,      // no start-of-image marker, or markers that make no sense
        Truncated,    // the file ends before the end-of-image marker
        TooManyScans, // more than kMaxJpegScans
        ReadError,
    };
    Verdict verdict = Verdict::NotJpeg;
    QSize size;    // from the frame header; empty when there is none
    int scans = 0; // counted up to kMaxJpegScans + 1
    bool progressive = false;
    // The coefficients of the whole picture, which a decoder holds for a progressive JPEG or
    // one of several scans (whatever part of it is shown).
    qint64 coefficientBytes = 0;
};

// Walks the markers from the device's current position to the end-of-image marker, reading the
// entropy-coded data in blocks. Reads the whole file at most once; stops at the first fault.
JpegHeader ReadJpegHeader(QIODevice& device);
