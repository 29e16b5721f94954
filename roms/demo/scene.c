// The planes, the bar and the background. Depth comes from scrolling each band of lines at its own speed,
// and the sky and the floor's cross lines from giving every line its own background colour.
#include "demo.h"

// A cell of the floor's grid passes with every 2,048 of distance.
enum { GRID_SHIFT = 11, CROSS_LINES = 9, NEAREST_CROSS_LINE = 2 };

// The line interrupt looks up the line after the one that the V counter names, whatever that is.
uint16_t line_colors[257];

static struct { int16_t front, back; } scrolls[SCREEN_LINES];

static uint8_t odometer[ODOMETER_DIGITS];

void scene_start(void) {
    vdp_dma(WRITE_VRAM, 0, art_patterns, art_pattern_bytes);
    vdp_dma(WRITE_VRAM, PLANE_A_TABLE, art_plane_a, sizeof art_plane_a);
    vdp_dma(WRITE_VRAM, PLANE_B_TABLE, art_plane_b, sizeof art_plane_b);
    vdp_dma(WRITE_VRAM, WINDOW_TABLE + BAR_TOP / 8 * PLANE_COLUMNS * 2, art_bar, sizeof art_bar);
    vdp_dma(WRITE_CRAM, 0, art_palettes, sizeof art_palettes);
    vdp_seek(WRITE_VSRAM, 0);
    VDP_DATA = 0;
    VDP_DATA = 0;
    for (unsigned line = 0; line < sizeof line_colors / sizeof *line_colors; line++)
        line_colors[line] = art_line_colors[line < SCREEN_LINES ? line : 0];
}

static void scroll_front(int top, int bottom, int16_t scroll) {
    for (int line = top; line < bottom; line++)
        scrolls[line].front = scroll;
}

// The title stands still at cruising speed, and flutters in the wind of a boost.
static void move_sky(const struct Flight* flight) {
    const int16_t flutter = (flight->speed - CRUISING_SPEED) / 16;
    uint8_t angle = flight->time * 12;
    for (int line = LOGO_TOP; line < MOTTO_TOP; line++, angle += 7)
        scrolls[line].front = flutter ? scale(flutter, sine(angle)) : 0;

    const int16_t stars = -(flight->distance >> 9);
    for (int line = 0; line < STARS_BOTTOM; line++)
        scrolls[line].back = stars;

    uint32_t drift = flight->distance;
    for (int top = CLOUDS_TOP; top < CITY_TOP; top += CLOUD_LINES, drift -= drift / 4)
        scroll_front(top, top + CLOUD_LINES, -(drift >> 7));
    scroll_front(CITY_TOP, HORIZON, -(flight->distance >> 6));
}

// Each line of the floor moves by the same fraction of its own grid cell. The sun's reflection ripples.
static void move_floor(const struct Flight* flight) {
    const uint16_t phase = flight->distance & ((1 << GRID_SHIFT) - 1);
    const int32_t step = (int32_t)phase * FLOOR_SPREAD << (16 - GRID_SHIFT - 3);
    int32_t shift = step * FLOOR_DEPTH;
    uint8_t angle = flight->time * 5;
    for (int line = HORIZON; line < BAR_TOP; line++, shift += step, angle -= 23) {
        scrolls[line].back = -((shift + 0x8000) >> 16);
        scrolls[line].front = sine(angle) >> 6;
    }
}

void scene_move(const struct Flight* flight) {
    move_sky(flight);
    move_floor(flight);
    if (flight->distance % 256 < flight->speed)
        for (int digit = ODOMETER_DIGITS - 1; digit >= 0 && ++odometer[digit] == 10; digit--)
            odometer[digit] = 0;
}

// The cross lines are evenly spaced in depth, and creep towards the viewer.
static void light_cross_lines(uint16_t time) {
    static uint8_t lit[CROSS_LINES];
    for (int i = 0; i < CROSS_LINES; i++)
        line_colors[HORIZON + lit[i]] = art_line_colors[HORIZON + lit[i]];
    for (int i = 0; i < CROSS_LINES; i++) {
        const uint16_t depth = (NEAREST_CROSS_LINE + i + 1) * 128 - time % 128;
        lit[i] = (uint16_t)((FLOOR_DEPTH + FLOOR_LINES) * NEAREST_CROSS_LINE * 128) / depth - FLOOR_DEPTH;
        line_colors[HORIZON + lit[i]] = art_floor_glow[lit[i]];
    }
}

void scene_show(const struct Flight* flight) {
    vdp_dma(WRITE_VRAM, HSCROLL_TABLE, scrolls, sizeof scrolls);
    vdp_seek(WRITE_VRAM, WINDOW_TABLE + ((BAR_TOP / 8 + 1) * PLANE_COLUMNS + ODOMETER_COLUMN) * 2);
    for (int digit = 0; digit < ODOMETER_DIGITS; digit++)
        VDP_DATA = NAME_PRIORITY | LAND_PALETTE << NAME_PALETTE_SHIFT | (DIGIT_PATTERNS + odometer[digit]);
    light_cross_lines(flight->time);

    vdp_set(VDP_INCREMENT, 0);
    vdp_seek(WRITE_CRAM, 0);
    VDP_DATA = line_colors[0];
}
