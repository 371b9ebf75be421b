// A game folder for one test: a catalogue written from records, pictures of plain colours,
// and the process's current directory pointing into it while the folder lives.
#pragma once

#include "catalogue.h"
#include "picturepath.h"
#include "replacingfile.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

class GameFolder {
public:
    GameFolder() : previous_(QDir::currentPath()) {
        QVERIFY(dir_.isValid());
        QVERIFY(QDir(dir_.path()).mkdir(QStringLiteral("pics")));
        QVERIFY(QDir::setCurrent(dir_.path()));
    }
    ~GameFolder() { QDir::setCurrent(previous_); }
    GameFolder(const GameFolder&) = delete;
    GameFolder& operator=(const GameFolder&) = delete;

    QString path() const { return dir_.path(); }

    void writeCatalogue(const TQuizAnimals& animals) const {
        WriteAnimals(animals, (dir_.path() + QStringLiteral("/morvaskel.dat")).toStdString());
    }

    // The animal's picture as the game looks for it, filled with one colour.
    void addPicture(const TQuizAnimal& animal, const QColor& colour, QSize size = {120, 80}) const {
        QImage image(size, QImage::Format_RGB32);
        image.fill(colour);
        QVERIFY(image.save(picturePath(animal), "JPEG", 100));
    }

    QString picturePath(const TQuizAnimal& animal) const {
        return dir_.filePath(QFile::decodeName(AnimalPicturePath(animal).c_str()));
    }

private:
    QString previous_;
    QTemporaryDir dir_;
};

// JPEG is lossy: a colour read back is close to the one written.
inline bool nearColour(const QColor& a, const QColor& b) {
    return std::abs(a.red() - b.red()) < 12 && std::abs(a.green() - b.green()) < 12 &&
           std::abs(a.blue() - b.blue()) < 12;
}
