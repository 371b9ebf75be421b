#include "desktop.h"
#include "errorreport.h"
#include "morvaskelversion.h"
#include "text.h"
#include "tfmorvaskel.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace {

constexpr const char* kProgramName = "morvaskel";

struct CommandLine {
    QCommandLineParser parser;
    QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")},
                            QStringLiteral("Zeigt diese Hilfe und beendet das Programm.")};
    QCommandLineOption version{{QStringLiteral("v"), QStringLiteral("version")},
                               QStringLiteral("Zeigt die Version und beendet das Programm.")};

    CommandLine() {
        parser.setApplicationDescription(QStringLiteral(
            "Morvaskel, ein Raubtier-Quiz für einen oder zwei Spieler.\n"
            "Das Spiel liest den Katalog morvaskel.dat und die Bilder in pics/ aus dem\n"
            "Spielordner, ohne Angabe aus dem aktuellen Ordner."));
        parser.addPositionalArgument(
            QStringLiteral("SPIELORDNER"),
            QStringLiteral("Der Ordner mit morvaskel.dat und pics/; das Spiel wechselt hinein."),
            QStringLiteral("[SPIELORDNER]"));
        parser.addOption(help);
        parser.addOption(version);
        // "-style" is Qt's option, not the five short options s, t, y, l and e.
        parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    }
    bool informational() const { return parser.isSet(help) || parser.isSet(version); }
};

// Arguments and folder names come from outside: nothing in them may act on the terminal, and
// bytes that are no UTF-8 show as escapes (the tool's own rule).
void printError(const std::string& text) {
    const std::string line = std::string(kProgramName) + ": " + EscapeText(text) + "\n";
    // Nothing more can be said when standard error fails.
    [[maybe_unused]] const std::size_t written = std::fwrite(line.data(), 1, line.size(), stderr);
}

void printError(const QString& text) {
    printError(text.toStdString());
}

// The arguments as the system gave them: a folder name need not be UTF-8.
std::vector<std::string>& rawArguments() {
    static std::vector<std::string> arguments;
    return arguments;
}

// Needs an application object: Qt names the program in the usage line and translates headings.
int printInformation(CommandLine& commandLine) {
#ifdef Q_OS_WIN
    // A Windows GUI program has no console to print to: Qt shows the text in a message box.
    if (commandLine.parser.isSet(commandLine.help))
        commandLine.parser.showHelp(0);
    commandLine.parser.showVersion();
#else
    if (commandLine.parser.isSet(commandLine.help)) {
        QString text = commandLine.parser.helpText();
        // Qt names the program as it was started, with its whole path.
        const QString started = QCoreApplication::arguments().value(0);
        if (const qsizetype at = started.isEmpty() ? -1 : text.indexOf(started); at >= 0)
            text.replace(at, started.size(), QString::fromLatin1(kProgramName));
        std::fputs(text.toLocal8Bit().constData(), stdout);
    } else {
        std::printf("%s %s\n", kProgramName, MORVASKEL_VERSION);
    }
    return std::fflush(stdout) == 0 ? 0 : 1;
#endif
}

// The game reads everything from the current folder, so the folder argument is changed into.
bool enterGameFolder(const QString& folder) {
#ifdef Q_OS_WIN
    const std::filesystem::path path(folder.toStdWString());
    const std::string name = folder.toStdString();
#else
    // The bytes given, not the text Qt made of them (which replaces what is not UTF-8).
    const auto& raw = rawArguments();
    const auto given = std::find_if(raw.rbegin(), raw.rend(), [&](const std::string& argument) {
        return QString::fromLocal8Bit(argument) == folder;
    });
    const std::string name = given != raw.rend() ? *given : folder.toStdString();
    const std::filesystem::path path(name);
#endif
    const std::string quoted = "\"" + name + "\"";
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (status.type() == std::filesystem::file_type::not_found) {
        printError("Den Spielordner " + quoted + " gibt es nicht.");
        return false;
    }
    if (error) {
        printError("Der Spielordner " + quoted + " kann nicht geprüft werden: " + error.message() +
                   ".");
        return false;
    }
    if (!std::filesystem::is_directory(status)) {
        printError(quoted + " ist kein Ordner.");
        return false;
    }
    std::filesystem::current_path(path, error);
    if (error) {
        printError("In den Spielordner " + quoted + " kann nicht gewechselt werden" +
                   (error == std::errc::permission_denied ? std::string(": keine Berechtigung")
                                                          : ": " + error.message()) +
                   ".");
        return false;
    }
    return true;
}

// The folder argument, if any, is changed into. Returns false after reporting what is wrong.
bool takeGameFolder(const CommandLine& commandLine) {
    const QStringList folders = commandLine.parser.positionalArguments();
    if (folders.size() > 1) {
        printError(QStringLiteral("Nur ein Spielordner kann angegeben werden."));
        return false;
    }
    return folders.isEmpty() || enterGameFolder(folders.front());
}

// Options the application takes out of the arguments itself (QGuiApplication, QApplication, X11).
bool onlyQtOptions(const QCommandLineParser& parser) {
    static const QStringList qtOptions{
        QStringLiteral("platform"),      QStringLiteral("platformpluginpath"),
        QStringLiteral("platformtheme"), QStringLiteral("plugin"),
        QStringLiteral("qmljsdebugger"), QStringLiteral("qwindowgeometry"),
        QStringLiteral("qwindowicon"),   QStringLiteral("qwindowtitle"),
        QStringLiteral("reverse"),       QStringLiteral("session"),
        QStringLiteral("display"),       QStringLiteral("geometry"),
        QStringLiteral("style"),         QStringLiteral("stylesheet"),
        QStringLiteral("widgetcount"),   QStringLiteral("nograb"),
        QStringLiteral("dograb"),        QStringLiteral("sync")};
    const QStringList unknown = parser.unknownOptionNames();
    return !unknown.isEmpty() &&
           std::all_of(unknown.begin(), unknown.end(),
                       [](const QString& name) { return qtOptions.contains(name); });
}

int reportUsageError(const QCommandLineParser& parser) {
    printError(parser.errorText());
    printError(QStringLiteral("\"%1 --help\" zeigt, wie es aufgerufen wird.")
                   .arg(QString::fromLatin1(kProgramName)));
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    // The arguments are taken before the application starts, so that --help, --version and a
    // wrong folder need no display. Qt's own options (-platform, -style, ...) fail this first
    // parse; then the application takes them out and the rest is parsed again.
    CommandLine commandLine;
#ifdef Q_OS_WIN
    // argv is in the ANSI code page there, which loses folder names; Windows needs no display,
    // so the application's own arguments are parsed instead.
    const bool parsedEarly = false;
#else
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments << QString::fromLocal8Bit(argv[i]);
        rawArguments().emplace_back(argv[i]);
    }
    const bool parsedEarly = commandLine.parser.parse(arguments);
#endif
    if (parsedEarly && commandLine.informational()) {
        QCoreApplication application(argc, argv);
        Desktop::loadQtTranslation(application);
        return printInformation(commandLine);
    }
    if (parsedEarly && !takeGameFolder(commandLine))
        return 2;
#ifndef Q_OS_WIN
    if (!parsedEarly && !onlyQtOptions(commandLine.parser)) {
        // Wrong, and not the application's own either: said without opening a display.
        QCoreApplication application(argc, argv);
        Desktop::loadQtTranslation(application);
        return reportUsageError(commandLine.parser);
    }
#endif

    MorvaskelApplication application(argc, argv);
    Desktop::loadQtTranslation(application);
    if (!parsedEarly) {
        CommandLine rest;
        if (!rest.parser.parse(QCoreApplication::arguments()))
            return reportUsageError(rest.parser);
        if (rest.informational())
            return printInformation(rest);
        if (!takeGameFolder(rest))
            return 2;
    }

    application.setWindowIcon(Desktop::windowIcon());
    // Ties the window to its desktop entry: the Wayland app_id, and the docks' launcher and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.morvaskel.Morvaskel"));
    TfMorvaskel fMorvaskel;
    if (fMorvaskel.startupAborted())
        return 1;
    fMorvaskel.show();
    return application.exec();
}
