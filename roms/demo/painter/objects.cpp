// The lettering, and the pictures of the sprites.
#include "painter.h"
#include "video/osd_fonts.h"

#include <algorithm>
#include <cmath>

namespace {

// The title's letters are made of slanted bars with level ends.
struct Stroke {
    // The two x values are the bar's left edge at the top and bottom of the whole letter, even for
    // a bar that covers only the lines from `top` up to, but not including, `bottom`.
    int top_x, bottom_x, top, bottom, width;
};

constexpr int LETTER_HEIGHT = 42;
constexpr Stroke STROKES[] = {
    {0, 19, 0, 42, 15},    {38, 19, 0, 42, 15},                                                 // V
    {58, 58, 0, 42, 14},   {58, 58, 0, 10, 42},   {58, 58, 16, 26, 36},   {58, 58, 32, 42, 42}, // E
    {105, 141, 0, 42, 17}, {141, 105, 0, 42, 17},                                               // X
    {181, 162, 0, 42, 15}, {181, 200, 0, 42, 15}, {174, 174, 27, 36, 30},                       // A
};

constexpr std::string_view MOTTO = "FIVE CONSOLES IN ONE";

// The letters stand for the colours of SHIP_INKS.
constexpr std::string_view SHIP[] = {
    "..####..........................", "..#rrW#.........................",
    "...#rrW#........................", "...#RrrW#.......#####...........",
    "....#RrrW#....##WWccc##.........", ".####RRrrW####bWccccbbb###......",
    "#ss#WWWWWWWWWWWbbbbbbbbWWW###...", "yod#hhhhhhhhhhhWWWWWWWWhhhWWW##.",
    "Wyd#hrrrrrrrrrrrrrrrrrrrrrhhhhW#", "Wyd#sshWWWWWWWWWhhhhhhhhssssss#.",
    "yod#sshhhhhhhhsdssssssddd#####..", "#dd#dhhhhhhss#ddddddd####.......",
    ".###hhhhss###########...........", "..#rrrR###......................",
    ".#RR###.........................", ".###............................",
};
// A letter's position here is the position of its colour in SHIP_INKS, so both lists must keep the
// same order: `r` is at 7 and gives FIRE + 2. A letter in the picture that is absent here makes
// ship_color throw.
constexpr std::string_view SHIP_LETTERS = ".#WcbyorRhsd";
constexpr std::array<int, SHIP_LETTERS.size()> SHIP_INKS = {
    0, INK, ICE, ICE + 2, ICE + 3, FIRE, FIRE + 1, FIRE + 2, FIRE + 3, HULL, HULL + 1, HULL + 2};

template <class Shader>
Canvas shade_canvas(int width, int height, Shader color_at) {
    Canvas canvas{width, height};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            canvas.set(x, y, color_at(x, y));
    return canvas;
}

bool in_letters(int x, int y) {
    const double upright_x = x + 0.5 - (LETTER_HEIGHT / 2 - y) / 4.0;
    return std::ranges::any_of(STROKES, [&](const Stroke& stroke) {
        const double left = std::lerp(stroke.top_x, stroke.bottom_x, (y + 0.5) / LETTER_HEIGHT);
        return y >= stroke.top && y < stroke.bottom && upright_x >= left && upright_x < left + stroke.width;
    });
}

// Polished metal mirrors a blue sky above a jagged horizon, and a sunset below it.
int chrome_color(int x, int y) {
    const double horizon = 21 + std::sin(x / 9.0) + std::sin(x / 4.0) * 0.7;
    const double mix = (x + y) % 2 ? 0.2 : -0.2;
    // The sky runs from shade 4 at the top to shade 0 at the horizon; the ground takes the six
    // shades from CHROME + 5 on.
    if (y < horizon) return CHROME + std::clamp(int(5 - y / 4.0 + mix), 0, 4);
    return CHROME + 5 + std::clamp(int((y - horizon) / 3.3 + 0.3 + mix), 0, 5);
}

// The tests go from front to back: the face and its edge, then an outline one pixel wide, then the
// depth towards the lower right. The first that matches wins.
int title_color(int x, int y) {
    if (in_letters(x, y)) {
        const bool inside =
            in_letters(x - 1, y) && in_letters(x + 1, y) && in_letters(x, y - 1) && in_letters(x, y + 1);
        return inside ? chrome_color(x, y) : LOGO_EDGE;
    }
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (in_letters(x + dx, y + dy)) return LOGO_OUTLINE;
    // The outline already covers a depth of 1. Depths 2 and 3 take LOGO_DEPTH, and 4 and 5 the
    // colour after it, which is the last of the palette.
    for (int depth = 2; depth <= 5; ++depth)
        if (in_letters(x - depth, y - depth)) return LOGO_DEPTH + depth / 4;
    return 0;
}

// Lit from the upper left. The far ones are smaller and dimmer.
Canvas paint_orb(int size) {
    const double radius = 2.2 + size * 0.55;
    return shade_canvas(16, 16, [&](int x, int y) {
        const double dx = (x - 7.5) / radius, dy = (y - 7.5) / radius;
        // Darkness grows with the distance from a bright spot up and to the left of the centre.
        // The smallest orb starts 1.54 shades darker than the largest, and the cap keeps to the
        // six shades before FIRE.
        const double darkness = std::hypot(dx + 0.35, dy + 0.4) * 3.3 + (ORB_SIZES - 1 - size) * 0.22;
        return std::hypot(dx, dy) > 1 ? 0 : ICE + std::min(int(darkness), 5);
    });
}

Canvas paint_spark(int age) {
    // The radius has to stay above 0 for every age: it falls from 3.4 to 0.88, which leaves two by
    // two pixels at the last age.
    const double radius = 3.4 - age * 0.42;
    return shade_canvas(8, 8, [&](int x, int y) {
        const double distance = std::hypot((x - 3.5) * 0.8, y - 3.5) / radius;
        return distance > 1 ? 0 : FIRE + std::min(int(distance * 1.8 + age * 0.45), 4);
    });
}

int ship_color(int x, int y) {
    return SHIP_INKS.at(SHIP_LETTERS.find(SHIP[y].at(x)));
}

int shadow_color(int x, int y) {
    return std::hypot((x - 15.5) / 16, (y - 3.5) / 3) < 1 ? INK : 0;
}

} // namespace

void paint_text(Canvas& canvas, int left, int top, std::string_view text, int color, int border) {
    for (int x = 0; x < int(text.size()) * 8; ++x) {
        for (int y = 0; y < GLYPH_HEIGHT; ++y) {
            const int row = (text[x / 8] + 1) * GLYPH_HEIGHT - 1 - y, mask = 0x80 >> x % 8;
            if (osd_font1_glyphs[row] & mask) canvas.set(left + x, top + y, border);
            // The font's second plane holds the letter itself and is painted after the border, so
            // it wins where both are set. Pixels in neither plane keep what was on the canvas.
            if (osd_font1_glyphs[GLYPH_PLANE_SIZE + row] & mask) canvas.set(left + x, top + y, color);
        }
    }
}

void paint_title(Canvas& canvas) {
    constexpr int LEFT = 52, TOP = LOGO_TOP + 5;
    for (int y = LOGO_TOP; y < MOTTO_TOP; ++y)
        for (int x = 0; x < SCREEN_WIDTH; ++x)
            canvas.set(x, y, title_color(x - LEFT, y - TOP));
    paint_text(canvas, (SCREEN_WIDTH - int(MOTTO.size()) * 8) / 2, MOTTO_TOP + 1, MOTTO, CHROME,
               LOGO_OUTLINE);
}

std::vector<Canvas> paint_objects() {
    // The order and the sizes must match the pattern numbers in artwork.h. The blank cell is
    // number 0, which empty cells of the planes then share; the digits start at 52, so that a 3 is
    // pattern 55.
    std::vector<Canvas> objects = {Canvas{8, 8}};
    for (int size = 0; size < ORB_SIZES; ++size)
        objects.push_back(paint_orb(size));
    for (int age = 0; age < SPARK_AGES; ++age)
        objects.push_back(paint_spark(age));
    objects.push_back(shade_canvas(32, 16, ship_color));
    objects.push_back(shade_canvas(32, 8, shadow_color));

    Canvas digits = shade_canvas(80, 8, [](int, int) { return BAR; });
    paint_text(digits, 0, 0, "0123456789", LAMP, BAR);
    objects.push_back(digits);
    return objects;
}
