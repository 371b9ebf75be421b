// The catalogue routines as the window uses them: they read the menu and fill the controls.
#include "tfmorvaskel.h"

#include "level.h"
#include "picturepath.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>

namespace {

std::string reasonText(const QImageReader& reader) {
    switch (reader.error()) {
    case QImageReader::DeviceError:
        return "Die Datei kann nicht gelesen werden.";
    case QImageReader::UnsupportedFormatError:
        return "Für dieses Bildformat ist kein Decoder vorhanden.";
    case QImageReader::InvalidDataError:
        return "Die Datei ist kein gültiges JPEG-Bild.";
    default:
        return reader.errorString().toStdString();
    }
}

std::string pictureFailure(const std::string& what, const std::string& reason) {
    return "Das Bild " + what + " kann nicht geladen werden: " + reason;
}

} // namespace

bool TfMorvaskel::shortNamesInUse() const {
    return run_.shortNamesInUse();
}

void TfMorvaskel::SelectLevelAnimals(const TQuizAnimals& animals, char level,
                                     TQuizAnimals& levelAnimals, TQuizAnimalsDone& animalsDone) {
    ::SelectLevelAnimals(animals, level, levelAnimals, animalsDone);
    FillAnimalList(levelAnimals);
}

void TfMorvaskel::FillAnimalList(const TQuizAnimals& levelAnimals) {
    const std::vector<std::string> entries = ::FillAnimalList(levelAnimals, shortNamesInUse());
    cobAnimals->clear();
    for (const std::string& entry : entries) {
        // The bytes go with the entry: answers are compared on them, not on the shown text.
        const QByteArray bytes = QByteArray::fromStdString(entry);
        cobAnimals->addItem(QString::fromUtf8(bytes), bytes);
    }
    cobAnimals->setCurrentIndex(0);
}

std::string TfMorvaskel::AnimalName(const TQuizAnimals& animals, std::int32_t index) const {
    return ::AnimalName(animals, index, shortNamesInUse());
}

std::string TfMorvaskel::selectedAnswer() const {
    return cobAnimals->currentData().toByteArray().toStdString();
}

void TfMorvaskel::LoadAnimalPicture(const TQuizAnimal& animal) {
    std::string path;
    try {
        path = AnimalPicturePath(animal);
    } catch (const PicturePathError& e) {
        throw PictureError(pictureFailure("für \"" + animal.Name.str() + "\"", e.what()));
    }
    const QString file = QFile::decodeName(QByteArray::fromStdString(path));
    const QFileInfo info(file);
    if (!info.exists())
        throw PictureError(pictureFailure("\"" + path + "\"", "Die Datei fehlt."));
    if (!info.isFile())
        throw PictureError(pictureFailure("\"" + path + "\"", "Das ist keine Datei."));
    // The decoder goes by the extension; the content is not sniffed for another format.
    QImageReader reader(file, info.suffix().toLower().toLatin1());
    reader.setAutoDetectImageFormat(false);
    QImage image = reader.read();
    if (image.isNull())
        throw PictureError(pictureFailure("\"" + path + "\"", reasonText(reader)));

    // Unscaled and centred: a larger picture is cut at the edges of the box.
    if (image.width() > kPictureBoxSize || image.height() > kPictureBoxSize) {
        const int width = std::min(image.width(), kPictureBoxSize);
        const int height = std::min(image.height(), kPictureBoxSize);
        image =
            image.copy((image.width() - width) / 2, (image.height() - height) / 2, width, height);
    }
    imAnimal->setPixmap(QPixmap::fromImage(image));
}
