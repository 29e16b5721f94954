// Runs objdump and reads its listing.
#include "support/objdump.h"

#include "base/text.h"
#include "support/folders.h"

#include <gtest/gtest.h>

// Has GNU objdump disassemble raw bytes and turns its listing into one entry for each slot of the
// image. The image goes through a scratch file, and so does the listing, which the shell redirects
// there. The SH-2 function feeds in all 16-bit values as big-endian words, so that the entry at
// index n describes opcode n.
std::vector<ListedInstruction> objdump(std::string_view tool, ByteView image, uint32_t slot) {
    const Path code = write_scratch_file("code", image), listing = scratch_dir() / "listing";
    // Without -z objdump would leave out runs of zeros, and their slots would get no entry.
    const std::string command =
        text_fill("%s -Dz -b binary --no-show-raw-insn '%s' >'%s'", {tool, code.native(), listing.native()});
    EXPECT_EQ(std::system(command.c_str()), 0) << command;

    std::vector<ListedInstruction> instructions;
    const std::string lines = read_text(listing);
    for (const std::string_view line : text_lines(lines)) {
        const size_t colon = line.find(":\t");
        if (colon == line.npos) continue;
        const auto address = uint32_t(std::strtoul(line.data(), nullptr, 16));
        const std::string_view text = line.substr(colon + 2);
        // A listed line inside a slot only shortens the slot's entry: with slots of 4 bytes, lines
        // at 8 and 10 make the entry at 8 two bytes long.
        if (address % slot == 0)
            instructions.push_back({address, slot, std::string(text.starts_with('.') ? "" : text)});
        else
            instructions.back().length = std::min(instructions.back().length, address % slot);
    }
    EXPECT_EQ(instructions.size(), image.size() / slot);
    return instructions;
}

std::vector<ListedInstruction> objdump_sh2_opcodes() {
    Bytes image(0x20000);
    for (uint32_t opcode = 0; opcode < 0x10000; opcode++)
        store_be16(&image[opcode * 2], uint16_t(opcode));
    return objdump("sh-elf-objdump -EB -m sh2", image, 2);
}
