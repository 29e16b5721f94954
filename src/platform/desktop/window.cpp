// The desktop's window, menu and display: the Qt application's life, and the calls that go to its one window.
#include "platform/window.h"

#include "platform/desktop/events.h"
#include "platform/desktop/keyboard.h"
#include "platform/desktop/main_window.h"
#include "platform/desktop/qt.h"
#include "platform/desktop/sdl.h"

#include <QApplication>
#include <QProxyStyle>
#include <QScreen>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace {

// The desktop's own style, but for two things that a game's window needs of its menu bar.
class GameStyle : public QProxyStyle {
    // Alt may be a pad's button, so by itself it does not enter the menu.
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* result) const override {
        return hint == SH_MenuBar_AltKeyNavigation ? 0 : QProxyStyle::styleHint(hint, option, widget, result);
    }

    // The titles stand close together, so that all fit above a picture of 320 pixels.
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
        return metric == PM_MenuBarItemSpacing ? 0 : QProxyStyle::pixelMetric(metric, option, widget);
    }
};

bool screen_is_named() {
    return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY") || std::getenv("QT_QPA_PLATFORM");
}

// Qt would abort when the screen cannot be reached, which looks like a crash.
void report_start_up_message(QtMsgType type, const QMessageLogContext&, const QString& message) {
    std::fprintf(stderr, "%s\n", qUtf8Printable(message));
    if (type == QtFatalMsg) std::_Exit(EXIT_FAILURE);
}

void create_application() {
    // Qt keeps referring to these.
    static char name[] = "vexa";
    static char* arguments[] = {name, nullptr};
    static int argument_count = 1;

    const QtMessageHandler usual_handler = qInstallMessageHandler(report_start_up_message);
    new QApplication(argument_count, arguments);
    qInstallMessageHandler(usual_handler);
    // Qt has adopted the user's locale, but files and messages keep the decimal point.
    std::setlocale(LC_NUMERIC, "C");

    QApplication::setApplicationName("Vexa");
    QApplication::setDesktopFileName("vexa");
    QApplication::setWindowIcon(QIcon(":/vexa.png"));
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setStyle(new GameStyle);
}

} // namespace

bool window_create() {
    if (!screen_is_named()) return false;
    create_application();
    main_window = new MainWindow;
    keyboard_start_tracking();
    events_watch_signals();
    return true;
}

void window_show() {
    main_window->show();
    window_focus();
}

void window_destroy() {
    delete std::exchange(main_window, nullptr);
    delete qApp;
    SDL_Quit();
}

void window_abandon() {
    main_window = nullptr;
}

void window_set_title(std::string_view title) {
    if (main_window) main_window->setWindowTitle(qt_text(title));
}

std::string window_title() {
    return main_window->windowTitle().toStdString();
}

void window_set_windowed(Point position, Extent size) {
    main_window->set_windowed(position, size);
}

void window_set_full_screen() {
    main_window->set_full_screen();
}

void window_focus() {
    main_window->raise();
    main_window->activateWindow();
}

void* window_native_handle() {
    return static_cast<QWidget*>(main_window);
}

void window_inhibit_screen_saver(bool inhibit) {
    // SDL knows the many ways of asking for this. It opens no window, so it needs no OpenGL.
    if (!inhibit)
        sdl_stop(SDL_INIT_VIDEO);
    else if (sdl_start(SDL_INIT_VIDEO))
        SDL_DisableScreenSaver();
}

Extent window_work_area() {
    const QSize size = QGuiApplication::primaryScreen()->availableSize();
    return {size.width(), size.height()};
}

void menu_install(std::vector<MenuItem> items, bool as_bar) {
    if (main_window) main_window->install_menu(std::move(items), as_bar);
}

void menu_show_popup(Point position) {
    main_window->show_popup(position);
}

void menu_set_shortcuts(std::span<const Shortcut> shortcuts) {
    main_window->shortcuts.assign(shortcuts.begin(), shortcuts.end());
}

bool display_has_textures() {
    return TextureWindow::is_supported();
}

void display_present(const DisplayFrame& frame) {
    main_window->picture.present(frame);
}

void display_clear() {
    main_window->picture.clear();
}

std::vector<Extent> display_resolutions() {
    std::vector<Extent> resolutions = {{320, 240},  {640, 480},  {800, 600},   {960, 720},   {1024, 768},
                                       {1280, 720}, {1280, 960}, {1280, 1024}, {1600, 1200}, {1920, 1080}};
    const QSize size = main_window->screen()->size() * main_window->devicePixelRatio();
    const Extent real{size.width(), size.height()};
    std::erase_if(resolutions, [&](Extent resolution) { return !real.holds(resolution); });
    resolutions.push_back(real);
    return resolutions;
}
