// Telling UTF-8 text and writing outside text so that it stays on one line and never acts on a
// terminal.
#pragma once

#include <string>
#include <string_view>

bool IsUtf8(std::string_view text);

// The first control character of UTF-8 text that is not one of known, as its bytes; empty when
// there is none.
std::string_view FirstControlCharacter(std::string_view text, std::string_view known);

// The text with everything that would not show as itself on a terminal written as an escape:
// \t, \n, \r, \xNN for other control bytes and for bytes that are not UTF-8, \uXXXX for control
// and invisible characters (U+0085, a byte order mark U+FEFF, a direction mark, ...). A message
// so stays on one line, and output never acts on the terminal.
std::string EscapeText(std::string_view text);

// EscapeText in quotes.
std::string QuoteText(std::string_view text);
