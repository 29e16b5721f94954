// The demo on the main 68000: shows the sky, the images that the sub 68000 draws, and what the drive plays.
#include "cd/demo/demo.h"
#include "demo/hardware.h"

// Plane A is two screens tall, each with its own patterns for the images: one is shown while one is filled.
enum { PLANE_B_TABLE = 0xC000, HSCROLL_TABLE = 0xD000, SPRITE_TABLE = 0xD400, PLANE_A_TABLE = 0xE000 };
enum { PAGE_ROWS = 32, ROW_BYTES = 2 * PLANE_COLUMNS, HAZE_ROWS = 2 };
enum { MODE2_DARK = 0x14, MODE2_SHOWN = 0x54, STATUS_VBLANK = 0x08 };

static const uint8_t VDP_SETTINGS[][2] = {
    {VDP_MODE1, 0x04},
    {VDP_MODE2, MODE2_DARK},
    {VDP_MODE4, 0x81},      // 40 cells across.
    {VDP_PLANE_SIZE, 0x11}, // 64 by 64 cells.
    {VDP_PLANE_A, PLANE_A_TABLE >> 10},
    {VDP_PLANE_B, PLANE_B_TABLE >> 13},
    {VDP_HSCROLL_TABLE, HSCROLL_TABLE >> 10},
    {VDP_SPRITE_TABLE, SPRITE_TABLE >> 9},
    {VDP_INCREMENT, 2},
};

// Word RAM answers the video chip one word late.
static void copy_from_word_ram(uint8_t code, uint16_t address, uint32_t offset, uint16_t bytes) {
    vdp_dma(code, address, (const void*)(MAIN_WORD_RAM + offset + 2), bytes);
}

#define COPY_ARTWORK(code, address, field)                                                                   \
    copy_from_word_ram(code, address, offsetof(struct Artwork, field), sizeof((struct Artwork*)0)->field)

static void seek_name(int page, int column, int row) {
    vdp_seek(WRITE_VRAM, PLANE_A_TABLE + (page * PAGE_ROWS + row) * ROW_BYTES + 2 * column);
}

static uint16_t first_image_cell(int page) {
    return PATTERN_COUNT + page * IMAGE_CELLS;
}

static void lay_out_page(int page) {
    COPY_ARTWORK(WRITE_VRAM, PLANE_A_TABLE + page * PAGE_ROWS * ROW_BYTES, front_names);
    uint16_t cell = first_image_cell(page);
    for (int n = 0; n < SEA_CELLS; n++) {
        seek_name(page, n / SEA_ROWS, SKY_ROWS + n % SEA_ROWS);
        VDP_DATA = (n % SEA_ROWS < HAZE_ROWS ? HAZE_PALETTE : SEA_PALETTE) << NAME_PALETTE_SHIFT | cell++;
    }
    for (int n = 0; n < DISC_CELLS * DISC_CELLS; n++) {
        seek_name(page, DISC_COLUMN + n / DISC_CELLS, DISC_ROW + n % DISC_CELLS);
        VDP_DATA = DISC_PALETTE << NAME_PALETTE_SHIFT | cell++;
    }
}

static void print(const char* text) {
    while (*text)
        VDP_DATA = *text++ - FIRST_CHARACTER;
}

static void print_number(const char* label, uint16_t number) {
    print(label);
    print((char[]){'0' + number / 10 % 10, '0' + number % 10, 0});
}

static void print_status(int page) {
    const uint16_t seconds = MAIN_STATUS_WORDS[STATUS_SECONDS];
    seek_name(page, 4, TEXT_ROW);
    print_number("TRACK ", MAIN_STATUS_WORDS[STATUS_TRACK]);
    print_number(" OF ", MAIN_STATUS_WORDS[STATUS_LAST_TRACK]);
    print_number("        TIME ", seconds / 60);
    print_number(":", seconds % 60);
}

static void await_word_ram(void) {
    while (!(MAIN_MEMORY_MODE & WORD_RAM_TO_MAIN)) {
    }
}

static void await_vertical_blank(void) {
    while (VDP_CONTROL & STATUS_VBLANK) {
    }
    while (!(VDP_CONTROL & STATUS_VBLANK)) {
    }
    MAIN_INTERRUPT = 1;
}

// Half of the images is as much as a blanking has time for.
static void copy_images(int page) {
    enum { HALF = IMAGE_CELLS * CELL_BYTES / 2 };
    for (int done = 0; done < 2 * HALF; done += HALF) {
        await_vertical_blank();
        copy_from_word_ram(WRITE_VRAM, first_image_cell(page) * CELL_BYTES + done, SEA_IMAGE + done, HALF);
    }
}

// The sky goes round twice as the view turns once.
static void show(int page, uint16_t heading) {
    vdp_seek(WRITE_VSRAM, 0);
    VDP_DATA = page * PAGE_ROWS * 8;
    vdp_seek(WRITE_VRAM, HSCROLL_TABLE + 2);
    VDP_DATA = -heading;
}

void run(void) {
    for (size_t n = 0; n < sizeof VDP_SETTINGS / sizeof *VDP_SETTINGS; n++)
        vdp_set(VDP_SETTINGS[n][0], VDP_SETTINGS[n][1]);
    await_word_ram();
    COPY_ARTWORK(WRITE_VRAM, 0, patterns);
    COPY_ARTWORK(WRITE_VRAM, PLANE_B_TABLE, sky_names);
    lay_out_page(0);
    lay_out_page(1);
    COPY_ARTWORK(WRITE_CRAM, 0, palettes);
    vdp_set(VDP_MODE2, MODE2_SHOWN);

    for (int page = 0;; page ^= 1) {
        const uint16_t heading = MAIN_STATUS_WORDS[STATUS_HEADING];
        print_status(page);
        copy_images(page);
        show(page, heading);
        MAIN_MEMORY_MODE = WORD_RAM_TO_SUB;
        await_word_ram();
    }
}
