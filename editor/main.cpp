// morvaskel-editor: makes and edits a Morvaskel quiz from photos, in a window.

#include "editorwindow.h"
#include "morvaskelversion.h"
#include "replacingfile.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <cstdio>
#include <memory>

namespace {

constexpr const char* kProgramName = "morvaskel-editor";

// German where the desktop's first language is German, English otherwise.
void loadTranslations(QCoreApplication& application) {
    // The list is ordered by preference and only its first entry counts: de-DE or de-AT in front
    // gives German, en-GB before de-DE stays English. The emptiness test has to come first, since
    // front() needs an element.
    const QStringList languages = QLocale::system().uiLanguages();
    if (languages.isEmpty() || !languages.front().startsWith(QLatin1String("de")))
        return;
    // The editor's own texts, and the tool's for the worksheet it shares.
    for (const char* name : {":/i18n/morvaskel-editor_de.qm", ":/i18n/morvaskel-catalogue_de.qm"}) {
        // Owned by the application, because an installed translator has to stay alive as long as
        // its texts are used. One whose file does not load is simply not installed.
        auto* translator = new QTranslator(&application);
        if (translator->load(QString::fromLatin1(name)))
            QCoreApplication::installTranslator(translator);
    }
    // Qt's own texts (dialog buttons, the file dialog) where they are installed.
    auto* qt = new QTranslator(&application);
    if (qt->load(QStringLiteral("qtbase_de"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qt);
}

// Has to be built after loadTranslations: the texts are translated while the object is made and do
// not change afterwards. main therefore makes a new one for each application object.
struct CommandLine {
    QCommandLineParser parser;
    QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")},
                            QCoreApplication::translate("main", "Show this help.")};
    QCommandLineOption version{{QStringLiteral("v"), QStringLiteral("version")},
                               QCoreApplication::translate("main", "Show the version.")};
    CommandLine() {
        parser.setApplicationDescription(QCoreApplication::translate(
            "main", "Makes a Morvaskel quiz from photos and edits it: names, short names,\n"
                    "levels and the umlaut rule, the pictures fitted as the game shows them.\n"
                    "FOLDER holds the quiz: animals.tsv, morvaskel.dat and pics/."));
        parser.addPositionalArgument(
            QCoreApplication::translate("main", "FOLDER"),
            QCoreApplication::translate("main", "The quiz folder to open (made if it is new)."),
            QCoreApplication::translate("main", "[FOLDER]"));
        parser.addOption(help);
        parser.addOption(version);
        // "-style" is Qt's option, not five short ones.
        parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    }
};

int printInformation(CommandLine& commandLine) {
    QString text;
    if (commandLine.parser.isSet(commandLine.help)) {
        text = commandLine.parser.helpText();
        // Qt's usage line names the program as it was started, perhaps with its whole path, so the
        // first occurrence is swapped for the plain name. An empty argument 0 would be found at
        // position 0 and put the name before the whole text, hence the -1.
        const QString started = QCoreApplication::arguments().value(0);
        if (const qsizetype at = started.isEmpty() ? -1 : text.indexOf(started); at >= 0)
            text.replace(at, started.size(), QString::fromLatin1(kProgramName));
    } else {
        text = QStringLiteral("%1 %2\n").arg(QString::fromLatin1(kProgramName),
                                             QString::fromLatin1(MORVASKEL_VERSION));
    }
    // A full disk may show only when the buffer is flushed, so both calls have to succeed for
    // status 0.
    return std::fputs(text.toLocal8Bit().constData(), stdout) >= 0 && std::fflush(stdout) == 0 ? 0
                                                                                               : 1;
}

// A usage error on stderr; when even that fails, the exit status still says it.
int usageError(const QString& text) {
    (void)std::fprintf(stderr, "%s: %s\n", kProgramName, text.toLocal8Bit().constData());
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication::setOrganizationName(QStringLiteral("Morvaskel"));
    QCoreApplication::setApplicationName(QString::fromLatin1(kProgramName));
    CleanTemporaryFilesOnSignals();
    {
        // --help and --version need no display: answered before the window's application starts.
        QCoreApplication early(argc, argv);
        // Qt allows one application object at a time; the enclosing block ends this one before
        // QApplication is made.
        loadTranslations(early);
        CommandLine commandLine;
        // A failed parse is no error yet: "-style fusion" is unknown to this parser, but
        // QApplication takes such options out of the arguments. What it leaves is parsed again
        // below, and an unknown option is reported there.
        if (commandLine.parser.parse(QCoreApplication::arguments())) {
            if (commandLine.parser.isSet(commandLine.help) ||
                commandLine.parser.isSet(commandLine.version))
                return printInformation(commandLine);
            if (commandLine.parser.positionalArguments().size() > 1) {
                return usageError(
                    QCoreApplication::translate("main", "Only one FOLDER can be given."));
            }
        }
    }
    QApplication application(argc, argv);
    loadTranslations(application);
    application.setWindowIcon(QIcon(QStringLiteral(":/icons/editor.png")));
    CommandLine commandLine;
    if (!commandLine.parser.parse(QCoreApplication::arguments())) {
        return usageError(commandLine.parser.errorText());
    }
    EditorWindow window;
    window.show();
    if (const QStringList folders = commandLine.parser.positionalArguments(); !folders.isEmpty()) {
        // mkpath makes missing parents too and leaves an existing folder as it is. The window gets
        // an absolute path, so a relative name is resolved once, against the current directory.
        QDir().mkpath(folders.front());
        window.openFolder(QDir(folders.front()).absolutePath());
    }
    return application.exec();
}
