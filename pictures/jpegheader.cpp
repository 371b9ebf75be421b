#include "jpegheader.h"

#include <QIODevice>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace {

// Bytes from the device in blocks, so that scanning the entropy-coded data stays fast.
class ByteSource {
public:
    explicit ByteSource(QIODevice& device) : device_(device) {}

    // -1 at the end, -2 on a read error.
    int next() {
        if (pos_ == end_ && !fill())
            return failed_ ? -2 : -1;
        return buffer_[pos_++];
    }

    // Skips count bytes; false when the file ends first.
    bool skip(std::int64_t count) {
        while (count > 0) {
            if (pos_ == end_ && !fill())
                return false;
            const std::int64_t step = std::min<std::int64_t>(count, end_ - pos_);
            pos_ += static_cast<std::size_t>(step);
            count -= step;
        }
        return true;
    }

    // Moves past the next byte of this value; false when the file ends first.
    bool skipPast(unsigned char value) {
        for (;;) {
            if (pos_ == end_ && !fill())
                return false;
            const unsigned char* from = buffer_.data() + pos_;
            if (const void* found = std::memchr(from, value, end_ - pos_)) {
                pos_ +=
                    static_cast<std::size_t>(static_cast<const unsigned char*>(found) - from) + 1;
                return true;
            }
            pos_ = end_;
        }
    }

    bool failed() const { return failed_; }

private:
    bool fill() {
        const qint64 got = device_.read(reinterpret_cast<char*>(buffer_.data()), buffer_.size());
        if (got < 0)
            failed_ = true;
        pos_ = 0;
        end_ = got > 0 ? static_cast<std::size_t>(got) : 0;
        return end_ > 0;
    }

    QIODevice& device_;
    std::array<unsigned char, 64 * 1024> buffer_; // only the bytes read are looked at
    std::size_t pos_ = 0;
    std::size_t end_ = 0;
    bool failed_ = false;
};

bool isStartOfFrame(int marker) {
    // C4 (Huffman tables), C8 (reserved) and CC (arithmetic conditioning) share the range.
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

bool isStandalone(int marker) {
    return marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7);
}

// The components' sampling factors give what a decoder that keeps every scan holds: 64
// coefficients of two bytes for each 8 x 8 block of each component, over the whole picture.
bool readComponents(ByteSource& in, JpegHeader& header, std::int64_t& rest) {
    const int count = in.next();
    if (count < 1 || count > 4 || rest < 1 + 3 * count)
        return false;
    rest -= 1 + 3 * count;
    std::array<int, 4> horizontal{};
    std::array<int, 4> vertical{};
    int maxHorizontal = 1;
    int maxVertical = 1;
    for (int c = 0; c < count; ++c) {
        in.next(); // the component's id
        const int sampling = in.next();
        if (in.next() < 0)
            return false;
        horizontal[c] = sampling >> 4;
        vertical[c] = sampling & 0x0F;
        if (horizontal[c] < 1 || horizontal[c] > 4 || vertical[c] < 1 || vertical[c] > 4)
            return false;
        maxHorizontal = std::max(maxHorizontal, horizontal[c]);
        maxVertical = std::max(maxVertical, vertical[c]);
    }
    const auto blocks = [](std::int64_t pixels, int factor, int most) {
        return (pixels * factor + 8 * most - 1) / (8 * most);
    };
    header.coefficientBytes = 0;
    for (int c = 0; c < count; ++c)
        header.coefficientBytes += blocks(header.size.width(), horizontal[c], maxHorizontal) *
                                   blocks(header.size.height(), vertical[c], maxVertical) * 128;
    return true;
}

} // namespace

JpegHeader ReadJpegHeader(QIODevice& device) {
    JpegHeader header;
    ByteSource in(device);
    using Verdict = JpegHeader::Verdict;
    const auto ended = [&](Verdict atEnd) {
        header.verdict = in.failed() ? Verdict::ReadError : atEnd;
        return header;
    };

    if (in.next() != 0xFF || in.next() != 0xD8)
        return ended(Verdict::NotJpeg);

    int marker = -1; // a marker found at the end of entropy-coded data, not yet handled
    for (;;) {
        if (marker < 0) {
            int byte = in.next();
            if (byte < 0)
                return ended(Verdict::Truncated);
            if (byte != 0xFF)
                return ended(Verdict::NotJpeg);
            while (byte == 0xFF) // fill bytes
                byte = in.next();
            if (byte < 0)
                return ended(Verdict::Truncated);
            marker = byte;
        }
        const int current = marker;
        marker = -1;
        if (current == 0xD9) {
            header.verdict =
                header.size.isEmpty() || header.scans == 0 ? Verdict::NotJpeg : Verdict::Ok;
            return header;
        }
        if (current == 0xD8 || current == 0x00)
            return ended(Verdict::NotJpeg);
        if (isStandalone(current))
            continue;

        const int high = in.next();
        const int low = in.next();
        if (low < 0)
            return ended(Verdict::Truncated);
        const int length = high << 8 | low;
        if (length < 2)
            return ended(Verdict::NotJpeg);
        std::int64_t rest = length - 2;

        if (isStartOfFrame(current)) {
            if (rest < 6)
                return ended(Verdict::NotJpeg);
            int bytes[5];
            for (int& b : bytes)
                b = in.next();
            if (bytes[4] < 0)
                return ended(Verdict::Truncated);
            const int height = bytes[1] << 8 | bytes[2];
            const int width = bytes[3] << 8 | bytes[4];
            // A height of 0 would come later in a DNL marker, which Qt's decoder does not take.
            if (width == 0 || height == 0 || !header.size.isEmpty())
                return ended(Verdict::NotJpeg);
            header.size = QSize(width, height);
            rest -= 5;
            header.progressive =
                current == 0xC2 || current == 0xC6 || current == 0xCA || current == 0xCE;
            if (!readComponents(in, header, rest))
                return ended(in.failed() ? Verdict::ReadError : Verdict::NotJpeg);
        }
        if (!in.skip(rest))
            return ended(Verdict::Truncated);
        if (current != 0xDA)
            continue;

        if (header.size.isEmpty())
            return ended(Verdict::NotJpeg);
        if (++header.scans > kMaxJpegScans) {
            header.verdict = Verdict::TooManyScans;
            return header;
        }
        // Entropy-coded data runs to the next marker that is neither a stuffed 0xFF nor a restart.
        for (;;) {
            if (!in.skipPast(0xFF))
                return ended(Verdict::Truncated);
            int byte = in.next();
            while (byte == 0xFF)
                byte = in.next();
            if (byte < 0)
                return ended(Verdict::Truncated);
            if (byte == 0x00 || (byte >= 0xD0 && byte <= 0xD7))
                continue;
            marker = byte;
            break;
        }
    }
}
