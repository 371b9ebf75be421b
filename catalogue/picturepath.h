// Where an animal's picture lives.
#pragma once

#include "quizanimal.h"

#include <stdexcept>
#include <string>
#include <string_view>

inline constexpr const char* kPictureFolder = "pics";

// The game shows a picture unscaled in a box of this many pixels square and cuts off the rest.
inline constexpr int kPictureBoxSize = 400;

// The name would make the picture path leave the picture folder.
class PicturePathError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The text without its leading and trailing bytes <= 32 (spaces and control characters).
std::string TrimBlanks(std::string_view text);

// Whether AnimalPicturePath refuses the name: trimmed, it holds a path separator or a NUL byte.
bool PicturePathRefused(std::string_view name);

// The picture's file name for a name: trimmed, spaces as underscores, ".jpg" behind. No check
// for separators; AnimalPicturePath makes that.
std::string PictureFileName(std::string_view name);

// "./pics/" + the trimmed name with spaces as underscores + ".jpg", with the platform's native
// separators. Throws PicturePathError when the name holds a path separator (and so could
// climb out of pics/ with "..") or a NUL byte.
std::string AnimalPicturePath(const TQuizAnimal& animal);
