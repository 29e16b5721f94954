// The table of answers to outside tools. Its numbers are a fixed protocol.
#include "frontend/query.h"

#include "common/game.h"
#include "common/host.h"
#include "common/osd.h"
#include "frontend/toggles.h"
#include "machine/bus.h"
#include "machine/z80_bus.h"
#include "platform/window.h"

namespace {

constexpr int64_t NO_ANSWER = -1;

int64_t address_of(const void* memory) {
    return reinterpret_cast<intptr_t>(memory);
}

// The tool reads the text later, so it needs a place that stays.
const char* lasting_window_title() {
    static std::array<char, 1024> title;
    title = {};
    window_title().copy(title.data(), title.size() - 1);
    return title.data();
}

} // namespace

int64_t ui_answer_query(int64_t group, int64_t item) {
    osd_show_message(ui_localize("Communicating", "Communicating ..."), UI_MESSAGE_MS);
    const int64_t answers[][4] = {
        {4, address_of(lasting_window_title()), 5, 0x9003D},
        {address_of(md_ram.data()), MD_RAM_SIZE, 1, NO_ANSWER},
        {address_of(z80_ram.data()), Z80_RAM_SIZE, 0, NO_ANSWER},
        {address_of(rom_buffer.data()), 0, rom_size, NO_ANSWER},
        {0, current_game != nullptr, 0, NO_ANSWER},
    };
    const bool known = uint64_t(group) < std::size(answers) && uint64_t(item) < std::size(answers[0]);
    return known ? answers[group][item] : NO_ANSWER;
}
