// What would go wrong when the quiz in a game folder is played.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

struct PictureRead;

// Of each kind only the first kMaxListedProblems lines are kept; the rest are counted.
struct FolderCheck {
    std::size_t animals = 0;
    // One line each, in the order: catalogue, animals in catalogue order, levels, pics/.
    std::vector<std::string> problems;
    // Worth knowing but not wrong, such as animals sharing a short name.
    std::vector<std::string> notes;
    // Probably wrong, but the game plays it: a name the umlaut rule likely spells wrong.
    std::vector<std::string> warnings;
    // How many there are beyond the lines kept.
    std::size_t moreProblems = 0;
    std::size_t moreNotes = 0;
    std::size_t moreWarnings = 0;
};

// Loads folder/morvaskel.dat as the game does and looks at it and at folder/pics. Reads nothing
// outside folder (a link that leads out is reported, not followed) and changes nothing.
FolderCheck CheckGameFolder(const std::filesystem::path& folder);

// What is wrong with a picture that failed to read, as a line's end: "is a folder, not a file".
std::string PictureFaultText(const PictureRead& read, const std::string& format = "JPEG");
