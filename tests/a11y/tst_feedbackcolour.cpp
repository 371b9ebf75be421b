// The feedback reads on every colour scheme: the shade rule as a table, and the contrast measured
// on a grab of the real window under a light, a dark and a high-contrast scheme, each switched
// while the game runs.
#include "feedbackcolour.h"
#include "gamefolder.h"
#include "modalcloser.h"
#include "playeraccess.h"
#include "tfmorvaskel.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleFactory>
#include <QtTest>

#include <memory>

using feedback::Rgb;
Q_DECLARE_METATYPE(feedback::Rgb)

namespace {

constexpr Rgb kLime{0, 255, 0};
constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kDarkerBase{0x3d, 0x3d, 0x3d}; // qt6ct's "darker" scheme
constexpr Rgb kGrey{0x76, 0x76, 0x76};

Rgb rgb(const QColor& colour) {
    return {colour.red(), colour.green(), colour.blue()};
}

// The brightest of (0, g, 0), the brightest of (r, 0, 0), or the darkest of (255, x, x) that
// reads on `background`, found by trying every value: the rule's answer found another way.
Rgb scanned(const QString& kind, Rgb background) {
    for (int v = 255; v >= 0; --v) {
        const int value = kind == "light red" ? 255 - v : v;
        const Rgb shade = kind == "dark green" ? Rgb{0, value, 0}
                          : kind == "dark red" ? Rgb{value, 0, 0}
                                               : Rgb{255, value, value};
        if (feedback::contrastRatio(shade, background) >= feedback::kReadableContrast)
            return shade;
    }
    return {};
}

// qt6ct's "darker" colour scheme, its roles in QPalette's order.
QPalette darkerPalette() {
    const char* colours[] = {"#ffffff", "#424245", "#979797", "#5e5c5b", "#302f2e",
                             "#4a4947", "#ffffff", "#ffffff", "#ffffff", "#3d3d3d",
                             "#222020", "#e7e4e0", "#12608a", "#f9f9f9", "#0986d3",
                             "#a70b06", "#5c5b5a", "#ffffff", "#3f3f36", "#ffffff"};
    QPalette palette;
    for (int role = 0; role < int(std::size(colours)); ++role)
        palette.setColor(QPalette::ColorRole(role), QColor(QLatin1String(colours[role])));
    return palette;
}

struct Measured {
    QColor background;
    QColor text; // the pixel that stands out most from the background
};

Measured measure(QLineEdit* field) {
    const QImage shot = field->grab().toImage();
    // The text is left-aligned and short: the right end of the field is background.
    Measured m{shot.pixelColor(shot.width() - 20, shot.height() / 2), {}};
    double best = 0;
    for (int y = 2; y < shot.height() - 2; ++y)
        for (int x = 2; x < shot.width() - 2; ++x) {
            const QColor pixel = shot.pixelColor(x, y);
            const double contrast = feedback::contrastRatio(rgb(pixel), rgb(m.background));
            if (contrast > best)
                best = contrast, m.text = pixel;
        }
    return m;
}

} // namespace

class TestFeedbackColour : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void readableShade_data();
    void readableShade();
    void onEveryScheme_data();
    void onEveryScheme();
    void cleanupTestCase();

private:
    QString defaultStyle_;
};

void TestFeedbackColour::initTestCase() {
    defaultStyle_ = QApplication::style()->name();
    qInfo("scheme | feedback | field | colour before : contrast | colour after : contrast");
}

void TestFeedbackColour::cleanupTestCase() {
    QApplication::setStyle(QStyleFactory::create(defaultStyle_));
}

void TestFeedbackColour::readableShade_data() {
    QTest::addColumn<Rgb>("wanted");
    QTest::addColumn<Rgb>("background");
    QTest::addColumn<double>("minimum");
    QTest::addColumn<QString>("expected"); // kept, text, or the kind of shade scanned for

    QTest::newRow("lime on white") << kLime << kWhite << 4.5 << "dark green";
    QTest::newRow("red on white (3.998 : 1)") << kRed << kWhite << 4.5 << "dark red";
    QTest::newRow("red on darker") << kRed << kDarkerBase << 4.5 << "light red";
    QTest::newRow("lime on darker") << kLime << kDarkerBase << 4.5 << "kept";
    QTest::newRow("lime on black") << kLime << kBlack << 4.5 << "kept";
    QTest::newRow("red on black") << kRed << kBlack << 4.5 << "kept";
    QTest::newRow("red on grey") << kRed << kGrey << 4.5 << "dark red";
    // Mid grey is 4.6 : 1 from black at best: no shade of any hue reaches 7 : 1.
    QTest::newRow("red on grey at 7") << kRed << kGrey << 7.0 << "text";
    QTest::newRow("grey has no hue") << Rgb{128, 128, 128} << kWhite << 4.5 << "text";
}

void TestFeedbackColour::readableShade() {
    QFETCH(Rgb, wanted);
    QFETCH(Rgb, background);
    QFETCH(double, minimum);
    QFETCH(QString, expected);
    const Rgb text{1, 2, 3};
    const Rgb shade = feedback::readableShade(wanted, background, text, minimum);
    if (expected == "kept") {
        QVERIFY(shade == wanted);
    } else if (expected == "text") {
        QVERIFY(shade == text);
    } else {
        const Rgb want = scanned(expected, background);
        QVERIFY2(shade == want, qPrintable(QStringLiteral("%1,%2,%3 instead of %4,%5,%6")
                                               .arg(shade.red)
                                               .arg(shade.green)
                                               .arg(shade.blue)
                                               .arg(want.red)
                                               .arg(want.green)
                                               .arg(want.blue)));
    }
    if (!(shade == text))
        QVERIFY(feedback::contrastRatio(shade, background) >= minimum);
}

void TestFeedbackColour::onEveryScheme_data() {
    QTest::addColumn<QString>("scheme");
    QTest::addColumn<bool>("right");
    for (const char* scheme : {"light", "darker", "Adwaita-HighContrast"}) {
        QTest::addRow("%s, right", scheme) << QString::fromLatin1(scheme) << true;
        QTest::addRow("%s, wrong", scheme) << QString::fromLatin1(scheme) << false;
    }
}

void TestFeedbackColour::onEveryScheme() {
    QFETCH(QString, scheme);
    QFETCH(bool, right);
    QApplication::setStyle(QStyleFactory::create(defaultStyle_));
    QApplication::setPalette(QApplication::style()->standardPalette());
    GameFolder folder;
    const TQuizAnimals animals{MakeAnimal("Wolf", "Wolf", "2", "")};
    folder.writeCatalogue(animals);
    folder.addPicture(animals[0], Qt::gray);
    TfMorvaskel w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    ModalCloser closer;
    w.btStart->click();
    w.cobAnimals->setCurrentIndex(right ? 1 : 0);
    w.btStart->click();
    QTRY_COMPARE(closer.seen.size(), std::size_t(1));

    // The scheme changes while the game runs, after the answer was given.
    if (scheme == "darker") {
        QApplication::setPalette(darkerPalette());
    } else if (scheme == "Adwaita-HighContrast") {
        QStyle* style = QStyleFactory::create(scheme);
        if (!style)
            QFAIL("the Adwaita-HighContrast style is missing: install adwaita-qt6 (make deps)");
        QApplication::setStyle(style);
        QApplication::setPalette(style->standardPalette());
    }
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();

    const Measured m = measure(w.edAnswer);
    const Rgb wanted = right ? kLime : kRed;
    const Rgb shown = rgb(w.edAnswer->palette().color(QPalette::Text));
    const double before = feedback::contrastRatio(wanted, rgb(m.background));
    const double after = feedback::contrastRatio(rgb(m.text), rgb(m.background));
    qInfo("%s | %s | %s | %d,%d,%d : %.2f | %s : %.2f", qPrintable(scheme),
          right ? "right" : "wrong", qPrintable(m.background.name()), wanted.red, wanted.green,
          wanted.blue, before, qPrintable(m.text.name()), after);
    // What is drawn is the colour chosen for the field's background, and it reads.
    QCOMPARE(rgb(m.text), shown);
    QVERIFY2(after >= feedback::kReadableContrast, qPrintable(QString::number(after)));
    QCOMPARE(QColor(shown.red, shown.green, shown.blue),
             w.access().feedbackColour(right ? game::Feedback::Right : game::Feedback::Wrong));
    if (before >= feedback::kReadableContrast)
        QVERIFY(shown == wanted);
}

QTEST_MAIN(TestFeedbackColour)
#include "tst_feedbackcolour.moc"
