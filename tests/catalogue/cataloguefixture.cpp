/*
 * Builds the records and files that the catalogue tests feed to the code under test, and turns
 * records and name lists into byte arrays that can be compared exactly. A test makes records with
 * animal, has CatalogueFolder write them to a file in a temporary folder, and passes the returned
 * path to a reader.
 */
#include "cataloguefixture.h"

#include "catalogue.h"
#include "replacingfile.h"

#include <QFile>

#include <cstring>
#include <stdexcept>

namespace fixture {

QByteArrayList byteList(const std::vector<std::string>& strings) {
    QByteArrayList list;
    for (const std::string& s : strings)
        list.append(bytes(s));
    return list;
}

QByteArray recordBytes(const TQuizAnimal& animal) {
    QByteArray raw(static_cast<qsizetype>(kRecordSize), '\0');
    // The copy relies on the record being plain memory of at least kRecordSize bytes. The array
    // already has that length, so NUL bytes inside the record count as content.
    std::memcpy(raw.data(), &animal, kRecordSize);
    return raw;
}

TQuizAnimal animal(const QByteArray& name, const QByteArray& shortName, const QByteArray& levels,
                   const QByteArray& umlaut) {
    // The size is passed along because a view made from the pointer alone would stop at the first
    // NUL.
    const auto view = [](const QByteArray& a) {
        return std::string_view(a.constData(), static_cast<std::size_t>(a.size()));
    };
    return MakeAnimal(view(name), view(shortName), view(levels), view(umlaut));
}

std::filesystem::path CatalogueFolder::path(const char* fileName) const {
    return std::filesystem::path(dir_.path().toStdString()) / fileName;
}

std::filesystem::path CatalogueFolder::write(const TQuizAnimals& animals,
                                             const QByteArray& trailing,
                                             const char* fileName) const {
    if (!dir_.isValid())
        throw std::runtime_error("no temporary folder");
    const std::filesystem::path file = path(fileName);
    WriteAnimals(animals, file);
    if (!trailing.isEmpty()) {
        // Append keeps the records just written. The file object closes at the end of this block,
        // so the extra bytes are flushed before the path is returned.
        QFile f(QString::fromStdString(file.string()));
        if (!f.open(QIODevice::Append) || f.write(trailing) != trailing.size())
            throw std::runtime_error("cannot append to " + file.string());
    }
    return file;
}

std::size_t readWith(Reader reader, TQuizAnimals& animals, const std::filesystem::path& file) {
    if (reader == Reader::Load) {
        LoadAnimals(animals, file);
    } else if (reader == Reader::Records) {
        ReadAnimalRecords(animals, file);
    } else {
        return ReadAnimalRecords(animals, file);
    }
    return std::filesystem::file_size(file) % kRecordSize;
}

} // namespace fixture
