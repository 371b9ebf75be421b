#include "table.h"

#include "catalogue.h"
#include "picturepath.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>

namespace {

using Messages = std::vector<std::string>;

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

std::string bytes(std::size_t count) {
    return std::to_string(count) + (count == 1 ? " byte" : " bytes");
}

// What a table can carry in one field: no tab or line break (they end the field), and UTF-8.
void checkText(std::string_view text, std::size_t capacity, Messages& messages) {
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
}

Messages nameProblems(std::string_view name) {
    Messages messages;
    checkText(name, decltype(TQuizAnimal::Name)::capacity, messages);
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

void addProblems(std::vector<TableProblem>& problems, std::size_t line, const char* field,
                 const Messages& messages) {
    for (const std::string& message : messages)
        problems.push_back({line, field, message});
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

void parseAnimalLine(std::string_view line, std::size_t number, ParsedTable& table) {
    const std::vector<std::string_view> fields = splitFields(line);
    if (fields.size() != 4) {
        table.problems.push_back({number,
                                  {},
                                  "has " + std::to_string(fields.size()) +
                                      (fields.size() == 1 ? " field" : " fields") +
                                      ", but a line needs 4, separated by tabs"});
        return;
    }
    const std::size_t before = table.problems.size();
    addProblems(table.problems, number, kNameColumn, nameProblems(fields[0]));
    addProblems(table.problems, number, kShortNameColumn, shortNameProblems(fields[1]));
    addProblems(table.problems, number, kLevelColumn, levelProblems(fields[2]));
    addProblems(table.problems, number, kUmlautColumn, umlautProblems(fields[3]));
    if (table.problems.size() == before)
        table.animals.push_back(MakeAnimal(fields[0], fields[1].empty() ? kNoShortName : fields[1],
                                           fields[2], fields[3]));
}

// The field as the parser would write it from its text; anything else in it is not text.
template <std::size_t N>
void noteStrayBytes(const TShortString<N>& field, std::size_t number, const char* column,
                    std::vector<TableProblem>& notes) {
    TShortString<N> clean;
    clean.assign(field.view());
    if (std::memcmp(&clean, &field, sizeof field) == 0)
        return;
    if (field.Length > N)
        notes.push_back({number, column,
                         "its length byte says " + std::to_string(field.Length) +
                             ", more than the field's " + bytes(N) + "; read as " +
                             std::to_string(N)});
    else
        notes.push_back({number, column, "the unused bytes after the text are not zero"});
}

} // namespace

ParsedTable ParseAnimalTable(std::string_view text) {
    ParsedTable table;
    // Some editors put a byte order mark in front of UTF-8 text.
    if (text.starts_with(kUtf8Bom))
        text.remove_prefix(kUtf8Bom.size());
    bool headerSeen = false;
    std::size_t number = 1;
    for (std::size_t start = 0; start < text.size(); ++number) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        if (line.starts_with('#') || isBlank(line))
            continue;
        if (headerSeen) {
            parseAnimalLine(line, number, table);
            continue;
        }
        headerSeen = true;
        if (line != kTableHeader)
            table.problems.push_back({number,
                                      {},
                                      "should be the header line " + QuoteText(kTableHeader) +
                                          ", but is " + QuoteText(line)});
    }
    if (!headerSeen)
        table.problems.push_back(
            {1, {}, "the header line " + QuoteText(kTableHeader) + " is missing"});
    return table;
}

FormattedTable FormatAnimalTable(const TQuizAnimals& animals) {
    FormattedTable table;
    std::string text(kTableHeader);
    text += '\n';
    std::size_t length = text.size();
    for (const TQuizAnimal& animal : animals)
        length += animal.Name.size() + animal.ShortName.size() + animal.Levels.size() +
                  animal.Umlaut.size() + 4;
    text.reserve(length);
    for (std::size_t i = 0; i < animals.size(); ++i) {
        const TQuizAnimal& animal = animals[i];
        const std::size_t number = i + 1;
        std::string_view shortName = animal.ShortName.view();
        if (shortName == kNoShortName) {
            shortName = {};
        } else if (shortName.empty()) {
            table.problems.push_back(
                {number, kShortNameColumn,
                 "is empty, which a table cannot hold: an empty Kurzname stands for 30 spaces "
                 "(no short name of its own)"});
        }
        addProblems(table.problems, number, kNameColumn, nameProblems(animal.Name.view()));
        addProblems(table.problems, number, kShortNameColumn, shortNameProblems(shortName));
        addProblems(table.problems, number, kLevelColumn, levelProblems(animal.Levels.view()));
        addProblems(table.problems, number, kUmlautColumn, umlautProblems(animal.Umlaut.view()));

        noteStrayBytes(animal.Name, number, kNameColumn, table.notes);
        noteStrayBytes(animal.ShortName, number, kShortNameColumn, table.notes);
        noteStrayBytes(animal.Levels, number, kLevelColumn, table.notes);
        noteStrayBytes(animal.Umlaut, number, kUmlautColumn, table.notes);

        for (std::string_view field :
             {animal.Name.view(), shortName, animal.Levels.view(), animal.Umlaut.view()}) {
            text += field;
            text += '\t';
        }
        text.back() = '\n';
    }
    if (table.problems.empty())
        table.text = std::move(text);
    return table;
}

bool IsUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        // The allowed range of the second byte excludes overlong forms, surrogates and code
        // points beyond U+10FFFF.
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
            return false;
        }
        if (text.size() - i < length)
            return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto c = static_cast<unsigned char>(text[i + k]);
            if (c < (k == 1 ? low : 0x80) || c > (k == 1 ? high : 0xBF))
                return false;
        }
        i += length;
    }
    return true;
}

std::string QuoteText(std::string_view text) {
    const bool utf8 = IsUtf8(text);
    std::string quoted = "\"";
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == '\t') {
            quoted += "\\t";
        } else if (c == '\n') {
            quoted += "\\n";
        } else if (c == '\r') {
            quoted += "\\r";
        } else if (c < 0x20 || c == 0x7F || (c >= 0x80 && !utf8)) {
            std::array<char, 5> escape{};
            std::snprintf(escape.data(), escape.size(), "\\x%02X", static_cast<unsigned>(c));
            quoted += escape.data();
        } else {
            quoted += ch;
        }
    }
    quoted += '"';
    return quoted;
}
