// Scripts of bus accesses, which the probe cartridge makes with the emulated 68000.
#pragma once

#include "base/bytes.h"

struct ProbeStep {
    enum Operation : uint16_t { END, READ_BYTE, READ_WORD, WRITE_BYTE, WRITE_WORD, WAIT };

    Operation operation;
    uint32_t address;
    uint16_t value; // To write, or that a read should give.
};

inline ProbeStep expect_byte(uint32_t address, uint8_t value) {
    return {ProbeStep::READ_BYTE, address, value};
}

inline ProbeStep expect_word(uint32_t address, uint16_t value) {
    return {ProbeStep::READ_WORD, address, value};
}

inline ProbeStep write_byte(uint32_t address, uint8_t value) {
    return {ProbeStep::WRITE_BYTE, address, value};
}

inline ProbeStep write_word(uint32_t address, uint16_t value) {
    return {ProbeStep::WRITE_WORD, address, value};
}

inline ProbeStep wait_lines(int lines) {
    return {ProbeStep::WAIT, 0, uint16_t(lines * 488 / 10)};
}

// The cartridge, padded with zeros.
Bytes probe_cartridge(size_t size = 0x8000);

// Plays the script on the running cartridge. A read that gives another value fails the test.
void probe(const std::vector<ProbeStep>& script);
