// The catalogue as a text table: UTF-8, one animal a line, the four fields separated by tabs,
// under the header line "Name<TAB>Kurzname<TAB>Level<TAB>Umlaut".
#pragma once

#include "quizanimal.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

inline constexpr std::string_view kTableHeader = "Name\tKurzname\tLevel\tUmlaut";

// The column names of the header; a problem names the column it is about.
inline constexpr const char* kNameColumn = "Name";
inline constexpr const char* kShortNameColumn = "Kurzname";
inline constexpr const char* kLevelColumn = "Level";
inline constexpr const char* kUmlautColumn = "Umlaut";

struct TableProblem {
    // From 1: the table line when parsing, the record number when formatting.
    std::size_t line = 0;
    // A column name, or empty when the problem is the line as a whole.
    std::string field;
    std::string message;
};

struct ParsedTable {
    TQuizAnimals animals;
    std::vector<TableProblem> problems;
};

// Reads a whole table and reports every problem of every line. An empty Kurzname becomes the
// 30 spaces that stand for "no short name of its own"; all other fields are kept as they are.
// Only when problems is empty do the animals make the catalogue the table describes.
ParsedTable ParseAnimalTable(std::string_view text);

struct FormattedTable {
    // Header first, every line ended by '\n'; empty when there are problems.
    std::string text;
    // Records the table cannot hold, so that parsing the text would give other records.
    std::vector<TableProblem> problems;
    // Bytes that are not part of the texts (leftovers after a text, a length byte beyond the
    // field): the game never sees them, the parser writes them as zeros.
    std::vector<TableProblem> notes;
};

// The table for the records: parsing the text gives them back byte for byte unless a note says
// otherwise.
FormattedTable FormatAnimalTable(const TQuizAnimals& animals);

bool IsUtf8(std::string_view text);

// A text for a message, in quotes, with control bytes (and all non-ASCII bytes when the text is
// not UTF-8) written as \t, \n, \r or \xNN so that a message stays on one line.
std::string QuoteText(std::string_view text);
