// Colours of text that must be read: contrast as the WCAG measure it, and the shade of a wanted
// colour that reads on a given background. Plain C++, so that the rules are tested as tables.
#pragma once

namespace feedback {

struct Rgb {
    int red = 0; // 0 to 255 each
    int green = 0;
    int blue = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// The least contrast for normal text (WCAG 2, level AA).
inline constexpr double kReadableContrast = 4.5;

// Relative luminance (0 to 1) and contrast ratio (1 to 21) as the WCAG define them.
double relativeLuminance(Rgb colour);
double contrastRatio(Rgb a, Rgb b);

// `wanted` itself when it reads on `background`; otherwise the shade of its hue, changed in
// lightness only, nearest to it that reads; where no shade of that hue reads, `text` (the
// scheme's own text colour).
Rgb readableShade(Rgb wanted, Rgb background, Rgb text, double minimum = kReadableContrast);

} // namespace feedback
