// The debugger's nine views: which panes each is made of, and how a pane of text is drawn.
// Every screen is drawn from scratch.
#include "common/screen.h"
#include "common/console.h"
#include "debugger/debugger.h"
#include "debugger/panes.h"
#include "machine/genesis.h"
#include "s32x/picture.h"
#include "s32x/s32x.h"
#include "video/osd_fonts.h"
#include "video/osd_text.h"

// Draws the debugger's picture into the screen buffer. Each call of `dbg_draw_screen` clears the
// buffer and then draws either the game's own picture or the view that `dbg_current_mode` settles
// on. A view of text gathers its panes as data and hands them to `dbg_draw_pane` one by one, while
// the panes with pictures write to the buffer themselves. The variables here hold the chosen
// addresses, palette line and frame between calls.
uint32_t dbg_memory_address = 0;
int dbg_tile_address = 0;
int dbg_tile_palette = 0;
int dbg_32x_frame = 0;

namespace {

constexpr DebugColor WHITE = {0x7FFF, 0xFFDF};
constexpr DebugColor HEADING_BORDER = {0x2D6B, 0x5ACB};

// The result has 32 bits so that a heading can carry two colours, the border in the upper half. In
// the 565 layout a yellow heading becomes 0x5ACBFFC0.
uint32_t pixel(DebugColor color) {
    return rgb555_mode ? color.rgb555 : color.rgb565;
}

void draw_panes(std::initializer_list<TextPane> panes) {
    for (const TextPane& pane : panes)
        dbg_draw_pane(pane);
}

void draw_view(int view) {
    switch (view) {
    case DEBUG_Z80: return draw_panes({dbg_z80_memory_pane(), dbg_z80_code_pane(), dbg_z80_status_pane()});
    case DEBUG_VDP:
        dbg_draw_vdp_patterns();
        dbg_draw_vdp_palette();
        return draw_panes({dbg_vdp_control_pane(), dbg_sprite_list_pane()});
    // The two views share three panes and differ only in the last.
    case DEBUG_SUB_68000:
    case DEBUG_CDC:
        return draw_panes({dbg_sub_memory_pane(), dbg_sub_code_pane(), dbg_sub_status_pane(),
                           view == DEBUG_CDC ? dbg_cdc_status_pane() : dbg_cd_status_pane()});
    case DEBUG_WORD_RAM: return dbg_draw_word_ram_patterns();
    case DEBUG_MASTER_SH2:
    case DEBUG_SLAVE_SH2:
        return draw_panes({dbg_sh2_memory_pane(), dbg_sh2_code_pane(dbg_viewed_sh2()),
                           dbg_sh2_status_pane(dbg_viewed_sh2()), dbg_32x_status_pane()});
    case DEBUG_32X_VDP: return s32x_vdp_debug_draw(dbg_32x_frame);
    default:
        return draw_panes(
            {dbg_main_memory_pane(), dbg_main_code_pane(), dbg_main_status_pane(), dbg_vdp_status_pane()});
    }
}

} // namespace

// An add-on's processors have no memory map until it has been started.
int dbg_current_mode() {
    // Both tests are ranges, so the modes of an add-on must keep consecutive numbers.
    const bool of_cd = debug_mode >= DEBUG_SUB_68000 && debug_mode <= DEBUG_WORD_RAM;
    const bool of_32x = debug_mode >= DEBUG_MASTER_SH2 && debug_mode <= DEBUG_32X_VDP;
    // `debug_mode` itself is left alone, so the chosen view appears as soon as its add-on has
    // started.
    return (of_cd && !scd_started) || (of_32x && !s32x_started) ? DEBUG_MAIN_68000 : debug_mode;
}

Sh2Context& dbg_viewed_sh2() {
    // The choice rests on the parity of the view's number. Moving the SH-2 views by an odd number
    // would swap the processors.
    return debug_mode % 2 ? sh2_master_context : sh2_slave_context;
}

void dbg_draw_pane(const TextPane& pane) {
    const auto [title_x, title_y] = pane.title_place;
    if (pane.heading)
        osd_text_font1(pane.title, pixel(HEADING_BORDER) << 16 | pixel(*pane.heading), title_x, title_y);
    else
        osd_text_small(pane.title, pixel(WHITE), title_x, title_y);

    // Heights count up from the bottom, so each further row subtracts one glyph height. A pane
    // without rows draws its title alone.
    for (int row = 0; row < int(pane.rows.size()); row++) {
        const DebugColor color = row == 0 && pane.first_row_marked ? DEBUG_RED : WHITE;
        osd_text_small(pane.rows[row], pixel(color), pane.rows_place.x,
                       pane.rows_place.y - row * GLYPH_HEIGHT);
    }
}

void dbg_draw_screen() {
    // Panes cover only parts of the buffer, so without this the previous picture would show
    // between them.
    screen_buffer.fill(0);
    if (debug_mode & DEBUG_SHOW_GAME)
        md_render_all_lines();
    else
        draw_view(dbg_current_mode());
}
