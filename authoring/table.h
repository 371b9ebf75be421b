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

// FormatAnimalTable for records taken a block at a time (AnimalRecordBlocks): the same problems,
// notes and text, without the records being held. The worker threads (if any) and the caller
// take blocks, check them and make their lines, in any order, and hand them on in order; no
// line is made once a block with a problem has been handed on.
class AnimalTableFormatter {
public:
    // Takes the next piece of the table; false when it could not.
    using Sink = std::function<bool(std::string_view)>;

    // The records of block index: kBlockRecords of them for every block but the last. They may
    // be put in room, which belongs to the calling thread. Called from any thread.
    using BlockSource =
        std::function<std::span<const TQuizAnimal>(std::size_t index, TQuizAnimals& room)>;
    static constexpr std::size_t kBlockRecords = 4096;

    // One fewer than the machine's cores, at most three; none on a machine of one core.
    static unsigned DefaultWorkers();

    // Keeps the table, for write and text after finish.
    explicit AnimalTableFormatter(unsigned workers = DefaultWorkers());

    // With a sink, keeps nothing: hands the header and the lines to sink as soon as they are
    // made, which is before later records have been checked; in order, one piece at a time,
    // from the caller's thread or a worker's. It stops at the first block with a problem and at
    // the first piece sink refuses; what sink took before a problem is the caller's to take
    // back. An empty sink keeps the table.
    explicit AnimalTableFormatter(Sink sink, unsigned workers = DefaultWorkers());

    ~AnimalTableFormatter();
    AnimalTableFormatter(const AnimalTableFormatter&) = delete;
    AnimalTableFormatter& operator=(const AnimalTableFormatter&) = delete;

    // The records after those added before.
    void add(std::span<const TQuizAnimal> animals);

    // The records of blocks blocks from source, after those added before. Returns when they have
    // been checked and handed on; throws what source or a check threw, after which the
    // formatter is good only for going.
    void add(std::size_t blocks, const BlockSource& source);

    // After the last add: the header of a table without lines. Once.
    void finish();

    // After finish: the problems and notes of the records, with an empty text.
    const FormattedTable& checks() const { return checks_; }

    // With a sink: whether it refused a piece.
    bool sinkFailed() const { return sinkFailed_; }

    // After finish, when there are no problems: the table kept, handed to write in pieces, in
    // order. Stops when write returns false, and returns false then.
    bool write(const std::function<bool(std::string_view)>& write) const;

    // After finish: the pieces of write joined; empty when there are problems.
    std::string text() const;

private:
    struct Block;
    class LineArena;
    class Workers;

    void handOn(Block& block);
    void stop();
    void send(std::string_view piece);

    Sink sink_; // or the table is kept in kept_
    std::unique_ptr<LineArena> kept_;
    FormattedTable checks_;
    TQuizAnimals room_;                  // for the blocks done here
    std::unique_ptr<char[]> spareLines_; // the same
    std::atomic<bool> noLines_ = false;  // a problem has been found, or sink refused a piece
    unsigned workerCount_;
    bool noThreads_ = false; // none could be started
    // Touched by one thread at a time, the one that hands on a block.
    std::size_t records_ = 0;
    bool headerSent_ = false;
    bool stopped_ = false; // at a problem, or when sink refused
    bool sinkFailed_ = false;
    std::unique_ptr<Workers> workers_; // last: goes first
};

bool IsUtf8(std::string_view text);

// The text with everything that would not show as itself on a terminal written as an escape:
// \t, \n, \r, \xNN for other control bytes and for bytes that are not UTF-8, \uXXXX for control
// and invisible characters (U+0085, a byte order mark U+FEFF, a direction mark, ...). A message
// so stays on one line, and output never acts on the terminal.
std::string EscapeText(std::string_view text);

// EscapeText in quotes.
std::string QuoteText(std::string_view text);
