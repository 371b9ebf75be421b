// The catalogue as a text table: one animal a line, the four fields separated by tabs, under the
// header line "Name<TAB>Kurzname<TAB>Level<TAB>Umlaut". Read as spreadsheets save it too:
// semicolons or commas where the header has them, quoted fields, UTF-16 with a byte order mark.
#pragma once

#include "quizanimal.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

inline constexpr std::string_view kTableHeader = "Name\tKurzname\tLevel\tUmlaut";

// Far more than a table for the largest catalogue (kMaxAnimals lines of at most 70 bytes) needs;
// a larger file is refused before it is read.
inline constexpr std::size_t kMaxTableBytes = 80u << 20;

// Problems and notes beyond the first ones are only counted, so that junk input gives a report
// of bounded size.
inline constexpr std::size_t kMaxListedProblems = 100;

// The column a problem is about, or the line as a whole.
enum class TableColumn { Line, Name, ShortName, Level, Umlaut };

// The column's name in the header ("Kurzname"); empty for Line.
std::string_view ColumnName(TableColumn column);

// What is wrong; the arguments a problem's text needs are named with it.
enum class TableProblemCode {
    // A field.
    TooLong,                 // number: its bytes, limit: the field's
    HasTab,                  //
    HasLineBreak,            //
    HasCarriageReturn,       //
    NotUtf8,                 //
    HasControlCharacter,     // text: the character's bytes
    NameEmpty,               //
    NameInvisible,           // nothing but spaces and control characters
    NameStartsWithHash,      //
    NameLeavesPictureFolder, // a "/", "\" or NUL byte
    LevelNotDigits,          // text: the field
    LevelTwice,              // number: the level
    UmlautUnknown,           // text: the field
    ShortNameEmpty,          // a record's: a table cannot hold it
    // A line of a table.
    FieldCount,      // number: the fields
    TooManyAnimals,  // limit: kMaxAnimals
    HeaderMissing,   //
    HeaderWrong,     // text: the line
    UnbalancedQuote, // a quoted field without its closing quote, or text after it
    OtherEncoding,   // neither UTF-8 nor UTF-16 with a byte order mark; the rest is not read
    SamePicture,     // number: the earlier line with that picture, text: the picture's file name
    // Notes on a record: bytes that are not part of the texts.
    LengthBeyondField, // number: the length byte, limit: the field's size
    BytesAfterText,    //
    // A note on a record whose picture an earlier one has too: build refuses the pair.
    SameRecordPicture, // number: the earlier record, text: the picture's file name
};

struct TableProblem {
    // From 1: the table line when parsing, the record number when formatting.
    std::size_t line = 0;
    TableColumn column = TableColumn::Line;
    TableProblemCode code = TableProblemCode::HeaderMissing;
    std::uintmax_t number = 0;
    std::uintmax_t limit = 0;
    std::string text;
};

enum class TableEncoding { Utf8, Utf16LE, Utf16BE };

// How a table is stored, so that lines added to it match it.
struct TableFormat {
    TableEncoding encoding = TableEncoding::Utf8;
    bool byteOrderMark = false;
    char separator = '\t';
    bool crlf = false; // its first line ends with CR LF
};

struct ParsedTable {
    TQuizAnimals animals;
    // The table line of each animal.
    std::vector<std::size_t> lines;
    TableFormat format;
    // The first kMaxListedProblems problems; moreProblems counts the rest.
    std::vector<TableProblem> problems;
    std::size_t moreProblems = 0;
};

// Reads a whole table as it is stored and reports every problem of every line. An empty Kurzname
// becomes the 30 spaces that stand for "no short name of its own"; all other fields are kept as
// they are. Only when problems is empty do the animals make the catalogue the table describes. A
// table of more than kMaxAnimals animal lines is a problem, and the lines after them are not read.
// Two animals with one picture file are a problem of the later line.
ParsedTable ParseAnimalTable(std::string_view bytes);

// One line of a table in its format, line end included: fields with the separator, a quote or a
// leading quote are quoted as a spreadsheet does it.
std::string FormatTableLine(const std::vector<std::string_view>& fields, const TableFormat& format);

// UTF-8 text in the table's encoding (without a byte order mark).
std::string EncodeTableText(std::string_view utf8, TableEncoding encoding);

struct FormattedTable {
    // Header first, every line ended by '\n'; empty when there are problems.
    std::string text;
    // Records the table cannot hold, so that parsing the text would give other records.
    std::vector<TableProblem> problems;
    // Bytes that are not part of the texts (leftovers after a text, a length byte beyond the
    // field): the game never sees them, the parser writes them as zeros.
    std::vector<TableProblem> notes;
    // Those beyond the first kMaxListedProblems of each.
    std::size_t moreProblems = 0;
    std::size_t moreNotes = 0;
};

// Checks every record, then, when none has a problem, makes the tab-separated UTF-8 table:
// parsing the text gives the records back byte for byte unless a note says otherwise.
FormattedTable FormatAnimalTable(const TQuizAnimals& animals);
