#include "quizfolder.h"

#include "messages.h"
#include "picturereader.h"
#include "utf8path.h"

#include <QString>

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>
#include <system_error>

namespace fs = std::filesystem;

FolderBounds::FolderBounds(const fs::path& folder) : root_(fs::canonical(folder)) {}

FolderBounds::Where FolderBounds::where(const fs::path& path) const {
    std::error_code error;
    const fs::path real = fs::weakly_canonical(path, error);
    if (error)
        return error == std::errc::permission_denied ? Unknown : Outside;
    return std::mismatch(root_.begin(), root_.end(), real.begin(), real.end()).first == root_.end()
               ? Inside
               : Outside;
}

namespace {

std::string lower(std::string_view text) {
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return result;
}

} // namespace

bool IsCompanionFile(const std::string& name) {
    if (name.starts_with('.'))
        return true;
    const std::string folded = lower(name);
    if (folded == "thumbs.db" || folded == "desktop.ini")
        return true;
    constexpr std::array<std::string_view, 3> kExtensions{".aae", ".mov", ".xmp"};
    return std::any_of(kExtensions.begin(), kExtensions.end(),
                       [&](std::string_view extension) { return folded.ends_with(extension); });
}

PictureFolderFiles ListPictureFolder(const fs::path& pics, std::error_code& error) {
    PictureFolderFiles files;
    for (const fs::directory_entry& entry : fs::directory_iterator(pics, error)) {
        std::error_code kindError;
        const std::string name = Utf8FromPath(entry.path().filename());
        if (IsCompanionFile(name) || !entry.is_regular_file(kindError))
            continue;
        if (CanReadPictureFormat(PictureFormat(QString::fromStdString(name))))
            files.pictures.push_back(name);
        else
            files.unreadable.push_back(name);
    }
    std::sort(files.pictures.begin(), files.pictures.end());
    std::sort(files.unreadable.begin(), files.unreadable.end());
    return files;
}

std::string UnreadableFileText() {
    return ToolText("Photos", "no reader understands this kind of file, so it is left out (JPEG, "
                              "PNG, HEIC, WebP, TIFF, GIF and BMP photos are read; convert it to "
                              "one of them)");
}
