// The catalogue routines as the window uses them: they read the menu and fill the controls.
#include "tfmorvaskel.h"

#include "answerlistmodel.h"
#include "jpegheader.h"
#include "level.h"
#include "picturebounds.h"
#include "picturepath.h"
#include "picturereader.h"

#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QPixmap>

namespace {

// Gives the sentence that pictureFailure sets after its colon, so each return carries its own full
// stop. None and ReadError leave the switch by break and get the general sentence at the end;
// LoadAnimalPicture calls this only for faults other than None.
std::string reasonText(const PictureRead& read, const std::string& path) {
    const std::string size =
        std::to_string(read.size.width()) + " × " + std::to_string(read.size.height()) + " Pixel";
    switch (read.fault) {
    case PictureFault::None:
        break;
    case PictureFault::Missing:
        return "Die Datei fehlt.";
    case PictureFault::FolderNotSearchable: {
        // path() drops the file name: for "/a/b/luchs.jpg" the message names "/a/b".
        const std::string folder = QFileInfo(QString::fromStdString(path)).path().toStdString();
        return "Der Ordner \"" + folder + "\" darf nicht gelesen werden (keine Leserechte).";
    }
    case PictureFault::NotReadable:
        return "Die Datei darf nicht gelesen werden (keine Leserechte).";
    case PictureFault::Directory:
        return "Das ist ein Ordner, keine Datei.";
    case PictureFault::Fifo:
        return "Das ist eine benannte Pipe (FIFO), keine reguläre Datei.";
    case PictureFault::Device:
        return "Das ist eine Gerätedatei, keine reguläre Datei.";
    case PictureFault::Socket:
        return "Das ist ein Socket, keine reguläre Datei.";
    case PictureFault::NotRegular:
        return "Das ist keine reguläre Datei.";
    case PictureFault::NoDecoder:
        return "Für dieses Bildformat ist kein Decoder vorhanden.";
    case PictureFault::Invalid:
        return "Die Datei ist kein gültiges JPEG-Bild.";
    case PictureFault::Damaged:
        return "Die Datei ist kein gültiges JPEG-Bild: Sie ist beschädigt oder abgeschnitten, "
               "das Ende des Bildes fehlt.";
    case PictureFault::TooManyScans:
        return "Das JPEG-Bild hat zu viele Scans (mehr als " + std::to_string(kMaxJpegScans) +
               "); es würde zu lange dauern, es zu laden.";
    case PictureFault::TooLarge:
        // Whole-number division: a limit of 2,500,000 pixels would read as 2 Megapixel, so a limit
        // that is no multiple of a million shows too low.
        return "Das Bild ist zu groß (" + size + ", höchstens " +
               std::to_string(kMaxPicturePixels / 1'000'000) + " Megapixel).";
    case PictureFault::FileTooLarge:
        return "Die Datei ist zu groß (" + std::to_string(read.fileBytes) + " Bytes, höchstens " +
               std::to_string(kMaxPictureFileBytes / (1024 * 1024)) + " MiB).";
    case PictureFault::TooCostly:
        return "Das Bild braucht zum Laden zu viel Speicher (" +
               MebibyteText(read.cost).toStdString() + ", höchstens " +
               MebibyteText(kMaxDecodeBytes).toStdString() + ").";
    case PictureFault::ReadError:
        break;
    }
    // An empty detail ends the sentence at once, a detail "x" gives "... gelesen werden: x."; the
    // full stop is added here, so the detail should come without one.
    return "Die Datei kann nicht gelesen werden" +
           (read.detail.isEmpty() ? std::string(".") : ": " + read.detail.toStdString() + ".");
}

// The window gives cobAnimals this model when it makes it.
AnswerListModel* answerList(const QComboBox* box) {
    // The cast is unchecked: a box with another kind of model would mean undefined behaviour.
    return static_cast<AnswerListModel*>(box->model());
}

// The caller puts the quotation marks into what, since it is either a quoted path or a phrase such
// as für "Luchs".
std::string pictureFailure(const std::string& what, const std::string& reason) {
    return "Das Bild " + what + " kann nicht geladen werden: " + reason;
}

} // namespace

bool TfMorvaskel::shortNamesInUse() const {
    return run_.shortNamesInUse();
}

void TfMorvaskel::FillAnimalList(const TQuizAnimals& levelAnimals) {
    // The bytes go with the entry: answers are compared on them, not on the shown text.
    answerList(cobAnimals)->setEntries(::FillAnimalList(levelAnimals, shortNamesInUse()));
    // Resetting the model invalidates the box's old index, so the first row is selected after the
    // fill. An empty list has no row 0, and the index is then -1.
    cobAnimals->setCurrentIndex(0);
}

// With nothing selected the index is -1, which entry() answers with an empty string.
std::string TfMorvaskel::selectedAnswer() const {
    return answerList(cobAnimals)->entry(cobAnimals->currentIndex());
}

// Both failures leave as PictureError before the label is touched, so imAnimal keeps the pixmap it
// had.
void TfMorvaskel::LoadAnimalPicture(const TQuizAnimal& animal) {
    std::string path;
    try {
        path = AnimalPicturePath(animal);
    } catch (const PicturePathError& e) {
        // There is no path to show yet, so the message names the animal instead.
        throw PictureError(pictureFailure("für \"" + animal.Name.str() + "\"", e.what()));
    }
    const PictureRead read = ReadBoxPicture(QString::fromStdString(path), kPictureBoxSize);
    if (read.fault != PictureFault::None)
        throw PictureError(pictureFailure("\"" + path + "\"", reasonText(read, path)));
    // Unscaled and centred: of a larger picture only the middle was decoded, cut at the box.
    const QImage& image = read.image;
    imAnimal->setPixmap(QPixmap::fromImage(image));
}
