// The sheet command: a worksheet of a level's pictures to print, with the answers at the end.
#pragma once

#include <QCommandLineParser>
#include <QStringList>

// What the sheet command's --help says.
inline constexpr const char* kSheetDescription = QT_TRANSLATE_NOOP(
    "Tool", "Makes a worksheet to print (PDF, A4, or Letter where the locale says so): the\n"
            "animals of a level in the order the game asks them for SEED, each picture with\n"
            "its number and a line to write the name on, then the answer pages with the\n"
            "names as the game shows them. The seed is printed on the sheet; --seed with it\n"
            "makes the same sheet again. A picture that is missing or cannot be read leaves\n"
            "its cell empty (\"Bild fehlt\") and is reported; the sheet is still written,\n"
            "and the exit status is 1. The file is written to a temporary file that then\n"
            "replaces FILE, and only a file that is a PDF already is replaced.");

// The command's options, added to the parser of its command line.
void AddSheetOptions(QCommandLineParser& parser);

// Makes the sheet for the folder named in arguments (without the command) as parser has read
// the options; the exit status. Needs a QGuiApplication.
int RunSheet(const QCommandLineParser& parser, const QStringList& arguments);
