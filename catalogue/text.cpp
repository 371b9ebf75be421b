/*
 * Walks text one UTF-8 sequence at a time to tell whether it is valid, to find a control character
 * and to rewrite it for one-line output. Each walk asks sequenceLength for the size at its index
 * and steps on by it, so codePoint is handed either a checked sequence or a single byte. The walks
 * differ in what a malformed byte means: IsUtf8 stops at it, EscapeText writes it as a hex escape,
 * and FirstControlCharacter looks at it as a character of one byte.
 */
#include "text.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace {

// The length of the UTF-8 sequence at text[i], 0 when it is none. The allowed range of the
// second byte excludes overlong forms, surrogates and code points beyond U+10FFFF.
std::size_t sequenceLength(std::string_view text, std::size_t i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80)
        return 1;
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // E0 A0 80 is U+0800, the first code point that needs three bytes, so E0 9F is refused as
        // overlong.
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    // Must come before the loop, which would otherwise read past the end when the last sequence is
    // cut off.
    if (text.size() - i < length)
        return 0;
    for (std::size_t k = 1; k < length; ++k) {
        const auto c = static_cast<unsigned char>(text[i + k]);
        if (c < (k == 1 ? low : 0x80) || c > (k == 1 ? high : 0xBF))
            return 0;
    }
    return length;
}

// Needs a sequence that is not empty and that sequenceLength accepted, or one byte.
char32_t codePoint(std::string_view sequence) {
    const auto lead = static_cast<unsigned char>(sequence[0]);
    if (sequence.size() == 1)
        return lead;
    // The mask leaves the payload of the lead byte. E2 80 8B has three bytes, so 0x7F >> 3 = 0x0F
    // keeps 2, and the loop makes it 0x80, then 0x200B.
    char32_t code = lead & (0x7F >> sequence.size());
    for (std::size_t k = 1; k < sequence.size(); ++k)
        code = (code << 6) | (static_cast<unsigned char>(sequence[k]) & 0x3F);
    return code;
}

bool isControl(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

// Characters that take no room of their own or change how the text around them shows.
bool isInvisible(char32_t c) {
    return c == 0xAD || c == 0x061C || c == 0x180E || (c >= 0x200B && c <= 0x200F) ||
           (c >= 0x2028 && c <= 0x202E) || (c >= 0x2060 && c <= 0x206F) || c == 0xFEFF ||
           (c >= 0xFFF9 && c <= 0xFFFB) || (c >= 0xE0000 && c <= 0xE007F);
}

} // namespace

// The result is a view into text and is valid only as long as its bytes are.
std::string_view FirstControlCharacter(std::string_view text, std::string_view known) {
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = std::max<std::size_t>(sequenceLength(text, i), 1);
        const std::string_view sequence = text.substr(i, length);
        // known is compared with one-byte characters only, so U+0085, the bytes C2 85, is reported
        // whatever known holds.
        if (isControl(codePoint(sequence)) &&
            (length > 1 || known.find(sequence[0]) == std::string_view::npos))
            return sequence;
        i += length;
    }
    return {};
}

bool IsUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = sequenceLength(text, i);
        if (length == 0)
            return false;
        i += length;
    }
    return true;
}

namespace {

// "\x1B", "\u200B": the prefix, then value in at least digits upper-case hex digits.
std::string hexEscape(const char* prefix, char32_t value, int digits) {
    std::string text;
    for (; digits > 0 || value != 0; --digits, value >>= 4)
        text.insert(text.begin(), "0123456789ABCDEF"[value & 0xF]);
    return prefix + text;
}

} // namespace

std::string EscapeText(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = sequenceLength(text, i);
        if (length == 0) {
            escaped += hexEscape("\\x", static_cast<unsigned char>(text[i]), 2);
            ++i;
            continue;
        }
        const std::string_view sequence = text.substr(i, length);
        i += length;
        const char32_t c = codePoint(sequence);
        if (c == '\t') {
            escaped += "\\t";
        } else if (c == '\n') {
            escaped += "\\n";
        } else if (c == '\r') {
            escaped += "\\r";
        } else if (c < 0x80 && isControl(c)) {
            escaped += hexEscape("\\x", c, 2);
        } else if (isControl(c) || isInvisible(c)) {
            escaped += hexEscape("\\u", c, 4);
        } else {
            escaped += sequence;
        }
    }
    return escaped;
}

std::string QuoteText(std::string_view text) {
    // Appended, not "\"" + text: GCC 12 at -O3 warns falsely (-Wrestrict) on the prepend.
    std::string quoted("\"");
    quoted += EscapeText(text);
    quoted += '"';
    return quoted;
}
