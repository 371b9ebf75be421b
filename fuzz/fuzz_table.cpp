// Feeds arbitrary text to the tool as a table: what parses without problems must format back
// into a table that parses into the very same records (table -> records -> table -> records),
// and every message must be one line of printable text.
#include "messages.h"
#include "table.h"
#include "text.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace {

// A message may hold no byte that acts on a terminal, and it is UTF-8.
void checkPrintable(const std::string& text) {
    if (!IsUtf8(text))
        __builtin_trap();
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F)
            __builtin_trap();
    }
}

void checkMessages(const std::vector<TableProblem>& problems, std::size_t more) {
    if (problems.size() > kMaxListedProblems || (more > 0 && problems.size() < kMaxListedProblems))
        __builtin_trap();
    for (const TableProblem& problem : problems)
        checkPrintable(TableProblemText(problem));
}

bool sameRecords(const TQuizAnimals& a, const TQuizAnimals& b) {
    return a.size() == b.size() &&
           (a.empty() || std::memcmp(a.data(), b.data(), a.size() * kRecordSize) == 0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    checkPrintable(EscapeText(text));

    const ParsedTable parsed = ParseAnimalTable(text);
    checkMessages(parsed.problems, parsed.moreProblems);
    if (!parsed.problems.empty())
        return 0;

    const FormattedTable formatted = FormatAnimalTable(parsed.animals);
    // Records that came from a table can always go back into one, with nothing to note.
    if (!formatted.problems.empty() || !formatted.notes.empty() || formatted.text.empty())
        __builtin_trap();
    const ParsedTable again = ParseAnimalTable(formatted.text);
    if (!again.problems.empty() || !sameRecords(again.animals, parsed.animals))
        __builtin_trap();
    // The formatted table is the canonical one: formatting its records gives it back.
    if (FormatAnimalTable(again.animals).text != formatted.text)
        __builtin_trap();
    return 0;
}
