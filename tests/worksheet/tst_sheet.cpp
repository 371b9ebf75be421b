// The worksheet as a teacher gets it: the tool's sheet command run as it is, and its PDF read
// back with poppler's tools (pdfinfo, pdftotext, pdfimages, pdffonts, pdftoppm).
#include "catalogue.h"
#include "level.h"
#include "replacingfile.h"
#include "run.h"
#include "toolrun.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

#include <algorithm>
#include <queue>

namespace {

// The pictures' proportions, in turn: wide, tall, square, a photo's 3:2.
const QSize kPictureSizes[] = {{300, 120}, {120, 300}, {200, 200}, {270, 180}};

// The index wraps round the four proportions, so animal 6 gets 6 % 4 = 2, the square. The picture
// test calls this again with the number in an animal's name to learn what size was stored for it.
QSize pictureSize(int i) {
    return kPictureSizes[i % std::size(kPictureSizes)];
}

// Blue inside a yellow frame, so that a rendered picture shows where it ends and whether an
// edge was cut off.
QImage framedPicture(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(255, 220, 0));
    // An eighth of the shorter side, but at least 8 pixels: 300 x 120 gets a frame of 15, 200 x
    // 200 one of 25. A frame of a few pixels could vanish in JPEG blur and scaling.
    const int frame = std::max(8, std::min(size.width(), size.height()) / 8);
    // The painter is a temporary that ends with this statement, so painting is finished before the
    // image is returned.
    QPainter(&image).fillRect(image.rect().adjusted(frame, frame, -frame, -frame),
                              QColor(0, 40, 220));
    return image;
}

// Noise, which JPEG cannot make small.
QImage noisePicture() {
    QImage image(400, 400, QImage::Format_RGB32);
    // The fixed seed gives the same pixels on each run, so the size of the sheet in the full disk
    // test does not vary.
    QRandomGenerator random(7);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, random.generate() | 0xFF000000u);
    return image;
}

// "Schakal 7" and friends: no word of them stands anywhere else on the sheet. Every third
// spells "ae" for the umlaut rule, every fifth has a short name of its own.
TQuizAnimal animalNumber(int i, const std::string& levels) {
    // Names count from 1 while the index counts from 0: index 1 becomes "Schakalbaer 2", which the
    // game shows as "Schakalbär 2", and index 0 is "Schakal 1" with the short name "Kurzschakal
    // 1". Tests rely on both, and on the number at the end of the name to find the picture size.
    const std::string number = std::to_string(i + 1);
    const bool umlaut = i % 3 == 1;
    const std::string name = (umlaut ? "Schakalbaer " : "Schakal ") + number;
    const std::string shortName = i % 5 == 0 ? "Kurzschakal " + number : kNoShortName;
    return MakeAnimal(name, shortName, levels, umlaut ? "u" : "");
}

// A catalogue folder for one test. The directory is deleted together with this object, so a test
// has to keep the pointer until it has read the PDF, which by default is written into the same
// folder.
struct Folder {
    QTemporaryDir dir;
    TQuizAnimals animals; // as LoadAnimals gives them

    QString path(const QString& name = {}) const {
        return name.isEmpty() ? dir.path() : dir.filePath(name);
    }
    // Builds the picture's path from the animal's name with underscores for spaces: "Schakal 1" is
    // pics/Schakal_1.jpg. The refusal cases spell that path out, so a change here has to be made
    // there too.
    QString picture(const TQuizAnimal& animal) const {
        return path(QStringLiteral("pics/") +
                    QString::fromStdString(animal.Name.str()).replace(' ', '_') + ".jpg");
    }
};

// n animals on levels 1 to 3, with pictures; none on level 4.
std::unique_ptr<Folder> makeFolder(int n, bool noise = false) {
    // Writes the catalogue first and reads it back, so that picture names and expected orders come
    // from the records as loaded, not from those handed to the writer. Gives null when a picture
    // cannot be saved, which callers check before using the folder.
    auto folder = std::make_unique<Folder>();
    QDir(folder->path()).mkdir(QStringLiteral("pics"));
    TQuizAnimals records;
    for (int i = 0; i < n; ++i)
        records.push_back(animalNumber(i, "123"));
    WriteAnimals(records, QFile::encodeName(folder->path(kCatalogueFileName)).toStdString());
    LoadAnimals(folder->animals, QFile::encodeName(folder->path(kCatalogueFileName)).toStdString());
    // Made once and saved for each animal, since noise needs no differing proportions.
    const QImage noiseImage = noise ? noisePicture() : QImage();
    for (int i = 0; i < n; ++i) {
        const QImage image = noise ? noiseImage : framedPicture(pictureSize(i));
        if (!image.save(folder->picture(folder->animals[static_cast<std::size_t>(i)]), "JPG", 95))
            return nullptr;
    }
    return folder;
}

// The language and paper of the desktop the tool runs on.
void useLocale(const char* locale, const char* language) {
    // Changes the environment of the test process itself, which processes started later inherit.
    // It therefore stays in force until the next call, and init() sets German again before the
    // next test or data row.
    qputenv("LC_ALL", locale);
    qputenv("LANG", locale);
    qputenv("LANGUAGE", language);
}

// Gives what the tool printed on stdout. A failed or hanging tool does not stop the test here: its
// error text comes back in parentheses instead, so that the caller's comparison fails and can show
// it. Only a tool that is not installed aborts the whole run.
QByteArray poppler(const QString& tool, const QStringList& arguments) {
    if (QStandardPaths::findExecutable(tool).isEmpty())
        qFatal("%s is missing: scripts/install-deps.sh installs poppler-utils", qPrintable(tool));
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return "(" + tool.toUtf8() + " failed: " + process.readAllStandardError() + ")";
    return process.readAllStandardOutput();
}

int pageCount(const QString& pdf) {
    // The multiline option lets ^ and $ match at each line of pdfinfo's output. Without a page
    // line the result is -1, which equals no expected count.
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)$"),
                           QRegularExpression::MultilineOption)
            .match(QString::fromUtf8(poppler(QStringLiteral("pdfinfo"), {pdf})));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

QString pageText(const QString& pdf, int first, int last) {
    // Pages count from 1 and the last one is included. -layout keeps what stands side by side on
    // one text line, which answers() needs to find a number with its name, and the final "-" sends
    // the text to stdout.
    return QString::fromUtf8(
        poppler(QStringLiteral("pdftotext"),
                {QStringLiteral("-layout"), QStringLiteral("-f"), QString::number(first),
                 QStringLiteral("-l"), QString::number(last), pdf, QStringLiteral("-")}));
}

// The answer pages' lines "12   Name", in order.
QStringList answers(const QString& pdf, int firstAnswerPage) {
    // The first number is the question's and the rest, without outer blanks, is the name: "12
    // Schakal 7" gives 12 and "Schakal 7".
    const QRegularExpression line(QStringLiteral("^\\s*(\\d+)\\s+(\\S.*?)\\s*$"));
    QStringList names;
    for (const QString& text : pageText(pdf, firstAnswerPage, pageCount(pdf)).split('\n')) {
        const QRegularExpressionMatch match = line.match(text);
        // Takes a line only if it carries the next number due, so other lines that begin with a
        // number do not slip in. If a number is missing, the later ones are refused as well, and
        // the list comes out too short for the caller's comparison.
        if (match.hasMatch() && match.captured(1).toInt() == names.size() + 1)
            names << match.captured(2);
    }
    return names;
}

// The display names in the order the game asks them with this seed, one player answering each
// question right.
QStringList gameOrder(const TQuizAnimals& animals, int level, bool shortNames, std::uint32_t seed) {
    // This is the game's own Run, played without a window; the plain Run in the tests below is the
    // result of a tool call. The order of calls matters: catalogue, level and short names have to
    // be set before the first press starts the questions.
    game::Run run(seed);
    run.catalogueLoaded(animals);
    run.levelChosen(level);
    // The game only offers a toggle, so the current state is looked at first; toggling blindly
    // could switch short names the wrong way.
    if (run.shortNamesChecked() != shortNames)
        run.shortNamesToggled();
    QStringList names;
    run.startPressed({});
    // One pass is one question: note the name of the wanted picture, report it as shown, answer
    // with that same name, then press with an empty answer to go on. A message ends the game, so
    // nothing is pressed after it.
    while (!run.message() && run.pictureWanted()) {
        const auto index = static_cast<std::int32_t>(*run.pictureWanted());
        names << QString::fromStdString(run.AnimalName(index));
        run.pictureShown();
        run.startPressed(run.AnimalName(index));
        if (run.message())
            break;
        run.startPressed({});
    }
    return names;
}

// The folder comes right after the command and the options follow it.
QStringList sheetArguments(const Folder& folder, const QStringList& more) {
    return QStringList{QStringLiteral("sheet"), folder.path()} + more;
}

// Ranges instead of exact colours, because JPEG and rendering shift them. White paper is neither
// yellow nor blue here: its blue of 255 is too high for yellow and its red of 255 too high for
// blue. Black text falls out of both too.
bool isYellow(QRgb p) {
    return qRed(p) > 170 && qGreen(p) > 150 && qBlue(p) < 110;
}
bool isBlue(QRgb p) {
    return qBlue(p) > 140 && qRed(p) < 110 && qGreen(p) < 140;
}

// The bounding boxes of the pictures on a rendered page, in reading order.
QList<QRect> renderedPictures(const QImage& page) {
    // Finds each connected patch of yellow or blue by flood fill and keeps its bounding box. The
    // patches are met in scan order, which is not yet reading order: in one row a tall picture
    // starts higher than a wide one to its left.
    QList<QRect> boxes;
    std::vector<bool> seen(static_cast<std::size_t>(page.width() * page.height()));
    const auto inPicture = [&](int x, int y) {
        const QRgb p = page.pixel(x, y);
        return isYellow(p) || isBlue(p);
    };
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            if (seen[static_cast<std::size_t>(y * page.width() + x)] || !inPicture(x, y))
                continue;
            QRect box(x, y, 1, 1);
            int pixels = 0;
            std::queue<QPoint> open;
            open.push({x, y});
            // Pixels are marked when they enter the queue, not when they leave it, so none is
            // queued twice and the pixel count stays right.
            seen[static_cast<std::size_t>(y * page.width() + x)] = true;
            while (!open.empty()) {
                const QPoint at = open.front();
                open.pop();
                ++pixels;
                box |= QRect(at, QSize(1, 1));
                for (const QPoint step :
                     {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
                    const QPoint next = at + step;
                    // Has to come before the index and the colour are taken, as a step from a
                    // pixel at the edge leads off the page.
                    if (!page.rect().contains(next))
                        continue;
                    const auto index = static_cast<std::size_t>(next.y() * page.width() + next.x());
                    if (!seen[index] && inPicture(next.x(), next.y())) {
                        seen[index] = true;
                        open.push(next);
                    }
                }
            }
            // Drops specks of up to 100 pixels, which are no pictures.
            if (pixels > 100)
                boxes << box;
        }
    }
    // The blue middle can come apart from its frame where JPEG blurs the edge between them.
    boxes.erase(std::remove_if(boxes.begin(), boxes.end(),
                               [&](const QRect& box) {
                                   return std::any_of(
                                       boxes.begin(), boxes.end(), [&](const QRect& outer) {
                                           return outer != box && outer.contains(box);
                                       });
                               }),
                boxes.end());
    // Rows first: a box that begins below the bottom of the row so far begins the next row.
    std::sort(boxes.begin(), boxes.end(),
              [](const QRect& a, const QRect& b) { return a.top() < b.top(); });
    QList<QList<QRect>> rows;
    for (const QRect& box : boxes) {
        // Compares with the first box of the row, which has the highest top because the boxes are
        // sorted by it. Say that box runs from 100 to 220: a wide picture starting at 136 joins
        // its row, one starting at 300 opens the next.
        if (rows.isEmpty() || box.top() > rows.back().front().bottom())
            rows.append(QList<QRect>());
        rows.back().append(box);
    }
    boxes.clear();
    for (QList<QRect>& row : rows) {
        std::sort(row.begin(), row.end(),
                  [](const QRect& a, const QRect& b) { return a.left() < b.left(); });
        boxes += row;
    }
    return boxes;
}

} // namespace

// Qt Test runs each private slot as a test, and a slot with a partner ending in _data once for
// each row of that table. The tests that need a catalogue build a new folder each, so none depends
// on the order or on what another has left behind.
class TestSheet : public QObject {
    Q_OBJECT

private slots:
    // Runs before each test and each data row. The German texts expected below, such as
    // "Startwert" or "Lösungen", depend on it, and it undoes the locale that an earlier row has
    // set.
    void init() { useLocale("de_DE.UTF-8", "de"); }

    void pageCounts_data();
    void pageCounts();
    void paperFollowsLocale_data();
    void paperFollowsLocale();
    void namesOnlyOnAnswerPagesInTheGamesOrder_data();
    void namesOnlyOnAnswerPagesInTheGamesOrder();
    void seedRepeatsTheSheet();
    void countTakesTheFirstOfTheDraw();
    void picturesKeepProportionsUncut();
    void fontsEmbedded();
    void missingPictures_data();
    void missingPictures();
    void refusals_data();
    void refusals();
    void replacesAnEarlierSheet();
    void fullDiskLeavesNoHalfFile();
    void everyTextTranslated();
};

void TestSheet::pageCounts_data() {
    QTest::addColumn<int>("animals");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("pages");
    // Question pages, then one answer page for up to 36 names on A4.
    QTest::newRow("1 animal") << 1 << QStringList() << 2;
    QTest::newRow("12 animals") << 12 << QStringList() << 2;
    // With 12 pictures a page by default, 13 animals need two question pages, and the answer page
    // makes three.
    QTest::newRow("13 animals") << 13 << QStringList() << 3;
    QTest::newRow("30 animals") << 30 << QStringList() << 4;
    QTest::newRow("13 animals, 4 a page") << 13 << QStringList{"--per-page", "4"} << 5;
    QTest::newRow("30 animals, 20 a page") << 30 << QStringList{"--per-page", "20"} << 3;
    // 40 names are more than the 36 that fit on one answer page, so two question pages are
    // followed by two answer pages.
    QTest::newRow("40 animals: two answer pages") << 40 << QStringList{"--per-page", "20"} << 4;
}

void TestSheet::pageCounts() {
    QFETCH(int, animals);
    QFETCH(QStringList, options);
    QFETCH(int, pages);
    const auto folder = makeFolder(animals);
    QVERIFY(folder);
    const Run run = runTool(sheetArguments(*folder, options + QStringList{"--seed", "3"}));
    QVERIFY2(run.exitCode == 0, describe(run));
    // The name that the tool picks in the catalogue folder when no -o is given.
    const QString pdf = folder->path(QStringLiteral("arbeitsblatt.pdf"));
    QCOMPARE(pageCount(pdf), pages);
    // "Seite" also matches the plural "Seiten", so one check serves any count.
    QVERIFY2(run.out.contains(QString::number(pages).toUtf8() + " Seite"), describe(run));
    // Every animal once on the answer pages, whatever the page count.
    const int perPage = options.isEmpty() ? 12 : options[1].toInt();
    // Rounds up to the number of question pages; the answers begin on the page after. For 13
    // animals at 12 a page that is (13 + 11) / 12 = 2, so page 3.
    QCOMPARE(answers(pdf, (animals + perPage - 1) / perPage + 1).size(), animals);
}

void TestSheet::paperFollowsLocale_data() {
    QTest::addColumn<QByteArray>("locale");
    QTest::addColumn<QByteArray>("language");
    QTest::addColumn<QString>("paper");
    QTest::newRow("German: A4") << QByteArray("de_DE.UTF-8") << QByteArray("de") << "(A4)";
    QTest::newRow("British: A4") << QByteArray("en_GB.UTF-8") << QByteArray("en_GB") << "(A4)";
    QTest::newRow("American: Letter")
        << QByteArray("en_US.UTF-8") << QByteArray("en_US") << "(letter)";
    QTest::newRow("Canadian French: Letter")
        << QByteArray("fr_CA.UTF-8") << QByteArray("fr_CA") << "(letter)";
}

void TestSheet::paperFollowsLocale() {
    QFETCH(QByteArray, locale);
    QFETCH(QByteArray, language);
    QFETCH(QString, paper);
    // Replaces the German that init() has set, before the tool is started.
    useLocale(locale, language);
    const auto folder = makeFolder(3);
    QVERIFY(folder);
    const Run run = runTool(sheetArguments(*folder, {}));
    QVERIFY2(run.exitCode == 0, describe(run));
    const QString info = QString::fromUtf8(
        poppler(QStringLiteral("pdfinfo"), {folder->path(QStringLiteral("arbeitsblatt.pdf"))}));
    // The parentheses in "(A4)" have to be escaped to be matched as text. The dot does not cross a
    // line end, so the paper has to stand on the line with the page size itself.
    QVERIFY2(info.contains(QRegularExpression("Page size:.*" + QRegularExpression::escape(paper))),
             qPrintable(info));
}

void TestSheet::namesOnlyOnAnswerPagesInTheGamesOrder_data() {
    QTest::addColumn<int>("level");
    QTest::addColumn<bool>("shortNames");
    QTest::addColumn<uint>("seed");
    QTest::newRow("level 2, full names") << 2 << false << 4711u;
    QTest::newRow("level 1, short names") << 1 << true << 99u;
    // 4294967295 is the largest number 32 bits hold, so this row shows that the whole range of
    // seeds works; the refusal table tries the number after it.
    QTest::newRow("level 3, another seed") << 3 << false << 4294967295u;
}

void TestSheet::namesOnlyOnAnswerPagesInTheGamesOrder() {
    QFETCH(int, level);
    QFETCH(bool, shortNames);
    QFETCH(uint, seed);
    // 30 animals at 12 a page fill question pages 1 to 3, so the answers are on page 4.
    const auto folder = makeFolder(30);
    QVERIFY(folder);
    QStringList options{"--level", QString::number(level), "--seed", QString::number(seed)};
    if (shortNames)
        options << "--short";
    const Run run = runTool(sheetArguments(*folder, options));
    QVERIFY2(run.exitCode == 0, describe(run));
    const QString pdf = folder->path(QStringLiteral("arbeitsblatt.pdf"));

    const QString questions = pageText(pdf, 1, 3);
    // Without its first letter the word is found in "Schakal", "Schakalbär" and "Kurzschakal"
    // alike, whatever the case of the S.
    QVERIFY2(!questions.contains(QStringLiteral("chakal")), qPrintable(questions));
    QVERIFY2(questions.contains(QStringLiteral("Startwert %1").arg(seed)), qPrintable(questions));
    QVERIFY(questions.contains(QStringLiteral("Raubtier-Quiz – Level %1").arg(level)));
    // Each number once, in its cell.
    QList<int> numbers;
    // Words that are no numbers become 0, which the loop below does not ask for.
    for (const QString& word : questions.split(QRegularExpression(QStringLiteral("\\s+"))))
        numbers << word.toInt();
    // At least once, not exactly once, because the level and other numbers on the page can equal a
    // question's number.
    for (int number = 1; number <= 30; ++number)
        QVERIFY2(numbers.count(number) >= 1, qPrintable(QString::number(number)));

    const QStringList expected = gameOrder(folder->animals, level, shortNames, seed);
    // Each animal is on levels 1 to 3, so the draw has all 30 on any level tested here. This also
    // keeps two lists that are both empty from passing as equal.
    QCOMPARE(expected.size(), 30);
    QVERIFY(pageText(pdf, 4, 4).contains(QStringLiteral("Lösungen")));
    QCOMPARE(answers(pdf, 4), expected);
    // The umlaut rule and the short names, as the game shows them.
    QVERIFY(expected.contains(QStringLiteral("Schakalbär 2")));
    // Animal 1 has a short name, so it has to appear under it with --short and must not without.
    QCOMPARE(expected.contains(QStringLiteral("Kurzschakal 1")), shortNames);
}

void TestSheet::seedRepeatsTheSheet() {
    const auto folder = makeFolder(20);
    QVERIFY(folder);
    const QString pdf = folder->path(QStringLiteral("arbeitsblatt.pdf"));
    // Run without --seed, so the tool picks one; the test then has to find it on the sheet, as a
    // teacher would.
    const Run first = runTool(sheetArguments(*folder, {}));
    QVERIFY2(first.exitCode == 0, describe(first));
    const QRegularExpressionMatch seed =
        QRegularExpression(QStringLiteral("Startwert (\\d+) ")).match(pageText(pdf, 1, 1));
    QVERIFY(seed.hasMatch());
    QVERIFY2(first.out.contains("--seed " + seed.captured(1).toUtf8()), describe(first));
    const QStringList order = answers(pdf, 3);
    // Level 2 with full names is what the tool takes when no option says otherwise. 20 animals
    // fill two question pages, so the answers are on page 3.
    QCOMPARE(order, gameOrder(folder->animals, 2, false, seed.captured(1).toUInt()));

    // Writes over the same PDF, so the order of the first sheet has to be read before this.
    const Run again = runTool(sheetArguments(*folder, {"--seed", seed.captured(1)}));
    QVERIFY2(again.exitCode == 0, describe(again));
    QCOMPARE(answers(pdf, 3), order);
    // The neighbouring seed has to give another order; otherwise a tool that ignored the seed
    // would pass the check above.
    const Run other = runTool(
        sheetArguments(*folder, {"--seed", QString::number(seed.captured(1).toUInt() + 1)}));
    QVERIFY2(other.exitCode == 0, describe(other));
    QVERIFY(answers(pdf, 3) != order);
}

void TestSheet::countTakesTheFirstOfTheDraw() {
    const auto folder = makeFolder(30);
    QVERIFY(folder);
    const Run run = runTool(sheetArguments(*folder, {"--count", "5", "--seed", "12"}));
    QVERIFY2(run.exitCode == 0, describe(run));
    const QString pdf = folder->path(QStringLiteral("arbeitsblatt.pdf"));
    QCOMPARE(pageCount(pdf), 2);
    // The expected names are the first five of the full draw of 30, so --count shortens the draw
    // and does not make a new one.
    QCOMPARE(answers(pdf, 2), gameOrder(folder->animals, 2, false, 12).mid(0, 5));
    QVERIFY2(run.out.contains("5 von 30 Raubtieren"), describe(run));
}

void TestSheet::picturesKeepProportionsUncut() {
    const auto folder = makeFolder(13);
    QVERIFY(folder);
    const Run run = runTool(sheetArguments(*folder, {"--seed", "5"}));
    QVERIFY2(run.exitCode == 0, describe(run));
    const QString pdf = folder->path(QStringLiteral("arbeitsblatt.pdf"));
    // "Schakal 7" is animal 6 of the catalogue: its picture has size pictureSize(6).
    QList<QSize> sizes;
    const QRegularExpression number(QStringLiteral("(\\d+)$"));
    // The answers stand in the order of the questions, so sizes[i] is the stored size of question
    // i + 1's picture. Both checks below rely on that order.
    for (const QString& name : answers(pdf, 3))
        sizes << pictureSize(number.match(name).captured(1).toInt() - 1);
    QCOMPARE(sizes.size(), 13);

    // Embedded whole: each picture's pixels, in the order of the numbers.
    const QStringList images =
        QString::fromUtf8(poppler(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf}))
            .split('\n')
            .mid(2)
            .filter(QRegularExpression(QStringLiteral("\\S")));
    QCOMPARE(images.size(), 13);
    for (int i = 0; i < images.size(); ++i) {
        // In pdfimages' list, field 0 is the page and fields 3 and 4 are width and height in
        // pixels. Equal sizes mean that the picture was neither scaled nor cropped before it was
        // embedded.
        const QStringList fields = images[i].simplified().split(' ');
        QCOMPARE(QSize(fields[3].toInt(), fields[4].toInt()), sizes[i]);
        QCOMPARE(fields[0].toInt(), i < 12 ? 1 : 2);
    }

    // Drawn whole: rendered, each picture's blue middle has its yellow frame on every side, and
    // the drawn box has the picture's proportions.
    QTemporaryDir rendered;
    // At 72 dots per inch one pixel is one point, which makes lengths on paper easy to work out
    // below.
    poppler(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"),
                                         QStringLiteral("72"), pdf, rendered.filePath("page")});
    // Runs on across both pages, so that the box on page 2 is compared with the thirteenth size.
    // It is raised as the size is fetched, so the messages below count pictures from 1.
    int checked = 0;
    for (int page = 1; page <= 2; ++page) {
        const QImage image(rendered.filePath(QStringLiteral("page-%1.png").arg(page)));
        QVERIFY(!image.isNull());
        const QList<QRect> boxes = renderedPictures(image);
        QCOMPARE(boxes.size(), page == 1 ? 12 : 1);
        for (const QRect& box : boxes) {
            const QSize size = sizes[checked++];
            const double want = double(size.width()) / size.height();
            const double got = double(box.width()) / box.height();
            // Six percent leaves room for whole pixels and blurred edges. A 300 x 120 picture
            // drawn 113 pixels wide is about 45 high, where a single pixel already makes over two
            // percent.
            QVERIFY2(std::abs(got / want - 1) < 0.06,
                     qPrintable(QStringLiteral("picture %1: %2 x %3 drawn, %4 x %5 stored")
                                    .arg(checked)
                                    .arg(box.width())
                                    .arg(box.height())
                                    .arg(size.width())
                                    .arg(size.height())));
            const QPoint c = box.center();
            QVERIFY(isBlue(image.pixel(c)));
            // One pixel inside the box at the middle of each side. Were a side cut off by more
            // than the frame, the blue would reach the edge there.
            for (const QPoint edge :
                 {QPoint(box.left() + 1, c.y()), QPoint(box.right() - 1, c.y()),
                  QPoint(c.x(), box.top() + 1), QPoint(c.x(), box.bottom() - 1)})
                QVERIFY2(isYellow(image.pixel(edge)),
                         qPrintable(QStringLiteral("picture %1 is cut").arg(checked)));
            // Large in its cell: at 12 a page, each picture is over 40 mm on its longer side.
            QVERIFY2(std::max(box.width(), box.height()) > 40 * 72 / 25.4,
                     qPrintable(QStringLiteral("picture %1 is small").arg(checked)));
        }
    }
    // Makes sure that the loops really looked at each picture.
    QCOMPARE(checked, 13);
}

void TestSheet::fontsEmbedded() {
    const auto folder = makeFolder(2);
    QVERIFY(folder);
    QVERIFY(runTool(sheetArguments(*folder, {})).exitCode == 0);
    const QStringList lines =
        QString::fromUtf8(
            poppler(QStringLiteral("pdffonts"), {folder->path(QStringLiteral("arbeitsblatt.pdf"))}))
            .split('\n')
            .mid(2)
            .filter(QRegularExpression(QStringLiteral("\\S")));
    // Without a single font line the checks below would pass with nothing checked.
    QVERIFY(!lines.isEmpty());
    QVERIFY2(lines.filter(QStringLiteral("DejaVuSans")).size() == lines.size(),
             qPrintable(lines.join('\n')));
    for (const QString& line : lines) {
        // name type... encoding emb sub uni object ID: emb is the fourth field from the end.
        const QStringList fields = line.simplified().split(' ');
        // Counted from the end because a font type can itself contain a blank. The object ID
        // splits into two words, its number and generation, so "yes" for emb is looked for at size
        // - 5.
        QVERIFY2(fields.size() >= 6 && fields[fields.size() - 5] == "yes", qPrintable(line));
    }
}

void TestSheet::missingPictures_data() {
    QTest::addColumn<QByteArray>("locale");
    QTest::addColumn<QByteArray>("language");
    QTest::addColumn<QString>("marked");
    QTest::addColumn<QByteArray>("said");
    QTest::addColumn<QString>("answers");
    // How the line says that the picture is gone, and that it cannot be read.
    QTest::addColumn<QByteArray>("missing");
    QTest::addColumn<QByteArray>("unreadable");
    QTest::newRow("German") << QByteArray("de_DE.UTF-8") << QByteArray("de") << "Bild fehlt"
                            << QByteArray("auf dem Arbeitsblatt") << "Lösungen"
                            << QByteArray(" fehlt") << QByteArray(" kann nicht als JPEG-Bild");
    QTest::newRow("English") << QByteArray("C.UTF-8") << QByteArray("") << "Picture missing"
                             << QByteArray("on the sheet") << "Answers" << QByteArray(" is missing")
                             << QByteArray(" cannot be read");
    // German first, whatever comes after it.
    QTest::newRow("German before English")
        << QByteArray("en_US.UTF-8") << QByteArray("de:en") << "Bild fehlt"
        << QByteArray("auf dem Arbeitsblatt") << "Lösungen" << QByteArray(" fehlt")
        << QByteArray(" kann nicht als JPEG-Bild");
}

void TestSheet::missingPictures() {
    QFETCH(QByteArray, locale);
    QFETCH(QByteArray, language);
    QFETCH(QString, marked);
    QFETCH(QByteArray, said);
    QFETCH(QString, answers);
    QFETCH(QByteArray, missing);
    QFETCH(QByteArray, unreadable);
    useLocale(locale, language);
    const auto folder = makeFolder(6);
    QVERIFY(folder);
    // Three different animals get a fault each: 1 loses its file, 4 gets one that is no JPEG, and
    // 3 gets an unusable name below.
    const QString gone = folder->picture(folder->animals[1]);
    const QString broken = folder->picture(folder->animals[4]);
    QVERIFY(QFile::remove(gone));
    QVERIFY(writeFile(broken, "not a JPEG at all"));
    // A name that would climb out of pics/: its cell is marked too, and no file is looked for.
    TQuizAnimals records = folder->animals;
    // Only the catalogue on disk changes; folder->animals and the pictures keep the old name, so
    // the file for animal 3 is still there under it.
    records[3] = MakeAnimal("../Schakal 4", kNoShortName, "123", "");
    WriteAnimals(records, QFile::encodeName(folder->path(kCatalogueFileName)).toStdString());

    const Run run = runTool(sheetArguments(*folder, {"--seed", "8"}));
    // Status 1 although the sheet is written: all six cells are there, but three carry the mark
    // instead of a picture.
    QCOMPARE(run.exitCode, 1);
    const QString pdf = folder->path(QStringLiteral("arbeitsblatt.pdf"));
    QCOMPARE(pageCount(pdf), 2);
    const QString questions = pageText(pdf, 1, 1);
    QCOMPARE(questions.count(marked), 3);
    QVERIFY(pageText(pdf, 2, 2).contains(answers));
    const QStringList images =
        QString::fromUtf8(poppler(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf}))
            .split('\n')
            .mid(2)
            .filter(QRegularExpression(QStringLiteral("\\S")));
    // Six animals less the three marked ones.
    QCOMPARE(images.size(), 3);
    // One line each on stderr, naming the file (or the name), its number and its mark.
    const QStringList lines =
        QString::fromUtf8(run.err).split('\n').filter(QString::fromUtf8(said));
    QCOMPARE(lines.size(), 3);
    QVERIFY2(run.err.contains(QFile::encodeName(gone) + missing), describe(run));
    QVERIFY2(run.err.contains(QFile::encodeName(broken) + unreadable), describe(run));
    QVERIFY2(lines.filter(QStringLiteral("\"../Schakal 4\"")).size() == 1, describe(run));
    QVERIFY2(lines.filter(marked).size() == 3, describe(run));
}

void TestSheet::refusals_data() {
    // "setup" names a change to the folder that refusals() makes before the run; an empty one
    // leaves the folder as built. The status is 1 where the catalogue or level has no animals, and
    // 2 for the other refusals.
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("said");
    QTest::newRow("empty catalogue")
        << "empty" << QStringList() << 1 << QByteArray("enthält keine Raubtiere, darum");
    QTest::newRow("no catalogue") << "no catalogue" << QStringList() << 2
                                  << QByteArray("morvaskel.dat kann nicht gelesen werden: File "
                                                "not found");
    QTest::newRow("level without animals")
        << "" << QStringList{"--level", "4"} << 1 << QByteArray("Level 4 enthält in ");
    QTest::newRow("level 5") << "" << QStringList{"--level", "5"} << 2
                             << QByteArray("--level braucht einen Level von 1 bis 4");
    QTest::newRow("short names on level 3") << "" << QStringList{"--level", "3", "--short"} << 2
                                            << QByteArray("--short gilt nur auf Level 1 und 2");
    QTest::newRow("3 a page") << "" << QStringList{"--per-page", "3"} << 2
                              << QByteArray("--per-page braucht eine Zahl von 4 bis 20");
    QTest::newRow("21 a page") << "" << QStringList{"--per-page", "21"} << 2
                               << QByteArray("--per-page braucht eine Zahl von 4 bis 20");
    // The folder has three animals, all on the default level, so 4 is the smallest count that is
    // too many.
    QTest::newRow("more than the level") << "" << QStringList{"--count", "4"} << 2
                                         << QByteArray("--count 4 ist mehr als die 3 Raubtiere");
    QTest::newRow("seed too large")
        << "" << QStringList{"--seed", "4294967296"} << 2 << QByteArray("--seed braucht eine Zahl");
    QTest::newRow("over a picture")
        << "" << QStringList{"-o", "pics/Schakal_1.jpg"} << 2 << QByteArray("ist kein PDF");
    QTest::newRow("over the catalogue")
        << "" << QStringList{"-o", "morvaskel.dat"} << 2 << QByteArray("ist kein PDF");
    QTest::newRow("over the table")
        << "table" << QStringList{"-o", "animals.tsv"} << 2 << QByteArray("ist kein PDF");
    QTest::newRow("not a folder") << "file" << QStringList() << 2 << QByteArray("ist kein Ordner");
}

void TestSheet::refusals() {
    QFETCH(QString, setup);
    QFETCH(QStringList, options);
    QFETCH(int, status);
    QFETCH(QByteArray, said);
    const auto folder = makeFolder(3);
    QVERIFY(folder);
    QString target = folder->path();
    if (setup == "empty")
        QVERIFY(writeFile(folder->path(kCatalogueFileName), {}));
    if (setup == "no catalogue")
        QVERIFY(QFile::remove(folder->path(kCatalogueFileName)));
    if (setup == "table")
        QVERIFY(writeFile(folder->path("animals.tsv"), "Name\tKurzname\tLevel\tUmlaut\n"));
    if (setup == "file")
        target = folder->path(kCatalogueFileName);
    // An option with a dot in it is taken for a file name and placed in the test folder. A new row
    // whose option has a dot for another reason would be changed here as well.
    for (QString& option : options) {
        if (option.contains('.'))
            option = folder->path(option);
    }
    QDir before(folder->path());
    // Listed after the setup, so that only changes by the tool show up. Hidden files are included
    // to catch a temporary file left behind.
    const QStringList files = before.entryList(QDir::Files | QDir::Hidden);
    // The list above does not look into pics/, so this picture, the target of the "over a picture"
    // row, is compared by its bytes.
    const QByteArray picture = readFile(folder->picture(folder->animals[0]));

    const Run run = runTool(QStringList{"sheet", target} + options);
    QCOMPARE(run.exitCode, status);
    QVERIFY2(run.err.contains(said), describe(run));
    QVERIFY2(run.out.isEmpty(), describe(run));
    // Nothing written, nothing replaced.
    QCOMPARE(QDir(folder->path()).entryList(QDir::Files | QDir::Hidden), files);
    QCOMPARE(readFile(folder->picture(folder->animals[0])), picture);
}

void TestSheet::replacesAnEarlierSheet() {
    const auto folder = makeFolder(13);
    QVERIFY(folder);
    const QString pdf = folder->path(QStringLiteral("Blatt.pdf"));
    // One animal gives two pages and all 13 give three, so the page count tells the earlier sheet
    // from its replacement.
    QVERIFY(runTool(sheetArguments(*folder, {"-o", pdf, "--count", "1"})).exitCode == 0);
    QCOMPARE(pageCount(pdf), 2);
    // Only the tool's own lines, none of Qt's, also where Qt would warn while it starts.
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    qunsetenv("XDG_RUNTIME_DIR");
    const Run run = runTool(sheetArguments(*folder, {"-o", pdf}));
    // Set again before the checks, since a failed check leaves the function at once. A null value
    // means that the variable was not set before, so it stays unset.
    if (!runtime.isNull())
        qputenv("XDG_RUNTIME_DIR", runtime);
    QVERIFY2(run.exitCode == 0, describe(run));
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(pageCount(pdf), 3);
}

void TestSheet::fullDiskLeavesNoHalfFile() {
#ifndef Q_OS_LINUX
    QSKIP("needs a private mount namespace");
#else
    // A tmpfs of 64 KiB in a mount namespace of its own, with an earlier sheet on it; the new
    // sheet of noisy pictures is some megabytes.
    const auto folder = makeFolder(13, true);
    QVERIFY(folder);
    QTemporaryDir disk;
    // $1 is the directory to mount on, $2 the tool and $3 the catalogue folder. Status 99 tells a
    // mount that was refused from a failure of the tool. ls -A also lists hidden files, so a
    // half-written temporary file would show between the status and the old content.
    const QString script = QStringLiteral("mount -t tmpfs -o size=64k tmpfs \"$1\" || exit 99\n"
                                          "printf '%%PDF-1.4 earlier sheet' > \"$1/sheet.pdf\"\n"
                                          "\"$2\" sheet \"$3\" -o \"$1/sheet.pdf\" --seed 1\n"
                                          "echo \"status $?\"\n"
                                          "ls -A \"$1\"\n"
                                          "cat \"$1/sheet.pdf\"\n");
    QProcess process;
    // The second "sh" fills $0, so that the arguments after it count from $1. The mount exists
    // only in this namespace and goes away with its last process, so nothing has to be unmounted.
    process.start(QStringLiteral("unshare"),
                  {"-m", "sh", "-c", script, "sh", disk.path(),
                   QStringLiteral(MORVASKEL_CATALOGUE_TOOL), folder->path()});
    QVERIFY(process.waitForFinished(60000));
    const QByteArray out = process.readAllStandardOutput();
    const QByteArray err = process.readAllStandardError();
    // Empty output means that unshare itself failed and the script never ran.
    if (process.exitCode() == 99 || out.isEmpty())
        QSKIP("no private mount namespace here (needs root)");
    // Checks three things in one: status 2, sheet.pdf as the only file on the disk, and its
    // earlier content unchanged.
    QVERIFY2(out.startsWith("status 2\nsheet.pdf\n%PDF-1.4 earlier sheet"), out + err);
    QVERIFY2(err.contains("sheet.pdf kann nicht geschrieben werden: No space left on device; es "
                          "wurde kein Arbeitsblatt geschrieben"),
             err);
#endif
}

// Every source text of the tool has its finished German; lupdate marks new and changed ones
// unfinished.
void TestSheet::everyTextTranslated() {
    QFile file(QStringLiteral(MORVASKEL_TS_FILE));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    int messages = 0;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement ||
            xml.name() != QStringLiteral("message"))
            continue;
        ++messages;
        QString source;
        bool translated = false;
        // Steps through the children of one message and stops at its end. Each child has to be
        // read or skipped as a whole, or the next call would descend into it.
        while (xml.readNextStartElement()) {
            if (xml.name() == QStringLiteral("source")) {
                source = xml.readElementText();
            } else if (xml.name() == QStringLiteral("translation")) {
                // The attribute has to be read before the text, because reading the text moves the
                // reader on. A finished translation has no type; "unfinished" or any other value
                // counts as not translated.
                const bool finished = xml.attributes().value(QStringLiteral("type")).isEmpty();
                translated = finished && !xml.readElementText().isEmpty();
            } else {
                xml.skipCurrentElement();
            }
        }
        QVERIFY2(translated, qPrintable(source));
    }
    // A malformed file also ends the loop, so without this check the messages after the error
    // would be missed in silence.
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    // Keeps a file with few or no messages from passing because there was nothing to check.
    QVERIFY(messages > 20);
}

// No window system is needed: the pictures are only painted on and read as QImage, and the tool
// runs as a process of its own.
QTEST_GUILESS_MAIN(TestSheet)
#include "tst_sheet.moc"
