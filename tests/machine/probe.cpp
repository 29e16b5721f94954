// The tests' end of the probe cartridge, roms/machine/probe.s.
#include "probe.h"

#include "base/text.h"
#include "machine/bus.h"
#include "support/console.h"
#include "support/folders.h"

#include <gtest/gtest.h>

namespace {

constexpr uint32_t BUSY = 0xFF0000;
constexpr uint32_t SCRIPT = 0xFF0002;
// Four words: the operation, the address in two halves, and the value.
constexpr uint32_t STEP_SIZE = 8;

} // namespace

Bytes probe_cartridge(size_t size) {
    Bytes image = read_bytes(built_rom("tests/probe.gen"));
    image.resize(size);
    return image;
}

void probe(const std::vector<ProbeStep>& script) {
    uint32_t place = SCRIPT;
    for (const auto& [operation, address, value] : script) {
        // expect_byte(0xA10003, 0x73) becomes 0x0001, 0x00A1, 0x0003, 0x0073.
        for (const uint16_t word : {uint16_t(operation), uint16_t(address >> 16), uint16_t(address), value}) {
            md_bus_write_word(place, word);
            place += 2;
        }
    }
    // The script must be complete before BUSY is set, since the cartridge starts on that word and
    // clears it at the end.
    md_bus_write_word(place, ProbeStep::END);

    md_bus_write_word(BUSY, 1);
    for (int frame = 0; frame < 10 && work_ram_word(BUSY); frame++)
        run_frames(1);
    ASSERT_EQ(work_ram_word(BUSY), 0) << "the script did not end";

    // A read leaves its result in the step's value word, its last: for step 0 that is 0xFF0008.
    // Written values are simply found unchanged.
    for (size_t i = 0; i < script.size(); i++)
        EXPECT_EQ(work_ram_word(SCRIPT + (i + 1) * STEP_SIZE - 2), script[i].value)
            << text_printf("step %zu of %zu, at 0x%06X", i, script.size(), script[i].address);
}
