// Writes font.bin from the built-in fonts, so that the options sheet has them to offer.
#include "base/files.h"
#include "video/font_file.h"
#include "video/osd_fonts.h"

namespace {

constexpr uint32_t WHITE = 0xFFFFFF, BLACK = 0;

Bytes copy_of(ByteView glyphs) {
    return {glyphs.begin(), glyphs.end()};
}

} // namespace

int main(int argc, char** argv) {
    const Bytes file = font_file_build({
        {"Vexa Bold", OSD_FONT_1, copy_of(osd_font1_glyphs), WHITE, BLACK},
        {"Vexa Thin", OSD_FONT_2, copy_of(osd_font2_glyphs), WHITE},
        {"Default", OSD_FONT_SMALL, copy_of(osd_small_font_glyphs), WHITE},
    });
    if (argc == 2 && file_replace(argv[1], file)) return 0;
    std::fputs("usage: make-font WRITABLE_FILE\n", stderr);
    return 1;
}
