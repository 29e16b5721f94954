// Searching the RAM image.
#include "savedata/ram_search.h"

#include "base/text.h"

#include <algorithm>

// Turns the typed number into the big-endian bytes it would have in the image, by poking it into a
// buffer as wide as the type, then compares them at each offset: 258 as a word looks for 01 02.
std::optional<std::vector<uint32_t>> ramsearch_find(ByteView image, std::string_view text, CheatType type) {
    Bytes wanted(cheat_type_width(type));
    if (!cheat_ram_poke_text(wanted, 0, text, type)) return std::nullopt;

    std::vector<uint32_t> offsets;
    // Matches may overlap, and an image shorter than the value gives an empty list.
    for (uint32_t offset = 0; offset + wanted.size() <= image.size(); offset++)
        if (std::ranges::equal(wanted, image.subspan(offset, wanted.size()))) offsets.push_back(offset);
    return offsets;
}

std::string ramsearch_result_label(uint32_t offset) {
    return text_printf("0x%08X (%u)", offset, offset);
}

std::string ramsearch_results_text(std::span<const uint32_t> offsets) {
    std::string text;
    for (const uint32_t offset : offsets)
        text += text_printf("0x%08X\n", offset);
    return text;
}
