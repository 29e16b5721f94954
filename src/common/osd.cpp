// The timed on-screen message.
#include "common/osd.h"

#include "common/host.h"
#include "platform/clock.h"

// Keeps a single message with its expiry and active flag, which a new message overwrites together.
int show_message = 1;

std::string osd_text;
bool osd_message_active = false;
uint32_t osd_message_expiry = 0;

void osd_show_message(std::string_view text, uint32_t duration_ms) {
    // Returning before any write leaves an earlier message and its expiry untouched.
    if (!show_message) return;
    osd_text = text;
    osd_message_expiry = clock_milliseconds() + duration_ms;
    osd_message_active = true;
}

void osd_show_localized(std::string_view text, uint32_t duration_ms) {
    osd_show_message(ui_localize(text, text), duration_ms);
}
