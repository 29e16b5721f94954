// The console's region and its timing.
#include "machine/region.h"

#include "base/bits.h"
#include "base/text.h"
#include "common/console.h"
#include "common/game.h"
#include "common/osd.h"
#include "machine/z80_bus.h"
#include "vdp/vdp.h"

#include <algorithm>

namespace {

// Settles the console's region as two flags, overseas and PAL, and derives the line and frame
// timing from them. The flags come either from the user's choice or from the country field of the
// cartridge's header, which becomes a mask of consoles that is matched against `country_order`.
// Both ways end in set_region, which leaves the timing alone, so md_set_timing has to run after a
// change of region. Detection reads `game_record`, which must be filled by then.
constexpr std::array<int, 3> DEFAULT_COUNTRY_ORDER = {PREFER_USA, PREFER_JAPAN, PREFER_EUROPE};

// The consoles that a cartridge is made for, as the later headers give them in one hexadecimal digit.
constexpr unsigned FOR_JAPAN = 1;
constexpr unsigned FOR_JAPAN_PAL = 2;
constexpr unsigned FOR_USA = 4;
constexpr unsigned FOR_EUROPE = 8;

// The four rows below hold each pairing of the two flags once, so the flags alone lead
// md_region_text back to a row, and its search cannot fail.
struct Region {
    bool overseas;
    bool pal;
    unsigned header_bit;
    std::string_view text;
};

// By Country.
constexpr std::array<Region, 4> REGIONS = {{
    {false, false, FOR_JAPAN, "Japan system (60 FPS)"},
    {true, false, FOR_USA, "USA system (60 FPS)"},
    {true, true, FOR_EUROPE, "Europe system (50 FPS)"},
    {false, true, FOR_JAPAN_PAL, "Japan system (50 FPS)"},
}};

// By PreferredCountry.
constexpr std::array PREFERRED_COUNTRIES = {COUNTRY_USA, COUNTRY_JAPAN, COUNTRY_EUROPE};

constexpr int MD_Z80_CYCLES_PER_LINE_NTSC = 228;
constexpr int MD_Z80_CYCLES_PER_LINE_PAL = 227;

// "E" is Europe, as in the early headers, and never the digit.
unsigned character_mask(uint8_t character) {
    if (character == 'U') return FOR_USA;
    if (character == 'J') return FOR_JAPAN;
    if (character == 'E') return FOR_EUROPE;
    // A raw byte below 0x10 already is a mask.
    if (character < 0x10) return character;
    if (character >= '0' && character <= '9') return character - '0';
    if (character >= 'A' && character <= 'F') return character - 'A' + 10;
    return 0;
}

unsigned header_mask() {
    const std::string field =
        text_upper({game_record.country_field.data(), game_record.country_field.size()});
    // Whole names are tried first because their letters would mislead: "EUR" taken letter by
    // letter gives 8 | 4 = 12, for which the default order picks the USA.
    if (field.starts_with("EUR")) return FOR_EUROPE;
    if (field.starts_with("USA")) return FOR_USA;
    if (field.starts_with("JAP")) return FOR_JAPAN;

    // "JUE" adds up to 1 | 4 | 8 = 13, and a space adds nothing.
    unsigned mask = 0;
    for (const char character : field)
        mask |= character_mask(character);
    return mask;
}

Country country_for(unsigned mask) {
    for (const int preferred : country_order) {
        const Country candidate = PREFERRED_COUNTRIES[preferred];
        if (REGIONS[candidate].header_bit & mask) return candidate;
    }
    // Reached when no listed country matches: a mask of 2 gives the Japanese PAL console, and an
    // empty mask the USA, whatever the order.
    return mask & FOR_JAPAN_PAL ? COUNTRY_JAPAN_PAL : COUNTRY_USA;
}

void set_region(int chosen) {
    region_overseas = REGIONS[chosen].overseas;
    region_pal = REGIONS[chosen].pal;
}

} // namespace

int country = COUNTRY_AUTO;
std::array<int, 3> country_order = DEFAULT_COUNTRY_ORDER;

void md_check_country_order() {
    // country_for uses these entries as indices without a check, so a value outside 0 to 2 must
    // not get that far.
    if (!std::ranges::is_permutation(country_order, DEFAULT_COUNTRY_ORDER))
        country_order = DEFAULT_COUNTRY_ORDER;
}

bool md_apply_country() {
    // Any number outside the table counts as COUNTRY_AUTO, which keeps set_region within REGIONS.
    if (country < COUNTRY_JAPAN || country > COUNTRY_JAPAN_PAL) return false;
    set_region(country);
    return true;
}

void md_detect_country() {
    set_region(country_for(header_mask()));
    osd_show_localized(md_region_text(), 1500);
}

std::string_view md_region_text() {
    const auto is_current = [](const Region& region) {
        return region.overseas == region_overseas && region.pal == region_pal;
    };
    return std::ranges::find_if(REGIONS, is_current)->text;
}

void md_set_timing() {
    main_cycles_per_line = region_pal ? MD_CYCLES_PER_LINE_PAL : MD_CYCLES_PER_LINE_NTSC;
    z80_cycles_per_line = region_pal ? MD_Z80_CYCLES_PER_LINE_PAL : MD_Z80_CYCLES_PER_LINE_NTSC;
    vdp_lines_per_frame = region_pal ? MD_LINES_PAL : MD_LINES_NTSC;
    set_bits(vdp_status, VDP_STATUS_PAL, region_pal);
}

int md_round_half_up(double value) {
    const int whole = int(value);
    // The comparison is strict: 2.5 gives 2, and 2.6 gives 3.
    return value - whole > 0.5 ? whole + 1 : whole;
}
