// The desktop's joysticks, from SDL. They may come and go at any time.
#include "platform/joystick.h"

#include "platform/desktop/sdl.h"

#include <QGuiApplication>

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

// Keeps up to JOYSTICK_LIMIT joysticks open in numbered sockets and reads their state on request.
// joystick_read updates SDL, and if a device came or went, match_attached_joysticks closes the
// lost ones and opens the new. read_state then turns an open joystick's axes, hats and buttons
// into the program's own form. joystick_open has to start SDL's joystick part first, or the states
// come back as defaults.
struct JoystickCloser {
    void operator()(SDL_Joystick* joystick) const { SDL_JoystickClose(joystick); }
};

struct Socket {
    std::unique_ptr<SDL_Joystick, JoystickCloser> joystick;
    SDL_JoystickGUID model{}; // Of the last joystick that had this number.
};

std::array<Socket, JOYSTICK_LIMIT> sockets;

// The free number that a joystick of this model had before, or else the first free one.
Socket* find_socket(const SDL_JoystickGUID& model) {
    Socket* first_free = nullptr;
    for (Socket& socket : sockets) {
        if (socket.joystick) continue;
        // The model outlives its joystick, so one that is plugged in again gets its old number if
        // that is free.
        if (std::memcmp(&socket.model, &model, sizeof model) == 0) return &socket;
        if (!first_free) first_free = &socket;
    }
    return first_free;
}

bool has_socket(SDL_JoystickID id) {
    return std::ranges::any_of(sockets, [id](const Socket& socket) {
        return socket.joystick && SDL_JoystickInstanceID(socket.joystick.get()) == id;
    });
}

void match_attached_joysticks() {
    // The lost ones go first, so that their numbers are free for the search below.
    for (Socket& socket : sockets)
        if (socket.joystick && !SDL_JoystickGetAttached(socket.joystick.get())) socket.joystick.reset();

    for (int index = 0; index < SDL_NumJoysticks(); index++) {
        if (has_socket(SDL_JoystickGetDeviceInstanceID(index))) continue;
        const SDL_JoystickGUID model = SDL_JoystickGetDeviceGUID(index);
        // A joystick that cannot be opened leaves the socket free, and with no socket left it is
        // passed over.
        if (Socket* socket = find_socket(model)) *socket = {{SDL_JoystickOpen(index), {}}, model};
    }
}

// Empties SDL's event queue, of which only the comings and goings are of interest.
bool joysticks_changed() {
    // Has to be asked before the flush, which throws these events away too.
    const bool changed = SDL_HasEvents(SDL_JOYDEVICEADDED, SDL_JOYDEVICEREMOVED);
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    return changed;
}

int read_axis(SDL_Joystick* joystick, int axis) {
    constexpr int FIRST_TRIGGER_AXIS = 2;
    constexpr int TRIGGER_REST = SDL_JOYSTICK_AXIS_MIN * 9 / 10;

    int value = SDL_JoystickGetAxis(joystick, axis);
    // A trigger rests at one end of its axis, where it would count as a direction held for ever.
    Sint16 rest = 0;
    // An axis that started at -29491 or lower is taken for a trigger, and its whole travel is
    // moved onto the positive half: -32768 gives 0, 0 gives 16384 and 32767 stays.
    if (axis >= FIRST_TRIGGER_AXIS && SDL_JoystickGetAxisInitialState(joystick, axis, &rest) &&
        rest <= TRIGGER_REST)
        value = (value - SDL_JOYSTICK_AXIS_MIN) / 2;
    return value * JOYSTICK_AXIS_RANGE / SDL_JOYSTICK_AXIS_MAX;
}

int read_hat(SDL_Joystick* joystick, int hat) {
    constexpr std::array<Uint8, 8> CLOCKWISE = {SDL_HAT_UP,        SDL_HAT_RIGHTUP, SDL_HAT_RIGHT,
                                                SDL_HAT_RIGHTDOWN, SDL_HAT_DOWN,    SDL_HAT_LEFTDOWN,
                                                SDL_HAT_LEFT,      SDL_HAT_LEFTUP};
    constexpr int EIGHTH_TURN = 4500;
    // The place in the list gives the angle in hundredths of a degree: right is at index 2 and
    // gives 9000. A centred hat is not in the list.
    const auto direction = std::ranges::find(CLOCKWISE, SDL_JoystickGetHat(joystick, hat));
    return direction == CLOCKWISE.end() ? JOYSTICK_HAT_CENTERED
                                        : int(direction - CLOCKWISE.begin()) * EIGHTH_TURN;
}

JoystickState read_state(SDL_Joystick* joystick) {
    JoystickState state;
    for (int i = 0; i < std::min<int>(SDL_JoystickNumAxes(joystick), state.axes.size()); i++)
        state.axes[i] = read_axis(joystick, i);
    for (int i = 0; i < std::min<int>(SDL_JoystickNumHats(joystick), state.hats.size()); i++)
        state.hats[i] = read_hat(joystick, i);
    for (int i = 0; i < std::min<int>(SDL_JoystickNumButtons(joystick), state.buttons.size()); i++)
        state.buttons[i] = SDL_JoystickGetButton(joystick, i);
    return state;
}

} // namespace

void joystick_open() {
    if (sdl_start(SDL_INIT_JOYSTICK)) match_attached_joysticks();
}

void joystick_close() {
    // The joysticks are closed while SDL's part still runs. The models stay, so numbers are kept
    // for the next opening.
    for (Socket& socket : sockets)
        socket.joystick.reset();
    sdl_stop(SDL_INIT_JOYSTICK);
}

JoystickStates joystick_read() {
    JoystickStates states;
    if (!SDL_WasInit(SDL_INIT_JOYSTICK)) return states;
    SDL_JoystickUpdate();
    if (joysticks_changed()) match_attached_joysticks();

    // Comes after the matching, so that joysticks are still followed while none of the program's
    // windows has the focus.
    if (!QGuiApplication::focusWindow()) return states;
    for (size_t i = 0; i < sockets.size(); i++)
        if (sockets[i].joystick) states[i] = read_state(sockets[i].joystick.get());
    return states;
}
