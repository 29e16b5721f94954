// The video chip serves every console of the family and knows none of the add-ons: each hands the chip what
// it needs of its memories when it starts.
#include "base/text.h"
#include "support/folders.h"

#include <algorithm>
#include <cctype>

#include <gtest/gtest.h>

namespace {

TEST(vdp_layer, names_nothing_of_an_add_on) {
    const Path listing = scratch_dir() / "symbols";
    const std::string command = text_printf("nm -C '%s' >'%s'", VEXA_VDP_LIBRARY, listing.c_str());
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    const std::string symbols = read_text(listing);
    ASSERT_NE(symbols.find("vdp_dma_start"), std::string::npos);
    for (const std::string_view line : text_lines(symbols)) {
        std::string name(line);
        std::ranges::transform(name, name.begin(), [](unsigned char c) { return char(std::tolower(c)); });
        for (const char* add_on : {"scd_", "s32x", "_cd_", "segacd"})
            EXPECT_EQ(name.find(add_on), std::string::npos) << line;
    }
}

} // namespace
