// The catalogue as a text table: UTF-8, one animal a line, the four fields separated by tabs,
// under the header line "Name<TAB>Kurzname<TAB>Level<TAB>Umlaut".
#pragma once

#include "quizanimal.h"

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

inline constexpr std::string_view kTableHeader = "Name\tKurzname\tLevel\tUmlaut";

// The column names of the header; a problem names the column it is about.
inline constexpr const char* kNameColumn = "Name";
inline constexpr const char* kShortNameColumn = "Kurzname";
inline constexpr const char* kLevelColumn = "Level";
inline constexpr const char* kUmlautColumn = "Umlaut";

// Far more than a table for the largest catalogue (kMaxAnimals lines of at most 70 bytes) needs;
// a larger file is refused before it is read.
inline constexpr std::size_t kMaxTableBytes = 80u << 20;

// Problems and notes beyond the first ones are only counted, so that junk input gives a report
// of bounded size.
inline constexpr std::size_t kMaxListedProblems = 100;

struct TableProblem {
    // From 1: the table line when parsing, the record number when formatting.
    std::size_t line = 0;
    // A column name, or empty when the problem is the line as a whole.
    std::string field;
    std::string message;
};

struct ParsedTable {
    TQuizAnimals animals;
    // The first kMaxListedProblems problems; moreProblems counts the rest.
    std::vector<TableProblem> problems;
    std::size_t moreProblems = 0;
};

// Reads a whole table and reports every problem of every line. An empty Kurzname becomes the
// 30 spaces that stand for "no short name of its own"; all other fields are kept as they are.
// Only when problems is empty do the animals make the catalogue the table describes. A table of
// more than kMaxAnimals animal lines is a problem, and the lines after them are not read.
ParsedTable ParseAnimalTable(std::string_view text);

using AnimalBlocks = std::function<void(std::span<const TQuizAnimal>)>;

// The same, but the records are handed to take in order, some thousands at a time, and not kept:
// animals stays empty. A catalogue so never needs to be held whole.
ParsedTable ParseAnimalTable(std::string_view text, const AnimalBlocks& take);

// The bytes from a line's start on that the quick way through a plain line reads.
inline constexpr std::size_t kLineRoom = 80;

// ParseAnimalTable for a table that comes in pieces of any size, in order: the same records
// (handed to take, or kept without it) and problems as for the pieces joined, but only the
// line that has not ended yet is held, so that a large table never is.
class AnimalTableParser {
public:
    explicit AnimalTableParser(AnimalBlocks take = {});

    void add(std::string_view piece);

    // After the last piece, or with it (rest): the table's last line, the header check and the
    // last block. Once only.
    ParsedTable finish(std::string_view rest = {});

private:
    void parsePending(bool last);
    // Parses the lines of text, up to an unended line unless last; the bytes taken.
    std::size_t parseLines(std::string_view text, bool last);
    void handOnFullBlock();

    AnimalBlocks take_;
    ParsedTable table_;
    std::string pending_; // the bytes of the lines not parsed yet
    bool bomChecked_ = false;
    bool headerSeen_ = false;
    bool stopped_ = false; // by the line beyond kMaxAnimals
    std::size_t animalLines_ = 0;
    std::size_t number_ = 1; // of the next line
};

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

// The table for the records: parsing the text gives them back byte for byte unless a note says
// otherwise.
FormattedTable FormatAnimalTable(const TQuizAnimals& animals);

// FormatAnimalTable for records that come a block at a time, in order (ReadAnimalRecordBlocks):
// the same problems, notes and text, without the records being held. From the second block on,
// the worker threads (if any) check each block and make its lines while the caller reads the
// next; the lines are dropped once a problem is found.
class AnimalTableFormatter {
public:
    // One fewer than the machine's cores, at most three; none on a machine of one core.
    static unsigned DefaultWorkers();

    explicit AnimalTableFormatter(unsigned workers = DefaultWorkers());
    ~AnimalTableFormatter();
    AnimalTableFormatter(const AnimalTableFormatter&) = delete;
    AnimalTableFormatter& operator=(const AnimalTableFormatter&) = delete;

    void add(std::span<const TQuizAnimal> animals);

    // add, but the records may be taken without a copy: animals is left with other records or
    // none (ReadAnimalRecordBlocks' take).
    void take(TQuizAnimals& animals);

    // Waits for the blocks added. Once, after the last add; throws what a check threw.
    void finish();

    // After finish: the problems and notes of the records, with an empty text.
    const FormattedTable& checks() const { return checks_; }

    // After finish, when there are no problems: the header and a line for each record, handed to
    // write in pieces, in order. Stops when write returns false, and returns false then.
    bool write(const std::function<bool(std::string_view)>& write) const;

    // After finish: the pieces of write joined; empty when there are problems.
    std::string text() const;

private:
    struct Block;
    class LineArena;
    class Workers;

    Block& newBlock(std::size_t records);
    bool doneHere() const;
    void makeHere(std::span<const TQuizAnimal> animals);

    FormattedTable checks_;
    std::vector<std::unique_ptr<Block>> blocks_;
    std::vector<std::unique_ptr<LineArena>> arenas_; // where the blocks' lines are
    std::unique_ptr<Workers> workers_;
    std::atomic<bool> problems_ = false; // in a block, as soon as its check has found them
    std::size_t records_ = 0;
    unsigned workerCount_;
    bool noThreads_ = false; // none could be started
};

bool IsUtf8(std::string_view text);

// The text with everything that would not show as itself on a terminal written as an escape:
// \t, \n, \r, \xNN for other control bytes and for bytes that are not UTF-8, \uXXXX for control
// and invisible characters (U+0085, a byte order mark U+FEFF, a direction mark, ...). A message
// so stays on one line, and output never acts on the terminal.
std::string EscapeText(std::string_view text);

// EscapeText in quotes.
std::string QuoteText(std::string_view text);
