#include "cataloguefixture.h"

#include "catalogue.h"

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
    std::memcpy(raw.data(), &animal, kRecordSize);
    return raw;
}

TQuizAnimal animal(const QByteArray& name, const QByteArray& shortName, const QByteArray& levels,
                   const QByteArray& umlaut) {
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
        // The blocks from the last to the first, into one room that is filled with other bytes
        // in between and sometimes has another size: none of them may show up in a block.
        animals.clear();
        const AnimalRecordBlocks blocks(file);
        animals.assign(blocks.records(), TQuizAnimal{});
        TQuizAnimals room;
        for (std::size_t index = blocks.blocks(); index-- > 0;) {
            room.resize(AnimalRecordBlocks::kBlockRecords + (index % 2) * 7);
            std::memset(static_cast<void*>(room.data()), 0xAB, room.size() * sizeof(TQuizAnimal));
            blocks.read(index, room);
            std::copy(room.begin(), room.end(),
                      animals.begin() +
                          static_cast<std::ptrdiff_t>(index * AnimalRecordBlocks::kBlockRecords));
        }
        return blocks.leftOut();
    }
    return std::filesystem::file_size(file) % kRecordSize;
}

} // namespace fixture
