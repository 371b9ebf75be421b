// Records and catalogue files for the catalogue tests, built from the tests' own tables.
#pragma once

#include "quizanimal.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QMetaType>
#include <QTemporaryDir>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

Q_DECLARE_METATYPE(TQuizAnimal)
Q_DECLARE_METATYPE(TQuizAnimals)

namespace fixture {

inline QByteArray bytes(std::string_view s) {
    return QByteArray(s.data(), static_cast<qsizetype>(s.size()));
}

QByteArrayList byteList(const std::vector<std::string>& strings);

// The record as it lies in the file, so that a failed comparison shows every byte.
QByteArray recordBytes(const TQuizAnimal& animal);

// MakeAnimal for QByteArray texts, which may hold NUL bytes.
TQuizAnimal animal(const QByteArray& name, const QByteArray& shortName = {},
                   const QByteArray& levels = {}, const QByteArray& umlaut = {});

// A temporary folder that holds the catalogue files of one test.
class CatalogueFolder {
public:
    bool isValid() const { return dir_.isValid(); }
    std::filesystem::path path(const char* fileName = "morvaskel.dat") const;

    // WriteAnimals, then trailing appended as it is (for sizes that are no multiple of a
    // record). Throws std::runtime_error when the file cannot be made.
    std::filesystem::path write(const TQuizAnimals& animals, const QByteArray& trailing = {},
                                const char* fileName = "morvaskel.dat") const;

private:
    QTemporaryDir dir_;
};

// The two ways a catalogue file is read: LoadAnimals and ReadAnimalRecords.
enum class Reader { Load, Records };

// Reads file with reader; returns the bytes after the last whole record, as ReadAnimalRecords
// tells them (for LoadAnimals, worked out from the file's size). Throws what the reader throws.
std::size_t readWith(Reader reader, TQuizAnimals& animals, const std::filesystem::path& file);

} // namespace fixture
