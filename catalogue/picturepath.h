// Where an animal's picture lives.
#pragma once

#include "quizanimal.h"

#include <stdexcept>
#include <string>

inline constexpr const char* kPictureFolder = "pics";

// The name would make the picture path leave the picture folder.
class PicturePathError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// "./pics/" + the trimmed name with spaces as underscores + ".jpg", with the platform's native
// separators. Throws PicturePathError when the name holds a path separator (and so could
// climb out of pics/ with "..") or a NUL byte.
std::string AnimalPicturePath(const TQuizAnimal& animal);
