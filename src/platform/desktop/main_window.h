// The main window's widget: a menu bar above the picture. It turns what happens to it into window events.
#pragma once

#include "platform/desktop/picture_view.h"
#include "platform/menu.h"

#include <QMenu>
#include <QMenuBar>
#include <QTimer>

class MainWindow : public QWidget {
public:
    MainWindow();

    void set_windowed(Point position, Extent picture_size);
    void set_full_screen();

    void install_menu(std::vector<MenuItem> items, bool as_bar);
    void show_popup(Point position);
    bool menu_is_open() const;
    void close_menus();

    PictureView picture;
    std::vector<Shortcut> shortcuts;

private:
    bool event(QEvent* event) override;
    void press_key(const QKeyEvent& event);
    void come_to_rest();
    void build_menu();
    int bar_height() const;

    QMenuBar bar;
    std::unique_ptr<QMenu> menu; // The pop-up. The bar shows its submenus.
    std::vector<MenuItem> menu_items;

    QTimer move_timer;
    bool placed_by_program = false;
    std::optional<QPoint> frame_offset; // From the frame's corner to the window's, as last seen.
};

// Null before window_create and after window_destroy.
extern MainWindow* main_window;
