// The demo on the sub 68000: loads the artwork, keeps the music going, and has the graphics unit lay the sea
// out in perspective and spin the disc.
#include "cd/demo/demo.h"

// Flies a view over the sea while the music plays. The loop in run works out where each line of
// the two images starts in its map, waits for word RAM, has the graphics unit draw both images
// there and hands it over. The next traces are prepared in this processor's own memory while the
// other one copies. The bells and the track display run beside the loop in an interrupt, which
// follows the drive's position in the BIOS's structure.
enum { SEA_WIDTH = 8 * SCREEN_COLUMNS, SEA_LINES = 8 * SEA_ROWS, DISC_LINES = 8 * DISC_CELLS };
enum { FIRST_AUDIO_TRACK = 2, SINE_BITS = 12 };

// Where a line of an image starts in its map, in 8ths of a pixel, and its step, in 2048ths.
struct Trace {
    int16_t x, y, dx, dy;
};

static struct Bios* bios;
static struct Trace traces[SEA_LINES + DISC_LINES];

// Bhaskara's approximation.
static int16_t sine(uint16_t angle) {
    enum { HALF = FULL_CIRCLE / 2 };
    // The product peaks at 256 * 256 = 65536 for a quarter turn, where the height becomes 2^30 /
    // 2^18 = 4096, which stands for 1.
    const uint32_t arc = angle % HALF * (HALF - angle % HALF);
    const int16_t height = (arc << (SINE_BITS + 2)) / (5 * HALF * HALF / 4 - arc);
    return angle & HALF ? -height : height;
}

static int16_t cosine(uint16_t angle) {
    return sine(angle + FULL_CIRCLE / 4);
}

static int16_t times(int16_t length, int16_t factor) {
    return length * factor >> SINE_BITS;
}

// A line lies across the view, the further off the nearer it is to the horizon, and its step grows alike.
static void trace_sea(uint16_t heading) {
    enum { HEIGHT = 26000, HORIZON_GAP = 10, SPEED = 16 };
    static int16_t x, y;
    const int16_t ahead_x = cosine(heading), ahead_y = sine(heading);
    // The position counts 8ths of a pixel and may overflow: 16 bits span 8192 pixels, which is 32
    // times the repeating map, so the view does not jump.
    x += times(SPEED, ahead_x);
    y += times(SPEED, ahead_y);
    for (uint16_t line = 0; line < SEA_LINES; line++) {
        const int16_t distance = (uint16_t)HEIGHT / (uint16_t)(line + HORIZON_GAP);
        const int16_t dx = -times(distance, ahead_y), dy = times(distance, ahead_x);
        // The middle of the line lies ahead by the distance, taken as 8ths of a pixel, and its
        // start half a width to the side. The shift by 8 turns 2048ths into 8ths.
        traces[line] = (struct Trace){x + dy - (dx * (SEA_WIDTH / 2) >> 8),
                                      y - dx - (dy * (SEA_WIDTH / 2) >> 8), dx, dy};
    }
}

static void trace_disc(uint16_t time) {
    enum { CENTER = DISC_SIZE / 2 * 2048, MEAN_STEP = 3400, STEP_SWING = 400 };
    // From 3000 to 3800. At 3000 the disc's 128 pixels take 87 dots, so it fits into the image's
    // 88 even at its largest.
    const int16_t step = MEAN_STEP + times(STEP_SWING, sine(time * 5));
    const int16_t dx = times(step, cosine(time * 9)), dy = -times(step, sine(time * 9));
    int32_t x = CENTER - (dx - dy) * (DISC_LINES / 2), y = CENTER - (dy + dx) * (DISC_LINES / 2);
    for (int line = 0; line < DISC_LINES; line++, x -= dy, y += dx)
        traces[SEA_LINES + line] = (struct Trace){x >> 8, y >> 8, dx, dy};
}

static void draw(uint16_t shape, uint32_t map, uint32_t image, uint16_t width, uint16_t lines,
                 int first_trace) {
    GRAPHICS.stamp_size = shape;
    GRAPHICS.map = map / 4;
    GRAPHICS.last_cell_row = lines / 8 - 1;
    GRAPHICS.image = image / 4;
    GRAPHICS.width = width;
    GRAPHICS.height = lines;
    // Has to be the last write, as the unit sets off with what the other registers hold.
    GRAPHICS.traces = (TRACES + first_trace * sizeof(struct Trace)) / 4;
    while (GRAPHICS.stamp_size & GRAPHICS_BUSY) {
    }
}

static void draw_images(void) {
    while (!(SUB_MEMORY_MODE & WORD_RAM_TO_SUB)) {
    }
    for (int line = 0; line < SEA_LINES + DISC_LINES; line++)
        ((volatile struct Trace*)(SUB_WORD_RAM + TRACES))[line] = traces[line];
    draw(GRAPHICS_REPEAT, offsetof(struct Artwork, sea_map), SEA_IMAGE, SEA_WIDTH, SEA_LINES, 0);
    draw(0, offsetof(struct Artwork, disc_map), DISC_IMAGE, DISC_LINES, DISC_LINES, SEA_LINES);
}

// Every frame.
static void follow_music(void) {
    const int32_t position = bios->position;
    int track = 1;
    while (track < bios->last_track && position >= bios->track_starts[track + 1])
        track++;
    const uint32_t sectors = position - bios->track_starts[track];
    SUB_STATUS_WORDS[STATUS_TRACK] = track;
    SUB_STATUS_WORDS[STATUS_SECONDS] = sectors / SECTORS_PER_SECOND;
    bells_play(sectors);
}

static void keep_music_going(void) {
    if (bios->last_track < FIRST_AUDIO_TRACK) return;
    const int32_t* starts = bios->track_starts;
    // After loading, the drive is still on the data track, so this starts the music the first time
    // as well as at the end of the disc.
    if (bios->position < starts[FIRST_AUDIO_TRACK] || bios->position >= starts[bios->last_track + 1])
        bios->play(FIRST_AUDIO_TRACK);
}

static void load_assets(void) {
    enum { ARTWORK_SECTORS = (sizeof(struct Artwork) + SECTOR_SIZE - 1) / SECTOR_SIZE };
    bios->read(BOOT_SECTORS, 1, TO_PCM, 0);
    bios->read(BOOT_SECTORS + 1, ARTWORK_SECTORS, TO_WORD_RAM, 0);
}

void run(struct Bios* services) {
    bios = services;
    load_assets();
    bells_start();
    // Not before bells_start is done: it and the bells both select a channel and then write to it,
    // and an interrupt in between would change the selection.
    bios->on_main_interrupt = follow_music;
    SUB_STATUS_WORDS[STATUS_LAST_TRACK] = bios->last_track;

    for (uint16_t time = 0;; time++) {
        keep_music_going();
        const uint16_t heading = time + times(FULL_CIRCLE / 8, sine(time * 2));
        trace_sea(heading);
        trace_disc(time);
        draw_images();
        // Written before the handover, since the main 68000 reads it once word RAM arrives and
        // scrolls the sky to match these images.
        SUB_STATUS_WORDS[STATUS_HEADING] = heading;
        SUB_MEMORY_MODE = WORD_RAM_TO_MAIN;
    }
}
