// Reading the headless runner's command line.
#include "options.h"

#include "base/text.h"
#include "frontend/input.h"

#include <charconv>
#include <stdexcept>

namespace {

// Turns the command line into an Options. parse_options walks the arguments, looks up each one
// that starts with two dashes in OPTIONS, and lets that entry's function store the value that
// follows; the one other argument is the game. The parsers cut their text with take_until, and
// text that does not fit ends in reject, which throws and never returns.
[[noreturn]] void reject(std::string_view what, std::string_view text) {
    throw std::runtime_error(text_fill("%s: \"%s\"", {what, text}));
}

// Takes the text up to the separator, or all of it, off the front of `rest`.
std::string_view take_until(std::string_view& rest, char separator) {
    // Without a separator, find gives npos and substr takes everything; the minimum below then
    // keeps the removal within the text. "10-20:x" cut at the dash gives "10" and leaves "20:x".
    const std::string_view taken = rest.substr(0, rest.find(separator));
    rest.remove_prefix(std::min(taken.size() + 1, rest.size()));
    return taken;
}

int parse_number(std::string_view text) {
    int number = 0;
    const auto [end, error] = std::from_chars(text.begin(), text.end(), number);
    // The check of the end refuses "12x", and the error covers empty text and numbers too large
    // for an int. from_chars accepts a minus sign, hence the last test.
    if (error != std::errc() || end != text.end() || number < 0) reject("not a number from 0 up", text);
    return number;
}

PadMask parse_button(std::string_view text) {
    // Only the table's name is put in lower case, so a button typed in capitals is not found.
    for (const PadButton& button : PAD_BUTTONS)
        if (text_lower(button.name) == text) return button.mask;
    reject("not a button", text);
}

Press parse_press(std::string_view text) {
    Press press;
    std::string_view rest = text;
    press.first_frame = parse_number(take_until(rest, '-'));
    press.last_frame = parse_number(take_until(rest, ':'));
    // Both "60-90" and "60-90:" leave nothing after the frames and are refused. A single frame is
    // written as "60-60:" and its buttons.
    if (press.last_frame < press.first_frame || rest.empty()) reject("not FIRST-LAST:BUTTONS", text);
    while (!rest.empty())
        press.buttons |= parse_button(take_until(rest, ','));
    return press;
}

void add_command(Options& options, std::string_view text) {
    std::string_view rest = text;
    const int frame = parse_number(take_until(rest, ':'));
    if (rest.empty()) reject("not FRAME:COMMAND", text);
    // Equal keys stay in the order of insertion, so commands for one frame run as they were given.
    options.commands.emplace(frame, parse_number(rest));
}

struct Option {
    std::string_view name;
    void (*apply)(Options& options, std::string_view value);
};

template <Path Options::*field>
void set_path(Options& options, std::string_view value) {
    options.*field = value;
}

// --press and --command add up when repeated, while for the others the last value wins.
constexpr Option OPTIONS[] = {
    {"--frames", [](Options& options, std::string_view value) { options.frames = parse_number(value); }},
    {"--press",
     [](Options& options, std::string_view value) { options.presses.push_back(parse_press(value)); }},
    {"--config", set_path<&Options::config>},
    {"--command", add_command},
    {"--picture", set_path<&Options::picture>},
    {"--display", set_path<&Options::display>},
    {"--wav", set_path<&Options::wav>},
    {"--ram", set_path<&Options::ram>},
};

const Option& find_option(std::string_view name) {
    for (const Option& option : OPTIONS)
        if (option.name == name) return option;
    reject("unknown option", name);
}

} // namespace

Options parse_options(std::span<char*> arguments) {
    Options options;
    for (size_t i = 0; i < arguments.size(); i++) {
        const std::string_view argument = arguments[i];
        if (argument.starts_with("--")) {
            const Option& option = find_option(argument);
            // The next argument is the value whatever it looks like, so "--wav --ram" names a file
            // "--ram". An empty value is refused, since an empty path means that the output is not
            // wanted.
            if (++i == arguments.size() || !*arguments[i]) reject("option without a value", argument);
            option.apply(options, arguments[i]);
        } else if (options.game.empty()) {
            options.game = argument;
        } else {
            reject("a second game", argument);
        }
    }
    if (options.game.empty()) throw std::runtime_error("usage: vexa-headless GAME [options]");
    return options;
}
