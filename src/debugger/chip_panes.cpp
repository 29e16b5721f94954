// The panes with the registers of the video chip, the CD add-on and the 32X.
// Those that a program can read are read in the same way, so looking at them can change them.
#include "base/text.h"
#include "debugger/panes.h"
#include "machine/bus.h"
#include "s32x/memory.h"
#include "s32x/s32x.h"
#include "segacd/cdc.h"
#include "segacd/gate_array.h"
#include "segacd/sub_bus.h"
#include "vdp/dma.h"
#include "vdp/sprites.h"
#include "vdp/vdp.h"

namespace {

constexpr int TITLE_X = 200;
constexpr int LISTED_SPRITES = 10;
constexpr DebugColor CONTROL_BLUE = {0x01FF, 0x03DF};

// A register word, labelled by the side that reads it and by its offset.
struct RegisterSide {
    const char* label;
    int offset_digits;
    uint16_t (*read)(uint32_t offset);
};

struct RegisterCell {
    const RegisterSide& side;
    uint32_t offset;
};

uint16_t read_cd_main(uint32_t offset) {
    return md_bus_read_word(SCD_MAIN_REGISTERS + offset);
}

uint16_t read_cd_sub(uint32_t offset) {
    return scd_sub_read_word(SCD_SUB_REGISTERS + offset);
}

template <Sh2Context& cpu>
uint16_t read_32x(uint32_t offset) {
    return sh2_read_word(cpu, S32X_SH2_SYSTEM + offset);
}

constexpr RegisterSide GE = {"GE", 2, read_cd_main};
constexpr RegisterSide CD = {"CD", 2, read_cd_sub};
constexpr RegisterSide GD = {"GD", 2, read_cd_sub}; // What both sides share.
constexpr RegisterSide CD_UNREAD = {"CD", 2, [](uint32_t) -> uint16_t { return 0; }};
constexpr RegisterSide MASTER = {"M", 3, read_32x<sh2_master_context>};
constexpr RegisterSide SLAVE = {"S", 3, read_32x<sh2_slave_context>};

std::string register_row(std::initializer_list<RegisterCell> cells) {
    std::string row;
    for (const auto& [side, offset] : cells)
        row += text_printf("%s%s%.*X=%.4X", row.empty() ? "" : " ", side.label, side.offset_digits, offset,
                           side.read(offset));
    return row;
}

std::string four_registers(const RegisterSide& side, uint32_t first) {
    return register_row({{side, first}, {side, first + 2}, {side, first + 4}, {side, first + 6}});
}

// Byte registers side by side, the first one leftmost.
uint32_t joined(ByteView registers) {
    uint32_t value = 0;
    for (const uint8_t byte : registers)
        value = value << 8 | byte;
    return value;
}

TextPane chip_pane(std::string title, TextRows rows) {
    return {std::move(title), {TITLE_X, TOP_TITLE_Y}, {RIGHT_ROWS_X, TOP_ROWS_Y}, std::move(rows)};
}

// The panes read the status as a program would, with its flags cleared, but a half-written command that the
// program is in the middle of is left for it to finish.
uint16_t read_vdp_status() {
    const bool pending = vdp_ctrl_pending;
    const uint16_t status = vdp_read_status();
    vdp_ctrl_pending = pending;
    return status;
}

} // namespace

TextPane dbg_vdp_status_pane() {
    // The registers that have no name are those that the chip ignores.
    const auto& r = vdp_regs;
    const uint16_t status = read_vdp_status();
    const auto is_set = [status](uint16_t flag) { return (status & flag) != 0; };
    const TextRows rows = {
        text_printf("Setting register: 1=%.2X 2=%.2X 3=%.2X 4=%.2X", r[VDP_REG_MODE1], r[VDP_REG_MODE2],
                    r[VDP_REG_MODE3], r[VDP_REG_MODE4]),
        text_printf("Pattern Adr: ScrA=%.2X ScrB=%.2X Win=%.2X", r[VDP_REG_PLANE_A], r[VDP_REG_PLANE_B],
                    r[VDP_REG_WINDOW]),
        text_printf("Sprite Attribut Adr: Low=%.2X High=%.2X", r[VDP_REG_SPRITE_TABLE], r[6]),
        text_printf("H Scroll Adr: Low=%.2X High=%.2X", r[VDP_REG_HSCROLL_TABLE], r[14]),
        text_printf("H Interrupt=%.2X    Auto Inc=%.2X", r[VDP_REG_HINT_COUNTER], r[VDP_REG_INCREMENT]),
        text_printf("BG Color: Low=%.2X Med=%.2X High=%.2X", r[VDP_REG_BACKGROUND], r[8], r[9]),
        text_printf("Scroll Size=%.2X    Window Pos: H=%.2X V=%.2X", r[VDP_REG_PLANE_SIZE],
                    r[VDP_REG_WINDOW_X], r[VDP_REG_WINDOW_Y]),
        text_printf("DMA Lenght: Low=%.2X High=%.2X", r[VDP_REG_DMA_LENGTH_LOW], r[VDP_REG_DMA_LENGTH_HIGH]),
        text_printf("DMA Source Adr: Low=%.2X Med=%.2X High=%.2X", r[VDP_REG_DMA_SOURCE_LOW],
                    r[VDP_REG_DMA_SOURCE_MIDDLE], r[VDP_REG_DMA_SOURCE_HIGH]),
        text_printf("V Int Happened %d  Sprite overflow %d", is_set(VDP_STATUS_VINT),
                    is_set(VDP_STATUS_OVERFLOW)),
        text_printf("Collision Spr  %d  Odd Frame in IM %d", is_set(VDP_STATUS_COLLISION),
                    is_set(VDP_STATUS_ODD)),
        text_printf("During V Blank %d  During H Blank  %d", is_set(VDP_STATUS_VBLANK),
                    is_set(VDP_STATUS_HBLANK)),
        text_printf("DMA Busy %d  PAL Mode %d Line Num %d", is_set(VDP_STATUS_DMA), is_set(VDP_STATUS_PAL),
                    vdp_line),
        text_printf("VDP Int =%.2X DMA_Lenght=%.4X", vdp_int_pending, vdp_dma_units_left),
    };
    return {"VDP STATUS", {TITLE_X, 231}, {170, 218}, rows, &DEBUG_YELLOW};
}

// Whether the second word of an address set-up is still to come shows as both the flag and the write state.
TextPane dbg_vdp_control_pane() {
    const uint16_t status = read_vdp_status();
    const bool pending = vdp_ctrl_pending;
    const auto [first_word, second_word] = vdp_ctrl_words;
    const TextRows rows = {
        text_printf("Status : %.4X", status),
        text_printf("Flag : %.2X       Data : %.4X%.4X", pending, first_word, second_word),
        text_printf("Write : %.2X      Access : %.2X", pending, vdp_access_code),
        text_printf("Address : %.4X  DMA_Mode : %.2X", vdp_port_address, vdp_dma_op),
        text_printf("DMA adr: %.8X  DMA len: %.4X", vdp_dma_source, vdp_dma_length),
        text_printf("DMA : %.2X", vdp_dma_request),
    };
    return {"VDP CONTROL", {TITLE_X, 180}, {180, 170}, rows, &CONTROL_BLUE};
}

TextPane dbg_sprite_list_pane() {
    TextRows rows;
    for (const VdpSpriteCacheEntry& sprite : std::span(vdp_sprite_cache).first<LISTED_SPRITES>())
        rows.push_back(
            text_printf("%d %d %d %d %d", sprite.x, sprite.y, sprite.width, sprite.height_code, sprite.attr));
    return {"Sprite List:", {180, 114}, {180, 106}, rows};
}

// Reading the data controller's port at 0x06 would select its next register, so that one is left alone.
TextPane dbg_cd_status_pane() {
    const TextRows rows = {
        register_row({{GE, 0x00}, {GE, 0x02}, {CD, 0x00}, {CD, 0x02}}),
        register_row({{GE, 0x04}, {GE, 0x06}, {CD, 0x04}, {CD_UNREAD, 0x06}}),
        register_row({{GE, 0x0A}, {GE, 0x0C}, {CD, 0x0A}, {CD, 0x0C}}),
        register_row({{GD, 0x0E}}),
        four_registers(GD, 0x10),
        four_registers(GD, 0x18),
        four_registers(GD, 0x20),
        four_registers(GD, 0x28),
        four_registers(CD, 0x30),
        register_row({{CD, 0x38}, {CD, 0x3A}, {CD, 0x3E}, {CD, 0x40}}),
        register_row({{CD, 0x42}, {CD, 0x44}, {CD, 0x48}, {CD, 0x4A}}),
        four_registers(CD, 0x4C),
        four_registers(CD, 0x58),
        four_registers(CD, 0x60),
    };
    return chip_pane("** SEGACD STATUS **", rows);
}

TextPane dbg_cdc_status_pane() {
    const CdcRegisters& cdc = cdc_regs;
    const TextRows rows = {
        text_printf("COMIN=%.2X IFSTAT=%.2X DBC=%.4X", cdc.comin, cdc.ifstat, cdc.dbc),
        text_printf("HEAD=%.8X PT=%.4X WA=%.4X", joined(cdc.head), cdc.pt, cdc.wa),
        text_printf("STAT=%.8X CTRL=%.8X", joined(cdc.stat), joined(cdc.ctrl)),
        text_printf("DAC=%.4X IFCTRL=%.2X", cdc.dac, cdc.ifctrl),
    };
    return chip_pane("** CDC STATUS **", rows);
}

TextPane dbg_32x_status_pane() {
    TextRows rows = {register_row({{MASTER, 0x000}, {SLAVE, 0x000}, {MASTER, 0x004}, {MASTER, 0x006}})};
    for (const uint32_t first : {0x008, 0x010, 0x020, 0x028, 0x030, 0x100, 0x108})
        rows.push_back(four_registers(MASTER, first));
    return chip_pane("*** 32X STATUS ***", rows);
}
