// The tool's words for what the authoring library reports as codes.
#pragma once

#include "replacingfile.h"
#include "table.h"

#include <initializer_list>
#include <string>

// Translates a source text of the tool; the tool sets Qt's translation, a build without Qt keeps
// the English source texts.
using TextTranslator = std::string (*)(const char* context, const char* source);
void SetTextTranslator(TextTranslator translator);

// The source text in the tool's language. lupdate finds the texts by this name.
std::string ToolText(const char* context, const char* source);

// The text with %1, %2, ... replaced by the arguments, as QString::arg does.
std::string FillText(std::string text, std::initializer_list<std::string> arguments);

// What is wrong, without the column: "is empty, but every animal needs a name".
std::string TableProblemMessage(const TableProblem& problem);

// The same after the column's name: "Name is empty, but every animal needs a name".
std::string TableProblemText(const TableProblem& problem);

// "Access denied", "Is a folder, not a file; a catalogue is written only onto a file or a new
// name", ...
std::string WriteErrorText(const WriteError& error);
