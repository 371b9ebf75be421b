// What would go wrong when the quiz in a game folder is played.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

struct FolderCheck {
    std::size_t animals = 0;
    // One line each, in the order: catalogue, animals in catalogue order, levels, pics/.
    std::vector<std::string> problems;
    // Worth knowing but not wrong, such as animals sharing a short name.
    std::vector<std::string> notes;
};

// Loads folder/morvaskel.dat as the game does and looks at it and at folder/pics. Reads nothing
// outside folder (a link that leads out is reported, not followed) and changes nothing.
FolderCheck CheckGameFolder(const std::filesystem::path& folder);
