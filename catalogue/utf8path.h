// File names from UTF-8 bytes and back. The catalogue's texts and the command line are UTF-8,
// but std::filesystem::path(std::string) reads its bytes in the ANSI code page on Windows.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// The path that the UTF-8 bytes name. Throws std::invalid_argument where names are UTF-16
// (Windows) and the bytes are not UTF-8, as no file can have that name there.
std::filesystem::path PathFromUtf8(std::string_view utf8);

// The path's name as UTF-8 bytes (on POSIX systems its bytes as they are).
std::string Utf8FromPath(const std::filesystem::path& path);
