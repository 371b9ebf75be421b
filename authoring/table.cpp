#include "table.h"

#include "catalogue.h"
#include "picturepath.h"
#include "text.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <unordered_map>
#include <utility>

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeBom = "\xFF\xFE";
constexpr std::string_view kUtf16BeBom = "\xFE\xFF";
constexpr std::string_view kHeaderFields[] = {"Name", "Kurzname", "Level", "Umlaut"};
constexpr char kSeparators[] = {'\t', ';', ','};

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

// The problems of one line or record, with its number and the column at hand.
struct Found {
    ProblemList& list;
    std::size_t line;
    TableColumn column = TableColumn::Line;

    void add(TableProblemCode code, std::uintmax_t number = 0, std::uintmax_t limit = 0,
             std::string text = {}) {
        list.add({line, column, code, number, limit, std::move(text)});
    }
};

// Reported on their own: tab, line feed, carriage return.
constexpr std::string_view kLineControls("\t\n\r", 3);

// What a table can carry in one field: no tab or line break (they end the field), UTF-8, and
// no other control characters (those in reported have problems of their own).
void checkText(std::string_view text, std::size_t capacity, Found& found,
               std::string_view reported = kLineControls) {
    if (text.size() > capacity)
        found.add(TableProblemCode::TooLong, text.size(), capacity);
    if (text.find('\t') != std::string_view::npos)
        found.add(TableProblemCode::HasTab);
    if (text.find('\n') != std::string_view::npos)
        found.add(TableProblemCode::HasLineBreak);
    // Only a CR at the end of a line is taken as part of the line end.
    if (text.find('\r') != std::string_view::npos)
        found.add(TableProblemCode::HasCarriageReturn);
    if (!IsUtf8(text))
        found.add(TableProblemCode::NotUtf8);
    else if (const std::string_view control = FirstControlCharacter(text, reported);
             !control.empty())
        found.add(TableProblemCode::HasControlCharacter, 0, 0, std::string(control));
}

void checkName(std::string_view name, Found& found) {
    found.column = TableColumn::Name;
    constexpr std::size_t kCapacity = decltype(TQuizAnimal::Name)::capacity;
    // A NUL byte is reported with the picture path.
    checkText(name, kCapacity, found, std::string_view("\t\n\r\0", 4));
    if (name.empty()) {
        found.add(TableProblemCode::NameEmpty);
    } else if (std::all_of(name.begin(), name.end(),
                           [](char c) { return static_cast<unsigned char>(c) <= 32; })) {
        // The picture path drops these bytes at both ends, leaving pics/.jpg.
        found.add(TableProblemCode::NameInvisible);
    }
    if (name.starts_with('#'))
        found.add(TableProblemCode::NameStartsWithHash);
    // The stored name is cut to its field; no picture path is made just to see whether it can be.
    if (PicturePathRefused(name.substr(0, kCapacity)))
        found.add(TableProblemCode::NameLeavesPictureFolder);
}

void checkShortName(std::string_view shortName, Found& found) {
    found.column = TableColumn::ShortName;
    checkText(shortName, decltype(TQuizAnimal::ShortName)::capacity, found);
}

void checkLevels(std::string_view levels, Found& found) {
    found.column = TableColumn::Level;
    if (!std::all_of(levels.begin(), levels.end(), [](char c) { return c >= '1' && c <= '4'; }))
        found.add(TableProblemCode::LevelNotDigits, 0, 0, std::string(levels));
    for (char level = '1'; level <= '4'; ++level) {
        if (std::count(levels.begin(), levels.end(), level) > 1)
            found.add(TableProblemCode::LevelTwice, static_cast<std::uintmax_t>(level - '0'));
    }
}

void checkUmlaut(std::string_view umlaut, Found& found) {
    found.column = TableColumn::Umlaut;
    if (!umlaut.empty() && umlaut != "u" && umlaut != "s")
        found.add(TableProblemCode::UmlautUnknown, 0, 0, std::string(umlaut));
}

bool isBlank(std::string_view line, char separator) {
    const char blanks[] = {' ', '\t', separator, '\0'};
    return line.find_first_not_of(blanks) == std::string_view::npos;
}

// Up to five fields are kept; a line of millions of separators must not become millions of
// strings.
using Fields = std::array<std::string, 5>;

// Splits a line at the separator; a field that starts with a double quote ends at the quote
// that is followed by the separator or the line's end, and "" in it is one ". False at an
// unbalanced quote. count is the number of fields.
bool splitLine(std::string_view line, char separator, Fields& fields, std::size_t& count) {
    count = 0;
    std::size_t at = 0;
    for (;;) {
        std::string* field = count < fields.size() ? &fields[count] : nullptr;
        if (field)
            field->clear();
        ++count;
        if (at < line.size() && line[at] == '"') {
            for (++at;;) {
                const std::size_t quote = line.find('"', at);
                if (quote == std::string_view::npos)
                    return false;
                if (field)
                    field->append(line.substr(at, quote - at));
                at = quote + 1;
                if (at == line.size() || line[at] != '"')
                    break;
                if (field)
                    field->push_back('"');
                ++at;
            }
            if (at == line.size())
                return true;
            if (line[at] != separator)
                return false;
            ++at;
            continue;
        }
        const std::size_t end = line.find(separator, at);
        if (field)
            field->assign(line.substr(at, std::min(end, line.size()) - at));
        if (end == std::string_view::npos)
            return true;
        at = end + 1;
    }
}

// The separator whose fields make the header, if any.
bool headerSeparator(std::string_view line, char& separator) {
    Fields fields;
    std::size_t count = 0;
    for (const char candidate : kSeparators) {
        if (splitLine(line, candidate, fields, count) && count == 4 &&
            std::equal(std::begin(kHeaderFields), std::end(kHeaderFields), fields.begin())) {
            separator = candidate;
            return true;
        }
    }
    return false;
}

struct LineParser {
    ParsedTable& table;
    ProblemList& problems;
    Fields fields;
    // The first line of each picture file.
    std::unordered_map<std::string, std::size_t> pictureLines;

    void parse(std::string_view line, std::size_t number) {
        Found found{problems, number};
        // Counted before it is split: a hostile line of millions of separators costs one pass.
        std::size_t count = 0;
        if (line.find('"') == std::string_view::npos) {
            count = static_cast<std::size_t>(
                        std::count(line.begin(), line.end(), table.format.separator)) +
                    1;
            if (count != 4) {
                found.add(TableProblemCode::FieldCount, count,
                          static_cast<unsigned char>(table.format.separator));
                return;
            }
        }
        if (!splitLine(line, table.format.separator, fields, count)) {
            found.add(TableProblemCode::UnbalancedQuote);
            return;
        }
        if (count != 4) {
            found.add(TableProblemCode::FieldCount, count,
                      static_cast<unsigned char>(table.format.separator));
            return;
        }
        const std::size_t before = problems.count();
        checkName(fields[0], found);
        checkShortName(fields[1], found);
        checkLevels(fields[2], found);
        checkUmlaut(fields[3], found);
        if (problems.count() != before)
            return;
        // Spelt exactly as the game makes the file name, so that two that differ are two files.
        std::string picture = PictureFileName(fields[0]);
        const auto [first, added] = pictureLines.try_emplace(picture, number);
        if (!added) {
            found.column = TableColumn::Name;
            found.add(TableProblemCode::SamePicture, first->second, 0, std::move(picture));
            return;
        }
        table.animals.push_back(
            MakeAnimal(fields[0], fields[1].empty() ? std::string_view(kNoShortName) : fields[1],
                       fields[2], fields[3]));
        table.lines.push_back(number);
    }
};

// UTF-16 as UTF-8; false at a lone surrogate or an odd byte at the end, with the line there.
bool fromUtf16(std::string_view bytes, bool bigEndian, std::string& text, std::size_t& line) {
    const auto unit = [&](std::size_t at) -> char32_t {
        const auto high = static_cast<unsigned char>(bytes[at + (bigEndian ? 0 : 1)]);
        const auto low = static_cast<unsigned char>(bytes[at + (bigEndian ? 1 : 0)]);
        return static_cast<char32_t>(high << 8 | low);
    };
    text.reserve(bytes.size() / 2);
    line = 1;
    for (std::size_t at = 0; at < bytes.size(); at += 2) {
        if (at + 1 == bytes.size())
            return false;
        char32_t code = unit(at);
        if (code >= 0xDC00 && code <= 0xDFFF)
            return false;
        if (code >= 0xD800 && code <= 0xDBFF) {
            if (at + 3 >= bytes.size() || unit(at + 2) < 0xDC00 || unit(at + 2) > 0xDFFF)
                return false;
            code = 0x10000 + ((code - 0xD800) << 10) + (unit(at + 2) - 0xDC00);
            at += 2;
        }
        if (code == '\n')
            ++line;
        if (code < 0x80) {
            text += static_cast<char>(code);
        } else if (code < 0x800) {
            text += static_cast<char>(0xC0 | code >> 6);
            text += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            text += static_cast<char>(0xE0 | code >> 12);
            text += static_cast<char>(0x80 | (code >> 6 & 0x3F));
            text += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            text += static_cast<char>(0xF0 | code >> 18);
            text += static_cast<char>(0x80 | (code >> 12 & 0x3F));
            text += static_cast<char>(0x80 | (code >> 6 & 0x3F));
            text += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    return true;
}

// The line (from 1) of the first bytes that are not UTF-8, or 0.
std::size_t firstLineNotUtf8(std::string_view text) {
    if (IsUtf8(text))
        return 0;
    std::size_t number = 1;
    for (std::size_t start = 0; start < text.size(); ++number) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        if (!IsUtf8(text.substr(start, end - start)))
            return number;
        start = end + 1;
    }
    return number;
}

} // namespace

std::string_view ColumnName(TableColumn column) {
    switch (column) {
    case TableColumn::Line:
        break;
    case TableColumn::Name:
        return "Name";
    case TableColumn::ShortName:
        return "Kurzname";
    case TableColumn::Level:
        return "Level";
    case TableColumn::Umlaut:
        return "Umlaut";
    }
    return {};
}

ParsedTable ParseAnimalTable(std::string_view bytes) {
    ParsedTable table;
    ProblemList problems(table.problems, table.moreProblems);
    TableFormat& format = table.format;
    // Excel's "Unicode text" is UTF-16 with a byte order mark; some editors put one in front of
    // UTF-8 too.
    std::string decoded;
    std::string_view text = bytes;
    if (bytes.starts_with(kUtf16LeBom) || bytes.starts_with(kUtf16BeBom)) {
        format.encoding =
            bytes.starts_with(kUtf16LeBom) ? TableEncoding::Utf16LE : TableEncoding::Utf16BE;
        format.byteOrderMark = true;
        std::size_t line = 0;
        if (!fromUtf16(bytes.substr(2), format.encoding == TableEncoding::Utf16BE, decoded, line)) {
            problems.add({line, TableColumn::Line, TableProblemCode::OtherEncoding, 0, 0, {}});
            return table;
        }
        text = decoded;
    } else if (text.starts_with(kUtf8Bom)) {
        format.byteOrderMark = true;
        text.remove_prefix(kUtf8Bom.size());
    }
    // Any other encoding is refused rather than guessed: Windows-1252 and Latin-1 differ only
    // in a few letters, and a wrong guess would put wrong names into the quiz. UTF-16 without a
    // byte order mark shows as NUL bytes in its first letters.
    const std::size_t notUtf8 =
        text.substr(0, 2).find('\0') != std::string_view::npos ? 1 : firstLineNotUtf8(text);
    if (notUtf8 != 0) {
        problems.add({notUtf8, TableColumn::Line, TableProblemCode::OtherEncoding, 0, 0, {}});
        return table;
    }
    const std::size_t firstEnd = text.find('\n');
    format.crlf = firstEnd != std::string_view::npos && firstEnd > 0 && text[firstEnd - 1] == '\r';

    const std::size_t lineCount =
        static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
    table.animals.reserve(std::min<std::size_t>(lineCount, kMaxAnimals));
    table.lines.reserve(std::min<std::size_t>(lineCount, kMaxAnimals));
    LineParser parser{table, problems, {}, {}};
    bool headerSeen = false;
    std::size_t animalLines = 0;
    std::size_t number = 0;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++number;
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        if (line.starts_with('#') || isBlank(line, format.separator))
            continue;
        if (!headerSeen) {
            headerSeen = true;
            if (!headerSeparator(line, format.separator))
                problems.add({number, TableColumn::Line, TableProblemCode::HeaderWrong, 0, 0,
                              std::string(line)});
            continue;
        }
        if (++animalLines > kMaxAnimals) {
            problems.add(
                {number, TableColumn::Line, TableProblemCode::TooManyAnimals, 0, kMaxAnimals, {}});
            break;
        }
        parser.parse(line, number);
    }
    if (!headerSeen)
        problems.add({1, TableColumn::Line, TableProblemCode::HeaderMissing, 0, 0, {}});
    return table;
}

std::string FormatTableLine(const std::vector<std::string_view>& fields,
                            const TableFormat& format) {
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0)
            line += format.separator;
        const std::string_view field = fields[i];
        if (!field.starts_with('"') && field.find(format.separator) == std::string_view::npos) {
            line += field;
            continue;
        }
        line += '"';
        for (const char c : field) {
            if (c == '"')
                line += '"';
            line += c;
        }
        line += '"';
    }
    line += format.crlf ? "\r\n" : "\n";
    return line;
}

std::string EncodeTableText(std::string_view utf8, TableEncoding encoding) {
    if (encoding == TableEncoding::Utf8)
        return std::string(utf8);
    const bool bigEndian = encoding == TableEncoding::Utf16BE;
    std::string out;
    out.reserve(utf8.size() * 2);
    const auto put = [&](char32_t unit) {
        const char high = static_cast<char>(unit >> 8);
        const char low = static_cast<char>(unit & 0xFF);
        out += bigEndian ? high : low;
        out += bigEndian ? low : high;
    };
    for (std::size_t at = 0; at < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[at]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t code = length == 1   ? lead
                        : length == 2 ? lead & 0x1Fu
                        : length == 3 ? lead & 0x0Fu
                                      : lead & 0x07u;
        for (std::size_t k = 1; k < length && at + k < utf8.size(); ++k)
            code = code << 6 | (static_cast<unsigned char>(utf8[at + k]) & 0x3Fu);
        at += length;
        if (code < 0x10000) {
            put(code);
        } else {
            put(0xD800 + ((code - 0x10000) >> 10));
            put(0xDC00 + ((code - 0x10000) & 0x3FF));
        }
    }
    return out;
}

namespace {

// No short name of its own: thirty spaces, which a table writes as an empty field.
bool hasNoShortName(const TQuizAnimal& animal) {
    return animal.ShortName.Length >= 30 &&
           std::string_view(animal.ShortName.Chars, 30) == kNoShortName;
}

// The field as the parser would write it from its text; anything else in it is not text.
template <std::size_t N> void noteStrayBytes(const TShortString<N>& field, Found& notes) {
    TShortString<N> clean;
    clean.assign(field.view());
    if (std::memcmp(&clean, &field, sizeof field) == 0)
        return;
    if (field.Length > N)
        notes.add(TableProblemCode::LengthBeyondField, field.Length, N);
    else
        notes.add(TableProblemCode::BytesAfterText);
}

void checkRecord(const TQuizAnimal& animal, std::size_t number, ProblemList& problems,
                 ProblemList& notes) {
    Found found{problems, number};
    const bool noShortName = hasNoShortName(animal);
    const std::string_view shortName = noShortName ? std::string_view() : animal.ShortName.view();
    if (!noShortName && shortName.empty()) {
        found.column = TableColumn::ShortName;
        found.add(TableProblemCode::ShortNameEmpty);
    }
    checkName(animal.Name.view(), found);
    checkShortName(shortName, found);
    checkLevels(animal.Levels.view(), found);
    checkUmlaut(animal.Umlaut.view(), found);

    Found noted{notes, number, TableColumn::Name};
    noteStrayBytes(animal.Name, noted);
    noted.column = TableColumn::ShortName;
    noteStrayBytes(animal.ShortName, noted);
    noted.column = TableColumn::Level;
    noteStrayBytes(animal.Levels, noted);
    noted.column = TableColumn::Umlaut;
    noteStrayBytes(animal.Umlaut, noted);
}

} // namespace

FormattedTable FormatAnimalTable(const TQuizAnimals& animals) {
    FormattedTable table;
    ProblemList problems(table.problems, table.moreProblems);
    ProblemList notes(table.notes, table.moreNotes);
    // The first record of each picture file: build refuses a second one.
    std::unordered_map<std::string, std::size_t> pictureRecords;
    for (std::size_t i = 0; i < animals.size(); ++i) {
        checkRecord(animals[i], i + 1, problems, notes);
        const std::string_view name = animals[i].Name.view();
        if (PicturePathRefused(name))
            continue;
        std::string picture = PictureFileName(name);
        if (const auto [first, added] = pictureRecords.try_emplace(picture, i + 1); !added)
            notes.add({i + 1, TableColumn::Name, TableProblemCode::SameRecordPicture, first->second,
                       0, std::move(picture)});
    }
    if (problems.count() > 0)
        return table;

    // The longest line: both names, four levels, the umlaut flag, three tabs and a line break.
    table.text.reserve(kTableHeader.size() + 1 + animals.size() * (30 + 30 + 4 + 1 + 4));
    table.text += kTableHeader;
    table.text += '\n';
    const TableFormat format;
    std::vector<std::string_view> fields(4);
    for (const TQuizAnimal& animal : animals) {
        fields = {animal.Name.view(),
                  hasNoShortName(animal) ? std::string_view() : animal.ShortName.view(),
                  animal.Levels.view(), animal.Umlaut.view()};
        table.text += FormatTableLine(fields, format);
    }
    return table;
}
