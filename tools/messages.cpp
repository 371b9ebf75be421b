/*
 * Turns the codes for table problems and failed writes into sentences a user can read. A code
 * picks an English source text, ToolText hands that text to the translator in gTranslator or
 * returns it unchanged, and FillText then puts the values in. The order matters: the translator
 * sees the text with its placeholders, so one translation serves all values. The translator is
 * shared by the whole process, so a text made before SetTextTranslator runs stays English.
 */
#include "messages.h"

#include "catalogue.h"
#include "text.h"

#include <cstring>

namespace {

// Null until SetTextTranslator is called, which ToolText takes as "keep the source text". Nothing
// locks it, so set it before other threads ask for texts.
TextTranslator gTranslator = nullptr;

// Singular and plural are two whole source texts, so a translation can word each one freely. 1
// gives "1 byte"; 0 gives "0 bytes".
std::string bytes(std::uintmax_t count) {
    return FillText(count == 1 ? ToolText("TableProblem", "%1 byte")
                               : ToolText("TableProblem", "%1 bytes"),
                    {std::to_string(count)});
}

// Begins with its own semicolon, so callers append it straight to a sentence without a space.
std::string ontoFile() {
    return ToolText("TableProblem", "; a catalogue is written only onto a file or a new name");
}

// Takes a number because FieldCount passes the separator's character code in the problem's limit.
// Whatever is neither a semicolon nor a comma is named as tabs.
std::string separators(std::uintmax_t separator) {
    switch (separator) {
    case ';':
        return ToolText("TableProblem", "semicolons");
    case ',':
        return ToolText("TableProblem", "commas");
    default:
        return ToolText("TableProblem", "tabs");
    }
}

} // namespace

void SetTextTranslator(TextTranslator translator) {
    gTranslator = translator;
}

std::string ToolText(const char* context, const char* source) {
    return gTranslator ? gTranslator(context, source) : std::string(source);
}

// Goes through the text once and doesn't scan what it has inserted, so a "%2" inside an argument
// stays as it is: "%1, %2" with the arguments "%2" and "b" gives "%2, b".
std::string FillText(std::string text, std::initializer_list<std::string> arguments) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size(); ++at) {
        // The '\0' stands for the place after the last character, so a "%" at the very end is
        // copied like any other character.
        const char next = at + 1 < text.size() ? text[at + 1] : '\0';
        // '3' gives index 2. A character below '1' wraps round to a huge index, which is harmless
        // because the condition below also checks the range of next.
        const std::size_t number = static_cast<std::size_t>(next - '1');
        // A placeholder without an argument stays in the text: "%3" with two arguments has index
        // 2, which is not below 2. Only one digit counts, so "%12" is the first argument followed
        // by "2".
        if (text[at] == '%' && next >= '1' && next <= '9' && number < arguments.size()) {
            out += arguments.begin()[number];
            // Steps onto the digit; the loop's own increment then moves past it.
            ++at;
        } else {
            out += text[at];
        }
    }
    return out;
}

std::string TableProblemMessage(const TableProblem& problem) {
    using Code = TableProblemCode;
    // There is no default, so a compiler that checks enum switches can point out a code without a
    // sentence. The last case breaks to the return below the switch, which gives every path a
    // result.
    switch (problem.code) {
    case Code::TooLong:
        return FillText(ToolText("TableProblem",
                                 "is %1 long, but only %2 fit (ä, ö, ü and ß take two bytes each)"),
                        {bytes(problem.number), bytes(problem.limit)});
    case Code::HasTab:
        return ToolText("TableProblem", "contains a tab");
    case Code::HasLineBreak:
        return ToolText("TableProblem", "contains a line break");
    case Code::HasCarriageReturn:
        return ToolText("TableProblem", "contains a carriage return");
    case Code::NotUtf8:
        return ToolText("TableProblem",
                        "is not UTF-8 text (ä, ö, ü and ß must be stored as UTF-8)");
    case Code::HasControlCharacter:
        return FillText(
            ToolText(
                "TableProblem",
                "contains the control character %1, which would act on a terminal or not show at "
                "all"),
            {EscapeText(problem.text)});
    case Code::NameEmpty:
        return ToolText("TableProblem", "is empty, but every animal needs a name");
    case Code::NameInvisible:
        return ToolText("TableProblem", "has no visible character");
    case Code::NameStartsWithHash:
        return ToolText("TableProblem",
                        "starts with \"#\", so its line would be read as a comment");
    case Code::NameLeavesPictureFolder:
        return ToolText(
            "TableProblem",
            "contains \"/\", \"\\\" or a NUL byte, so its picture would lie outside pics/");
    case Code::LevelNotDigits:
        return FillText(
            ToolText("TableProblem",
                     "holds %1, but only the digits 1 to 4 may stand here, e.g. 1234 or 34"),
            {QuoteText(problem.text)});
    case Code::LevelTwice:
        return FillText(ToolText("TableProblem", "names level %1 more than once"),
                        {std::to_string(problem.number)});
    case Code::UmlautUnknown:
        return FillText(
            ToolText("TableProblem", "holds %1, but only \"u\", \"s\" or nothing may stand here"),
            {QuoteText(problem.text)});
    case Code::ShortNameEmpty:
        return ToolText(
            "TableProblem",
            "is empty, which a table cannot hold: an empty Kurzname stands for 30 spaces (no "
            "short name of its own)");
    case Code::FieldCount:
        // Here limit holds the separator's character code, not a limit: number 3 and limit ';'
        // give "has 3 fields, but a line needs 4, separated by semicolons".
        return FillText(
            problem.number == 1
                ? ToolText("TableProblem", "has %1 field, but a line needs 4, separated by %2")
                : ToolText("TableProblem", "has %1 fields, but a line needs 4, separated by %2"),
            {std::to_string(problem.number), separators(problem.limit)});
    case Code::TooManyAnimals:
        return FillText(
            ToolText("TableProblem",
                     "is one animal more than the %1 a catalogue can hold; the rest of the "
                     "table is not read"),
            {std::to_string(problem.limit)});
    case Code::HeaderMissing:
        return FillText(ToolText("TableProblem", "the header line %1 is missing"),
                        {QuoteText(kTableHeader)});
    case Code::HeaderWrong:
        return FillText(ToolText("TableProblem", "should be the header line %1, but is %2"),
                        {QuoteText(kTableHeader), QuoteText(problem.text)});
    case Code::UnbalancedQuote:
        return ToolText(
            "TableProblem",
            "has a field that starts with a double quote but does not end with one before "
            "the next separator (write \"\" for a \" inside a quoted field)");
    case Code::OtherEncoding:
        return ToolText(
            "TableProblem",
            "is neither UTF-8 nor UTF-16 text, so the table is not read; save as CSV UTF-8, "
            "or as tab-separated UTF-8 text");
    case Code::SamePicture:
        return FillText(
            ToolText("TableProblem",
                     "gives the picture pics/%1, as line %2 does; two animals cannot share "
                     "one picture, so rename one of them"),
            {problem.text, std::to_string(problem.number)});
    case Code::SameRecordPicture:
        return FillText(
            ToolText("TableProblem",
                     "gives the picture pics/%1, as record %2 does; build refuses such a "
                     "pair, so this table builds only after one of them is renamed"),
            {problem.text, std::to_string(problem.number)});
    case Code::LengthBeyondField:
        // The limit is used twice, with its unit and as a bare number: 200 and 30 give "its length
        // byte says 200, more than the field's 30 bytes; read as 30".
        return FillText(
            ToolText("TableProblem",
                     "its length byte says %1, more than the field's %2; read as %3"),
            {std::to_string(problem.number), bytes(problem.limit), std::to_string(problem.limit)});
    case Code::BytesAfterText:
        break;
    }
    return ToolText("TableProblem", "the unused bytes after the text are not zero");
}

// An empty column name leaves the sentence to stand alone, without a leading space.
std::string TableProblemText(const TableProblem& problem) {
    const std::string_view column = ColumnName(problem.column);
    return column.empty() ? TableProblemMessage(problem)
                          : std::string(column) + " " + TableProblemMessage(problem);
}

std::string WriteErrorText(const WriteError& error) {
    switch (error.fault()) {
    case WriteFault::NotARegularFile:
        return FileKindText(error.kind()) + ontoFile();
    case WriteFault::LinkToNothing:
        return ToolText("TableProblem", "Is a link that leads to no file") + ontoFile();
    case WriteFault::CannotCreate:
        return FileErrorText(error.error());
    case WriteFault::CannotWrite:
        // Error number 0 means no cause is known, and strerror(0) would describe a success, hence
        // the fixed words. The returned string copies strerror's buffer at once, before a later
        // call can overwrite it.
        return error.error() != 0 ? std::strerror(error.error()) : "Disk write error";
    case WriteFault::CannotRename:
        break;
    }
    return error.detail();
}
