/*
 * Turns UTF-8 bytes into a path and back through char8_t strings, which std::filesystem takes as
 * UTF-8 on every platform.
 */
#include "utf8path.h"

#include "text.h"

#include <stdexcept>
#include <type_traits>

std::filesystem::path PathFromUtf8(std::string_view utf8) {
    // Where value_type is char, the bytes go through unchecked.
    if constexpr (std::is_same_v<std::filesystem::path::value_type, wchar_t>) {
        if (!IsUtf8(utf8))
            throw std::invalid_argument(QuoteText(utf8) +
                                        " is not UTF-8, so it cannot be a file name here");
    }
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string Utf8FromPath(const std::filesystem::path& path) {
    const std::u8string name = path.u8string();
    return std::string(name.begin(), name.end());
}
