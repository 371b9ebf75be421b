// The real window on a hostile game folder: a catalogue that is no file, may not be read or is
// far too large gives its message and the game goes on; and a game played from a read-only
// folder with an empty home folder writes no file anywhere.
#include "catalogue.h"
#include "gamefolder.h"
#include "modalcloser.h"
#include "filekinds.h"
#include "tfmorvaskel.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDirIterator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <map>
#include <memory>
#include <optional>

#include <sys/stat.h>

namespace {

// Every entry below folder (hidden ones too) with its type, size, time and a hash of its bytes.
std::map<QString, QByteArray> snapshot(const QString& folder) {
    std::map<QString, QByteArray> found;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info = it.fileInfo();
        QByteArray state = QByteArray::number(info.size()) + " " +
                           QByteArray::number(info.lastModified().toMSecsSinceEpoch()) + " " +
                           (info.isDir() ? "folder" : "file");
        QFile file(path);
        if (info.isFile() && file.open(QIODevice::ReadOnly))
            state +=
                " " + QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex();
        found[QDir(folder).relativeFilePath(path)] = state;
    }
    return found;
}

QStringList names(const std::map<QString, QByteArray>& files) {
    QStringList list;
    for (const auto& [name, state] : files)
        list << name;
    return list;
}

// Copies the folder's tree; false on any failure.
bool copyTree(const QString& from, const QString& to) {
    QDir().mkpath(to);
    QDirIterator it(from, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString target = to + "/" + QDir(from).relativeFilePath(path);
        if (it.fileInfo().isDir() ? !QDir().mkpath(target) : !QFile::copy(path, target))
            return false;
    }
    return true;
}

// Takes away every write permission below folder, the folder's own last.
void makeReadOnly(const QString& folder) {
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    QStringList paths;
    while (it.hasNext())
        paths.prepend(it.next());
    paths << folder;
    for (const QString& path : paths)
        ::chmod(QFile::encodeName(path).constData(), QFileInfo(path).isDir() ? 0555 : 0444);
}

} // namespace

class TestHostile : public QObject {
    Q_OBJECT

private slots:
    void cleanup();
    void startupWithHostileCatalogue_data();
    void startupWithHostileCatalogue();
    void playWritesNoFile();

private:
    std::unique_ptr<TfMorvaskel> window_;
};

void TestHostile::cleanup() {
    window_.reset();
}

void TestHostile::startupWithHostileCatalogue_data() {
    QTest::addColumn<QString>("setUp");
    QTest::addColumn<QString>("message");

    QTest::newRow("FIFO") << "fifo"
                          << "Is a named pipe (FIFO), not a file";
    QTest::newRow("link to a FIFO") << "link to fifo"
                                    << "Is a named pipe (FIFO), not a file";
    QTest::newRow("folder") << "folder"
                            << "Is a folder, not a file";
    QTest::newRow("socket") << "socket"
                            << "Is a socket, not a file";
    QTest::newRow("link to /dev/zero") << "link to /dev/zero"
                                       << "Is a character device, not a file";
    QTest::newRow("unreadable (mode 000)") << "mode 000"
                                           << "Access denied";
    QTest::newRow("larger than a million animals")
        << "huge"
        << "File too large (69000069 bytes; a catalogue holds at most 1000000 animals)";
}

void TestHostile::startupWithHostileCatalogue() {
    QFETCH(QString, setUp);
    QFETCH(QString, message);

    GameFolder folder;
    const QString catalogue = folder.path() + "/morvaskel.dat";
    QString fifo;
    if (setUp == "fifo" || setUp == "link to fifo") {
        fifo = setUp == "fifo" ? catalogue : folder.path() + "/pipe";
        QCOMPARE(specialfile::make(specialfile::Kind::Fifo, fifo), QString());
        if (fifo != catalogue)
            QVERIFY(QFile::link(fifo, catalogue));
    } else if (setUp == "folder") {
        QCOMPARE(specialfile::make(specialfile::Kind::Folder, catalogue), QString());
    } else if (setUp == "socket") {
        QCOMPARE(specialfile::make(specialfile::Kind::Socket, catalogue), QString());
    } else if (setUp == "link to /dev/zero") {
        QVERIFY(QFile::link("/dev/zero", catalogue));
    } else if (setUp == "mode 000") {
        folder.writeCatalogue({MakeAnimal("Wolf", "", "2", "")});
        QVERIFY(QFile::setPermissions(catalogue, {}));
        // Only the file's own mode may stand in the way, not its folder's.
        QVERIFY(::chmod(QFile::encodeName(folder.path()).constData(), 0755) == 0);
    } else if (setUp == "huge") {
        QFile huge(catalogue);
        QVERIFY(huge.open(QIODevice::WriteOnly) && huge.resize(qint64(kMaxCatalogueBytes) + 1));
    }

    ModalCloser closer("Weiter");
    {
        std::optional<specialfile::Unprivileged> unprivileged;
        if (setUp == "mode 000") {
            unprivileged.emplace();
            QVERIFY(unprivileged->ok());
        }
        specialfile::FifoRescuer rescuer(fifo);
        window_ = std::make_unique<TfMorvaskel>();
        QVERIFY2(!rescuer.finish(), "start-up waited for a writer to the FIFO");
    }
    TfMorvaskel& w = *window_;
    QCOMPARE(closer.seen.size(), std::size_t(1));
    const SeenBox& report = closer.seen.front();
    QCOMPARE(report.objectName, QStringLiteral("errorReport"));
    QCOMPARE(report.title, QStringLiteral("Morvaskel"));
    QCOMPARE(report.text, message);
    QVERIFY(report.detail.contains("morvaskel.dat"));
    QVERIFY(!w.startupAborted());

    // The game goes on, with no animals.
    w.show();
    QVERIFY(w.isVisible());
    QVERIFY(w.run().aAnimals().empty());
    QCOMPARE(w.cobAnimals->count(), 0);
    w.mFileNew->trigger();
    QCOMPARE(w.btStart->text(), QStringLiteral("Start"));
    w.btStart->click();
    w.mFileSlideshow->trigger();
    const auto reports = std::count_if(closer.seen.begin(), closer.seen.end(), [](auto& box) {
        return box.objectName == QStringLiteral("errorReport");
    });
    QCOMPARE(reports, 1);
}

void TestHostile::playWritesNoFile() {
    QTemporaryDir top;
    QVERIFY(top.isValid());
    const QString game = top.filePath("sample");
    QVERIFY(copyTree(MORVASKEL_SAMPLE_FOLDER, game));
    makeReadOnly(game);
    const QString home = qEnvironmentVariable("HOME");
    const auto gameBefore = snapshot(game);
    const auto homeBefore = snapshot(home);
    QVERIFY(gameBefore.size() > 20);

    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(game));
    {
        ModalCloser closer;
        TfMorvaskel w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(!w.run().aAnimals().empty());

        // A few questions, answered with the first animal of the list.
        for (int question = 0; question < 3; ++question) {
            w.btStart->click();
            QCOMPARE(w.btStart->text(), QStringLiteral("Antwort"));
            QVERIFY(!w.imAnimal->pixmap().isNull());
            w.cobAnimals->setCurrentIndex(1);
            w.btStart->click();
            QVERIFY(!w.edAnswer->text().isEmpty());
        }
        w.mFileNew->trigger();

        // A slideshow at its fastest pace, through a few slides, then stopped.
        w.mSettingsSlideshow1->trigger();
        w.mFileSlideshow->trigger();
        QCOMPARE(w.btStart->text(), QStringLiteral("Stop"));
        QTRY_VERIFY_WITH_TIMEOUT(w.stSlide->text().startsWith("DIASHOW: Raubtier 3"), 10000);
        w.btStart->click();
        QVERIFY(!w.btStart->isEnabled());
        w.close();
        QTest::qWait(200);
        QVERIFY(std::none_of(closer.seen.begin(), closer.seen.end(), [](auto& box) {
            return box.objectName == QStringLiteral("errorReport");
        }));
    }
    QDir::setCurrent(previous);

    QCOMPARE(names(snapshot(game)), names(gameBefore));
    QVERIFY(snapshot(game) == gameBefore);
    QCOMPARE(names(snapshot(home)), names(homeBefore));
    QVERIFY(homeBefore.empty());
    // The copy goes with the test.
    QDirIterator it(game, QDir::AllDirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    ::chmod(QFile::encodeName(game).constData(), 0755);
    while (it.hasNext())
        ::chmod(QFile::encodeName(it.next()).constData(), 0755);
}

// Before the application exists, the home folder and every XDG folder point into an empty
// folder of the test's own, so that anything the game or Qt writes there shows.
int main(int argc, char* argv[]) {
    QTemporaryDir home;
    QTemporaryDir runtime; // private to the user, as Qt wants it
    if (!home.isValid() || !runtime.isValid())
        return 1;
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    qputenv("HOME", QFile::encodeName(home.path()));
    for (const char* name :
         {"XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"})
        qputenv(name, QFile::encodeName(home.path() + "/." + QByteArray(name).mid(4).toLower()));
    QApplication app(argc, argv);
    TestHostile test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_hostile.moc"
