// The tool's words for what the authoring library reports as codes.
#pragma once

#include "replacingfile.h"
#include "table.h"

#include <string>

// What is wrong, without the column: "is empty, but every animal needs a name".
std::string TableProblemMessage(const TableProblem& problem);

// The same after the column's name: "Name is empty, but every animal needs a name".
std::string TableProblemText(const TableProblem& problem);

// "Access denied", "Is a folder, not a file; a catalogue is written only onto a file or a new
// name", ...
std::string WriteErrorText(const WriteError& error);
