// The YM2612's register side: its ports, what each register sets, its timers and its DAC.
#include "sound/ym2612.h"

#include "base/bits.h"
#include "base/bytes.h"
#include "sound/gym.h"
#include "sound/line_cursor.h"
#include "sound/qdl.h"
#include "sound/ym2612_registers.h"
#include "sound/ym2612_state.h"

#include <algorithm>

// Decodes port writes into the shared `ym2612` state, from which the sound is rendered. A write
// passes from ym2612_write to the voice, global or DAC handler, which stores it, logs it and
// applies it. Many changes that are heard at once first call ym2612_update_to_line, so that
// earlier samples keep the old setting, while changes of pitch only mark the channel dirty for
// ym2612_update_frequencies. ym2612_init comes first, and a saved state is restored registers
// first, then the running part.
int ym2612_enabled = 1;
int ym2612_improved = 0;
int ym2612_ssgeg_enabled = 0;
int dac_enabled = 1;
int dac_improved = 0;

Ym2612State ym2612;

namespace {

constexpr int CLOCKS_PER_SAMPLE = 144;
// Timers count chip samples with 12 bits of fraction, so one sample is 4096.
constexpr int TIMER_SHIFT = 12;
constexpr unsigned CHANNELS_PER_PART = 3;
constexpr unsigned SPECIAL_CHANNEL = 2;
constexpr unsigned DAC_CHANNEL = 5;
constexpr uint8_t DAC_SILENCE = 0x80;

// The mode register. Bits 2 and 3 let the timers set their status flags, and bits 4 and 5 clear them.
constexpr uint8_t MODE_RUN_A = 0x01;
constexpr uint8_t MODE_RUN_B = 0x02;
constexpr int MODE_ENABLE_SHIFT = 2;
constexpr int MODE_CLEAR_SHIFT = 4;
constexpr uint8_t MODE_SPECIAL = 0x40; // Channel 3's operators have a pitch each.
constexpr uint8_t MODE_CSM = 0x80;     // Timer A presses channel 3's key.

constexpr uint8_t STATUS_TIMER_A = 0x01;
constexpr uint8_t STATUS_TIMER_B = 0x02;

// The operators in the order of their registers, and of the special pitches' registers.
constexpr std::array<unsigned, 4> SLOT_ORDER = {0, 2, 1, 3};
// The first special pitch register belongs to slot 2, the next two to slots 0 and 1. Slot 3 has
// none and keeps the channel's own pitch.
constexpr std::array<unsigned, 3> SPECIAL_PITCH_ORDER = {2, 0, 1};

// The quarter of its octave in which a note lies, by the top four bits of its frequency number.
constexpr std::array<uint8_t, 16> FKEY_TABLE = {0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 3, 3, 3, 3, 3, 3};
constexpr std::array<int32_t, 8> VIBRATO_DEPTHS = {0, 1, 2, 3, 4, 6, 12, 24};

// The wave restarts only when the envelope reports a new key press.
void key_on(Ym2612Slot& slot) {
    if (slot.envelope.key_on()) slot.phase = 0;
}

void set_keys(uint8_t value) {
    const unsigned index = bit_field(value, 0, 2);
    // The low two bits name one of three channels, and 3 names none. Example: 0xF5 has index 1 and
    // the bit for part 1, so it presses all four operators of channels[4].
    if (index == CHANNELS_PER_PART) return;
    ym2612_update_to_line();
    auto& slots = ym2612.channels[index + CHANNELS_PER_PART * bit(value, 2)].slots;
    for (unsigned i = 0; i < slots.size(); i++) {
        // These bits follow the slots directly, without the detour through SLOT_ORDER.
        if (bit(value, 4 + i))
            key_on(slots[i]);
        else
            slots[i].envelope.key_off();
    }
}

void set_timer(Ym2612Timer& timer, unsigned samples) {
    const int32_t period = int32_t(samples << TIMER_SHIFT);
    // Writing the same period again leaves the count running; only a new period restarts it.
    if (timer.period != period) timer = {period, period};
}

void set_timer_a(unsigned value) {
    ym2612.timer_a_value = value;
    set_timer(ym2612.timer_a, 1024 - value);
}

void set_mode(uint8_t value) {
    if ((ym2612.mode ^ value) & MODE_SPECIAL) {
        ym2612_update_to_line();
        // Switching the mode changes which pitches the first three operators use, so their steps
        // have to be worked out again.
        ym2612.channels[SPECIAL_CHANNEL].dirty = true;
    }
    ym2612.mode = value;
    // A flag survives only if its enable bit is set and its clear bit is not. Example: 0x05 keeps
    // timer A's flag, while 0x15 clears it, and both drop timer B's.
    ym2612.status &= value >> MODE_ENABLE_SHIFT & ~(value >> MODE_CLEAR_SHIFT);
}

void ym2612_set_global(unsigned number, uint8_t value) {
    switch (number) {
    case YM2612_REG_LFO:
        ym2612.lfo_step = bit(value, 3) ? ym2612_rates.lfo[bit_field(value, 0, 3)] : 0;
        // A stopped LFO goes back to the start of its wave.
        if (!ym2612.lfo_step) ym2612.lfo_counter = 0;
        break;
    // Timer A's value has ten bits, written in two parts. A high byte of 0xFF and low bits of 3
    // make 1023, the shortest period of one sample; 0 makes 1024 samples.
    case YM2612_REG_TIMER_A_HIGH: set_timer_a(value << 2 | (ym2612.timer_a_value & 3)); break;
    case YM2612_REG_TIMER_A_LOW: set_timer_a((ym2612.timer_a_value & ~3u) | (value & 3)); break;
    case YM2612_REG_TIMER_B: set_timer(ym2612.timer_b, 16 * (256 - value)); break;
    case YM2612_REG_MODE: set_mode(value); break;
    case YM2612_REG_KEY: set_keys(value); break;
    case YM2612_REG_DAC_ENABLE:
        if (ym2612.dac != bit(value, 7)) ym2612_update_to_line();
        ym2612.dac = bit(value, 7);
        break;
    }
}

void ym2612_set_slot(Ym2612Channel& channel, unsigned number, uint8_t value) {
    Ym2612Slot& slot = channel.slots[SLOT_ORDER[bit_field(number, 2, 2)]];
    Ym2612Envelope& envelope = slot.envelope;
    // Rates are kept doubled, from 0 to 62, to share one scale with the release rate below.
    const int rate = 2 * bit_field(value, 0, 5);
    const unsigned low_nibble = bit_field(value, 0, 4);

    switch (number & 0xF0) {
    case YM2612_REG_DETUNE_MULTIPLE:
        // Multiples are kept doubled because 0 stands for a half: 0 becomes 1, 1 becomes 2 and 15
        // becomes 30.
        slot.multiple = std::max(2 * low_nibble, 1u);
        slot.detune = bit_field(value, 4, 3);
        channel.dirty = true;
        break;
    case YM2612_REG_TOTAL_LEVEL:
        ym2612_update_to_line();
        envelope.total_level = bit_field(value, 0, 7) << 5;
        break;
    case YM2612_REG_KEY_SCALE_ATTACK:
        // The register's 0 to 3 become shifts of 3 to 0, so a higher setting lets more of the
        // keycode through to the envelope's rates.
        slot.key_scale_shift = 3 - bit_field(value, 6, 2);
        envelope.rates[YM2612_ATTACK] = rate;
        channel.dirty = true;
        break;
    case YM2612_REG_TREMOLO_DECAY:
        slot.tremolo = bit(value, 7);
        envelope.rates[YM2612_DECAY] = rate;
        break;
    case YM2612_REG_SUSTAIN_RATE: envelope.rates[YM2612_SUSTAIN] = rate; break;
    case YM2612_REG_SUSTAIN_RELEASE:
        envelope.set_sustain_level(bit_field(value, 4, 4));
        // The release rate has only four bits. They count as the upper four of a five-bit rate
        // whose lowest bit is 1, so 15 gives 62, the same as a full rate of 31.
        envelope.rates[YM2612_RELEASE] = 4 * low_nibble + 2;
        break;
    case YM2612_REG_SSG_EG:
        if (ym2612_ssgeg_enabled) envelope.set_ssg_eg(low_nibble);
        break;
    }
}

// Sets the low byte of a frequency number, or else its top three bits and the block.
void set_pitch(Ym2612Channel& channel, Ym2612Pitch& pitch, bool upper_half, uint8_t value) {
    ym2612_update_to_line();
    if (upper_half)
        pitch = {bit_field(value, 0, 3) << 8 | (pitch.fnum & 0xFF), bit_field(value, 3, 3)};
    else
        pitch.fnum = (pitch.fnum & 0x700) | value;
    channel.dirty = true;
}

void set_algorithm(Ym2612Channel& channel, unsigned algorithm) {
    if (channel.algorithm == algorithm) return;
    ym2612_update_to_line();
    channel.algorithm = algorithm;
    // A new voice does not take over the level at which the old one has left an operator.
    for (Ym2612Slot& slot : channel.slots)
        slot.envelope.attack_from_level = false;
}

void ym2612_set_channel(unsigned index, unsigned number, uint8_t value) {
    Ym2612Channel& channel = ym2612.channels[index];
    const unsigned group = number & ~3u;
    switch (group) {
    case YM2612_REG_FNUM_LOW:
    case YM2612_REG_BLOCK_FNUM:
        set_pitch(channel, channel.pitch, group == YM2612_REG_BLOCK_FNUM, value);
        break;
    case YM2612_REG_SPECIAL_FNUM_LOW:
    case YM2612_REG_SPECIAL_BLOCK_FNUM:
        // Only part 0 has the special pitches. Whatever the index, they belong to the third
        // channel, so that is the one marked dirty.
        if (index >= CHANNELS_PER_PART) break;
        set_pitch(ym2612.channels[SPECIAL_CHANNEL], ym2612.special_pitches[SPECIAL_PITCH_ORDER[index]],
                  group == YM2612_REG_SPECIAL_BLOCK_FNUM, value);
        break;
    case YM2612_REG_FEEDBACK_ALGORITHM:
        set_algorithm(channel, bit_field(value, 0, 3));
        channel.feedback_shift = 9 - bit_field(value, 3, 3);
        break;
    case YM2612_REG_PAN_LFO:
        ym2612_update_to_line();
        // The pans are masks, all ones or 0, to be combined with a sample by AND.
        channel.pan_left = -int32_t(bit(value, 7));
        channel.pan_right = -int32_t(bit(value, 6));
        channel.ams = bit_field(value, 4, 2);
        channel.fms = VIBRATO_DEPTHS[bit_field(value, 0, 3)];
        break;
    }
}

// The sample is kept with the registers, so that a restore goes on at the level that the game left.
void write_dac(uint8_t value) {
    if (qdl_logging && ym2612.dac) qdl_log_event(QDL_EVENT_YM_PART0, YM2612_REG_DAC_DATA, value);
    ym2612.registers[0][YM2612_REG_DAC_DATA] = value;
    // Centres the unsigned byte on zero: 0x80 gives 0, 0xFF gives 16256 and 0 gives -16384.
    ym2612.dac_data = (value - DAC_SILENCE) * 128;
}

void write_global(uint8_t number, uint8_t value) {
    ym2612.registers[0][number] = value;
    // The GYM log gets only these three of the global registers, the QDL log all that arrive here.
    if (gym_dumping && (number == YM2612_REG_LFO || number == YM2612_REG_MODE || number == YM2612_REG_KEY))
        gym_write_record(GYM_YM_PART0, number, value);
    if (qdl_logging) qdl_log_event(QDL_EVENT_YM_PART0, number, value);
    ym2612_set_global(number, value);
}

void write_voice(unsigned part, uint8_t number, uint8_t value) {
    // Sound drivers rewrite whole voices all the time, mostly with what is there already.
    if (ym2612.registers[part][number] == value) return;
    ym2612.registers[part][number] = value;
    if (gym_dumping) gym_write_record(part ? GYM_YM_PART1 : GYM_YM_PART0, number, value);
    if (qdl_logging) qdl_log_event(part ? QDL_EVENT_YM_PART1 : QDL_EVENT_YM_PART0, number, value);

    // Every fourth register number belongs to no channel. Its value is still stored and logged,
    // but sets nothing.
    if (number % 4 == CHANNELS_PER_PART) return;
    const unsigned index = part * CHANNELS_PER_PART + number % 4;
    if (number < YM2612_REG_FNUM_LOW)
        ym2612_set_slot(ym2612.channels[index], number, value);
    else
        ym2612_set_channel(index, number, value);
}

// Goes through the ports and so leaves the part's address latch on this register.
void write_register(unsigned part, unsigned number, uint8_t value) {
    ym2612_write(2 * part, uint8_t(number));
    ym2612_write(2 * part + 1, value);
}

void write_both_parts(unsigned number, uint8_t value) {
    write_register(0, number, value);
    write_register(1, number, value);
}

// Whether the timer has overflowed. The shortest periods are over several times within a scanline.
bool run_timer(Ym2612Timer& timer, int32_t elapsed, uint8_t flag) {
    timer.counter -= elapsed;
    if (timer.counter > 0) return false;
    // Carries the overshoot into the next period. With a period of 4096, a count of 1000 and 10000
    // elapsed, the count is -9000, the remainder -808 and the new count 3288. The result lies
    // between 1 and the period.
    timer.counter = timer.period + timer.counter % timer.period;
    // The status flag needs its enable bit, but the overflow is returned either way, as CSM
    // depends on it.
    ym2612.status |= ym2612.mode >> MODE_ENABLE_SHIFT & flag;
    return true;
}

// The layout of the running state.
enum RunningOffset : size_t {
    RUNNING_LATCHES = 0, // Parts 0 and 1.
    RUNNING_STATUS = 2,
    RUNNING_TIMER_A = 3, // What is left of each timer's period.
    RUNNING_TIMER_B = 7,
    RUNNING_LFO = 11,
    RUNNING_INTERPOLATION = 15,
    RUNNING_OPERATORS = 17, // Channels 1 to 6, and operators 1 to 4 of each.
};

// An operator is two words. The first holds its oscillator's phase, of which the wave depends on the low 26
// bits only, and two of its envelope's flags; the second its envelope's counter and phase.
constexpr size_t RUNNING_OPERATOR_SIZE = 8;
constexpr unsigned PHASE_BITS = 26;
constexpr unsigned ATTACK_FROM_LEVEL_BIT = 26;
constexpr unsigned INVERTED_BIT = 27;
constexpr unsigned ENVELOPE_PHASE_SHIFT = 30;
// The operators take 6 * 4 * 8 = 192 bytes after the first 17, 209 in all.
static_assert(RUNNING_OPERATORS + YM2612_CHANNELS * YM2612_OPERATORS * RUNNING_OPERATOR_SIZE ==
              YM2612_RUNNING_SIZE);

void save_operator(const Ym2612Slot& slot, uint8_t* saved) {
    const Ym2612Envelope& envelope = slot.envelope;
    store_le32(saved, bit_field(slot.phase, 0, PHASE_BITS) |
                          uint32_t(envelope.attack_from_level) << ATTACK_FROM_LEVEL_BIT |
                          uint32_t(envelope.inverted()) << INVERTED_BIT);
    // The envelope's phase takes the top two bits, so its counter has to stay below 2^30 or it
    // would spill into them.
    store_le32(saved + 4, uint32_t(envelope.counter) | uint32_t(envelope.phase) << ENVELOPE_PHASE_SHIFT);
}

void restore_operator(Ym2612Slot& slot, const uint8_t* saved) {
    const uint32_t oscillator = load_le32(saved);
    const uint32_t envelope = load_le32(saved + 4);
    slot.phase = bit_field(oscillator, 0, PHASE_BITS);
    slot.envelope.attack_from_level = bit(oscillator, ATTACK_FROM_LEVEL_BIT);
    slot.envelope.resume(Ym2612EnvelopePhase(envelope >> ENVELOPE_PHASE_SHIFT),
                         int32_t(bit_field(envelope, 0, ENVELOPE_PHASE_SHIFT)),
                         bit(oscillator, INVERTED_BIT));
}

// A timer's count lies within its period, which its registers have set.
void resume_timer(Ym2612Timer& timer, uint32_t counter) {
    // A saved count of 0 or with its top bit set becomes 1. The period must be set by now, as it
    // is the upper limit.
    timer.counter = std::clamp(int32_t(counter), 1, timer.period);
}

void update_slot_frequency(Ym2612Slot& slot, Ym2612Pitch pitch) {
    // Five bits: the block and the quarter of its octave. Block 4 with number 1084 has 1084 >> 7 =
    // 8, so quarter 2 and keycode 18. The key scale is then 2 at a shift of 3 and 18 at a shift of
    // 0.
    const unsigned keycode = pitch.block << 2 | FKEY_TABLE[pitch.fnum >> 7];
    // Each block below 7 halves the step, which is one octave down.
    const uint32_t step = ym2612_rates.finc[pitch.fnum] >> (7 - pitch.block);
    slot.phase_step = (step + ym2612_rates.detune[slot.detune][keycode]) * slot.multiple;
    slot.envelope.key_scale = keycode >> slot.key_scale_shift;
}

} // namespace

// Returns false before touching the state when the clock or rate is not positive.
bool ym2612_init(int clock, int rate, bool interpolate) {
    if (clock <= 0 || rate <= 0) return false;
    // Chip samples per output sample. At 1.5, for example, the timers advance by 6144 for each
    // output sample.
    const double frequency = double(clock) / rate / CLOCKS_PER_SAMPLE;
    ym2612 = {};
    ym2612.timing.timer_base = int32_t(frequency * (1 << TIMER_SHIFT));
    // Interpolation is used only when the chip makes samples faster than the output takes them.
    // The tables are then built for the chip's own rate, and `interp_step` holds how far the
    // output moves for each chip sample.
    if (interpolate && frequency > 1) {
        const int32_t step = int32_t(YM2612_INTERP_ONE / frequency);
        ym2612.timing.interp_step = step;
        ym2612_build_tables(1, clock / CLOCKS_PER_SAMPLE * step / YM2612_INTERP_ONE);
    } else {
        ym2612_build_tables(frequency, rate);
    }
    ym2612_reset();
    return true;
}

void ym2612_reset() {
    // The timing comes from ym2612_init and must outlive the clearing of everything else.
    const Ym2612Timing timing = ym2612.timing;
    ym2612 = {};
    ym2612.timing = timing;
    for (auto& part : ym2612.registers)
        part.fill(-1);

    // Through the ports, so that a running log hears the reset too.
    constexpr uint8_t BOTH_SIDES = 0xC0;
    constexpr unsigned LAST_CHANNEL = CHANNELS_PER_PART - 1;
    for (unsigned number = YM2612_REG_PAN_LFO + LAST_CHANNEL; number >= YM2612_REG_PAN_LFO; number--)
        write_both_parts(number, BOTH_SIDES);
    // Part 1 has no registers below the operators', so ym2612_write ignores its half of the lower
    // numbers. The zeros written to the timers also give them their longest periods, which
    // run_timer and resume_timer need to be above 0.
    for (unsigned number = YM2612_REG_FEEDBACK_ALGORITHM + LAST_CHANNEL; number >= YM2612_REG_LFO; number--)
        write_both_parts(number, 0);
    // Must follow the loop, whose 0 in this register stands for the lowest level rather than for
    // silence.
    write_register(0, YM2612_REG_DAC_DATA, DAC_SILENCE);
}

void ym2612_write(unsigned port, uint8_t value) {
    // Bit 1 of the port chooses the part, bit 0 data or address. The address stays latched, so
    // repeated data writes reach the same register.
    const unsigned part = bit(port, 1);
    const uint8_t number = ym2612.address[part];
    if (!bit(port, 0))
        ym2612.address[part] = value;
    else if (number >= YM2612_REG_DETUNE_MULTIPLE)
        write_voice(part, number, value);
    else if (part == 0 && number == YM2612_REG_DAC_DATA)
        write_dac(value);
    else if (part == 0)
        write_global(number, value);
}

uint8_t ym2612_read_status() {
    return ym2612.status;
}

// Several writes to a channel's pitch, detune or multiple cost one calculation here, since only
// dirty channels are worked out.
void ym2612_update_frequencies() {
    for (unsigned index = 0; index < YM2612_CHANNELS; index++) {
        Ym2612Channel& channel = ym2612.channels[index];
        if (!channel.dirty) continue;
        channel.dirty = false;
        const bool special = index == SPECIAL_CHANNEL && ym2612.mode & MODE_SPECIAL;
        for (unsigned i = 0; i < YM2612_OPERATORS; i++) {
            const bool own_pitch = special && i < ym2612.special_pitches.size();
            update_slot_frequency(channel.slots[i], own_pitch ? ym2612.special_pitches[i] : channel.pitch);
        }
    }
}

void ym2612_update_to_line() {
    if (ym2612_enabled) ym2612_out.catch_up(ym2612_update);
}

void ym2612_update_dac_timers(SoundBuffers buffers, int count) {
    // The DAC adds one steady level to the whole span, panned like the sixth channel. A level of 0
    // would change nothing and is skipped.
    if (ym2612.dac && ym2612.dac_data && dac_enabled) {
        const int32_t left = ym2612.dac_data & ym2612.channels[DAC_CHANNEL].pan_left;
        const int32_t right = ym2612.dac_data & ym2612.channels[DAC_CHANNEL].pan_right;
        for (int i = 0; i < count; i++) {
            buffers.left[i] += left;
            buffers.right[i] += right;
        }
    }

    const int32_t elapsed = count * ym2612.timing.timer_base;
    // run_timer must be evaluated before the CSM test, because the timer has to advance in every
    // mode. In CSM mode its overflow presses all four keys of the third channel.
    if (ym2612.mode & MODE_RUN_A && run_timer(ym2612.timer_a, elapsed, STATUS_TIMER_A) &&
        ym2612.mode & MODE_CSM)
        std::ranges::for_each(ym2612.channels[SPECIAL_CHANNEL].slots, key_on);
    if (ym2612.mode & MODE_RUN_B) run_timer(ym2612.timer_b, elapsed, STATUS_TIMER_B);
}

Ym2612Registers ym2612_save_registers() {
    Ym2612Registers registers;
    for (unsigned i = 0; i < registers.size(); i++)
        registers[i] = uint8_t(ym2612.registers[i / YM2612_PART_SIZE][i % YM2612_PART_SIZE]);
    return registers;
}

// The reset clears what the old state left behind, and the writes then act as a game's own would,
// so they also reach a running log and move the address latches.
void ym2612_restore_registers(std::span<const uint8_t, 2 * YM2612_PART_SIZE> registers) {
    ym2612_reset();
    for (unsigned number = 0; number < YM2612_PART_SIZE; number++) {
        write_register(0, number, registers[number]);
        write_register(1, number, registers[YM2612_PART_SIZE + number]);
    }
}

Ym2612Running ym2612_save_running() {
    Ym2612Running running{};
    // Holds what the registers cannot tell: latches, status, counters, and each operator's phase
    // and envelope.
    std::ranges::copy(ym2612.address, &running[RUNNING_LATCHES]);
    running[RUNNING_STATUS] = ym2612.status;
    store_le32(&running[RUNNING_TIMER_A], uint32_t(ym2612.timer_a.counter));
    store_le32(&running[RUNNING_TIMER_B], uint32_t(ym2612.timer_b.counter));
    store_le32(&running[RUNNING_LFO], ym2612.lfo_counter);
    store_le16(&running[RUNNING_INTERPOLATION], uint16_t(ym2612.interp_counter));
    uint8_t* saved = &running[RUNNING_OPERATORS];
    for (const Ym2612Channel& channel : ym2612.channels)
        for (const Ym2612Slot& slot : channel.slots) {
            save_operator(slot, saved);
            saved += RUNNING_OPERATOR_SIZE;
        }
    return running;
}

// Call it after ym2612_restore_registers. That moves the latches and resets the counters, and it
// sets the mode, timer periods and LFO step that the checks here rely on.
void ym2612_restore_running(std::span<const uint8_t, YM2612_RUNNING_SIZE> running) {
    std::copy_n(&running[RUNNING_LATCHES], ym2612.address.size(), ym2612.address.begin());
    // A flag is only ever raised while the mode register lets it.
    ym2612.status =
        running[RUNNING_STATUS] & ym2612.mode >> MODE_ENABLE_SHIFT & (STATUS_TIMER_A | STATUS_TIMER_B);
    resume_timer(ym2612.timer_a, load_le32(&running[RUNNING_TIMER_A]));
    resume_timer(ym2612.timer_b, load_le32(&running[RUNNING_TIMER_B]));
    // A stopped LFO starts again from the beginning of its wave.
    if (ym2612.lfo_step) ym2612.lfo_counter = load_le32(&running[RUNNING_LFO]);
    // The modulo keeps the interpolation position below one whole step, whatever was saved.
    ym2612.interp_counter = load_le16(&running[RUNNING_INTERPOLATION]) % YM2612_INTERP_ONE;
    const uint8_t* saved = &running[RUNNING_OPERATORS];
    for (Ym2612Channel& channel : ym2612.channels)
        for (Ym2612Slot& slot : channel.slots) {
            restore_operator(slot, saved);
            saved += RUNNING_OPERATOR_SIZE;
        }
}
