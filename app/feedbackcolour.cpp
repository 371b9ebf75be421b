/*
 * Measures the contrast of two colours and finds a shade of a wanted colour that reads on a
 * background. readableShade converts the colour to hue, saturation and lightness, varies the
 * lightness alone and turns each candidate back to bytes before measuring it. What is measured is
 * therefore the rounded colour that the caller gets. The functions keep no state between calls.
 */
#include "feedbackcolour.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace feedback {

namespace {

struct Hsl {
    double hue = 0; // 0 to 6, in sixths of the circle
    double saturation = 0;
    double lightness = 0;
};

Hsl toHsl(Rgb colour) {
    const std::array channels{colour.red / 255.0, colour.green / 255.0, colour.blue / 255.0};
    const auto [low, high] = std::minmax_element(channels.begin(), channels.end());
    Hsl hsl;
    hsl.lightness = (*low + *high) / 2;
    const double chroma = *high - *low;
    // A grey has no hue, and for black or white the division below would be by zero; hue and
    // saturation stay 0.
    if (chroma == 0)
        return hsl;
    hsl.saturation = chroma / (1 - std::abs(2 * hsl.lightness - 1));
    const double r = channels[0], g = channels[1], b = channels[2];
    // Adding 6 before fmod keeps the hue from going negative: (255, 0, 51) gives -0.2, which
    // becomes 5.8.
    if (high == channels.begin())
        hsl.hue = std::fmod((g - b) / chroma + 6, 6);
    else if (high == channels.begin() + 1)
        hsl.hue = (b - r) / chroma + 2;
    else
        hsl.hue = (r - g) / chroma + 4;
    return hsl;
}

// Reverses toHsl: hue 0, saturation 1 and lightness 0.25 give chroma 0.5 and base 0, so red is
// 127.5, rounded to (128, 0, 0).
Rgb toRgb(const Hsl& hsl) {
    const double chroma = (1 - std::abs(2 * hsl.lightness - 1)) * hsl.saturation;
    const double second = chroma * (1 - std::abs(std::fmod(hsl.hue, 2) - 1));
    double r = 0, g = 0, b = 0;
    switch (static_cast<int>(hsl.hue) % 6) {
    case 0:
        r = chroma, g = second;
        break;
    case 1:
        r = second, g = chroma;
        break;
    case 2:
        g = chroma, b = second;
        break;
    case 3:
        g = second, b = chroma;
        break;
    case 4:
        r = second, b = chroma;
        break;
    default:
        r = chroma, b = second;
        break;
    }
    const double base = hsl.lightness - chroma / 2;
    auto byte = [base](double channel) {
        return static_cast<int>(std::lround(std::clamp(channel + base, 0.0, 1.0) * 255));
    };
    return {byte(r), byte(g), byte(b)};
}

bool grey(Rgb colour) {
    return colour.red == colour.green && colour.green == colour.blue;
}

} // namespace

double relativeLuminance(Rgb colour) {
    auto linear = [](int byte) {
        const double channel = byte / 255.0;
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.red) + 0.7152 * linear(colour.green) +
           0.0722 * linear(colour.blue);
}

double contrastRatio(Rgb a, Rgb b) {
    const double first = relativeLuminance(a);
    const double second = relativeLuminance(b);
    // The lighter colour goes on top, so the order of the arguments does not matter; black and
    // white give 1.05 / 0.05 = 21.
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

// Pure red on white reaches only about 4.0, so with the default minimum the search darkens it to
// (238, 0, 0), about 4.53.
Rgb readableShade(Rgb wanted, Rgb background, Rgb text, double minimum) {
    if (contrastRatio(wanted, background) >= minimum)
        return wanted;
    const Hsl hsl = toHsl(wanted);
    // Steps finer than one level of a channel; each side stops where the hue turns to black or
    // white, which no longer tell right from wrong by colour.
    constexpr int kSteps = 1024;
    const int start = static_cast<int>(std::lround(hsl.lightness * kSteps));
    bool darkerLeft = true;
    bool lighterLeft = true;
    for (int distance = 1; distance <= kSteps && (darkerLeft || lighterLeft); ++distance) {
        // The darker shade is tried first and wins when both at the same distance read.
        for (const int sign : {-1, 1}) {
            bool& left = sign < 0 ? darkerLeft : lighterLeft;
            const int step = start + sign * distance;
            if (!left || step < 0 || step > kSteps) {
                left = false;
                continue;
            }
            Hsl shade = hsl;
            shade.lightness = double(step) / kSteps;
            const Rgb candidate = toRgb(shade);
            // A grey wanted colour closes both sides at the first distance, so the result is the
            // text colour.
            if (grey(candidate)) {
                left = false;
                continue;
            }
            if (contrastRatio(candidate, background) >= minimum)
                return candidate;
        }
    }
    // Returned as it is, without measuring its contrast against the background.
    return text;
}

} // namespace feedback
