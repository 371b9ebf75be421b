#include "table.h"

#include "catalogue.h"
#include "fileaccess.h"
#include "picturepath.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define MORVASKEL_SSE2
#endif

namespace {

using Messages = std::vector<std::string>;

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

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
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (text.size() - i < length)
        return 0;
    for (std::size_t k = 1; k < length; ++k) {
        const auto c = static_cast<unsigned char>(text[i + k]);
        if (c < (k == 1 ? low : 0x80) || c > (k == 1 ? high : 0xBF))
            return 0;
    }
    return length;
}

char32_t codePoint(std::string_view sequence) {
    const auto lead = static_cast<unsigned char>(sequence[0]);
    if (sequence.size() == 1)
        return lead;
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

// The first control character of UTF-8 text that is not one of known, as its bytes; empty when
// there is none.
std::string_view firstControl(std::string_view text, std::string_view known) {
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = std::max<std::size_t>(sequenceLength(text, i), 1);
        const std::string_view sequence = text.substr(i, length);
        if (isControl(codePoint(sequence)) &&
            (length > 1 || known.find(sequence[0]) == std::string_view::npos))
            return sequence;
        i += length;
    }
    return {};
}

// Keeps the first kMaxListedProblems problems and counts the rest.
class ProblemList {
public:
    ProblemList(std::vector<TableProblem>& listed, std::size_t& more)
        : listed_(listed), more_(more) {}

    void add(TableProblem problem) {
        if (listed_.size() < kMaxListedProblems)
            listed_.push_back(std::move(problem));
        else
            ++more_;
    }
    std::size_t count() const { return listed_.size() + more_; }

private:
    std::vector<TableProblem>& listed_;
    std::size_t& more_;
};

std::string bytes(std::size_t count) {
    return std::to_string(count) + (count == 1 ? " byte" : " bytes");
}

// Reported on their own: tab, line feed, carriage return.
constexpr std::string_view kLineControls("\t\n\r", 3);

// What a table can carry in one field: no tab or line break (they end the field), UTF-8, and
// no other control characters (those in reported have messages of their own).
void checkText(std::string_view text, std::size_t capacity, Messages& messages,
               std::string_view reported = kLineControls) {
    if (text.size() > capacity)
        messages.push_back("is " + bytes(text.size()) + " long, but only " + bytes(capacity) +
                           " fit (ä, ö, ü and ß take two bytes each)");
    if (text.find('\t') != std::string_view::npos)
        messages.push_back("contains a tab");
    if (text.find('\n') != std::string_view::npos)
        messages.push_back("contains a line break");
    // Only a CR at the end of a line is taken as part of the line end.
    if (text.find('\r') != std::string_view::npos)
        messages.push_back("contains a carriage return");
    if (!IsUtf8(text))
        messages.push_back("is not UTF-8 text (ä, ö, ü and ß must be stored as UTF-8)");
    else if (const std::string_view control = firstControl(text, reported); !control.empty())
        messages.push_back("contains the control character " + EscapeText(control) +
                           ", which would act on a terminal or not show at all");
}

Messages nameProblems(std::string_view name) {
    Messages messages;
    // A NUL byte is reported with the picture path.
    checkText(name, decltype(TQuizAnimal::Name)::capacity, messages,
              std::string_view("\t\n\r\0", 4));
    if (name.empty()) {
        messages.push_back("is empty, but every animal needs a name");
    } else if (std::all_of(name.begin(), name.end(),
                           [](char c) { return static_cast<unsigned char>(c) <= 32; })) {
        // The picture path drops these bytes at both ends, leaving pics/.jpg.
        messages.push_back("has no visible character");
    }
    if (name.starts_with('#'))
        messages.push_back("starts with \"#\", so its line would be read as a comment");
    // The stored name is cut to its field; no picture path is made just to see whether it can be.
    if (PicturePathRefused(name.substr(0, decltype(TQuizAnimal::Name)::capacity)))
        messages.push_back("contains \"/\", \"\\\" or a NUL byte, so its picture would lie "
                           "outside pics/");
    return messages;
}

Messages shortNameProblems(std::string_view shortName) {
    Messages messages;
    checkText(shortName, decltype(TQuizAnimal::ShortName)::capacity, messages);
    return messages;
}

Messages levelProblems(std::string_view levels) {
    Messages messages;
    if (!std::all_of(levels.begin(), levels.end(), [](char c) { return c >= '1' && c <= '4'; }))
        messages.push_back("holds " + QuoteText(levels) +
                           ", but only the digits 1 to 4 may stand here, e.g. 1234 or 34");
    for (char level = '1'; level <= '4'; ++level) {
        if (std::count(levels.begin(), levels.end(), level) > 1)
            messages.push_back(std::string("names level ") + level + " more than once");
    }
    return messages;
}

Messages umlautProblems(std::string_view umlaut) {
    Messages messages;
    if (!umlaut.empty() && umlaut != "u" && umlaut != "s")
        messages.push_back("holds " + QuoteText(umlaut) +
                           ", but only \"u\", \"s\" or nothing may stand here");
    return messages;
}

void addProblems(ProblemList& problems, std::size_t line, const char* field,
                 const Messages& messages) {
    for (const std::string& message : messages)
        problems.add({line, field, message});
}

bool isBlank(std::string_view line) {
    return line.find_first_not_of(" \t") == std::string_view::npos;
}

std::vector<std::string_view> splitFields(std::string_view line) {
    std::vector<std::string_view> fields;
    for (std::size_t start = 0;;) {
        const std::size_t tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab - start));
        if (tab == std::string_view::npos)
            return fields;
        start = tab + 1;
    }
}

void checkAnimalLine(std::string_view line, std::size_t number, ParsedTable& table,
                     ProblemList& problems) {
    // Counted before it is split: a line of millions of tabs must not become millions of fields.
    const auto count = static_cast<std::size_t>(std::count(line.begin(), line.end(), '\t')) + 1;
    if (count != 4) {
        problems.add({number,
                      {},
                      "has " + std::to_string(count) + (count == 1 ? " field" : " fields") +
                          ", but a line needs 4, separated by tabs"});
        return;
    }
    const std::vector<std::string_view> fields = splitFields(line);
    const std::size_t before = problems.count();
    addProblems(problems, number, kNameColumn, nameProblems(fields[0]));
    addProblems(problems, number, kShortNameColumn, shortNameProblems(fields[1]));
    addProblems(problems, number, kLevelColumn, levelProblems(fields[2]));
    addProblems(problems, number, kUmlautColumn, umlautProblems(fields[3]));
    if (problems.count() == before)
        table.animals.push_back(MakeAnimal(fields[0], fields[1].empty() ? kNoShortName : fields[1],
                                           fields[2], fields[3]));
}

// The field as the parser would write it from its text; anything else in it is not text.
template <std::size_t N>
void noteStrayBytes(const TShortString<N>& field, std::size_t number, const char* column,
                    ProblemList& notes) {
    TShortString<N> clean;
    clean.assign(field.view());
    if (std::memcmp(&clean, &field, sizeof field) == 0)
        return;
    if (field.Length > N)
        notes.add({number, column,
                   "its length byte says " + std::to_string(field.Length) +
                       ", more than the field's " + bytes(N) + "; read as " + std::to_string(N)});
    else
        notes.add({number, column, "the unused bytes after the text are not zero"});
}

// Most records and lines are plain: printable ASCII without path separators in the names,
// distinct level digits, a known umlaut flag. For them the checks field by field can find
// nothing, so they are taken in one pass; anything else goes through every check.
constexpr std::array<bool, 256> kPlainByte = [] {
    std::array<bool, 256> plain{};
    for (int c = ' '; c <= '~'; ++c)
        plain[static_cast<std::size_t>(c)] = c != '/' && c != '\\';
    return plain;
}();

// Distinct level digits 1 to 4 (or none) and a known umlaut flag.
bool plainLevelsAndUmlaut(std::string_view levels, std::string_view umlaut) {
    unsigned seen = 0;
    for (const char level : levels) {
        const unsigned bit = level >= '1' && level <= '4' ? 1u << (level - '1') : 0u;
        if (bit == 0 || (seen & bit) != 0)
            return false;
        seen |= bit;
    }
    return umlaut.empty() || umlaut == "u" || umlaut == "s";
}

// A name of plain bytes that no check objects to.
bool plainName(std::string_view name) {
    return !name.empty() && name.size() <= decltype(TQuizAnimal::Name)::capacity &&
           name.front() != '#' && name.find_first_not_of(' ') != std::string_view::npos;
}

// Nothing after the text, and a length within the field.
template <std::size_t N> bool zeroTail(const TShortString<N>& field) {
    if (field.Length > N)
        return false;
    unsigned rest = 0;
    for (std::size_t i = field.Length; i < N; ++i)
        rest |= static_cast<unsigned char>(field.Chars[i]);
    return rest == 0;
}

constexpr std::size_t kNameBytes = decltype(TQuizAnimal::Name)::capacity;
static_assert(decltype(TQuizAnimal::ShortName)::capacity == kNameBytes);

#ifdef MORVASKEL_SSE2
// For each length of a name, 0xFF on the bytes of the text and 0 on those after it.
constexpr auto kTextMasks = [] {
    std::array<std::array<unsigned char, kNameBytes>, kNameBytes + 1> masks{};
    for (std::size_t length = 0; length < masks.size(); ++length)
        for (std::size_t i = 0; i < length; ++i)
            masks[length][i] = 0xFF;
    return masks;
}();
#endif

#ifdef MORVASKEL_SSE2
// 0xFF for each byte that kPlainByte does not allow, 0 for the others.
__m128i notPlainBytes(__m128i c) {
    // As signed bytes, those from 0x80 on are below ' ' as well.
    return _mm_or_si128(
        _mm_or_si128(_mm_cmplt_epi8(c, _mm_set1_epi8(' ')), _mm_cmpeq_epi8(c, _mm_set1_epi8(0x7F))),
        _mm_or_si128(_mm_cmpeq_epi8(c, _mm_set1_epi8('/')),
                     _mm_cmpeq_epi8(c, _mm_set1_epi8('\\'))));
}
#endif

// A name field that a table shows as it is stored: a length within the field, plain bytes (see
// kPlainByte), zeros after the text. Also tells whether a byte of the text is no space.
bool plainStored(const TShortString<kNameBytes>& field, bool& notOnlySpaces) {
    if (field.Length > kNameBytes) {
        notOnlySpaces = false;
        return false;
    }
#ifdef MORVASKEL_SSE2
    const unsigned char* text = kTextMasks[field.Length].data();
    __m128i bad = _mm_setzero_si128();
    __m128i other = _mm_setzero_si128();
    // Two overlapping blocks of sixteen bytes cover the thirty.
    for (const std::size_t at : {std::size_t{0}, kNameBytes - 16}) {
        const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(field.Chars + at));
        const __m128i inText = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + at));
        const __m128i notPlain = notPlainBytes(c);
        bad = _mm_or_si128(
            bad, _mm_or_si128(_mm_and_si128(notPlain, inText), _mm_andnot_si128(inText, c)));
        other =
            _mm_or_si128(other, _mm_andnot_si128(_mm_cmpeq_epi8(c, _mm_set1_epi8(' ')), inText));
    }
    notOnlySpaces = _mm_movemask_epi8(other) != 0;
    return _mm_movemask_epi8(_mm_cmpeq_epi8(bad, _mm_setzero_si128())) == 0xFFFF;
#else
    const std::string_view text = field.view();
    notOnlySpaces = text.find_first_not_of(' ') != std::string_view::npos;
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return kPlainByte[static_cast<unsigned char>(c)]; }) &&
           zeroTail(field);
#endif
}

// For each byte, the bit of a level digit, 0 for a zero byte, and 16 for anything else.
constexpr std::array<unsigned char, 256> kLevelBit = [] {
    std::array<unsigned char, 256> bits{};
    bits.fill(16);
    bits[0] = 0;
    for (int digit = 0; digit < 4; ++digit)
        bits[static_cast<std::size_t>('1' + digit)] = static_cast<unsigned char>(1 << digit);
    return bits;
}();

// How many bits are set, for levels' bits.
constexpr std::array<unsigned char, 16> kBitCount = [] {
    std::array<unsigned char, 16> counts{};
    for (unsigned i = 0; i < counts.size(); ++i)
        counts[i] = static_cast<unsigned char>(std::popcount(i));
    return counts;
}();

// The levels and umlaut fields as plainLevelsAndUmlaut and zeroTail take them, without a branch
// that depends on the record: the lengths vary from record to record, and mispredicted loops
// cost more than the whole of the other checks.
bool plainStoredLevelsAndUmlaut(const TQuizAnimal& animal) {
    static_assert(decltype(TQuizAnimal::Levels)::capacity == 4);
    const unsigned length = animal.Levels.Length;
    std::uint32_t digits;
    std::memcpy(&digits, animal.Levels.Chars, sizeof digits);
    const unsigned b0 = kLevelBit[digits & 0xFF];
    const unsigned b1 = kLevelBit[(digits >> 8) & 0xFF];
    const unsigned b2 = kLevelBit[(digits >> 16) & 0xFF];
    const unsigned b3 = kLevelBit[digits >> 24];
    const unsigned seen = b0 | b1 | b2 | b3;
    // A digit twice carries into another bit. Zeros after the text, and as many digits as the
    // length says: none of them can then be a zero within the text.
    const std::uint64_t afterText = std::uint64_t{digits} >> (8 * std::min(length, 4u));
    const bool levels = (length <= 4) & (afterText == 0) & (seen < 16) &
                        (b0 + b1 + b2 + b3 == seen) & (kBitCount[seen & 15] == length);
    const unsigned flag =
        animal.Umlaut.Length | unsigned{static_cast<unsigned char>(animal.Umlaut.Chars[0])} << 8;
    const bool umlaut = (flag == 0) | (flag == (1 | 'u' << 8)) | (flag == (1 | 's' << 8));
    return levels & umlaut;
}

// A record whose line needs no check: plain names, a name and levels no check objects to, and
// a short name of its own or none (thirty spaces, which are plain too). Nearly every record is
// one, so the parts are combined without short-circuit branches.
inline bool plainRecord(const TQuizAnimal& animal) {
    bool nameShows = false;
    bool shortNameShows = false;
    // plainName: a name of plain bytes that is not only spaces and does not begin with #.
    const bool name =
        plainStored(animal.Name, nameShows) & nameShows & (animal.Name.Chars[0] != '#');
    const bool shortName =
        plainStored(animal.ShortName, shortNameShows) & (animal.ShortName.Length > 0);
    return name & shortName & plainStoredLevelsAndUmlaut(animal);
}

bool hasNoShortName(const TQuizAnimal& animal) {
    // As four overlapping words, since every line asks: a call of memcmp costs more.
    const auto differs = [&](std::size_t at) {
        std::uint64_t word;
        std::memcpy(&word, animal.ShortName.Chars + at, sizeof word);
        return word ^ 0x2020202020202020;
    };
    static_assert(kNameBytes == 30);
    return animal.ShortName.Length >= kNameBytes &&
           (differs(0) | differs(8) | differs(16) | differs(22)) == 0;
}

// The longest line: both names, four levels, the umlaut flag, three tabs and a line break.
constexpr std::size_t kMaxLineBytes = 2 * kNameBytes + 4 + 1 + 4;
// appendLine copies whole fields and may write this far beyond the end of the line.
constexpr std::size_t kLineSlack = kNameBytes;

// Copies the whole field, whose size is known when compiling, and moves on by its text.
template <std::size_t N> char* appendField(char* out, const TShortString<N>& field, bool shown) {
    std::memcpy(out, field.Chars, N);
    out += shown ? field.size() : 0;
    *out = '\t';
    return out + 1;
}

// The fields with tabs between them and a line break after them, into room for kMaxLineBytes
// and kLineSlack.
char* appendLine(char* out, const TQuizAnimal& animal) {
    out = appendField(out, animal.Name, true);
    out = appendField(out, animal.ShortName, !hasNoShortName(animal));
    out = appendField(out, animal.Levels, true);
    out = appendField(out, animal.Umlaut, true);
    out[-1] = '\n';
    return out;
}

// Where the three tabs of a line of plain bytes are; false for any other line. room counts the
// bytes that may be read from the line's start on, which can go beyond its end.
bool findTabs(std::string_view line, std::size_t room, std::array<std::size_t, 3>& tabs) {
#ifdef MORVASKEL_SSE2
    // Sixteen bytes at a time: a bit for each tab, and for each byte neither plain nor a tab.
    constexpr std::size_t kBlockBytes = 64;
    if (line.size() <= kBlockBytes && room >= kBlockBytes) {
        std::uint64_t tabBits = 0;
        std::uint64_t otherBits = 0;
        for (std::size_t at = 0; at < kBlockBytes; at += 16) {
            const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(line.data() + at));
            const __m128i tab = _mm_cmpeq_epi8(c, _mm_set1_epi8('\t'));
            tabBits |= std::uint64_t{static_cast<unsigned>(_mm_movemask_epi8(tab))} << at;
            otherBits |= std::uint64_t{static_cast<unsigned>(
                             _mm_movemask_epi8(_mm_andnot_si128(tab, notPlainBytes(c))))}
                         << at;
        }
        const std::uint64_t inLine =
            line.size() == kBlockBytes ? ~std::uint64_t{0} : (std::uint64_t{1} << line.size()) - 1;
        tabBits &= inLine;
        if ((otherBits & inLine) != 0)
            return false;
        for (std::size_t& tab : tabs) {
            if (tabBits == 0)
                return false;
            tab = static_cast<std::size_t>(std::countr_zero(tabBits));
            tabBits &= tabBits - 1;
        }
        return tabBits == 0;
    }
#else
    (void)room;
#endif
    std::size_t count = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '\t') {
            if (count == tabs.size())
                return false;
            tabs[count++] = i;
        } else if (!kPlainByte[static_cast<unsigned char>(c)]) {
            return false;
        }
    }
    return count == tabs.size();
}

// Into a field that is all zeros, a text that fits.
template <std::size_t N> void putText(TShortString<N>& field, std::string_view text) {
    std::memcpy(field.Chars, text.data(), text.size());
    field.Length = static_cast<std::uint8_t>(text.size());
}

// The record of a line of plain bytes in four fields that no check objects to; false, and no
// record, for any other line. room as for findTabs.
bool parsePlainLine(std::string_view line, std::size_t room, TQuizAnimals& animals) {
    std::array<std::size_t, 3> tabs{};
    if (!findTabs(line, room, tabs))
        return false;
    const std::string_view name = line.substr(0, tabs[0]);
    const std::string_view shortName = line.substr(tabs[0] + 1, tabs[1] - tabs[0] - 1);
    const std::string_view levels = line.substr(tabs[1] + 1, tabs[2] - tabs[1] - 1);
    const std::string_view umlaut = line.substr(tabs[2] + 1);
    if (!plainName(name) || shortName.size() > decltype(TQuizAnimal::ShortName)::capacity ||
        !plainLevelsAndUmlaut(levels, umlaut))
        return false;
    // Made where it stays, as MakeAnimal would make it.
    TQuizAnimal& animal = animals.emplace_back();
    putText(animal.Name, name);
    putText(animal.ShortName, shortName.empty() ? std::string_view(kNoShortName) : shortName);
    putText(animal.Levels, levels);
    putText(animal.Umlaut, umlaut);
    return true;
}

#ifdef MORVASKEL_SSE2
// A name into its field with a fixed copy: the text's bytes, zeros after them. from may be read
// for the field's whole size.
void putName(TShortString<kNameBytes>& field, const char* from, std::size_t length) {
    const unsigned char* text = kTextMasks[length].data();
    for (const std::size_t at : {std::size_t{0}, kNameBytes - 16}) {
        const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + at));
        const __m128i inText = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + at));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(field.Chars + at), _mm_and_si128(c, inText));
    }
    field.Length = static_cast<std::uint8_t>(length);
}

// The most common line, taken without looking for its end first: plain bytes in four fields
// that no check objects to, ended by a line break within the 64 bytes from start. Its length
// (without the line break) once its record is made, std::string_view::npos for any other line.
// At least kLineRoom bytes from start on must lie in text.
std::size_t takePlainLine(std::string_view text, std::size_t start, TQuizAnimals& animals) {
    const char* const line = text.data() + start;
    std::uint64_t tabBits = 0;
    std::uint64_t otherBits = 0;
    std::uint64_t breakBits = 0;
    for (std::size_t at = 0; at < 64; at += 16) {
        const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(line + at));
        const __m128i tab = _mm_cmpeq_epi8(c, _mm_set1_epi8('\t'));
        tabBits |= std::uint64_t{static_cast<unsigned>(_mm_movemask_epi8(tab))} << at;
        otherBits |= std::uint64_t{static_cast<unsigned>(
                         _mm_movemask_epi8(_mm_andnot_si128(tab, notPlainBytes(c))))}
                     << at;
        breakBits |= std::uint64_t{static_cast<unsigned>(
                         _mm_movemask_epi8(_mm_cmpeq_epi8(c, _mm_set1_epi8('\n'))))}
                     << at;
    }
    if (breakBits == 0)
        return std::string_view::npos;
    const auto length = static_cast<std::size_t>(std::countr_zero(breakBits));
    const std::uint64_t inLine = (std::uint64_t{1} << length) - 1;
    tabBits &= inLine;
    if ((otherBits & inLine) != 0)
        return std::string_view::npos;
    std::array<std::size_t, 3> tabs{};
    for (std::size_t& tab : tabs) {
        if (tabBits == 0)
            return std::string_view::npos;
        tab = static_cast<std::size_t>(std::countr_zero(tabBits));
        tabBits &= tabBits - 1;
    }
    if (tabBits != 0)
        return std::string_view::npos;
    const std::string_view name(line, tabs[0]);
    const std::string_view shortName(line + tabs[0] + 1, tabs[1] - tabs[0] - 1);
    const std::string_view levels(line + tabs[1] + 1, tabs[2] - tabs[1] - 1);
    const std::string_view umlaut(line + tabs[2] + 1, length - tabs[2] - 1);
    if (!plainName(name) || shortName.size() > kNameBytes || !plainLevelsAndUmlaut(levels, umlaut))
        return std::string_view::npos;
    TQuizAnimal& animal = animals.emplace_back();
    putName(animal.Name, name.data(), name.size());
    if (shortName.empty())
        putName(animal.ShortName, kNoShortName.data(), kNameBytes);
    else
        putName(animal.ShortName, shortName.data(), shortName.size());
    putText(animal.Levels, levels);
    putText(animal.Umlaut, umlaut);
    return length;
}
#endif

} // namespace

namespace {

// Records handed on at a time when they are not kept: about two MiB, which stay in the cache.
constexpr std::size_t kBlockRecords = 1u << 15;

} // namespace

AnimalTableParser::AnimalTableParser(AnimalBlocks take) : take_(std::move(take)) {
    if (take_)
        table_.animals.reserve(kBlockRecords);
}

void AnimalTableParser::add(std::string_view piece) {
    if (stopped_ || piece.empty())
        return;
    // A long line that has not ended is looked at again only once its end has come, so that
    // it is searched through once, not once a piece.
    const bool unended = bomChecked_ && pending_.size() >= kLineRoom;
    pending_.append(piece);
    if (unended && piece.find('\n') == std::string_view::npos)
        return;
    parsePending(false);
}

ParsedTable AnimalTableParser::finish(std::string_view rest) {
    if (!stopped_) {
        if (pending_.empty()) {
            // Read where it lies: a table given whole is never copied.
            if (!take_ && table_.animals.empty())
                table_.animals.reserve(std::min<std::size_t>(
                    static_cast<std::size_t>(std::count(rest.begin(), rest.end(), '\n')) + 1,
                    kMaxAnimals));
            if (!bomChecked_ && rest.starts_with(kUtf8Bom))
                rest.remove_prefix(kUtf8Bom.size());
            bomChecked_ = true;
            parseLines(rest, true);
        } else {
            pending_.append(rest);
            parsePending(true);
        }
    }
    if (!headerSeen_) {
        ProblemList problems(table_.problems, table_.moreProblems);
        problems.add({1, {}, "the header line " + QuoteText(kTableHeader) + " is missing"});
    }
    if (take_ && !table_.animals.empty()) {
        take_(table_.animals);
        table_.animals.clear();
    }
    pending_ = std::string();
    return std::move(table_);
}

void AnimalTableParser::parsePending(bool last) {
    if (!bomChecked_) {
        // Some editors put a byte order mark in front of UTF-8 text.
        if (!last && pending_.size() < kUtf8Bom.size())
            return;
        bomChecked_ = true;
        if (std::string_view(pending_).starts_with(kUtf8Bom))
            pending_.erase(0, kUtf8Bom.size());
    }
    pending_.erase(0, parseLines(pending_, last));
}

void AnimalTableParser::handOnFullBlock() {
    if (take_ && table_.animals.size() == kBlockRecords) {
        take_(table_.animals);
        table_.animals.clear();
    }
}

std::size_t AnimalTableParser::parseLines(std::string_view text, bool last) {
    ProblemList problems(table_.problems, table_.moreProblems);
    std::size_t start = 0;
    while (start < text.size()) {
#ifdef MORVASKEL_SSE2
        if (headerSeen_ && animalLines_ < kMaxAnimals && text.size() - start >= kLineRoom) {
            if (const std::size_t length = takePlainLine(text, start, table_.animals);
                length != std::string_view::npos) {
                ++animalLines_;
                ++number_;
                start += length + 1;
                handOnFullBlock();
                continue;
            }
        }
#endif
        // The last bytes of a piece wait for the next one, which gives the quick way above
        // room for the line they begin.
        if (!last && text.size() - start < kLineRoom)
            break;
        const std::size_t lineBreak = text.find('\n', start);
        if (!last && lineBreak == std::string_view::npos)
            break;
        const std::size_t end = std::min(lineBreak, text.size());
        std::string_view line = text.substr(start, end - start);
        const std::size_t room = text.size() - start;
        const std::size_t number = number_++;
        start = std::min(end + 1, text.size());
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        if (line.starts_with('#') || isBlank(line))
            continue;
        if (headerSeen_) {
            if (++animalLines_ > kMaxAnimals) {
                problems.add({number,
                              {},
                              "is one animal more than the " + std::to_string(kMaxAnimals) +
                                  " a catalogue can hold; the rest of the table is not read"});
                stopped_ = true;
                return text.size();
            }
            if (!parsePlainLine(line, room, table_.animals))
                checkAnimalLine(line, number, table_, problems);
            handOnFullBlock();
            continue;
        }
        headerSeen_ = true;
        if (line != kTableHeader)
            problems.add({number,
                          {},
                          "should be the header line " + QuoteText(kTableHeader) + ", but is " +
                              QuoteText(line)});
    }
    return start;
}

ParsedTable ParseAnimalTable(std::string_view text) {
    return AnimalTableParser().finish(text);
}

ParsedTable ParseAnimalTable(std::string_view text, const AnimalBlocks& take) {
    return AnimalTableParser(take).finish(text);
}

namespace {

// The problems and notes of a record that is not plain.
void checkRecord(const TQuizAnimal& animal, std::size_t number, ProblemList& problems,
                 ProblemList& notes) {
    const bool noShortName = hasNoShortName(animal);
    const std::string_view shortName = noShortName ? std::string_view() : animal.ShortName.view();
    if (!noShortName && shortName.empty())
        problems.add({number, kShortNameColumn,
                      "is empty, which a table cannot hold: an empty Kurzname stands for 30 spaces "
                      "(no short name of its own)"});
    addProblems(problems, number, kNameColumn, nameProblems(animal.Name.view()));
    addProblems(problems, number, kShortNameColumn, shortNameProblems(shortName));
    addProblems(problems, number, kLevelColumn, levelProblems(animal.Levels.view()));
    addProblems(problems, number, kUmlautColumn, umlautProblems(animal.Umlaut.view()));

    noteStrayBytes(animal.Name, number, kNameColumn, notes);
    noteStrayBytes(animal.ShortName, number, kShortNameColumn, notes);
    noteStrayBytes(animal.Levels, number, kLevelColumn, notes);
    noteStrayBytes(animal.Umlaut, number, kUmlautColumn, notes);
}

// The problems and notes of records whose first is record number first.
void checkRecords(std::span<const TQuizAnimal> animals, std::size_t first, FormattedTable& table) {
    ProblemList problems(table.problems, table.moreProblems);
    ProblemList notes(table.notes, table.moreNotes);
    const auto plain = [](const TQuizAnimal& animal) { return plainRecord(animal); };
    for (auto at = animals.begin();
         (at = std::find_if_not(at, animals.end(), plain)) != animals.end(); ++at)
        checkRecord(*at, first + static_cast<std::size_t>(at - animals.begin()), problems, notes);
}

} // namespace

namespace {

constexpr std::size_t kFormatterBlock = AnimalTableFormatter::kBlockRecords;
static_assert(kFormatterBlock == AnimalRecordBlocks::kBlockRecords);
constexpr std::size_t kBlockLineBytes = kFormatterBlock * kMaxLineBytes + kLineSlack;

} // namespace

// The table kept, in large pieces that ask for large pages: pages of 4 KiB would cost a page
// fault for every 4 KiB of the text.
class AnimalTableFormatter::LineArena {
public:
    void append(std::string_view bytes) {
        if (pieces_.empty() || pieces_.back().size - pieces_.back().used < bytes.size()) {
            // Small for a table of a few lines, then large.
            const std::size_t size =
                std::max(bytes.size(), std::clamp(4 * total_, kFirstPieceBytes, kPieceBytes));
            Piece& piece = pieces_.emplace_back();
            piece.bytes = std::make_unique_for_overwrite<char[]>(size);
            piece.size = size;
            PreferLargePages(piece.bytes.get(), size);
        }
        Piece& piece = pieces_.back();
        std::memcpy(piece.bytes.get() + piece.used, bytes.data(), bytes.size());
        piece.used += bytes.size();
        total_ += bytes.size();
    }

    bool write(const std::function<bool(std::string_view)>& write) const {
        for (const Piece& piece : pieces_)
            if (!write({piece.bytes.get(), piece.used}))
                return false;
        return true;
    }

private:
    static constexpr std::size_t kFirstPieceBytes = std::size_t{64} << 10;
    static constexpr std::size_t kPieceBytes = std::size_t{8} << 20;

    struct Piece {
        std::unique_ptr<char[]> bytes;
        std::size_t size = 0;
        std::size_t used = 0;
    };
    std::vector<Piece> pieces_;
    std::size_t total_ = 0;
};

// Up to kFormatterBlock records' problems, notes and lines.
struct AnimalTableFormatter::Block {
    std::size_t first = 0; // the number of its first record
    std::size_t records = 0;
    FormattedTable checks;         // text unused
    std::unique_ptr<char[]> lines; // room for kBlockLineBytes
    std::size_t lineBytes = 0;
    bool failed = false; // its records could not be had, or their check threw
    bool done = false;   // guarded by the workers' mutex while they run

    // Checks the records and, unless told not to or they have problems, makes their lines.
    void make(std::span<const TQuizAnimal> animals, bool withLines) {
        records = animals.size();
        checkRecords(animals, first, checks);
        if (!withLines || !checks.problems.empty())
            return;
        char* out = lines.get();
        for (const TQuizAnimal& animal : animals)
            out = appendLine(out, animal);
        lineBytes = static_cast<std::size_t>(out - lines.get());
    }
};

// Threads that, with the caller, take blocks from a source, check them and make their lines, in
// any order, and hand them on in order, one thread at a time: reading, checking, making lines
// and writing them all cost more on one thread than reading alone.
class AnimalTableFormatter::Workers {
public:
    // Starts up to count threads.
    Workers(unsigned count, AnimalTableFormatter& formatter) : formatter_(formatter) {
        threads_.reserve(count);
        // Every buffer in use can come back at once; the push then never needs memory.
        spareLines_.reserve(kBlocksPerThread * (std::size_t{count} + 1));
        try {
            for (unsigned i = 0; i < count; ++i)
                threads_.emplace_back([this] { run(); });
        } catch (const std::system_error&) {
            // The system gives no more threads: those there are do the work.
        } catch (...) {
            stop();
            throw;
        }
        std::lock_guard lock(mutex_);
        room_ = kBlocksPerThread * (threads_.size() + 1);
    }

    ~Workers() { stop(); }

    // Whether a thread could be started at all.
    bool running() const { return !threads_.empty(); }

    // Does blocks blocks from source, the first record of the first being record number first;
    // returns when they have been handed on. Throws what source, a check or the handing on threw,
    // once the blocks begun have been handed on.
    void add(std::size_t blocks, const BlockSource& source, std::size_t first) {
        std::unique_lock lock(mutex_);
        job_ = {blocks, &source, first};
        next_ = 0;
        handedOn_ = 0;
        failed_ = false;
        work_.notify_all();
        while (!jobDone()) {
            if (canBegin())
                doBlock(lock, callerRoom_);
            else
                done_.wait(lock, [&] { return jobDone() || canBegin(); });
        }
        job_ = {};
        const std::exception_ptr error = std::exchange(error_, nullptr);
        lock.unlock();
        if (error)
            std::rethrow_exception(error);
    }

private:
    struct Job {
        std::size_t blocks = 0;
        const BlockSource* source = nullptr;
        std::size_t first = 0;
    };

    // Blocks begun and not handed on, for each thread: enough that none waits for another,
    // few enough that they stay in the cache.
    static constexpr std::size_t kBlocksPerThread = 3;

    bool canBegin() const {
        return job_.source && !failed_ && next_ < job_.blocks && next_ < handedOn_ + room_;
    }

    bool jobDone() const { return handedOn_ == (failed_ ? next_ : job_.blocks) && !handingOn_; }

    void stop() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        work_.notify_all();
        for (std::thread& thread : threads_)
            if (thread.joinable())
                thread.join();
    }

    void run() {
        TQuizAnimals room; // each thread's own
        std::unique_lock lock(mutex_);
        for (;;) {
            work_.wait(lock, [&] { return stopping_ || canBegin(); });
            if (stopping_)
                return;
            doBlock(lock, room);
        }
    }

    // Under the lock, which is let go while the block is made: begins the next block, and hands
    // on the blocks at the front that are done unless another thread does.
    void doBlock(std::unique_lock<std::mutex>& lock, TQuizAnimals& room) {
        // Memory first: a block that cannot be had ends the job like one that cannot be read.
        try {
            auto begun = std::make_unique<Block>();
            if (spareLines_.empty()) {
                begun->lines = std::make_unique_for_overwrite<char[]>(kBlockLineBytes);
            } else {
                begun->lines = std::move(spareLines_.back());
                spareLines_.pop_back();
            }
            order_.push_back(std::move(begun));
        } catch (...) {
            failed_ = true;
            if (!error_)
                error_ = std::current_exception();
            done_.notify_one();
            return;
        }
        const std::size_t index = next_++;
        Block& block = *order_.back();
        block.first = job_.first + index * kFormatterBlock;
        const BlockSource& source = *job_.source;
        lock.unlock();
        std::exception_ptr error;
        try {
            block.make(source(index, room), !formatter_.noLines_.load(std::memory_order_relaxed));
        } catch (...) {
            error = std::current_exception();
        }
        lock.lock();
        if (error)
            fail(block, error);
        block.done = true;
        if (!handingOn_)
            handOnDone(lock);
    }

    void fail(Block& block, const std::exception_ptr& error) {
        block.failed = true;
        failed_ = true;
        if (!error_)
            error_ = error;
    }

    // Under the lock, which is let go while a block is handed on.
    void handOnDone(std::unique_lock<std::mutex>& lock) {
        handingOn_ = true;
        while (!order_.empty() && order_.front()->done) {
            std::unique_ptr<Block> block = std::move(order_.front());
            order_.pop_front();
            lock.unlock();
            std::exception_ptr error;
            try {
                formatter_.handOn(*block);
            } catch (...) {
                error = std::current_exception();
                formatter_.stop();
            }
            lock.lock();
            if (error)
                fail(*block, error);
            spareLines_.push_back(std::move(block->lines));
            ++handedOn_;
            // Room for another block.
            work_.notify_one();
        }
        handingOn_ = false;
        done_.notify_one();
    }

    AnimalTableFormatter& formatter_;
    std::mutex mutex_;
    std::condition_variable work_; // for the threads: a block can be begun, or the end
    std::condition_variable done_; // for the caller: the same, or the blocks are handed on
    Job job_;
    std::size_t room_ = 0;
    std::size_t next_ = 0;                     // the index of the next block to begin
    std::size_t handedOn_ = 0;                 // blocks of the job
    std::deque<std::unique_ptr<Block>> order_; // begun and not handed on, in order
    std::vector<std::unique_ptr<char[]>> spareLines_;
    TQuizAnimals callerRoom_;
    bool handingOn_ = false; // a thread hands on blocks
    bool failed_ = false;    // no more blocks of the job are begun
    bool stopping_ = false;
    std::exception_ptr error_;
    std::vector<std::thread> threads_;
};

AnimalTableFormatter::AnimalTableFormatter(unsigned workers) : AnimalTableFormatter({}, workers) {}

AnimalTableFormatter::AnimalTableFormatter(Sink sink, unsigned workers)
    : sink_(std::move(sink)), workerCount_(workers) {
    if (!sink_)
        kept_ = std::make_unique<LineArena>();
}

AnimalTableFormatter::~AnimalTableFormatter() = default;

unsigned AnimalTableFormatter::DefaultWorkers() {
    const unsigned cores = std::thread::hardware_concurrency();
    return cores > 1 ? std::min(cores - 1, 3u) : 0;
}

void AnimalTableFormatter::add(std::span<const TQuizAnimal> animals) {
    add((animals.size() + kFormatterBlock - 1) / kFormatterBlock, [animals](std::size_t index,
                                                                            TQuizAnimals&) {
        return animals.subspan(index * kFormatterBlock,
                               std::min(kFormatterBlock, animals.size() - index * kFormatterBlock));
    });
}

void AnimalTableFormatter::add(std::size_t blocks, const BlockSource& source) {
    // A table of one block is not worth a thread.
    if (blocks > 1 && workerCount_ > 0 && !workers_ && !noThreads_) {
        workers_ = std::make_unique<Workers>(workerCount_, *this);
        if (!workers_->running()) {
            workers_.reset();
            noThreads_ = true;
        }
    }
    const std::size_t first = records_ + 1;
    if (blocks > 1 && workers_) {
        workers_->add(blocks, source, first);
        return;
    }
    for (std::size_t index = 0; index < blocks; ++index) {
        Block block;
        block.first = first + index * kFormatterBlock;
        block.lines = std::move(spareLines_);
        if (!block.lines)
            block.lines = std::make_unique_for_overwrite<char[]>(kBlockLineBytes);
        block.make(source(index, room_), !noLines_.load(std::memory_order_relaxed));
        handOn(block);
        spareLines_ = std::move(block.lines);
    }
}

// One block at a time, in order.
void AnimalTableFormatter::handOn(Block& block) {
    records_ += block.records;
    ProblemList problems(checks_.problems, checks_.moreProblems);
    ProblemList notes(checks_.notes, checks_.moreNotes);
    for (TableProblem& problem : block.checks.problems)
        problems.add(std::move(problem));
    for (TableProblem& note : block.checks.notes)
        notes.add(std::move(note));
    checks_.moreProblems += block.checks.moreProblems;
    checks_.moreNotes += block.checks.moreNotes;
    if (block.failed || !block.checks.problems.empty())
        stop();
    send({block.lines.get(), block.lineBytes});
}

void AnimalTableFormatter::stop() {
    stopped_ = true;
    noLines_.store(true, std::memory_order_relaxed);
}

void AnimalTableFormatter::send(std::string_view piece) {
    if (stopped_)
        return;
    if (!headerSent_) {
        headerSent_ = true;
        send(std::string(kTableHeader) + '\n');
    }
    if (stopped_ || piece.empty())
        return;
    if (!sink_) {
        kept_->append(piece);
    } else if (!sink_(piece)) {
        sinkFailed_ = true;
        stop();
    }
}

void AnimalTableFormatter::finish() {
    workers_.reset();
    send({}); // the header of a table without lines
    if (!checks_.problems.empty())
        kept_.reset();
}

bool AnimalTableFormatter::write(const std::function<bool(std::string_view)>& write) const {
    return !kept_ || kept_->write(write);
}

std::string AnimalTableFormatter::text() const {
    std::string text;
    write([&](std::string_view piece) {
        text += piece;
        return true;
    });
    return text;
}

FormattedTable FormatAnimalTable(const TQuizAnimals& animals) {
    AnimalTableFormatter formatter;
    formatter.add(animals);
    formatter.finish();
    FormattedTable table = formatter.checks();
    table.text = formatter.text();
    return table;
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
            escaped += hexEscape("\\u", c, c > 0xFFFF ? 6 : 4);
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
