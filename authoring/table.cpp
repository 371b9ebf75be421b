#include "table.h"

#include "catalogue.h"
#include "picturepath.h"
#include "text.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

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

bool isBlank(std::string_view line) {
    return line.find_first_not_of(" \t") == std::string_view::npos;
}

void parseAnimalLine(std::string_view line, std::size_t number, ParsedTable& table,
                     ProblemList& problems) {
    Found found{problems, number};
    // Counted before it is split: a line of millions of tabs must not become millions of fields.
    const auto count = static_cast<std::size_t>(std::count(line.begin(), line.end(), '\t')) + 1;
    if (count != 4) {
        found.add(TableProblemCode::FieldCount, count);
        return;
    }
    std::string_view fields[4];
    for (std::size_t i = 0, start = 0; i < 4; ++i) {
        const std::size_t tab = line.find('\t', start);
        fields[i] = line.substr(start, tab - start);
        start = tab + 1;
    }
    const std::size_t before = problems.count();
    checkName(fields[0], found);
    checkShortName(fields[1], found);
    checkLevels(fields[2], found);
    checkUmlaut(fields[3], found);
    if (problems.count() == before)
        table.animals.push_back(MakeAnimal(fields[0], fields[1].empty() ? kNoShortName : fields[1],
                                           fields[2], fields[3]));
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

ParsedTable ParseAnimalTable(std::string_view text) {
    ParsedTable table;
    ProblemList problems(table.problems, table.moreProblems);
    // Some editors put a byte order mark in front of UTF-8 text.
    if (text.starts_with(kUtf8Bom))
        text.remove_prefix(kUtf8Bom.size());
    table.animals.reserve(std::min<std::size_t>(
        static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1, kMaxAnimals));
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
        if (line.starts_with('#') || isBlank(line))
            continue;
        if (!headerSeen) {
            headerSeen = true;
            if (line != kTableHeader)
                problems.add({number, TableColumn::Line, TableProblemCode::HeaderWrong, 0, 0,
                              std::string(line)});
            continue;
        }
        if (++animalLines > kMaxAnimals) {
            problems.add(
                {number, TableColumn::Line, TableProblemCode::TooManyAnimals, 0, kMaxAnimals, {}});
            break;
        }
        parseAnimalLine(line, number, table, problems);
    }
    if (!headerSeen)
        problems.add({1, TableColumn::Line, TableProblemCode::HeaderMissing, 0, 0, {}});
    return table;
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
    for (std::size_t i = 0; i < animals.size(); ++i)
        checkRecord(animals[i], i + 1, problems, notes);
    if (problems.count() > 0)
        return table;

    // The longest line: both names, four levels, the umlaut flag, three tabs and a line break.
    table.text.reserve(kTableHeader.size() + 1 + animals.size() * (30 + 30 + 4 + 1 + 4));
    table.text += kTableHeader;
    table.text += '\n';
    for (const TQuizAnimal& animal : animals) {
        table.text += animal.Name.view();
        table.text += '\t';
        if (!hasNoShortName(animal))
            table.text += animal.ShortName.view();
        table.text += '\t';
        table.text += animal.Levels.view();
        table.text += '\t';
        table.text += animal.Umlaut.view();
        table.text += '\n';
    }
    return table;
}
