#include "messages.h"

#include "catalogue.h"
#include "text.h"

#include <cstring>

namespace {

std::string bytes(std::uintmax_t count) {
    return std::to_string(count) + (count == 1 ? " byte" : " bytes");
}

constexpr const char* kOntoFile = "; a catalogue is written only onto a file or a new name";

} // namespace

std::string TableProblemMessage(const TableProblem& problem) {
    using Code = TableProblemCode;
    switch (problem.code) {
    case Code::TooLong:
        return "is " + bytes(problem.number) + " long, but only " + bytes(problem.limit) +
               " fit (ä, ö, ü and ß take two bytes each)";
    case Code::HasTab:
        return "contains a tab";
    case Code::HasLineBreak:
        return "contains a line break";
    case Code::HasCarriageReturn:
        return "contains a carriage return";
    case Code::NotUtf8:
        return "is not UTF-8 text (ä, ö, ü and ß must be stored as UTF-8)";
    case Code::HasControlCharacter:
        return "contains the control character " + EscapeText(problem.text) +
               ", which would act on a terminal or not show at all";
    case Code::NameEmpty:
        return "is empty, but every animal needs a name";
    case Code::NameInvisible:
        return "has no visible character";
    case Code::NameStartsWithHash:
        return "starts with \"#\", so its line would be read as a comment";
    case Code::NameLeavesPictureFolder:
        return "contains \"/\", \"\\\" or a NUL byte, so its picture would lie outside pics/";
    case Code::LevelNotDigits:
        return "holds " + QuoteText(problem.text) +
               ", but only the digits 1 to 4 may stand here, e.g. 1234 or 34";
    case Code::LevelTwice:
        return "names level " + std::to_string(problem.number) + " more than once";
    case Code::UmlautUnknown:
        return "holds " + QuoteText(problem.text) +
               ", but only \"u\", \"s\" or nothing may stand here";
    case Code::ShortNameEmpty:
        return "is empty, which a table cannot hold: an empty Kurzname stands for 30 spaces (no "
               "short name of its own)";
    case Code::FieldCount:
        return "has " + std::to_string(problem.number) +
               (problem.number == 1 ? " field" : " fields") +
               ", but a line needs 4, separated by tabs";
    case Code::TooManyAnimals:
        return "is one animal more than the " + std::to_string(problem.limit) +
               " a catalogue can hold; the rest of the table is not read";
    case Code::HeaderMissing:
        return "the header line " + QuoteText(kTableHeader) + " is missing";
    case Code::HeaderWrong:
        return "should be the header line " + QuoteText(kTableHeader) + ", but is " +
               QuoteText(problem.text);
    case Code::LengthBeyondField:
        return "its length byte says " + std::to_string(problem.number) +
               ", more than the field's " + bytes(problem.limit) + "; read as " +
               std::to_string(problem.limit);
    case Code::BytesAfterText:
        break;
    }
    return "the unused bytes after the text are not zero";
}

std::string TableProblemText(const TableProblem& problem) {
    const std::string_view column = ColumnName(problem.column);
    return column.empty() ? TableProblemMessage(problem)
                          : std::string(column) + " " + TableProblemMessage(problem);
}

std::string WriteErrorText(const WriteError& error) {
    switch (error.fault()) {
    case WriteFault::NotARegularFile:
        return FileKindText(error.kind()) + kOntoFile;
    case WriteFault::LinkToNothing:
        return std::string("Is a link that leads to no file") + kOntoFile;
    case WriteFault::CannotCreate:
        return FileErrorText(error.error());
    case WriteFault::CannotWrite:
        return error.error() != 0 ? std::strerror(error.error()) : "Disk write error";
    case WriteFault::CannotRename:
        break;
    }
    return error.detail();
}
