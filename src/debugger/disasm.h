// The disassemblers of the 68000, the SH-2 and the Z80. Each turns one instruction into text, and none of
// them knows a console.
#pragma once

#include "base/bytes.h"

#include <functional>
#include <string>

// Returns the next word of an instruction stream.
using DisasmFetchFn = std::function<uint16_t()>;

// Fetches exactly the words of one instruction, so the stream is left at the next one.
std::string disasm_68000(const DisasmFetchFn& fetch_word);

// A whole line: the address, the opcode and the instruction.
std::string disasm_sh2(uint32_t address, uint16_t opcode, bool in_delay_slot = false);

// A whole line: the address, the bytes and the instruction, past which `pc` is moved. The memory repeats
// over the Z80's address space.
std::string disasm_z80(ByteView memory, uint16_t& pc);
