// The search for a value in the RAM image, and the texts in which its results are shown and saved. A result
// is read and changed through savedata/ram_image.h.
#pragma once

#include "savedata/ram_image.h"

#include <optional>
#include <string>

struct RamSearchType {
    const char* name;
    CheatType type;
};

// In the order in which they are offered. The first is the default.
constexpr RamSearchType RAMSEARCH_TYPES[] = {
    {"word", CheatType::WORD}, {"dword", CheatType::DWORD}, {"byte", CheatType::BYTE}};

// Every offset, aligned or not, that holds the typed number cut to the type's width. Nothing when the text
// is no number, for which the previous results stay.
std::optional<std::vector<uint32_t>> ramsearch_find(ByteView image, std::string_view text, CheatType type);

// "0x00002100 (8448)"
std::string ramsearch_result_label(uint32_t offset);

// The contents of a file of results.
std::string ramsearch_results_text(std::span<const uint32_t> offsets);
