// From a folder of photos to a quiz: a first table from the file names, and pictures fitted to
// the game's box.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

struct ToolReport {
    std::vector<std::string> out; // lines for standard output
    std::vector<std::string> err; // problems, for standard error
    int status = 0;               // 0 done, 1 done with problems, 2 could not run
};

// A table with one row per picture in folder/pics, in name order: Name from the file name
// (underscores as spaces), no short name, on every level, no umlaut rule. Refuses to replace an
// existing table unless overwrite is set.
ToolReport InitTable(const std::filesystem::path& folder, const std::filesystem::path& table,
                     bool overwrite);

// Appends a row like InitTable's for each picture in folder/pics that no row of the existing table
// shows, in the table's separator, encoding and line end; every existing byte stays.
ToolReport AddToTable(const std::filesystem::path& folder, const std::filesystem::path& table);

// Why folder/originals cannot keep originals (a link, or not a folder), or empty when it can or
// is not there yet.
std::string OriginalsFolderProblem(const std::filesystem::path& folder);

// Makes every picture in folder/pics one the game shows whole: turned upright, scaled down to fit
// box x box, written as pics/<Name>.jpg. Each changed original goes to folder/originals.
ToolReport FitPictures(const std::filesystem::path& folder, int box);
