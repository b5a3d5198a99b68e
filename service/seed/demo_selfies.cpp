/*
 * Draws a 96 by 128 portrait pixel by pixel into an RGB buffer and hands it to the attendance JPEG
 * encoder. Shirt and skin colours come from person. seed moves the face sideways, tints the
 * background and drives the grain, so different seeds give different bytes.
 */
#include "service/seed/demo_selfies.h"

#include "service/attendance/jpeg.h"

#include <algorithm>
#include <array>
#include <vector>

namespace lumora::service {

namespace {

constexpr int kWidth = 96;
constexpr int kHeight = 128;

struct Rgb
{
    int r, g, b;
};

// Linear blend from a at t = 0 to b at t = 1; each channel is truncated toward zero.
Rgb mix(const Rgb& a, const Rgb& b, double t)
{
    return {static_cast<int>(a.r + (b.r - a.r) * t), static_cast<int>(a.g + (b.g - a.g) * t),
            static_cast<int>(a.b + (b.b - a.b) * t)};
}

// True for points inside or on the axis-aligned ellipse centred at (cx, cy) with radii rx and ry.
bool inEllipse(int x, int y, double cx, double cy, double rx, double ry)
{
    const double dx = (x - cx) / rx;
    const double dy = (y - cy) / ry;
    return dx * dx + dy * dy <= 1.0;
}

} // namespace

std::string demoSelfie(int person, std::uint32_t seed)
{
    static const std::array<Rgb, 6> shirts = {
        Rgb{37, 99, 235}, Rgb{22, 163, 74}, Rgb{220, 38, 38},
        Rgb{234, 179, 8}, Rgb{147, 51, 234}, Rgb{14, 165, 233}};
    static const std::array<Rgb, 3> skins = {Rgb{224, 172, 105}, Rgb{198, 134, 66},
                                             Rgb{241, 194, 125}};
    // Shirt and skin cycle independently: person 3 gets the fourth shirt and the first skin.
    const Rgb shirt = shirts[static_cast<std::size_t>(person) % shirts.size()];
    const Rgb skin = skins[static_cast<std::size_t>(person) % skins.size()];
    const Rgb hair{40, 30, 25};
    // The wall behind: a workshop grey that shifts a little with the day and light.
    const Rgb top{static_cast<int>(150 + seed % 60), static_cast<int>(160 + (seed / 7) % 50),
                  static_cast<int>(170 + (seed / 13) % 40)};
    const Rgb bottom{90, 95, 100};
    // The face centre shifts between 44 and 52 pixels across.
    const double faceX = 48 + static_cast<int>(seed % 9) - 4;

    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(kWidth) * kHeight * 3);
    std::uint32_t noise = seed * 2654435761u + 1;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            Rgb c = mix(top, bottom, static_cast<double>(y) / kHeight);
            // The first match wins: shoulders, then hair limited to rows above 38, then the face,
            // then a neck strip on rows 81 to 107. The shoulder ellipse is centred at row 150, so
            // part of it lies below the image.
            if (inEllipse(x, y, faceX, 150, 46, 44))
                c = shirt;
            else if (inEllipse(x, y, faceX, 52, 22, 30) && y < 38)
                c = hair;
            else if (inEllipse(x, y, faceX, 58, 20, 26))
                c = skin;
            else if (x > faceX - 7 && x < faceX + 7 && y > 80 && y < 108)
                c = skin;
            noise = noise * 1664525u + 1013904223u;
            // The top byte of the generator gives grain from -4 to 4, added to every channel;
            // clamping keeps each channel within 0 to 255.
            const int grain = static_cast<int>((noise >> 24) % 9) - 4;
            std::uint8_t* px = &rgb[(static_cast<std::size_t>(y) * kWidth + x) * 3];
            px[0] = static_cast<std::uint8_t>(std::clamp(c.r + grain, 0, 255));
            px[1] = static_cast<std::uint8_t>(std::clamp(c.g + grain, 0, 255));
            px[2] = static_cast<std::uint8_t>(std::clamp(c.b + grain, 0, 255));
        }
    }
    return attendance::encodeJpeg(kWidth, kHeight, rgb, 70);
}

} // namespace lumora::service
