// The state of one 68000: the public part that the machines, save states and debugger work on, and the part
// that belongs to the core.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

constexpr uint32_t M68K_ADDRESS_MASK = 0xFFFFFF;
constexpr uint32_t M68K_PAGE_SIZE = 0x10000;
constexpr uint32_t M68K_PAGE_COUNT = (M68K_ADDRESS_MASK + 1) / M68K_PAGE_SIZE;

constexpr uint16_t M68K_SR_TRACE = 0x8000;
constexpr uint16_t M68K_SR_SUPERVISOR = 0x2000;
constexpr uint16_t M68K_SR_INTERRUPT_MASK = 0x0700;

// In int_state[0], set while the processor is stopped or halted.
constexpr uint8_t M68K_MAIN_STOP_FLAG = 0x10;
constexpr uint8_t M68K_SUB_STOP_FLAG = 0x01;

constexpr uint32_t M68K_FETCH_LIST_END = 0xFFFFFFFF;

// A stretch of executable memory. A default region ends a list; of overlapping ones the first wins.
struct M68kFetchRegion {
    uint32_t first = M68K_FETCH_LIST_END;
    uint32_t last = 0;
    const uint8_t* memory = nullptr; // The host words from `first` to `last`.
};

// The machine owns the list and may rewrite it at any time. A change is seen at the next slice or interrupt,
// or when the PC leaves its region.
struct M68kMapSet {
    const M68kFetchRegion* fetch = nullptr;
};

// Addresses have 24 bits. That of a word may be odd.
struct M68kBusHandlers {
    uint8_t (*read_byte)(uint32_t address);
    uint16_t (*read_word)(uint32_t address);
    void (*write_byte)(uint32_t address, uint8_t value);
    void (*write_word)(uint32_t address, uint16_t value);
};

// Run by the RESET instruction.
using M68kResetCallback = void (*)();

// Run when the main instance has taken an interrupt. Returns the level that is still requested, or 0.
using M68kIntAckCallback = uint8_t (*)();

struct M68kState {
    M68kMapSet maps; // A copy of one of the next two, by the S bit.
    M68kMapSet super_maps;
    M68kMapSet user_maps;
    M68kResetCallback reset_callback = nullptr;
    std::array<uint32_t, 8> d{};
    std::array<uint32_t, 8> a{};
    uint32_t inactive_sp = 0; // USP in supervisor mode, SSP in user mode.
    uint32_t pc = 0;
    uint32_t cycle_counter = 0;
    // Main instance: bits 2-0 of byte 0 are the pending level. Sub instance: bit n of byte 0 is set while
    // level n is pending, and byte n is its vector.
    std::array<uint8_t, 8> int_state{};
    uint16_t sr = 0; // The low byte is stale while the instance executes.
};

constexpr size_t M68K_CONTEXT_SIZE = sizeof(M68kState);

// The main instance has one pending level with an acknowledge, never traces, loses the write of TAS, and
// moves a long at -(An) low word first. The sub instance has a pending bit and a vector for each level.
enum class M68kInstance : uint8_t { Main, Sub };

// The condition codes of a running instance, in the form that is cheapest to set.
struct M68kFlags {
    int64_t nz = 0; // N is the sign, and Z is set when the low half is zero: usually just the last result.
    uint8_t v = 0;  // 0 or 1. As a bool it would cost every addition a host instruction.
    bool c = false;
    alignas(4) bool x = false; // Set apart, so that the compiler does not labour to store it together with C.
};

// Why the instruction loop was left. All but the first are asked for by an instruction.
enum class M68kPause : uint8_t { OutOfCycles, StatusChanged, ResetInstruction };

// Wide enough that no slice and no charge can overflow it.
using M68kCycles = int64_t;

constexpr M68kCycles M68K_CALLED_OUT = -1;

// The memory that instructions are running from: usually the whole of the current fetch region.
struct M68kWindow {
    const uint8_t* code = nullptr;
    uint32_t origin = 0; // The PC of its first word.
    // An instruction that starts before this many bytes, or this place, lies inside however long it is.
    uint32_t safe_size = 0;
    const uint8_t* safe_end = nullptr;
    // The countdown when a waiting loop's branch was last taken; 0 outside such a loop. M68K_CALLED_OUT
    // spares a loop that polls a device from being examined on every pass.
    M68kCycles last_pass = 0;
};

struct M68kContext;

// Runs an instruction whose opcode has been read; `words` are the host words after it.
using M68kHandler = void (*)(M68kContext& cpu, uint32_t opcode, const uint8_t* words);
using M68kDispatchTable = std::array<M68kHandler, 0x10000>;

struct M68kContext : M68kState {
    explicit M68kContext(M68kInstance instance);

    M68kFlags flags;
    M68kCycles countdown = -1;      // The cycles left in the slice, less one.
    M68kCycles slice_cycles = 0;    // The length of the running slice.
    M68kCycles deferred_cycles = 0; // Set aside so that the countdown runs out after this instruction.
    M68kFetchRegion region;         // Holds the PC; its bounds carry the PC's top byte.
    M68kWindow window;
    // The instruction in progress, while it calls out.
    uint32_t saved_opcode = 0;
    const uint8_t* saved_words = nullptr;
    M68kPause pause = M68kPause::OutOfCycles;
    bool executing = false;
    bool fetch_fault = false;
    bool trace_pending = false;

    M68kInstance instance;
    M68kBusHandlers bus{};
    M68kIntAckCallback acknowledge = nullptr;
    // Null where accesses go to the bus.
    std::array<const uint8_t*, M68K_PAGE_COUNT> read_pages{};
    std::array<uint8_t*, M68K_PAGE_COUNT> write_pages{};
    // Alike in both instances. Lying here, it is reached without a host register of its own.
    M68kDispatchTable dispatch;
};
