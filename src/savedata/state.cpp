// The blocks that make up each console's state, and the state files.
#include "savedata/state.h"

#include "base/files.h"
#include "base/gzip.h"
#include "base/text.h"
#include "common/console.h"
#include "common/osd.h"
#include "common/preview.h"
#include "common/screen.h"
#include "cpu/m68k/m68k.h"
#include "cpu/m68k/saved_state.h"
#include "savedata/cd_state.h"
#include "savedata/genesis_state.h"
#include "savedata/s32x_state.h"
#include "savedata/settings.h"
#include "savedata/thumbnail.h"
#include "sms/sms.h"

namespace {

constexpr uint32_t SAVED_MESSAGE_MS = 3000;
constexpr uint32_t LOADED_MESSAGE_MS = 2000;

// The room that the Genesis's block has when an add-on's follows it.
constexpr size_t GENESIS_AREA_SIZE = 0x22500;

struct StateBlock {
    size_t size;
    void (*write)(std::span<uint8_t> block);
    void (*read)(ByteView block);
};

// In the order of the file.
std::vector<StateBlock> running_blocks() {
    if (sms_started) return {{SMS_STATE_SIZE, sms_state_export, sms_state_import}};

    std::vector<StateBlock> blocks = {
        {md_started ? GENESIS_STATE_SIZE : GENESIS_AREA_SIZE, state_export_genesis, state_import_genesis}};
    if (scd_started) blocks.push_back({CD_STATE_BLOCK_SIZE, state_export_cd, state_import_cd});
    if (s32x_started) blocks.push_back({S32X_STATE_BLOCK_SIZE, state_export_32x, state_import_32x});
    return blocks;
}

size_t size_to_read() {
    return md_started ? GENESIS_OLD_STATE_SIZE : state_size();
}

} // namespace

size_t state_size() {
    size_t size = 0;
    for (const StateBlock& block : running_blocks())
        size += block.size;
    return size;
}

Bytes state_export() {
    Bytes state(state_size());
    std::span<uint8_t> rest = state;
    for (const StateBlock& block : running_blocks()) {
        block.write(rest);
        rest = rest.subspan(block.size);
    }
    return state;
}

void state_import(Bytes state) {
    state.resize(size_to_read());
    ByteView rest = state;
    for (const StateBlock& block : running_blocks()) {
        block.read(rest);
        rest = rest.subspan(block.size);
    }
    // An add-on's block decides what lies at the 68000's PC.
    if (md_family_running()) m68k_restore_stop(m68k_main_context);

    frame_layout = LAYOUT_STALE;
    osd_preview_active = false;
}

bool state_save_file(const Path& path) {
    // Saving ends a DMA and may run a frame, which a file that cannot be made must not cost.
    if (!game_running() || !file_can_replace(path)) return false;
    std::optional<Bytes> contents = state_export();
    if (compress_save_states) contents = gzip_compress(*contents, SAVE_COMPRESSION_LEVEL);
    if (!contents) return false;

    osd_preview_active = false;
    if (state_preview_enabled) {
        shot_make_preview();
        append_bytes(*contents, state_preview_block);
    }
    if (!file_replace(path, *contents)) return false;
    osd_show_message(text_printf("STATE %d SAVED", state_slot), SAVED_MESSAGE_MS);
    return true;
}

bool state_load_file(const Path& path) {
    if (!game_running()) return false;
    std::optional<Bytes> state = gzip_read_file(path, size_to_read());
    if (!state || state->empty()) return false;

    state_import(std::move(*state));
    osd_show_message(text_printf("STATE %d LOADED", state_slot), LOADED_MESSAGE_MS);
    return true;
}
