// The QDL log: gathering its events and DAC blocks, and writing its file. docs/file-formats.md has the
// layout.
#include "sound/qdl.h"

#include "base/bits.h"
#include "common/console.h"
#include "sound/line_cursor.h"
#include "sound/log_file.h"
#include "sound/psg.h"
#include "sound/qdl_blocks.h"
#include "sound/ym2612.h"
#include "sound/ym2612_registers.h"

#include <algorithm>

#include <unistd.h>
#include <zlib.h>

int qdl_compress = 1;
int qdl_dac_precision = 16;

bool qdl_logging = false;

namespace {

constexpr uint32_t VERSION = 1;
constexpr size_t FLAGS_OFFSET = 36;
constexpr size_t GAME_OFFSET = 48;
constexpr size_t REGISTERS_OFFSET = 336;
constexpr uint32_t FLAG_PAL = 1;

// Scanlines per second.
constexpr uint32_t BLOCK_RATE_NTSC = MD_LINES_NTSC * 60;
constexpr uint32_t BLOCK_RATE_PAL = MD_LINES_PAL * 50;

// The codes of the event stream. Those of the YM2612 have a second form, one higher, for part 1.
constexpr uint8_t CODE_YM_GLOBAL = 0xE0; // Plus the low four bits of a register from 0x20 to 0x2F.
constexpr uint8_t CODE_FRAME = 0xF0;
constexpr uint8_t CODE_YM_WRITE = 0xF7;
constexpr uint8_t CODE_YM_WRITE_AGAIN = 0xF9;
constexpr uint8_t CODE_PSG = 0xFB;
constexpr uint8_t CODE_DAC_BLOCK = 0xFC;
constexpr uint8_t CODE_END = 0xFF;

struct QdlRecording {
    File file;
    Ym2612Registers fm_registers{};
    PsgRegisters psg_registers{};

    Bytes events;
    uint32_t frames = 0;
    std::array<uint8_t, 2> last_register{}; // By part.

    std::vector<QdlBlock> blocks;
    std::vector<size_t> block_mentions; // For each block, where its number belongs in `events`.
    bool block_open = false;            // The last block still grows.
    bool dac_written = false;           // In this frame.
} recording;

void add_event(std::initializer_list<uint8_t> bytes) {
    recording.events.insert(recording.events.end(), bytes);
}

void log_dac(uint8_t value) {
    if (!recording.block_open) {
        recording.blocks.emplace_back();
        recording.block_mentions.push_back(recording.events.size() + 1);
        add_event({CODE_DAC_BLOCK, 0, 0, high_byte(uint16_t(sound_line)), low_byte(uint16_t(sound_line))});
    }
    recording.block_open = recording.dac_written = true;
    recording.blocks.back().written.push_back(value);
}

void log_ym2612(unsigned part, uint8_t number, uint8_t value) {
    if (part == 0 && number == YM2612_REG_DAC_DATA) {
        log_dac(value);
    } else if (part == 0 && number >> 4 == 2) {
        add_event({uint8_t(CODE_YM_GLOBAL + (number & 0x0F)), value});
    } else if (number == recording.last_register[part]) {
        add_event({uint8_t(CODE_YM_WRITE_AGAIN + part), value});
    } else {
        add_event({uint8_t(CODE_YM_WRITE + part), number, value});
        recording.last_register[part] = number;
    }
}

void log_line() {
    if (!recording.block_open) return;
    QdlBlock& block = recording.blocks.back();
    block.line_samples.push_back(block.written.back());
}

// A whole frame without a DAC value ends a block.
void log_frame() {
    recording.block_open = recording.dac_written;
    recording.dac_written = false;
    recording.frames++;
    add_event({CODE_FRAME});
}

void append(Bytes& bytes, ByteView more) {
    bytes.insert(bytes.end(), more.begin(), more.end());
}

// A field of `length` characters and a NUL, filled up with more of them.
void append_text(Bytes& bytes, std::string_view text, size_t length) {
    const size_t end = bytes.size() + length + 1;
    append(bytes, bytes_of(text.substr(0, length)));
    bytes.resize(end);
}

void append_game(Bytes& bytes, const GameRecord& game) {
    append_text(bytes, game.system_name, 16);
    append_text(bytes, game.release_info, 16);
    append_text(bytes, game.name_domestic, 48);
    append_text(bytes, game.name_overseas, 48);
    append_text(bytes, game.software_type, 2);
    append_text(bytes, game.serial, 12);
    append_le32(bytes, game.checksum);
    append_text(bytes, game.io_support, 12);
    append_le32(bytes, game.rom_start);
    append_le32(bytes, game.rom_end);
    append_le32(bytes, game.rom_length);
    append_text(bytes, text_of(game.ram_info), game.ram_info.size());
    append_le32(bytes, game.sram_info_start);
    append_le32(bytes, game.sram_info_end);
    append_text(bytes, game.modem, 12);
    append_text(bytes, game.memo, 40);
    append_text(bytes, game.countries, 3);
}

// Everything that comes before the event stream.
Bytes make_preamble() {
    Bytes bytes;
    append_text(bytes, "QDL", 3);
    append_le32(bytes, VERSION);
    append_le32(bytes, 0);
    append_le32(bytes, uint32_t(recording.blocks.size()));
    append_le32(bytes, recording.frames);
    bytes.resize(FLAGS_OFFSET);
    append_le32(bytes, region_pal ? FLAG_PAL : 0);
    bytes.resize(GAME_OFFSET);
    append_game(bytes, game_record);
    bytes.resize(REGISTERS_OFFSET);
    append(bytes, recording.fm_registers);
    for (const uint32_t value : recording.psg_registers)
        append_le32(bytes, value);

    for (const QdlBlock& block : recording.blocks) {
        append_le32(bytes, uint32_t(block.line_samples.size()));
        append_le32(bytes, region_pal ? BLOCK_RATE_PAL : BLOCK_RATE_NTSC);
        append(bytes, block.line_samples);
    }
    return bytes;
}

void write_file(std::initializer_list<ByteView> pieces) {
    // zlib closes the descriptor that it is given. With "T" it writes the bytes as they are.
    const int descriptor = dup(fileno(recording.file.get()));
    const gzFile stream = gzdopen(descriptor, qdl_compress ? "wb" : "wbT");
    if (!stream) {
        close(descriptor);
        return;
    }
    for (const ByteView piece : pieces)
        gzfwrite(piece.data(), 1, piece.size(), stream);
    gzclose(stream);
}

} // namespace

void qdl_log_start() {
    qdl_log_finish();
    if (rom_name.empty()) return;
    recording.file = sound_log_create("qdl");
    recording.fm_registers = ym2612_save_registers();
    recording.fm_registers[YM2612_REG_DAC_DATA] = 0xFF; // The DAC's samples go into the blocks.
    recording.psg_registers = psg_save_registers();
    qdl_logging = recording.file != nullptr;
}

void qdl_log_finish() {
    if (!qdl_logging) return;
    const std::vector<size_t> numbers =
        qdl_merge_blocks(recording.blocks, std::clamp(qdl_dac_precision, 0, QDL_MAX_DAC_PRECISION));
    for (size_t i = 0; i < numbers.size(); i++)
        store_be16(&recording.events[recording.block_mentions[i]], uint16_t(numbers[i]));
    add_event({CODE_END});

    write_file({make_preamble(), recording.events});
    recording = {};
    qdl_logging = false;
}

void qdl_log_event(QdlEvent type, uint8_t a, uint8_t b) {
    switch (type) {
    case QDL_EVENT_FRAME: log_frame(); break;
    case QDL_EVENT_YM_PART0: log_ym2612(0, a, b); break;
    case QDL_EVENT_YM_PART1: log_ym2612(1, a, b); break;
    case QDL_EVENT_PSG: add_event({CODE_PSG, a}); break;
    case QDL_EVENT_LINE: log_line(); break;
    }
}
