// The timed message with which the whole program reports a change of state on top of the picture. The
// presenter draws it and takes it away.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

extern int show_message;

extern std::string osd_text;
extern bool osd_message_active;
extern uint32_t osd_message_expiry; // In clock_milliseconds.

// Replaces the current message. Does nothing while messages are switched off.
void osd_show_message(std::string_view text, uint32_t duration_ms);

// The same for an English text that is its own key in the language file.
void osd_show_localized(std::string_view text, uint32_t duration_ms);
