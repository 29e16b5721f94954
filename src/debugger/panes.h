// The panes of which the debugger's views are made, and what the keys have chosen for them to show.
// A pane of text is plain data until it is drawn.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct Sh2Context;

constexpr int PALETTE_LINE_COLORS = 16;

// These outlive a view and a game.
extern uint32_t dbg_memory_address;
extern int dbg_tile_address;
extern int dbg_tile_palette; // A line of `vdp_palette`.
extern int dbg_32x_frame;

// As the on-screen text counts: the screen buffer's cell, and the lines up from its bottom.
struct TextPlace {
    int x, y;
};

// A colour in each of the two layouts of a pixel.
struct DebugColor {
    uint16_t rgb555, rgb565;
};

constexpr DebugColor DEBUG_YELLOW = {0x7FE0, 0xFFC0};
constexpr DebugColor DEBUG_RED = {0x7C00, 0xF800};

using TextRows = std::vector<std::string>;

struct TextPane {
    std::string title;
    TextPlace title_place;
    TextPlace rows_place; // Of the first row. The others follow downwards.
    TextRows rows;
    const DebugColor* heading = nullptr; // Set for a title in the large font.
    bool first_row_marked = false;
};

// The places that the panes of the Z80 and the add-ons share. Code and memory stand on the left.
constexpr int TOP_TITLE_Y = 232;
constexpr int TOP_ROWS_Y = 224;
constexpr int BOTTOM_TITLE_Y = 110;
constexpr int BOTTOM_ROWS_Y = 94;
constexpr int LEFT_ROWS_X = 9;
constexpr int RIGHT_ROWS_X = 171;

// The instructions from the PC on.
TextPane dbg_main_code_pane();
TextPane dbg_sub_code_pane();
TextPane dbg_z80_code_pane();
TextPane dbg_sh2_code_pane(Sh2Context& cpu);

// The memory from `dbg_memory_address` on.
TextPane dbg_main_memory_pane();
TextPane dbg_sub_memory_pane();
TextPane dbg_z80_memory_pane();
TextPane dbg_sh2_memory_pane();

// The processors' registers.
TextPane dbg_main_status_pane();
TextPane dbg_sub_status_pane();
TextPane dbg_z80_status_pane();
TextPane dbg_sh2_status_pane(const Sh2Context& cpu);

// The other chips' registers.
TextPane dbg_vdp_status_pane();
TextPane dbg_vdp_control_pane();
TextPane dbg_sprite_list_pane();
TextPane dbg_cd_status_pane();
TextPane dbg_cdc_status_pane();
TextPane dbg_32x_status_pane();

void dbg_draw_pane(const TextPane& pane);

// The panes with pictures draw themselves.
void dbg_draw_vdp_patterns();
void dbg_draw_vdp_palette();
void dbg_draw_word_ram_patterns();

// `debug_mode`, except that a view of an add-on that is not running counts as the main 68000's.
int dbg_current_mode();

// The master in the odd modes, and the slave in the even ones.
Sh2Context& dbg_viewed_sh2();
