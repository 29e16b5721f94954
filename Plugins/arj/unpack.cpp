// The ARJ decoders. A match copies from the bytes last written, which the window keeps.
#include "arj/unpack.h"

#include <array>
#include <optional>

namespace {

constexpr size_t WINDOW_SIZE = 26624;
constexpr unsigned MIN_MATCH = 3;

// The highest bit of a byte comes first, and zeros follow the end.
struct BitReader {
    ByteView bytes;
    size_t position = 0;

    unsigned bit() {
        const size_t byte = position / 8, shift = 7 - position % 8;
        position++;
        return byte < bytes.size() ? bytes[byte] >> shift & 1 : 0;
    }

    unsigned bits(unsigned count) {
        unsigned value = 0;
        while (count--)
            value = value << 1 | bit();
        return value;
    }

    // A valid stream has ended before its data; only a single-symbol code reads no bits at all.
    bool exhausted() const { return position > bytes.size() * 8; }

    // Counts 1 bits up to the first 0 bit, or up to the limit.
    unsigned ones(unsigned limit) {
        unsigned count = 0;
        while (count < limit && bit())
            count++;
        return count;
    }
};

struct Output {
    size_t size;
    const ArjEmit& emit;
    Bytes window = Bytes(WINDOW_SIZE);
    size_t written = 0;
    size_t end = 0; // Of the window's bytes not yet emitted.

    bool full() const { return written == size; }

    void literal(unsigned value) {
        window[end++] = uint8_t(value);
        written++;
        if (end == WINDOW_SIZE) {
            emit(window);
            end = 0;
        }
    }

    // Offset 0 is the last byte written.
    bool match(size_t length, size_t offset) {
        if (offset >= written || offset >= WINDOW_SIZE || length > size - written) return false;
        for (size_t from = (end + WINDOW_SIZE - offset - 1) % WINDOW_SIZE; length > 0; length--) {
            literal(window[from]);
            if (++from == WINDOW_SIZE) from = 0;
        }
        return true;
    }

    void finish() { emit(ByteView(window).first(end)); }
};

// A canonical Huffman code: shorter codes come first, and codes of one length in the order of their symbols.
struct HuffmanCode {
    static constexpr unsigned MAX_LENGTH = 16;

    std::array<unsigned, MAX_LENGTH + 1> counts{}; // Of the codes of each length.
    std::vector<unsigned> symbols;

    unsigned decode(BitReader& input) const {
        unsigned rank = 0, first = 0;
        for (unsigned length = 0; rank >= counts[length]; length++) {
            first += counts[length];
            rank = (rank - counts[length]) << 1 | input.bit();
        }
        return symbols[first + rank];
    }
};

using Code = std::optional<HuffmanCode>;

// Only a complete code is valid, and with one every run of bits decodes.
Code arj_build_code(const std::vector<unsigned>& lengths) {
    HuffmanCode code;
    unsigned space = 0;
    for (unsigned length = 1; length <= HuffmanCode::MAX_LENGTH; length++)
        for (unsigned symbol = 0; symbol < lengths.size(); symbol++) {
            if (lengths[symbol] != length) continue;
            code.counts[length]++;
            code.symbols.push_back(symbol);
            space += 1u << (HuffmanCode::MAX_LENGTH - length);
        }
    return space == 1u << HuffmanCode::MAX_LENGTH ? Code(code) : std::nullopt;
}

struct Alphabet {
    unsigned size;
    unsigned count_bits;
};
constexpr Alphabet PRE_CODE = {19, 5}, LITERALS = {510, 9}, OFFSETS = {17, 5};

// A count of code lengths, then the lengths, which `read_lengths` appends in ones or in runs. In place of
// them a count of 0 is followed by the only symbol, which then takes no bits at all.
template <class ReadLengths>
Code arj_read_code(BitReader& input, Alphabet alphabet, ReadLengths read_lengths) {
    const unsigned count = input.bits(alphabet.count_bits);
    if (count == 0) {
        const unsigned symbol = input.bits(alphabet.count_bits);
        return symbol < alphabet.size ? Code({{1}, {symbol}}) : std::nullopt;
    }
    std::vector<unsigned> lengths;
    while (lengths.size() < count) {
        read_lengths(lengths);
        if (lengths.back() > HuffmanCode::MAX_LENGTH) return std::nullopt;
    }
    return lengths.size() <= alphabet.size ? arj_build_code(lengths) : std::nullopt;
}

// Lengths of three bits, with 7 extended by ones. A run of zeros may follow the first few.
Code arj_read_offset_lengths(BitReader& input, Alphabet alphabet, size_t zeros_after) {
    return arj_read_code(input, alphabet, [&](std::vector<unsigned>& lengths) {
        const unsigned length = input.bits(3);
        lengths.push_back(length < 7 ? length : length + input.ones(HuffmanCode::MAX_LENGTH));
        if (lengths.size() == zeros_after && lengths.back() <= HuffmanCode::MAX_LENGTH)
            lengths.resize(lengths.size() + input.bits(2));
    });
}

// The pre-code's first three symbols stand for runs of unused symbols.
Code arj_read_literal_lengths(BitReader& input, const HuffmanCode& pre_code) {
    return arj_read_code(input, LITERALS, [&](std::vector<unsigned>& lengths) {
        switch (const unsigned symbol = pre_code.decode(input)) {
        case 0: lengths.push_back(0); break;
        case 1: lengths.resize(lengths.size() + 3 + input.bits(4)); break;
        case 2: lengths.resize(lengths.size() + 20 + input.bits(9)); break;
        default: lengths.push_back(symbol - 2);
        }
    });
}

bool unpack_block(BitReader& input, Output& output) {
    uint16_t symbols_left = input.bits(16);
    const Code pre_code = arj_read_offset_lengths(input, PRE_CODE, 3);
    const Code literals = pre_code ? arj_read_literal_lengths(input, *pre_code) : std::nullopt;
    const Code offsets = arj_read_offset_lengths(input, OFFSETS, 0);
    if (!literals || !offsets) return false;

    do {
        const unsigned symbol = literals->decode(input);
        if (symbol < 256) {
            output.literal(symbol);
            continue;
        }
        const unsigned offset_bits = offsets->decode(input);
        const unsigned offset = offset_bits ? 1u << (offset_bits - 1) | input.bits(offset_bits - 1) : 0;
        if (!output.match(symbol - 256 + MIN_MATCH, offset)) return false;
    } while (--symbols_left && !output.full() && !input.exhausted());
    return !input.exhausted();
}

// A number of method 4: each leading 1 bit doubles the range that the bits after them choose from.
unsigned read_ranged(BitReader& input, unsigned least_bits, unsigned most_bits) {
    const unsigned bits = least_bits + input.ones(most_bits - least_bits);
    return (1u << bits) - (1u << least_bits) + input.bits(bits);
}

} // namespace

bool arj_unpack_lzh(ByteView packed, size_t size, const ArjEmit& emit) {
    BitReader input{packed};
    Output output{size, emit};
    while (!output.full())
        if (!unpack_block(input, output)) return false;
    output.finish();
    return true;
}

bool arj_unpack_fast(ByteView packed, size_t size, const ArjEmit& emit) {
    BitReader input{packed};
    Output output{size, emit};
    while (!output.full()) {
        const unsigned length = read_ranged(input, 0, 7);
        if (length == 0)
            output.literal(input.bits(8));
        else if (!output.match(length - 1 + MIN_MATCH, read_ranged(input, 9, 13)))
            return false;
        if (input.exhausted()) return false;
    }
    output.finish();
    return true;
}
