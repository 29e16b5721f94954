// The controller ports: what a pad or an adapter answers, by the levels of the two select lines, TH and
// TR, and by how often they have risen.
#include "machine/pads.h"

#include "base/bits.h"

std::array<PadRecord, PAD_COUNT> pad_records;
PadPort pad_port1;
PadPort pad_port2;

namespace {

constexpr uint8_t PAD_TH = 0x40;
constexpr uint8_t PAD_TR = 0x20;
constexpr uint8_t PAD_TL = 0x10; // An adapter echoes TR on this line when its answer is ready.

constexpr int PAD_IDLE_LIMIT = 25;

// With either bit set on port 2, its bits 4 and 5 choose which pad of port 1's adapter answers.
constexpr uint8_t SELECT_PROTOCOL = 0x0C;
constexpr uint8_t SELECT_IDENTITY = 0x70;

constexpr uint8_t TEAM_PLAYER_IDLE = 0x73;
constexpr uint8_t TEAM_PLAYER_START = 0x3F;
constexpr uint8_t TEAM_PLAYER_END = 0x0F;

using AdapterPads = std::array<PadIndex, 4>;
constexpr AdapterPads PORT1_PADS = {PAD_1, PAD_1B, PAD_1C, PAD_1D};
constexpr AdapterPads PORT2_PADS = {PAD_2, PAD_2B, PAD_2C, PAD_2D};

bool has_adapter(PadIndex first_pad) {
    return pad_records[first_pad].type & PAD_TYPE_TEAM_PLAYER;
}

bool has_six_buttons(const PadRecord& pad) {
    return pad.type & PAD_TYPE_SIX_BUTTON;
}

uint8_t direction_nibble(const PadRecord& pad) {
    return uint8_t(pad.up | pad.down << 1 | pad.left << 2 | pad.right << 3);
}

uint8_t button_nibble(const PadRecord& pad) {
    return uint8_t(pad.b | pad.c << 1 | pad.a << 2 | pad.start << 3);
}

uint8_t extra_nibble(const PadRecord& pad) {
    return uint8_t(pad.z | pad.y << 1 | pad.x << 2 | pad.mode << 3);
}

// A six-button pad makes itself known after the second pulse of TH, and shows its extra buttons at the third.
uint8_t read_pad(const PadPort& port, const PadRecord& pad) {
    const int phase = has_six_buttons(pad) ? port.th_count & 3 : 0;
    if (port.data & PAD_TH) {
        const uint8_t nibble = phase == 3 ? extra_nibble(pad) : direction_nibble(pad);
        return uint8_t(nibble | pad.b << 4 | pad.c << 5 | PAD_TH);
    }
    const uint8_t nibble = phase == 2 ? 0 : phase == 3 ? 0x0F : direction_nibble(pad) & 3;
    return uint8_t(nibble | pad.a << 4 | pad.start << 5);
}

// Each pad in turn sends two nibbles, or three if it has six buttons.
uint8_t team_player_data(const AdapterPads& pads, int position) {
    for (const PadIndex index : pads) {
        const PadRecord& pad = pad_records[index];
        const std::array nibbles = {direction_nibble(pad), button_nibble(pad), extra_nibble(pad)};
        const int count = has_six_buttons(pad) ? 3 : 2;
        if (position < count) return nibbles[position];
        position -= count;
    }
    return TEAM_PLAYER_END;
}

// The game steps through the adapter's answers by turning TR over: two zeros, the four types, the buttons.
// Until the first turn, and with TH high at the first step, the adapter answers its identification.
uint8_t read_team_player(const PadPort& port, const AdapterPads& pads) {
    constexpr int FIRST_TYPE_STEP = 3;
    constexpr int FIRST_DATA_STEP = 7;
    const bool th = port.data & PAD_TH;
    const bool tr = port.data & PAD_TR;
    const int step = (port.tr_count & 15) * 2 + !tr;
    const bool identifying = step == 0 || (step == 1 && (th || !port.tr_turned));
    if (identifying) return th ? TEAM_PLAYER_IDLE : TEAM_PLAYER_START;

    uint8_t nibble = 0;
    if (step >= FIRST_DATA_STEP)
        nibble = th ? TEAM_PLAYER_END : team_player_data(pads, step - FIRST_DATA_STEP);
    else if (step >= FIRST_TYPE_STEP)
        nibble = has_six_buttons(pad_records[pads[step - FIRST_TYPE_STEP]]);
    return uint8_t(nibble | (tr ? PAD_TR | PAD_TL : 0) | (th ? PAD_TH : 0));
}

void write_port(PadPort& port, PadIndex first_pad, uint8_t data) {
    const uint8_t risen = data & ~port.data;
    if (risen & PAD_TH) port.th_count++;
    if (risen & PAD_TR && has_adapter(first_pad)) port.tr_count++;
    if ((data ^ port.data) & PAD_TR && !((data | port.data) & PAD_TH)) port.tr_turned = true;
    port.idle_lines = 0;
    port.data = data;
}

void clear_counts(PadPort& port) {
    port.th_count = port.tr_count = 0;
    port.tr_turned = false;
}

void tick_port(PadPort& port) {
    if (port.idle_lines > PAD_IDLE_LIMIT)
        clear_counts(port);
    else
        port.idle_lines++;
}

} // namespace

uint8_t pad_port1_read() {
    if (!has_adapter(PAD_1)) return read_pad(pad_port1, pad_records[PAD_1]);
    if (!(pad_port2.data & SELECT_PROTOCOL)) return read_team_player(pad_port1, PORT1_PADS);
    if (pad_port2.data & PAD_TH) return SELECT_IDENTITY;
    return read_pad(pad_port1, pad_records[PORT1_PADS[bit_field(pad_port2.data, 4, 2)]]);
}

uint8_t pad_port2_read() {
    if (!has_adapter(PAD_2)) return read_pad(pad_port2, pad_records[PAD_2]);
    return read_team_player(pad_port2, PORT2_PADS);
}

void pad_port1_write(uint8_t data) {
    write_port(pad_port1, PAD_1, data);
}

void pad_port2_write(uint8_t data) {
    write_port(pad_port2, PAD_2, data);
    if (has_adapter(PAD_1) && data & SELECT_PROTOCOL) clear_counts(pad_port1);
}

void pad_restart_sequences() {
    for (PadPort* port : {&pad_port1, &pad_port2}) {
        clear_counts(*port);
        port->idle_lines = 0;
    }
}

void pad_idle_tick() {
    tick_port(pad_port1);
    tick_port(pad_port2);
}
