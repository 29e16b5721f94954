// A 68000's registers as a save state holds them. The main and the sub processor share the layout: 90
// bytes, counted from the place of D0.
#pragma once

#include "base/bytes.h"
#include "cpu/m68k/context.h"

void m68k_export_registers(const M68kContext& cpu, std::span<uint8_t> saved);

// Pending interrupts stay, like the devices that have raised them and wait for an answer.
void m68k_import_registers(M68kContext& cpu, ByteView saved);

// A state does not say whether the processor was waiting for an interrupt, but a STOP just before the PC
// does. Call this once the memories and their map have been loaded.
void m68k_restore_stop(M68kContext& cpu);
