// The desktop's keyboard. It is followed by a filter on the whole application, which sees every key before
// a widget or a mnemonic can take it.
#include "platform/desktop/keyboard.h"

#include "base/text.h"
#include "platform/clock.h"
#include "platform/desktop/events.h"
#include "platform/keyboard.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWindow>

#include <algorithm>
#include <linux/input-event-codes.h>
#include <utility>

namespace {

// X11 and Wayland both number a key by its Linux input code plus 8.
constexpr int NATIVE_CODE_OFFSET = 8;

struct KeyCodes {
    int input;
    int scan;
};

// Up to F12 a key's input code is its scan code. These are the keys beyond.
constexpr KeyCodes LATER_KEYS[] = {
    {KEY_F13, 0x64},     {KEY_F14, 0x65},     {KEY_F15, 0x66},       {KEY_KATAKANAHIRAGANA, 0x70},
    {KEY_RO, 0x73},      {KEY_HENKAN, 0x79},  {KEY_MUHENKAN, 0x7B},  {KEY_YEN, 0x7D},
    {KEY_KPEQUAL, 0x8D}, {KEY_KPENTER, 0x9C}, {KEY_RIGHTCTRL, 0x9D}, {KEY_KPCOMMA, 0xB3},
    {KEY_KPSLASH, 0xB5}, {KEY_SYSRQ, 0xB7},   {KEY_RIGHTALT, 0xB8},  {KEY_PAUSE, 0xC5},
    {KEY_HOME, 0xC7},    {KEY_UP, 0xC8},      {KEY_PAGEUP, 0xC9},    {KEY_LEFT, 0xCB},
    {KEY_RIGHT, 0xCD},   {KEY_END, 0xCF},     {KEY_DOWN, 0xD0},      {KEY_PAGEDOWN, 0xD1},
    {KEY_INSERT, 0xD2},  {KEY_DELETE, 0xD3},  {KEY_LEFTMETA, 0xDB},  {KEY_RIGHTMETA, 0xDC},
    {KEY_COMPOSE, 0xDD},
};

// A tap that nobody has read for this long was not meant for the game.
constexpr uint32_t TAP_LIFETIME_MS = 100;

KeyboardState held;
KeyboardState tapped;
uint32_t tap_expiry = 0;
bool captured = false;

void forget_old_taps() {
    if (clock_is_past(tap_expiry)) tapped.reset();
}

void track(const QKeyEvent& event) {
    const int code = keyboard_scan_code(event);
    if (code == 0 || event.isAutoRepeat()) return;
    // Neither walking the menu nor Alt+Enter, which would press Start, is meant for the game.
    const bool for_window =
        QApplication::activePopupWidget() || (code == KEY_ENTER && event.modifiers() == Qt::AltModifier);
    if (event.type() == QEvent::KeyRelease) {
        held.reset(code);
    } else if (!for_window) {
        forget_old_taps();
        held.set(code);
        tapped.set(code);
        tap_expiry = clock_milliseconds() + TAP_LIFETIME_MS;
    }
}

class KeyFilter : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* receiver, QEvent* event) override {
        // A key that completes a mnemonic is announced by ShortcutOverride alone.
        const bool announced = event->type() == QEvent::ShortcutOverride;
        if (!announced && event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
            return false;
        if (announced || receiver->isWindowType()) track(*static_cast<QKeyEvent*>(event));
        if (captured) event->accept();
        return captured;
    }
};

std::string key_name(const QKeyEvent& event) {
    // The digits go by position: with Shift, or on a French keyboard, their keys mean something else.
    const int code = keyboard_scan_code(event);
    if (code >= KEY_1 && code <= KEY_0) return std::to_string((code - KEY_1 + 1) % 10);

    const int key = event.key();
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return {char(key)};
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12) return text_printf("F%d", key - Qt::Key_F1 + 1);
    switch (key) {
    case Qt::Key_Tab: return "Tab";
    case Qt::Key_Escape: return "Esc";
    case Qt::Key_Return:
    case Qt::Key_Enter: return "Enter";
    case Qt::Key_Backspace: return "Backspace";
    default: return {};
    }
}

} // namespace

int keyboard_scan_code(const QKeyEvent& event) {
    const int input = int(event.nativeScanCode()) - NATIVE_CODE_OFFSET;
    if (input >= KEY_ESC && input <= KEY_F12) return input;
    const auto key = std::ranges::find(LATER_KEYS, input, &KeyCodes::input);
    return key == std::end(LATER_KEYS) ? 0 : key->scan;
}

std::string keyboard_shortcut_name(const QKeyEvent& event) {
    std::string name;
    if (event.modifiers() & Qt::ControlModifier) name += "Ctrl+";
    if (event.modifiers() & Qt::AltModifier) name += "Alt+";
    if (event.modifiers() & Qt::ShiftModifier) name += "Shift+";
    return name + key_name(event);
}

void keyboard_start_tracking() {
    qApp->installEventFilter(new KeyFilter(qApp));
    // The release of a key that is down now will go to another window.
    QObject::connect(qApp, &QGuiApplication::focusWindowChanged, [] {
        held.reset();
        tapped.reset();
    });
}

KeyboardState keyboard_read() {
    // The pacing has just waited for most of a frame; what was pressed meanwhile counts for this one.
    events_process();
    forget_old_taps();
    return held | std::exchange(tapped, {});
}

void keyboard_capture(bool capture) {
    captured = capture;
}
