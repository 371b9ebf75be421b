// Where a quiz folder ends, and which of the files in its pics/ are photos to be read.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

// Decides whether a path, once every link in it is followed, still lies inside the folder.
class FolderBounds {
public:
    explicit FolderBounds(const std::filesystem::path& folder);

    enum Where { Inside, Outside, Unknown };

    // Unknown when a folder on the way may not be entered, so the links cannot be followed.
    Where where(const std::filesystem::path& path) const;

    bool contains(const std::filesystem::path& path) const { return where(path) == Inside; }

private:
    std::filesystem::path root_;
};

// Hidden files and what phones and desktops leave beside the photos (an iPhone's .AAE edits and
// .MOV live photos, Windows' Thumbs.db, the Mac's .DS_Store): no pictures, and nothing to report.
bool IsCompanionFile(const std::string& name);

// The files of pics/ by name, in name order: those a reader understands, and the others that
// are not companion files. Entries that are no regular file are left out.
struct PictureFolderFiles {
    std::vector<std::string> pictures;
    std::vector<std::string> unreadable;
};
PictureFolderFiles ListPictureFolder(const std::filesystem::path& pics, std::error_code& error);

// The end of the line for a file in pics/ that no reader understands.
std::string UnreadableFileText();
