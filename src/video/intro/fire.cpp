// The fire and smoke effects. In both, a row of sources feeds the bottom of a map whose values rise and
// weaken, and a palette turns the map into the picture.
#include "common/screen.h"
#include "platform/clock.h"
#include "video/color5.h"
#include "video/intro/intro.h"
#include "video/intro/random.h"
#include "video/presenter.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace {

using Row = std::array<uint8_t, SCREEN_PITCH>;
using Map = std::array<Row, SCREEN_HEIGHT>;

constexpr int HOTTEST = 255;
constexpr int SHADE_COUNT = 33; // An eighth of the map's range, and one more that smoothing can reach.
constexpr Color5 WHITE = {COLOR5_MAX, COLOR5_MAX, COLOR5_MAX};

constexpr int FIRE_WIDTH = 288;
constexpr int FIRE_INTENSITY = 1;
constexpr int WEAKEST_FLAME = 5;
constexpr int SPARK_ODDS = 150;
constexpr int SPARK_WIDTH = 5;
constexpr int EMBER_GLOWING = 11;
constexpr int EMBER_BURNING = 50;

constexpr int SMOKE_SOURCE_COUNT = 80;
constexpr int SMOKE_REACH = 20;

Map shown_shades;

Row embers;
Map heat;

std::array<int, SMOKE_SOURCE_COUNT> smoke_sources;
Map smoke;
bool smoke_started = false;

// From black through red and yellow to white.
Color5 intro_burn_palette(int shade) {
    if (shade <= 2) return {};
    if (shade <= 9) return {4 * (shade - 2), 0, 0};
    if (shade <= 17) return {COLOR5_MAX, 4 * (shade - 10), 0};
    if (shade <= 25) return {COLOR5_MAX, COLOR5_MAX, 4 * (shade - 18)};
    return WHITE;
}

Color5 intro_smoke_palette(int shade) {
    return shade <= COLOR5_MAX ? Color5{shade / 4, shade / 2, shade} : WHITE;
}

// A cell brightens at once but dims by halves, which takes the flicker out of the picture.
void show_map(const Map& map, Color5 (*palette)(int shade)) {
    std::array<uint16_t, SHADE_COUNT> pixels;
    for (int shade = 0; shade < SHADE_COUNT; shade++)
        pixels[shade] = palette(shade).pixel(rgb555_mode);

    for (int line = 0; line < SCREEN_HEIGHT; line++)
        for (int cell = 0; cell < SCREEN_PITCH; cell++) {
            const int shade = map[line][cell] / 8;
            uint8_t& shown = shown_shades[line][cell];
            shown = uint8_t(shade > shown ? shade : (shade + shown) / 2 + 1);
            screen_buffer[line * SCREEN_PITCH + cell] = pixels[shown];
        }
    video_present_frame();
}

void raise_flames() {
    heat.back() = embers;
    for (int column = 0; column < FIRE_WIDTH; column++) {
        const bool at_edge = column == 0 || column == FIRE_WIDTH - 1;
        for (int line = 1; line < SCREEN_HEIGHT; line++) {
            const int flame = heat[line][column];
            if (flame < WEAKEST_FLAME || at_edge) {
                heat[line - 1][column] = 0;
            } else {
                const int swayed = column + 1 - intro_random() % 3;
                heat[line - 1][swayed] = uint8_t(flame - intro_random() % WEAKEST_FLAME);
            }
        }
    }
}

void stir_embers() {
    if (intro_random() % SPARK_ODDS == 0)
        std::fill_n(&embers[intro_random() % (FIRE_WIDTH - SPARK_WIDTH - 1)], SPARK_WIDTH, HOTTEST);

    for (uint8_t& ember : embers) {
        if (ember >= EMBER_BURNING)
            ember = uint8_t(std::min(ember + intro_random() % 41 - 20 + FIRE_INTENSITY, HOTTEST));
        else if (ember >= EMBER_GLOWING)
            ember = uint8_t(ember + intro_random() % 3);
    }
    for (int cell = 1; cell < FIRE_WIDTH - 1; cell++)
        embers[cell] = uint8_t((embers[cell - 1] + embers[cell] + embers[cell + 1]) / 3);
}

// Each source gives off a heap of smoke around itself, and then wanders.
Row intro_smoke_source_row() {
    Row row{};
    for (int& source : smoke_sources) {
        const int end = std::min(source + SMOKE_REACH, SCREEN_PITCH);
        for (int cell = std::max(source - SMOKE_REACH, 0); cell < end; cell++)
            row[cell] = uint8_t(std::min(row[cell] + SMOKE_REACH - std::abs(cell - source), HOTTEST));
        source = (source + intro_random() % 8 - 3 + SCREEN_PITCH) % SCREEN_PITCH;
    }
    return row;
}

void raise_smoke() {
    smoke.back() = intro_smoke_source_row();
    for (int line = 0; line + 1 < SCREEN_HEIGHT; line++)
        for (int cell = 0; cell < SCREEN_PITCH; cell++)
            smoke[line][cell] = uint8_t(std::max(smoke[line + 1][cell] - 1, 0));
}

// The first picture is already full of smoke.
void intro_smoke_init() {
    intro_random_state = clock_microseconds();
    for (int& source : smoke_sources)
        source = intro_random() % SCREEN_PITCH;
    for (int line = 0; line < SCREEN_HEIGHT; line++)
        raise_smoke();
}

} // namespace

void intro_burn_step() {
    raise_flames();
    stir_embers();
    show_map(heat, intro_burn_palette);
}

void intro_smoke_step() {
    if (!std::exchange(smoke_started, true)) intro_smoke_init();
    raise_smoke();
    show_map(smoke, intro_smoke_palette);
}
