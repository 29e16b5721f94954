// The PWM unit's registers, timer and output.
// A step of the timer pops the FIFOs into two held levels, which every sample of a line then takes.
#include "s32x/pwm.h"

#include "base/bits.h"
#include "s32x/system.h"

#include <optional>

int pwm_sound_enabled = 1;
uint32_t s32x_frame_clock;

namespace {

enum Register : uint32_t {
    CONTROL = 0x0,
    CYCLE = 0x2,
    LEFT_WIDTH = 0x4,
    RIGHT_WIDTH = 0x6,
    MONO_WIDTH = 0x8
};

constexpr uint8_t ROUTING_MASK = 0x0F;
constexpr uint16_t FIFO_FULL = 0x8000;
constexpr uint16_t FIFO_EMPTY = 0x4000;

// A ring of four entries, of which three can be used.
struct Fifo {
    std::array<uint16_t, 4> widths;
    unsigned read_index, write_index;
    uint8_t latch; // The high byte of a width that is written by bytes.

    bool empty() const { return read_index == write_index; }
    bool full() const { return read_index == (write_index + 1) % widths.size(); }
    uint16_t status() const { return empty() ? FIFO_EMPTY : full() ? FIFO_FULL : 0; }

    void push(uint16_t width) {
        widths[write_index] = width;
        write_index = (write_index + 1) % widths.size();
    }

    void pop_into(std::optional<uint16_t>& output) {
        if (empty()) return;
        output = widths[read_index];
        read_index = (read_index + 1) % widths.size();
    }
};

enum Output : uint8_t { LEFT, RIGHT, OFF };

// Where the left and the right FIFO go, by the routing bits. Two that would meet go apart.
struct Routing {
    Output left, right;
};

constexpr Routing ROUTINGS[16] = {
    {OFF, OFF},   {LEFT, OFF},   {RIGHT, OFF},  {OFF, OFF},   //
    {OFF, LEFT},  {LEFT, RIGHT}, {RIGHT, LEFT}, {OFF, LEFT},  //
    {OFF, RIGHT}, {LEFT, RIGHT}, {RIGHT, LEFT}, {OFF, RIGHT}, //
    {OFF, OFF},   {LEFT, OFF},   {RIGHT, OFF},  {OFF, OFF},
};

struct Pwm {
    uint16_t control, cycle_reg;
    uint32_t cycle_period; // SH-2 clocks from one step to the next.
    uint32_t next_step;
    int irq_interval, irq_countdown; // In steps.
    Fifo left, right;
    std::array<std::optional<uint16_t>, 2> output; // The width held, once one has reached the output.
} pwm;

void pwm_set_cycle(uint16_t value) {
    pwm.cycle_reg = value;
    pwm.cycle_period = (value - 1) & 0xFFF;
    pwm.next_step = s32x_frame_clock;
}

void pwm_set_interrupt_interval(uint8_t value) {
    pwm.irq_interval = pwm.irq_countdown = value & 15 ? value & 15 : 16;
}

// The mono register looks only at the left FIFO, and brings the right one into step with it.
Fifo& fifo_of(uint32_t reg) {
    return reg == RIGHT_WIDTH ? pwm.right : pwm.left;
}

void push(uint32_t reg, uint16_t width) {
    if (fifo_of(reg).full()) return;
    if (reg == MONO_WIDTH) {
        pwm.right.write_index = pwm.left.write_index;
        pwm.right.push(width);
    }
    fifo_of(reg).push(width);
}

void pwm_fifo_pop() {
    const Routing routing = ROUTINGS[pwm.control & ROUTING_MASK];
    if (routing.left != OFF) pwm.left.pop_into(pwm.output[routing.left]);
    if (routing.right != OFF) pwm.right.pop_into(pwm.output[routing.right]);
}

// A width of 512 is silence, whatever the cycle. So is an output that no width has reached: a game that
// does not use the unit leaves its outputs still, and they must not shift the rest of the sound.
int32_t level_of(std::optional<uint16_t> width) {
    return width ? uint16_t(*width << 5) - 0x4000 : 0;
}

} // namespace

uint16_t pwm_read(uint32_t address) {
    const uint32_t reg = address & 0xE;
    if (reg == CONTROL) return pwm.control;
    if (reg == CYCLE) return pwm.cycle_reg;
    return reg <= MONO_WIDTH ? fifo_of(reg).status() : 0;
}

void pwm_write_byte(uint32_t address, uint8_t value, PwmWriter writer) {
    const uint32_t reg = address & 0xE;
    const bool high = !(address & 1);
    if (reg == CONTROL) {
        if (high && writer == PwmWriter::M68K) return;
        pwm.control = with_byte_at(pwm.control, address, value);
        if (high) pwm_set_interrupt_interval(value);
    } else if (reg == CYCLE) {
        pwm_set_cycle(with_byte_at(pwm.cycle_reg, address, value));
    } else if (reg <= MONO_WIDTH) {
        if (high)
            fifo_of(reg).latch = value;
        else
            push(reg, make_word(fifo_of(reg).latch, value));
    }
}

void pwm_write_word(uint32_t address, uint16_t value, PwmWriter writer) {
    const uint32_t reg = address & 0xE;
    if (reg == CONTROL) {
        pwm_write_byte(CONTROL, high_byte(value), writer);
        pwm_write_byte(CONTROL + 1, low_byte(writer == PwmWriter::SH2 ? value : value & ROUTING_MASK),
                       writer);
    } else if (reg == CYCLE) {
        pwm_set_cycle(value);
    } else if (reg <= MONO_WIDTH) {
        push(reg, value);
    }
}

void pwm_reset() {
    pwm = {};
    pwm_set_cycle(0);
    pwm_set_interrupt_interval(0);
}

void pwm_frame_start() {
    pwm.next_step = s32x_frame_clock = 0;
}

void pwm_timer_step(uint32_t time) {
    if (pwm.next_step > time || pwm.cycle_period == 0) return;
    if (!(pwm.control & ROUTING_MASK) && !pwm_sound_enabled) return;
    pwm_fifo_pop();
    pwm.next_step += pwm.cycle_period;
    if (--pwm.irq_countdown > 0) return;
    pwm.irq_countdown = pwm.irq_interval;
    s32x_raise_interrupt(S32X_IRQ_PWM, S32X_MASK_PWM);
}

void pwm_mix(SoundBuffers out, int count) {
    if (!pwm_sound_enabled) return;
    const int32_t left = level_of(pwm.output[LEFT]), right = level_of(pwm.output[RIGHT]);
    for (int i = 0; i < count; i++) {
        out.left[i] += left;
        out.right[i] += right;
    }
}
