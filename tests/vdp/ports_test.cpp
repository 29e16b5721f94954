// The video chip's ports, status word, counters and interrupts.
#include "chip.h"
#include "cpu/m68k/m68k.h"
#include "vdp/dma.h"

namespace {

using vdp_ports = VdpTest;

// Addresses wrap at the size of each memory: the second word written at VRAM 0xFFFE lands at 0, as
// does the one written at CRAM 0x7E.
TEST_F(vdp_ports, each_memory_reads_back_what_was_written_and_wraps) {
    write_words(WRITE_VRAM, 0xFFFE, {0x1122, 0x3344});
    write_words(WRITE_CRAM, 0x7E, {0x0246, 0x08AC});
    write_words(WRITE_VSRAM, 0xFE, {0x0155, 0x02AA});
    EXPECT_EQ(read_words(READ_VRAM, 0xFFFE, 2), (Words{0x1122, 0x3344}));
    EXPECT_EQ(read_words(READ_VRAM, 0, 1), Words{0x3344});
    // CRAM ignores bit 0 and the bits above 0x7F, so 0xFF reads the word at 0x7E and the step of 2
    // then reads the word at 0.
    EXPECT_EQ(read_words(READ_CRAM, 0xFF, 2), (Words{0x0246, 0x08AC}));
    EXPECT_EQ(read_words(READ_VSRAM, 0x7E, 2), (Words{0x0155, 0x02AA}));
}

TEST_F(vdp_ports, bytes_are_doubled_and_odd_addresses_swap_a_word) {
    set_registers({{15, 3}});
    set_up_port(WRITE_VRAM, 0x100);
    // The byte fills both halves of the word at 0x100. With a step of 3 the next access is at
    // 0x103, so 0xABCD goes to the word at 0x102 with its bytes exchanged.
    vdp_write_data_byte(0x12);
    vdp_write_data_word(0xABCD);
    EXPECT_EQ(read_words(READ_VRAM, 0x100, 3), (Words{0x1212, 0xCDAB, 0}));
}

TEST_F(vdp_ports, an_access_of_the_wrong_direction_does_nothing) {
    write_words(WRITE_VRAM, 0x200, {1});
    // A refused read must not advance the address either: the 2 still lands at 0x202, right after
    // the 1.
    EXPECT_EQ(vdp_read_data(), 0);
    vdp_write_data_word(2);

    // A register write leaves the port reading VRAM from its start.
    set_registers({{15, 2}, {31, 0xFF}});
    vdp_write_data_word(3);
    EXPECT_EQ(vdp_access_code, VDP_ACCESS_VRAM_READ);
    EXPECT_EQ(vdp_port_address, 0);
    EXPECT_EQ(read_words(READ_VRAM, 0x200, 3), (Words{1, 2, 0}));
}

TEST_F(vdp_ports, a_first_word_alone_works_with_the_previous_second_word) {
    set_up_port(WRITE_VSRAM, 0);
    // 0x4004 brings new low address bits, while the rest of the command stays from the last second
    // word: VSRAM as the target here, and the top address bits below, where 0x4010 gives 0xC010.
    vdp_write_control(0x4004);
    vdp_write_data_word(0x0123);
    set_up_port(WRITE_VRAM, 0xC000);
    vdp_write_control(0x4010);
    vdp_write_data_word(0x4567);
    EXPECT_EQ(read_words(READ_VSRAM, 4, 1), Words{0x0123});
    EXPECT_EQ(read_words(READ_VRAM, 0xC010, 1), Words{0x4567});
}

TEST_F(vdp_ports, a_second_word_is_never_a_register_write) {
    vdp_write_control(0x4000);
    // As a first word 0x8F01 would set register 15 to 1. As a second word its low two bits become
    // address bits 14 and 15, hence 0x4000.
    vdp_write_control(0x8F01);
    EXPECT_EQ(vdp_regs[VDP_REG_INCREMENT], 2);
    EXPECT_EQ(vdp_port_address, 0x4000);
}

TEST_F(vdp_ports, a_status_read_ends_a_half_written_command) {
    vdp_write_control(0x4000);
    vdp_read_status();
    EXPECT_FALSE(vdp_ctrl_pending);
    vdp_write_control(0x8F04);
    EXPECT_EQ(vdp_regs[VDP_REG_INCREMENT], 4);
}

TEST_F(vdp_ports, restoring_the_control_words_starts_no_dma) {
    set_registers({{1, 0x14}, {19, 0x10}});
    // The second word has the DMA bit set and register 1 allows DMA, so the same words through the
    // control port could start one. An unchanged length shows that nothing was transferred.
    vdp_restore_control(0x4123, 0x0082);
    EXPECT_EQ(vdp_access_code, VDP_ACCESS_VRAM_WRITE);
    EXPECT_EQ(vdp_port_address, 0x8123);
    EXPECT_EQ(vdp_dma_length, 0x10);
}

TEST_F(vdp_ports, reading_the_status_clears_its_events_and_turns_the_fifo_flags_over) {
    EXPECT_EQ(vdp_read_status(), 0x0208) << "blank while the display is off";
    set_registers({{1, 0x40}});
    EXPECT_EQ(vdp_read_status(), 0xFD00);

    vdp_status |= 0x00FF;
    EXPECT_EQ(vdp_read_status(), 0x02FF);
    EXPECT_EQ(vdp_read_status(), 0xFD9F);
    // The read above cleared bits 5 and 6 but left bit 7. Bit 7 goes with a read only once the
    // blank flag is gone: 0x97 becomes 0x17.
    vdp_status &= ~VDP_STATUS_VBLANK;
    EXPECT_EQ(vdp_read_status(), 0x0297);
    EXPECT_EQ(vdp_read_status(), 0xFD17);
}

TEST_F(vdp_ports, the_counters_follow_the_beam) {
    struct Case {
        int mode4;
        bool pal;
        int line, cycle, h, v;
    };
    const Case cases[] = {
        {0x00, false, 0, 0, 0xE8, 0x00},    {0x81, false, 0, 0, 0xE4, 0x00},
        {0x00, false, 10, 84, 0x05, 0x0A},  {0x80, false, 10, 84, 0x07, 0x0A},
        {0x00, false, 10, 447, 0x83, 0x0A}, {0x00, false, 10, 448, 0x84, 0x0B},
        {0x81, false, 10, 457, 0xA3, 0x0A}, {0x81, false, 10, 458, 0xA4, 0x0B},
        {0x81, false, 234, 84, 0x07, 0xEA}, {0x81, false, 234, 487, 0xB0, 0xE5},
        {0x81, false, 261, 84, 0x07, 0xFF}, {0x81, true, 258, 84, 0x07, 0x02},
        {0x81, true, 300, 84, 0x07, 0xF4},  {0x83, false, 0x81, 84, 0x07, 0x03},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "line " << c.line << ", cycle " << c.cycle);
        set_registers({{12, c.mode4}});
        vdp_status = c.pal ? VDP_STATUS_PAL : 0;
        vdp_line = c.line;
        main_cycle_target = (c.line + 1) * 488;
        // The counter has to be emptied before the case's cycles are added, or they would pile up
        // on those of the case before.
        m68k_take_cycle_counter(m68k_main_context);
        m68k_add_cycles(m68k_main_context, c.line * 488 + c.cycle);
        EXPECT_EQ(vdp_read_hcounter(), c.h);
        EXPECT_EQ(vdp_read_vcounter(), c.v);
    }
}

TEST_F(vdp_ports, interrupts_follow_their_enable_bits_and_are_acknowledged_in_order) {
    const auto level = [] { return m68k_main_context.int_state[0] & 7; };
    vdp_int_pending = VDP_INT_HBLANK | VDP_INT_VBLANK;
    vdp_update_irq();
    EXPECT_EQ(level(), 0);
    // A register write updates the level by itself, without another call of vdp_update_irq.
    set_registers({{0, 0x10}});
    EXPECT_EQ(level(), 4);
    set_registers({{1, 0x20}});
    EXPECT_EQ(level(), 6);
    set_registers({{0, 0}, {1, 0}});
    EXPECT_EQ(level(), 0);

    set_registers({{0, 0x10}, {1, 0x20}});
    // The call acknowledges the highest enabled interrupt and returns the level that remains: 6 is
    // taken first, which leaves 4, then nothing.
    EXPECT_EQ(vdp_int_acknowledge(), 4);
    EXPECT_EQ(vdp_int_acknowledge(), 0);
    EXPECT_EQ(vdp_int_pending, 0);

    set_registers({{1, 0}});
    vdp_int_pending = VDP_INT_HBLANK | VDP_INT_VBLANK;
    // With the vertical interrupt disabled, level 4 is the one acknowledged, and the pending
    // vertical interrupt is dropped along with it.
    EXPECT_EQ(vdp_int_acknowledge(), 0);
    EXPECT_EQ(vdp_int_pending, 0);
}

} // namespace
