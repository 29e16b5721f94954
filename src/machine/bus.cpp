// The main 68000's bus, and the Genesis's handlers for the cartridge, the video chip and work RAM.
#include "machine/bus.h"

#include "base/bits.h"
#include "base/bytes.h"
#include "common/game.h"
#include "machine/cartridge.h"
#include "machine/io.h"
#include "machine/vdp_ports.h"
#include "sound/psg.h"
#include "vdp/dma.h"

#include <algorithm>
#include <utility>

// Bytes lie in host word order, so a single byte is found at its offset XOR HOST_BYTE_XOR, while
// an even word loads as it stands. Fetch regions, DMA and the 68000's direct mapping all point
// into this array.
alignas(16) std::array<uint8_t, MD_RAM_SIZE> md_ram;
// Three regions from the caller, three views of work RAM and the empty entry that ends the list
// make up the seven.
std::array<M68kFetchRegion, 7> md_fetch_regions;

namespace {

constexpr uint32_t SRAM_AREA = 0x200000;
constexpr uint32_t IO_AREA = 0xA00000;
constexpr uint32_t VDP_AREA = 0xC00000;
constexpr uint32_t RAM_AREA = M68K_MAIN_FAST_RAM_START;

// A word access ignores the address's lowest bit, for which the 68000 has no pin.
constexpr uint32_t WORD_ADDRESS_MASK = M68K_ADDRESS_MASK & ~1u;

// Change a read slot through md_bus_set_read_slot, not here, or the 68000's direct mapping goes on
// showing the old memory.
MdBusMap md_bus_live;

template <uint32_t chunk>
uint8_t read_rom_byte(uint32_t address) {
    // The address gives just the offset within 512 KB; the chunk is fixed at compile time. Chunk 5
    // asked for 0x080010 reads image offset 0x280010, with the XOR picking the right half of the
    // host word.
    return rom_buffer[chunk * MD_READ_SLOT_SIZE + (address % MD_READ_SLOT_SIZE ^ HOST_BYTE_XOR)];
}

template <uint32_t chunk>
uint16_t read_rom_word(uint32_t address) {
    return load_host16(&rom_buffer[chunk * MD_READ_SLOT_SIZE + address % MD_READ_SLOT_SIZE]);
}

template <uint32_t... chunk>
constexpr auto make_rom_chunks(std::integer_sequence<uint32_t, chunk...>) {
    // The memory pointer lets md_bus_set_read_slot map a chunk directly into the 68000, past these
    // handlers.
    return std::array{MdReadSlot{read_rom_byte<chunk>, read_rom_word<chunk>,
                                 rom_buffer.data() + chunk * MD_READ_SLOT_SIZE}...};
}

// make_genesis_map takes one chunk for each read slot below work RAM except two, so this count has
// to cover them.
constexpr auto ROM_CHUNKS = make_rom_chunks(std::make_integer_sequence<uint32_t, 26>());
constexpr uint32_t SRAM_CHUNK = SRAM_AREA / MD_READ_SLOT_SIZE;

// Both ends belong to the window. After md_close_sram both are 0, and it is the switch that keeps
// address 0 out.
bool in_sram_window(uint32_t address) {
    return sram_enabled && address >= sram_start && address <= sram_end;
}

uint8_t read_sram_byte(uint32_t address) {
    // The SRAM shares its slot with the ROM's chunk 4, which shows wherever the window does not
    // reach or is switched off.
    if (!in_sram_window(address)) return read_rom_byte<SRAM_CHUNK>(address);
    return sram_reads_zero ? 0 : sram_buffer[address - sram_start];
}

uint16_t read_sram_word(uint32_t address) {
    if (!in_sram_window(address)) return read_rom_word<SRAM_CHUNK>(address);
    // Unlike the ROM, sram_buffer holds its bytes in the 68000's order, hence the big-endian load
    // here and no XOR for single bytes.
    return sram_reads_zero ? 0 : load_be16(&sram_buffer[address - sram_start]);
}

// Serves the write slots below the I/O area, so a write to ROM also lands here and is dropped.
void write_sram_byte(uint32_t address, uint8_t data) {
    if (sram_writable && in_sram_window(address)) sram_buffer[address - sram_start] = data;
}

void write_sram_word(uint32_t address, uint16_t data) {
    if (sram_writable && in_sram_window(address)) store_be16(&sram_buffer[address - sram_start], data);
}

uint8_t read_vdp_byte(uint32_t address) {
    return md_vdp_read_byte(address - VDP_AREA);
}

// The ports are told apart by range: from the counters' port to the end of the slot, a word reads
// as the counters.
uint16_t read_vdp_word(uint32_t address) {
    const uint32_t port = address - VDP_AREA;
    if (port < VDP_PORT_CONTROL) return vdp_read_data();
    return port < VDP_PORT_COUNTERS ? vdp_read_status() : md_vdp_read_counters();
}

void write_vdp_byte(uint32_t address, uint8_t data) {
    const uint32_t port = address - VDP_AREA;
    if (port < VDP_PORT_CONTROL)
        vdp_write_data_byte(data);
    else if (port == VDP_PORT_PSG)
        psg_write(data);
}

void write_vdp_word(uint32_t address, uint16_t data) {
    const uint32_t port = address - VDP_AREA;
    if (port < VDP_PORT_CONTROL)
        vdp_write_data_word(data);
    else if (port < VDP_PORT_COUNTERS)
        vdp_write_control(data);
}

// The 68000 reaches work RAM directly. These serve the Z80's window, patch codes and the debugger.
constexpr MdReadSlot RAM_READ = {
    [](uint32_t address) { return md_ram[address % MD_RAM_SIZE ^ HOST_BYTE_XOR]; },
    [](uint32_t address) { return load_host16(&md_ram[address % MD_RAM_SIZE]); },
};

// The modulo folds the mirrors together: 0xEF1234 and 0xFF1234 both reach offset 0x1234.
constexpr MdWriteSlot RAM_WRITE = {
    [](uint32_t address, uint8_t data) { md_ram[address % MD_RAM_SIZE ^ HOST_BYTE_XOR] = data; },
    [](uint32_t address, uint16_t data) { store_host16(&md_ram[address % MD_RAM_SIZE], data); },
};

// The lambdas are needed because the I/O functions have a second, defaulted parameter, which a
// slot's function pointer cannot carry.
constexpr MdReadSlot IO_READ = {
    [](uint32_t address) { return md_io_read_byte(address); },
    [](uint32_t address) { return md_io_read_word(address); },
};

// Slots not filled here keep their default handlers, which read 0 and drop writes. Read and write
// slots differ in size, so the video chip at 0xC00000 is read slot 24 but write slot 12.
constexpr MdBusMap make_common_map() {
    MdBusMap map;
    map.read[VDP_AREA / MD_READ_SLOT_SIZE] = {read_vdp_byte, read_vdp_word};
    map.write[VDP_AREA / MD_WRITE_SLOT_SIZE] = {write_vdp_byte, write_vdp_word};
    std::fill(map.read.begin() + RAM_AREA / MD_READ_SLOT_SIZE, map.read.end(), RAM_READ);
    std::fill(map.write.begin() + RAM_AREA / MD_WRITE_SLOT_SIZE, map.write.end(), RAM_WRITE);
    return map;
}

// The cartridge's chunks fill every read slot below work RAM, stepping over the I/O area and the video chip.
constexpr MdBusMap make_genesis_map() {
    MdBusMap map = make_common_map();
    // Chunks are dealt out in order and a skipped slot uses none up: slot 19 gets chunk 19, slot
    // 20 is the I/O area, and slot 21 gets chunk 20.
    auto chunk = ROM_CHUNKS.begin();
    for (uint32_t start = 0; start < RAM_AREA; start += MD_READ_SLOT_SIZE)
        if (start != IO_AREA && start != VDP_AREA) map.read[start / MD_READ_SLOT_SIZE] = *chunk++;
    // Without a memory pointer the slot is not mapped directly, so each read asks the handler and
    // sees at once when the window is switched.
    map.read[SRAM_CHUNK] = {read_sram_byte, read_sram_word};
    map.read[IO_AREA / MD_READ_SLOT_SIZE] = IO_READ;

    std::fill_n(map.write.begin(), IO_AREA / MD_WRITE_SLOT_SIZE,
                MdWriteSlot{write_sram_byte, write_sram_word});
    map.write[IO_AREA / MD_WRITE_SLOT_SIZE] = {md_io_write_byte, md_io_write_word};
    return map;
}

} // namespace

// Built at compile time, so the table is complete before any start-up code runs.
constinit const MdBusMap md_bus_map_genesis = make_genesis_map();

MdBusMap md_bus_map_common() {
    return make_common_map();
}

void md_bus_set_read_slot(unsigned index, const MdReadSlot& slot) {
    md_bus_live.read[index] = slot;

    const uint32_t first = index * MD_READ_SLOT_SIZE;
    const uint32_t last = first + MD_READ_SLOT_SIZE - 1;
    // Work RAM keeps the direct mapping from md_init_main_cpu. Its slots carry no memory pointer,
    // so going on would unmap it.
    if (first >= RAM_AREA) return;
    if (slot.memory)
        m68k_map_direct(m68k_main_context, first, last, {slot.memory, MD_READ_SLOT_SIZE}, M68kDirect::Read);
    else
        m68k_unmap_direct(m68k_main_context, first, last);
}

void md_bus_set_write_slot(unsigned index, const MdWriteSlot& slot) {
    md_bus_live.write[index] = slot;
}

uint8_t md_bus_read_byte(uint32_t address) {
    // Leaves 24 bits, which keeps the index below 32 for reads and below 16 for writes.
    address &= M68K_ADDRESS_MASK;
    return md_bus_live.read[address / MD_READ_SLOT_SIZE].byte(address);
}

uint16_t md_bus_read_word(uint32_t address) {
    address &= WORD_ADDRESS_MASK;
    return md_bus_live.read[address / MD_READ_SLOT_SIZE].word(address);
}

void md_bus_write_byte(uint32_t address, uint8_t data) {
    address &= M68K_ADDRESS_MASK;
    md_bus_live.write[address / MD_WRITE_SLOT_SIZE].byte(address, data);
}

void md_bus_write_word(uint32_t address, uint16_t data) {
    address &= WORD_ADDRESS_MASK;
    md_bus_live.write[address / MD_WRITE_SLOT_SIZE].word(address, data);
}

void md_set_fetch_regions(std::initializer_list<M68kFetchRegion> regions) {
    // The caller's regions go first and so win over work RAM where they overlap. A fourth would
    // leave no room for the closing entry.
    auto next = std::ranges::copy(regions, md_fetch_regions.begin()).out;
    for (const uint32_t first : {0xFF0000, 0xF00000, 0xEF0000})
        *next++ = {first, first + MD_RAM_SIZE - 1, md_ram.data()};
    *next = {};
}

M68kFetchRegion md_rom_fetch_region() {
    // The last address is inclusive, so an image must be loaded. The cut below work RAM matters
    // because this region is listed first and would otherwise hide it.
    return {0, std::min(rom_size, RAM_AREA) - 1, rom_buffer.data()};
}

std::optional<VdpDmaSource> md_dma_source(uint32_t address) {
    // The offset wraps within 64 KB, so 0xFF8000 starts at 0x8000. An address outside work RAM
    // gets a source too.
    return VdpDmaSource{md_ram.data(), MD_RAM_SIZE, address % MD_RAM_SIZE};
}

void md_setup_main_bus(const MdBusMap& map, std::initializer_list<M68kFetchRegion> regions) {
    md_ram.fill(0);
    vdp_dma_find_source = md_dma_source;
    // The reset that follows needs the new regions in place.
    md_set_fetch_regions(regions);
    m68k_reset(m68k_main_context);

    // Read slots go in singly so that each brings its direct mapping up to date. Write slots have
    // none and are copied whole.
    for (unsigned index = 0; index < map.read.size(); index++)
        md_bus_set_read_slot(index, map.read[index]);
    md_bus_live.write = map.write;
}

void md_init_main_cpu() {
    M68kState state;
    // The processor keeps a pointer to the list, which md_set_fetch_regions rewrites in place, so
    // a new game need not set up the context again.
    state.maps = state.super_maps = state.user_maps = {md_fetch_regions.data()};
    state.reset_callback = [] {}; // Nothing listens to the RESET instruction.

    m68k_build_dispatch_table();
    m68k_set_context(m68k_main_context, state);
    m68k_attach_bus(m68k_main_context,
                    {md_bus_read_byte, md_bus_read_word, md_bus_write_byte, md_bus_write_word},
                    vdp_int_acknowledge);
    m68k_map_direct(m68k_main_context, RAM_AREA, M68K_ADDRESS_MASK, md_ram, M68kDirect::ReadWrite);
}
