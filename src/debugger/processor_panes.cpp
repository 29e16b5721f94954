// The panes with the registers of the two 68000s, the Z80 and the two SH-2s.
// They stand at the bottom right of their views.
#include "base/bits.h"
#include "base/text.h"
#include "cpu/m68k/m68k.h"
#include "cpu/m68k/status.h"
#include "debugger/panes.h"
#include "machine/z80_bus.h"
#include "s32x/s32x.h"
#include "segacd/memory.h"

namespace {

// Turns the registers of five processors into panes of text. Each builder reads its processor's
// context as it stands at the call and returns finished rows, and `dbg_draw_pane` puts them on the
// screen later. The two 68000s share one formatter of rows. The sub 68000, the Z80 and the SH-2s
// share one placing of title and rows, which the main 68000 does not use.
constexpr int TITLE_X = 196;
constexpr int Z80_ROWS_X = 182; // The Z80's memory pane is wider than the others.

// Makes the seven rows that both 68000s have, to which each caller adds an eighth for its own
// bank. The flags at the row ends are single bits of SR, so the SR in the sixth row repeats them:
// 2704 goes with Z=1 and the other four at 0.
TextRows m68k_register_rows(const M68kState& cpu) {
    const auto &a = cpu.a, &d = cpu.d;
    return {
        text_printf("A0=%.8X A1=%.8X A2=%.8X X=%d", a[0], a[1], a[2], bit(cpu.sr, M68K_CCR_X)),
        text_printf("A3=%.8X A4=%.8X A5=%.8X N=%d", a[3], a[4], a[5], bit(cpu.sr, M68K_CCR_N)),
        text_printf("A6=%.8X A7=%.8X D0=%.8X Z=%d", a[6], a[7], d[0], bit(cpu.sr, M68K_CCR_Z)),
        text_printf("D1=%.8X D2=%.8X D3=%.8X V=%d", d[1], d[2], d[3], bit(cpu.sr, M68K_CCR_V)),
        text_printf("D4=%.8X D5=%.8X D6=%.8X C=%d", d[4], d[5], d[6], bit(cpu.sr, M68K_CCR_C)),
        text_printf("D7=%.8X PC=%.8X SR=%.4X", d[7], cpu.pc, cpu.sr),
        text_printf("Cycles=%.10u", cpu.cycle_counter),
    };
}

// The heading and the marked row keep their defaults here, so these panes get a small white title
// and white rows.
TextPane status_pane(std::string title, TextRows rows, int rows_x = RIGHT_ROWS_X) {
    return {std::move(title), {TITLE_X, BOTTOM_TITLE_Y}, {rows_x, BOTTOM_ROWS_Y}, std::move(rows)};
}

} // namespace

TextPane dbg_main_status_pane() {
    TextRows rows = m68k_register_rows(m68k_main_context);
    rows.push_back(text_printf("Bank for Z80 = %.8X", z80_bank_base));
    // With a heading colour the title takes the large font, and this pane has places of its own,
    // ten lines lower than the shared ones: 100 for 110 and 84 for 94.
    return {"MAIN 68000 STATUS", {180, 100}, {170, 84}, std::move(rows), &DEBUG_YELLOW};
}

TextPane dbg_sub_status_pane() {
    TextRows rows = m68k_register_rows(m68k_sub_context);
    rows.push_back(text_printf("Bank for main 68K = %.8X", scd_prg_bank_offset));
    return status_pane("** SUB 68000 STATUS **", std::move(rows));
}

TextPane dbg_z80_status_pane() {
    const Z80Context& cpu = z80_context;
    // Read once for two uses: the first row shows the pair whole, and the fifth splits its low
    // byte into flags. An AF of 1241 gives Z=1 and C=1, and 0 for the rest.
    const int af = z80_get_af(cpu);
    const TextRows rows = {
        text_printf("AF =%.4X BC =%.4X DE =%.4X HL =%.4X", af, cpu.bc, cpu.de, cpu.hl),
        text_printf("AF2=%.4X BC2=%.4X DE2=%.4X HL2=%.4X", z80_get_af2(cpu), cpu.bc2, cpu.de2, cpu.hl2),
        text_printf("IX =%.4X IY =%.4X SP =%.4X PC =%.4X", cpu.ix, cpu.iy, cpu.sp, z80_get_pc(cpu)),
        text_printf("IFF1=%d IFF2=%d I=%.2X R=%.2X IM=%.2X", cpu.iff1, cpu.iff2, cpu.i, cpu.r_base, cpu.im),
        text_printf("S=%d Z=%d Y=%d H=%d X=%d P=%d N=%d C=%d", bit(af, 7), bit(af, 6), bit(af, 5), bit(af, 4),
                    bit(af, 3), bit(af, 2), bit(af, 1), bit(af, 0)),
        text_printf("Status=%.2X ILine=%.2X IVect=%.2X", cpu.status, cpu.int_line, cpu.int_vector),
        text_printf("Bank68K=%.8X State=%.2X", z80_bank_base, z80_state),
    };
    return status_pane("***** Z80 STATUS *****", rows, Z80_ROWS_X);
}

// The PC shown is the address of the next instruction, as in the code beside it.
TextPane dbg_sh2_status_pane(const Sh2Context& cpu) {
    const auto& r = cpu.r;
    const TextRows rows = {
        text_printf("R0=%.8X R1=%.8X R2=%.8X T=%u", r[0], r[1], r[2], cpu.t),
        text_printf("R3=%.8X R4=%.8X R5=%.8X S=%u", r[3], r[4], r[5], cpu.s),
        text_printf("R6=%.8X R7=%.8X R8=%.8X Q=%u", r[6], r[7], r[8], cpu.q),
        text_printf("R9=%.8X RA=%.8X RB=%.8X M=%u", r[9], r[10], r[11], cpu.m),
        text_printf("RC=%.8X RD=%.8X RE=%.8X I=%.1X", r[12], r[13], r[14], cpu.imask),
        text_printf("RF=%.8X PC=%.8X SR=%.4X St=%.4X", r[15], cpu.pc, sh2_get_sr(cpu), cpu.status),
        text_printf("GBR=%.8X VBR=%.8X PR=%.8X", cpu.gbr, cpu.vbr, cpu.pr),
        text_printf("MACH=%.8X MACL=%.8X IL=%.2X IV=%.2X", cpu.mach, cpu.macl, cpu.pending_level,
                    cpu.pending_vector),
    };
    // The processor is known by its address, not its contents. A caller must pass one of the two
    // global contexts, since a copy of the master's would be titled as the slave.
    return status_pane(&cpu == &sh2_master_context ? "** MASTER SH2 STATUS **" : "** SLAVE SH2 STATUS **",
                       rows);
}
