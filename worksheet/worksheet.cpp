/*
 * Turns a catalogue, a level and a seed into the bytes of a PDF held in memory. A game::Run is
 * clicked through as a player would do it, and the order of the pictures it asks for becomes the
 * numbering of the sheet. MakeWorksheet checks the request, works out grid and page counts, then
 * paints question pages and answer pages from that one list, so number 7 means the same animal in
 * both. SheetPainter does the drawing in millimetres and turns them into device units at the last
 * moment. Refusals and unreadable pictures come back in the Worksheet result.
 */
#include "worksheet.h"

#include "level.h"
#include "picturepath.h"
#include "regularfile.h"
#include "run.h"
#include "utf8path.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QFont>
#include <QPainter>
#include <QPdfWriter>
#include <QPen>

#include <algorithm>
#include <cmath>

namespace {

// Indices into the level list, in the order the quiz puts them: every question answered
// (wrongly, which changes nothing in the draw) until the quiz ends or count are drawn.
std::vector<std::size_t> drawOrder(game::Run& run, std::size_t count) {
    std::vector<std::size_t> order;
    // Discards the changes left over from loading the catalogue and choosing the level, so that
    // the first picture counted is one the quiz asked for.
    run.takeChanges();
    run.startPressed({});
    // Each question takes two clicks; the bound only guards against a run that never ends.
    for (std::size_t clicks = 0; order.size() < count && clicks <= 2 * count + 2; ++clicks) {
        // Taking the changes also resets them, so they are read once a turn and kept in a local.
        // With count 3 the bound allows clicks 0 to 8, nine turns at most; with count 0 the loop
        // is not entered.
        const std::uint32_t changes = run.takeChanges();
        // A message or the end of the quiz stops the draw early, so the order can be shorter than
        // count. Callers go by its size, not by what they asked for.
        if (run.message() || run.phase() == game::Phase::QuizEnded)
            break;
        if ((changes & game::kChangePicture) && run.pictureWanted()) {
            order.push_back(*run.pictureWanted());
            // Tells the run that its picture is on screen, as the game's window would, before the
            // next click is sent.
            run.pictureShown();
        }
        run.startPressed({});
    }
    return order;
}

// The context of the sheet's texts for the translators.
class SheetText {
    Q_DECLARE_TR_FUNCTIONS(SheetText)
};

// Passes the length along, so the text does not depend on a terminating zero.
QString fromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Blank edge on all four sides. On A4 the heights add up as 15 + 14 + 245 + 8 + 15 = 297, where
// 245 is the body left for cells or answers.
constexpr double kMarginMm = 15;
constexpr double kHeaderMm = 14;
constexpr double kFooterMm = 8;
// Lies between neighbouring cells, not at the outer edge: n columns have n - 1 gutters.
constexpr double kGutterMm = 4;
constexpr double kPaddingMm = 2.5;
constexpr double kLabelMm = 11;    // the number and the line to write on, under the picture
constexpr double kAnswerRowMm = 7; // a line of the answers
constexpr int kPictureDpi = 300;   // pictures are embedded at most this fine for their cell

// Columns and rows for perPage cells: the arrangement whose pictures (taken as square, as the
// game's box is) come out largest.
struct Grid {
    int columns = 1;
    int rows = 1;
};

// Tries each number of columns from 1 to perPage and keeps the one with the largest square
// picture. For 12 cells on an A4 body of 180 x 245 mm, 3 columns by 4 rows gives min(52.3, 42.25)
// = 42.25 mm, while 4 by 3 gives min(37, 63) = 37 mm, so 3 by 4 wins.
Grid chooseGrid(int perPage, double width, double height) {
    Grid best;
    double bestSide = -1;
    for (int columns = 1; columns <= perPage; ++columns) {
        // Rounds up, so all cells fit and the last row may have gaps: 12 cells in 5 columns need 3
        // rows.
        const int rows = (perPage + columns - 1) / columns;
        const double cellWidth = (width - (columns - 1) * kGutterMm) / columns;
        const double cellHeight = (height - (rows - 1) * kGutterMm) / rows;
        const double side =
            std::min(cellWidth - 2 * kPaddingMm, cellHeight - 2 * kPaddingMm - kLabelMm);
        // Strictly greater, so of two equal arrangements the one with fewer columns stays.
        if (side > bestSide) {
            bestSide = side;
            best = {columns, rows};
        }
    }
    return best;
}

// Where a picture of size goes in area: as large as fits, its proportions kept, centred.
QRectF fitted(const QSizeF& size, const QRectF& area) {
    // An 800 x 600 picture in an area of 52.33 x 42.25 mm is held by the width and becomes 52.33 x
    // 39.25 mm, with 1.5 mm left above and below. Small pictures are enlarged in the same way.
    const QSizeF scaled = size.scaled(area.size(), Qt::KeepAspectRatio);
    return QRectF(area.center().x() - scaled.width() / 2, area.center().y() - scaled.height() / 2,
                  scaled.width(), scaled.height());
}

// Draws the parts of a page at positions given in millimetres from the corner of the paper. It
// keeps references to writer, painter and options, so these must outlive it. The constructor does
// not touch the painter, which is why the sizes can be asked for before painting has begun. The
// writer's resolution must be set beforehand, because scale_ is worked out once: 600 dpi gives
// about 23.6 units a millimetre.
class SheetPainter {
public:
    SheetPainter(QPdfWriter& writer, QPainter& painter, const SheetOptions& options, int pages)
        : writer_(writer), painter_(painter), options_(options), pages_(pages),
          scale_(writer.resolution() / 25.4) {
        const QSizeF page = options.pageSize.size(QPageSize::Millimeter);
        width_ = page.width();
        height_ = page.height();
        font_ = QFont(QStringLiteral("DejaVu Sans"));
        font_.setStyleHint(QFont::SansSerif);
        // No ligatures, so that "fi" copies out of the PDF as two letters.
        font_.setStyleStrategy(QFont::PreferNoShaping);
    }

    double bodyWidthMm() const { return width_ - 2 * kMarginMm; }
    double bodyHeightMm() const { return height_ - 2 * kMarginMm - kHeaderMm - kFooterMm; }

    // The title and the footer of a page; page counts from 1.
    void frame(const QString& title, int page) {
        // The writer already stands on its first page when painting begins; a new page there would
        // leave a blank one in front. Pages must therefore be framed in rising order, before their
        // contents are drawn.
        if (page > 1)
            writer_.newPage();
        painter_.setPen(Qt::black);
        setFont(16, true);
        // The title box ends 4 mm above the body.
        painter_.drawText(mm(kMarginMm, kMarginMm, width_ - 2 * kMarginMm, kHeaderMm - 4),
                          Qt::AlignLeft | Qt::AlignVCenter, title);
        setFont(8, false);
        painter_.setPen(QColor(90, 90, 90));
        // Starts 3 mm below the body and ends at the bottom margin: on A4 from 277 to 282 mm.
        const QRectF footer =
            mm(kMarginMm, height_ - kMarginMm - kFooterMm + 3, width_ - 2 * kMarginMm, 5);
        painter_.drawText(footer, Qt::AlignLeft | Qt::AlignVCenter, titleLine());
        painter_.drawText(
            footer, Qt::AlignRight | Qt::AlignVCenter,
            SheetText::tr("Seed %1 · page %2 of %3").arg(options_.seed).arg(page).arg(pages_));
        painter_.setPen(Qt::black);
    }

    // Depends on the options alone, so it also serves as the PDF's document title before painting
    // begins.
    QString titleLine() const {
        return QStringLiteral("Raubtier-Quiz – ") + SheetText::tr("Level %1").arg(options_.level);
    }

    // A cell: its frame, the picture (or "Bild fehlt"), the number and the line to write on.
    void cell(const QRectF& cellMm, int number, const QImage* image) {
        painter_.setPen(QPen(QColor(160, 160, 160), 0.25 * scale_));
        // Without a brush the rectangles stay outlines and cannot cover anything.
        painter_.setBrush(Qt::NoBrush);
        painter_.drawRect(mm(cellMm));
        // The space for the picture: a cell of 57.33 x 58.25 mm leaves 52.33 x 42.25 mm once
        // padding and label strip are taken off. chooseGrid subtracts the same amounts, so a
        // change here belongs there too.
        const QRectF area(cellMm.x() + kPaddingMm, cellMm.y() + kPaddingMm,
                          cellMm.width() - 2 * kPaddingMm,
                          cellMm.height() - 2 * kPaddingMm - kLabelMm);
        if (image) {
            painter_.drawImage(mm(fitted(QSizeF(image->size()), area)), *image);
        } else {
            painter_.setPen(QPen(QColor(120, 120, 120), 0.3 * scale_, Qt::DashLine));
            painter_.drawRect(mm(area));
            painter_.setPen(QColor(90, 90, 90));
            setFont(10, false);
            painter_.drawText(mm(area), Qt::AlignCenter, SheetMissingText());
        }
        // Number and writing line share this height, 4 mm above the bottom of the cell. The number
        // box reaches 7 mm up from it and so stays 2.5 mm clear of the picture area.
        const double baseline = cellMm.bottom() - kPaddingMm - 1.5;
        painter_.setPen(Qt::black);
        setFont(11, true);
        const QRectF numberBox(cellMm.x() + kPaddingMm, baseline - 7, 10, 7);
        painter_.drawText(mm(numberBox), Qt::AlignLeft | Qt::AlignBottom, QString::number(number));
        painter_.setPen(QPen(Qt::black, 0.3 * scale_));
        painter_.drawLine(QPointF((numberBox.right() + 1) * scale_, baseline * scale_),
                          QPointF((cellMm.right() - kPaddingMm) * scale_, baseline * scale_));
    }

    // Draws one row whose top is yMm. The number is right-aligned in 12 mm and the name starts at
    // 16 mm, so names line up whatever the number of digits; the grey rule at the bottom edge
    // parts the row from the next.
    void answer(double yMm, int number, const QString& name) {
        painter_.setPen(Qt::black);
        setFont(11, true);
        painter_.drawText(mm(kMarginMm, yMm, 12, kAnswerRowMm), Qt::AlignRight | Qt::AlignVCenter,
                          QString::number(number));
        setFont(11, false);
        painter_.drawText(mm(kMarginMm + 16, yMm, bodyWidthMm() - 16, kAnswerRowMm),
                          Qt::AlignLeft | Qt::AlignVCenter, name);
        painter_.setPen(QPen(QColor(200, 200, 200), 0.2 * scale_));
        const double line = (yMm + kAnswerRowMm) * scale_;
        painter_.drawLine(QPointF(kMarginMm * scale_, line),
                          QPointF((width_ - kMarginMm) * scale_, line));
    }

private:
    QRectF mm(double x, double y, double w, double h) const {
        return QRectF(x * scale_, y * scale_, w * scale_, h * scale_);
    }
    QRectF mm(const QRectF& r) const { return mm(r.x(), r.y(), r.width(), r.height()); }

    // Points are a physical size that Qt converts with the device's resolution, so they are not
    // multiplied by scale_. The painter keeps its own copy of the font, hence the setFont call
    // after each change.
    void setFont(double points, bool bold) {
        font_.setPointSizeF(points);
        font_.setBold(bold);
        painter_.setFont(font_);
    }

    QPdfWriter& writer_;
    QPainter& painter_;
    const SheetOptions& options_;
    int pages_;
    double scale_; // device units a millimetre
    double width_ = 0;
    double height_ = 0;
    QFont font_;
};

} // namespace

QString SheetMissingText() {
    return SheetText::tr("Picture missing");
}

QPageSize SheetPageSize(const QLocale& locale) {
    // Letter is the paper of the US and its neighbours, whatever the measurement system says
    // there; the US measurement system stands for it elsewhere (en_US in another territory).
    static const QLocale::Territory letter[] = {
        QLocale::UnitedStates, QLocale::Canada,   QLocale::Mexico,    QLocale::Philippines,
        QLocale::Chile,        QLocale::Colombia, QLocale::Venezuela, QLocale::PuertoRico};
    // ImperialUKSystem is a value of its own and does not count as Letter. Mexico is metric but
    // gets Letter through the list.
    const bool isLetter =
        locale.measurementSystem() == QLocale::ImperialUSSystem ||
        std::find(std::begin(letter), std::end(letter), locale.territory()) != std::end(letter);
    return QPageSize(isLetter ? QPageSize::Letter : QPageSize::A4);
}

std::vector<SheetAnimal> SheetAnimals(const TQuizAnimals& animals,
                                      const std::filesystem::path& folder,
                                      const SheetOptions& options) {
    // The steps follow the game's: catalogue, level, short names, and then the start that
    // drawOrder presses. The seed fixes the draw, so the same catalogue and options give the same
    // order.
    game::Run run(options.seed);
    run.catalogueLoaded(animals);
    run.levelChosen(options.level);
    // The run offers a toggle and no setter, so it is pressed only when its state differs from the
    // option.
    if (run.shortNamesChecked() != options.shortNames)
        run.shortNamesToggled();
    // The run's indices point into its own level list.
    const TQuizAnimals& level = run.aLevelAnimals();
    // A count above the level's size is cut to it here, which matters to callers that skip
    // MakeWorksheet's check: 50 wanted from 30 animals draws up to 30.
    const std::vector<std::size_t> order =
        drawOrder(run, std::min(options.count.value_or(level.size()), level.size()));

    std::vector<SheetAnimal> result;
    result.reserve(order.size());
    for (const std::size_t index : order) {
        const TQuizAnimal& animal = level[index];
        // The entry is added before its path is built, so an animal whose path fails keeps its
        // place and number, with an empty picture path that MakeWorksheet reports as missing.
        SheetAnimal& entry = result.emplace_back();
        entry.animal = animal;
        entry.name = run.AnimalName(static_cast<std::int32_t>(index));
        try {
            entry.picture = (folder / PathFromUtf8(AnimalPicturePath(animal))).lexically_normal();
        } catch (const PicturePathError&) {
            // The name would lead out of pics/: its picture is missing.
        } catch (const std::invalid_argument&) {
            // A name that is no file name here: its picture is missing.
        }
    }
    return result;
}

Worksheet MakeWorksheet(const TQuizAnimals& animals, const std::filesystem::path& folder,
                        const SheetOptions& options) {
    Worksheet sheet;
    if (animals.empty()) {
        sheet.refusal = SheetRefusal::EmptyCatalogue;
        return sheet;
    }
    // IsOnLevel takes the level as a digit character, so 2 becomes '2'; this holds for single
    // digits only.
    const char level = static_cast<char>('0' + options.level);
    // Filled in before the remaining checks, so a caller told CountTooLarge can still say how many
    // animals the level has.
    sheet.levelAnimals = static_cast<std::size_t>(
        std::count_if(animals.begin(), animals.end(),
                      [&](const TQuizAnimal& animal) { return IsOnLevel(animal, level); }));
    if (sheet.levelAnimals == 0) {
        sheet.refusal = SheetRefusal::EmptyLevel;
        return sheet;
    }
    if (options.count && *options.count > sheet.levelAnimals) {
        sheet.refusal = SheetRefusal::CountTooLarge;
        return sheet;
    }
    const std::vector<SheetAnimal> drawn = SheetAnimals(animals, folder, options);
    // Taken from the draw rather than from options.count, because the draw may end early.
    sheet.animals = drawn.size();

    // The PDF is written straight into sheet.pdf, which is why later failures clear it: a caller
    // never gets half a document.
    QBuffer buffer(&sheet.pdf);
    if (!buffer.open(QIODevice::WriteOnly)) {
        sheet.refusal = SheetRefusal::PainterFailed;
        return sheet;
    }
    QPdfWriter writer(&buffer);
    writer.setPageSize(options.pageSize);
    // SheetPainter measures from the edge of the paper and keeps its own margins; a margin set
    // here would be added to them.
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setResolution(600);
    writer.setCreator(QStringLiteral("morvaskel-catalogue"));

    // A value out of range is brought to the nearest limit instead of refused: 25 becomes 20.
    const int perPage = std::clamp(options.perPage, kSheetMinPerPage, kSheetMaxPerPage);
    const int count = static_cast<int>(drawn.size());
    // Rounded up: 30 animals at 12 a page need (30 + 11) / 12 = 3 pages.
    const int questionPages = (count + perPage - 1) / perPage;

    QPainter painter;
    // The layout needs the painter's page size only, so the first painter is made before the
    // number of answer pages is known.
    SheetPainter measure(writer, painter, options, 0);
    const Grid grid = chooseGrid(perPage, measure.bodyWidthMm(), measure.bodyHeightMm());
    // On A4 245 / 7 gives 35 rows. At least one row is assumed, as the page count below divides by
    // this number.
    const int answerRows = std::max(1, static_cast<int>(measure.bodyHeightMm() / kAnswerRowMm));
    const int answerPages = (count + answerRows - 1) / answerRows;
    // Must be known before the first page is framed, since each footer prints the total: 30
    // animals on A4 at 12 a page make 3 + 1 = 4.
    sheet.pages = questionPages + answerPages;
    writer.setTitle(measure.titleLine());

    if (!painter.begin(&writer)) {
        sheet.refusal = SheetRefusal::PainterFailed;
        sheet.pdf.clear();
        return sheet;
    }
    SheetPainter page(writer, painter, options, sheet.pages);
    const double cellWidth = (page.bodyWidthMm() - (grid.columns - 1) * kGutterMm) / grid.columns;
    const double cellHeight = (page.bodyHeightMm() - (grid.rows - 1) * kGutterMm) / grid.rows;
    // The box in pixels handed to ReadFittedPicture. The longer side of the cell decides and the
    // padding is not taken off: 57.33 mm at 300 dpi gives 678 after rounding up.
    const int pictureBox = static_cast<int>(
        std::ceil(std::max(cellWidth, cellHeight - kLabelMm) / 25.4 * kPictureDpi));
    const QRectF bodyMm(kMarginMm, kMarginMm + kHeaderMm, page.bodyWidthMm(), page.bodyHeightMm());

    for (int i = 0; i < count; ++i) {
        if (i % perPage == 0)
            page.frame(page.titleLine(), i / perPage + 1);
        const int slot = i % perPage;
        // Cells fill row by row from the left. With 3 columns, slot 7 is column 1 of row 2,
        // counted from 0, and on A4 with 12 a page its corner lies at 76.33, 153.5 mm.
        const QRectF cell(bodyMm.x() + (slot % grid.columns) * (cellWidth + kGutterMm),
                          bodyMm.y() + (slot / grid.columns) * (cellHeight + kGutterMm), cellWidth,
                          cellHeight);
        const SheetAnimal& animal = drawn[static_cast<std::size_t>(i)];
        PictureRead read;
        if (animal.picture.empty())
            read.fault = PictureFault::Missing;
        else
            read =
                ReadFittedPicture(QString::fromStdString(Utf8FromPath(animal.picture)), pictureBox);
        // A null image counts as missing even when no fault was given, so an entry in
        // sheet.missing can carry PictureFault::None.
        if (read.fault == PictureFault::None && !read.image.isNull()) {
            page.cell(cell, i + 1, &read.image);
            continue;
        }
        page.cell(cell, i + 1, nullptr);
        // Drops any image before the result is moved into the list, which is there to carry the
        // reason only.
        read.image = QImage();
        sheet.missing.push_back(
            {static_cast<std::size_t>(i + 1), animal.name, animal.picture, std::move(read)});
    }

    const QString answersTitle =
        SheetText::tr("Answers") + QStringLiteral(" – ") + page.titleLine();
    for (int i = 0; i < count; ++i) {
        // Answer pages go on counting after the question pages: with 3 of those, the first is page
        // 4.
        if (i % answerRows == 0)
            page.frame(answersTitle, questionPages + i / answerRows + 1);
        page.answer(bodyMm.y() + (i % answerRows) * kAnswerRowMm, i + 1,
                    fromUtf8(drawn[static_cast<std::size_t>(i)].name));
    }
    // Ending the painter finishes the document, so it is done here, where its result can be
    // checked, and not left to the destructor. If it fails, the counts and the missing list stay
    // filled in, so refusal has to be looked at first.
    if (!painter.end()) {
        sheet.refusal = SheetRefusal::PainterFailed;
        sheet.pdf.clear();
    }
    return sheet;
}

bool SheetMayReplace(const std::filesystem::path& file) {
    if (KindOfFile(file) != FileKind::Regular)
        return true;
    // The content decides, not the file's extension. A regular file that cannot be opened, is
    // empty or has fewer than five bytes fails the comparison and is kept.
    QFile pdf(QString::fromStdString(Utf8FromPath(file)));
    return pdf.open(QIODevice::ReadOnly) && pdf.read(5) == "%PDF-";
}
