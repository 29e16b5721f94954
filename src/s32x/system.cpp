// The state behind the 32X's system registers, and the DREQ FIFO. The FIFO has two halves of four words:
// the 68000 fills one while the master's DMA empties the other.
#include "s32x/system.h"

#include "base/bytes.h"
#include "s32x/framebuffer.h"
#include "s32x/pwm.h"
#include "s32x/s32x.h"

// Keeps the register values that the processors read, hands interrupts to the SH-2s whose masks
// admit them, and runs the DREQ FIFO. Arming clears the FIFO. Every four words written then form a
// block for the master's DMA, and each block read takes 4 off the length until it reaches 0 and
// the transfer disarms itself.
bool s32x_adapter_enabled;
bool s32x_sh2_reset_released;
bool s32x_vdp_sh2_access;
bool s32x_rom_at_zero;
uint8_t s32x_master_int_mask;
uint8_t s32x_slave_int_mask;
uint8_t s32x_hcount;
std::array<uint8_t, 16> s32x_comm;

uint8_t s32x_dreq_control;
// While armed: S32X_DREQ_EMPTY when no block is ready to read, S32X_DREQ_FULL when both halves
// hold one, else 0.
uint8_t s32x_dreq_status;
uint32_t s32x_dreq_source;
uint32_t s32x_dreq_dest;
uint16_t s32x_dreq_length;

namespace {

constexpr int FIFO_CHANNEL = 0;
constexpr unsigned FIFO_HALF = 4;

struct Fifo {
    std::array<uint16_t, FIFO_HALF> filling, draining;
    unsigned write_index, read_index;
} fifo;

void request_dma(bool request) {
    sh2_set_dreq(sh2_master_context, FIFO_CHANNEL, request);
}

void swap_halves() {
    fifo = {.filling = {}, .draining = fifo.filling, .write_index = 0, .read_index = 0};
    s32x_dreq_status = 0;
}

// With a length of 8, the first block leaves 4 and the second 0, which disarms. If the other half
// is already full, it moves up and the request stays raised, hence the early return. A half only
// partly filled keeps its words and its write index.
void finish_block() {
    s32x_dreq_length -= FIFO_HALF;
    if (s32x_dreq_length == 0)
        s32x_dreq_control = s32x_dreq_status = 0;
    else if (s32x_dreq_status == S32X_DREQ_FULL)
        return swap_halves();
    else
        s32x_dreq_status = S32X_DREQ_EMPTY;
    request_dma(false);
}

} // namespace

void s32x_system_reset() {
    s32x_adapter_enabled = s32x_sh2_reset_released = s32x_vdp_sh2_access = s32x_rom_at_zero = false;
    s32x_master_int_mask = s32x_slave_int_mask = s32x_hcount = 0;
    s32x_comm = {};
    s32x_dreq_control = s32x_dreq_status = 0;
    s32x_dreq_source = s32x_dreq_dest = s32x_dreq_length = 0;
    fifo = {};
    request_dma(false);
}

void s32x_raise_interrupt(int level, uint8_t mask) {
    // A mask of two bits needs both: 0x84 against 0x04 leaves 0x04, so that SH-2 is passed over.
    if ((s32x_master_int_mask & mask) == mask) sh2_raise_interrupt(sh2_master_context, level);
    if ((s32x_slave_int_mask & mask) == mask) sh2_raise_interrupt(sh2_slave_context, level);
}

void s32x_write_fm(uint8_t value) {
    const bool sh2_access = value & S32X_FM;
    if (sh2_access == s32x_vdp_sh2_access) return;
    s32x_vdp_sh2_access = sh2_access;
    s32x_map_frame_buffers();
}

uint16_t s32x_read_shared(uint32_t reg) {
    if (reg >= S32X_REG_PWM) return pwm_read(reg);
    if (reg >= S32X_REG_COMM) return load_be16(&s32x_comm[reg - S32X_REG_COMM]);
    switch (reg) {
    case S32X_REG_DREQ_SOURCE: return uint16_t(s32x_dreq_source >> 16);
    case S32X_REG_DREQ_SOURCE + 2: return uint16_t(s32x_dreq_source);
    case S32X_REG_DREQ_DEST: return uint16_t(s32x_dreq_dest >> 16);
    case S32X_REG_DREQ_DEST + 2: return uint16_t(s32x_dreq_dest);
    case S32X_REG_DREQ_LENGTH: return s32x_dreq_length;
    default: return 0;
    }
}

void s32x_dreq_write_control(uint8_t value) {
    const bool was_armed = s32x_dreq_control;
    s32x_dreq_control = value & S32X_DREQ_ARMED;
    // Setting the bit again during a transfer keeps the words already queued.
    if (was_armed || !s32x_dreq_control) return;
    fifo = {};
    s32x_dreq_status = S32X_DREQ_EMPTY;
    // Disarming leaves the request as it was, so arming has to lower it.
    request_dma(false);
}

void s32x_dreq_write_fifo(uint16_t word) {
    // Words beyond two full halves are dropped, which also keeps write_index inside the array.
    if (!s32x_dreq_control || s32x_dreq_status == S32X_DREQ_FULL) return;
    fifo.filling[fifo.write_index++] = word;
    if (fifo.write_index < FIFO_HALF) return;
    if (s32x_dreq_status == S32X_DREQ_EMPTY)
        swap_halves();
    else
        s32x_dreq_status = S32X_DREQ_FULL;
    request_dma(true);
}

uint16_t s32x_dreq_read_fifo() {
    if (!s32x_dreq_control || s32x_dreq_status == S32X_DREQ_EMPTY) return 0;
    const uint16_t word = fifo.draining[fifo.read_index++];
    sh2_serve_dreq(sh2_master_context, FIFO_CHANNEL);
    if (fifo.read_index == FIFO_HALF) finish_block();
    return word;
}
