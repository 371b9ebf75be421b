/*
 * Turns an animal's stored full name into the relative path of its picture, throwing
 * PicturePathError when the name cannot serve as a single file name. The name is trimmed, then
 * checked, then given underscores and its extension. PicturePathRefused applies the same checks
 * without throwing.
 */
#include "picturepath.h"

#include <algorithm>
#include <filesystem>

namespace {

// Without the cast, UTF-8 bytes from 0x80 up would be negative where char is signed and count as
// blanks.
bool isBlankOrControl(char c) {
    return static_cast<unsigned char>(c) <= 32;
}

} // namespace

std::string TrimBlanks(std::string_view text) {
    const auto first = std::find_if_not(text.begin(), text.end(), isBlankOrControl);
    const auto last = std::find_if_not(text.rbegin(), text.rend(), isBlankOrControl).base();
    return first < last ? std::string(first, last) : std::string();
}

bool PicturePathRefused(std::string_view name) {
    const auto first = std::find_if_not(name.begin(), name.end(), isBlankOrControl);
    const auto last = std::find_if_not(name.rbegin(), name.rend(), isBlankOrControl).base();
    // In a name of blanks only, last lies before first; max makes that an empty range, so it is
    // not refused.
    return std::any_of(first, std::max(first, last),
                       [](char c) { return c == '/' || c == '\\' || c == '\0'; });
}

std::string PictureFileName(std::string_view name) {
    std::string file = TrimBlanks(name);
    // Each inner space counts: " Roter  Panda " gives "Roter__Panda.jpg".
    std::replace(file.begin(), file.end(), ' ', '_');
    return file + ".jpg";
}

std::string AnimalPicturePath(const TQuizAnimal& animal) {
    std::string name = TrimBlanks(animal.Name.view());

    // First, because what() ends at the first NUL: the name must not go into the text raw.
    if (const std::size_t nul = name.find('\0'); nul != std::string::npos)
        throw PicturePathError("der Name \"" + name.substr(0, nul) +
                               "\\0...\" enthält ein Nullbyte und taugt nicht als Dateiname");
    if (name.find_first_of("/\\") != std::string::npos)
        throw PicturePathError("der Name \"" + name +
                               "\" enthält einen Pfadtrenner und würde aus dem Ordner \"" +
                               kPictureFolder + "\" herausführen");

    std::string path = std::string("./") + kPictureFolder + "/" + PictureFileName(name);
    const char native = static_cast<char>(std::filesystem::path::preferred_separator);
    // The name holds no slash by now, so only separators in the folder prefix change.
    std::replace(path.begin(), path.end(), '/', native);
    return path;
}
