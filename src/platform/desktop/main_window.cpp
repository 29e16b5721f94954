// The main window's widget.
#include "platform/desktop/main_window.h"

#include "platform/desktop/events.h"
#include "platform/desktop/keyboard.h"
#include "platform/desktop/qt.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

MainWindow* main_window = nullptr;

namespace {

// The window manager moves a window several times while it frames it; only where it comes to rest counts.
constexpr int MOVE_SETTLE_MS = 150;

void fill_menu(QMenu& menu, const std::vector<MenuItem>& items) {
    for (const MenuItem& item : items) {
        switch (item.kind) {
        case MenuItem::Kind::SEPARATOR: menu.addSeparator(); break;
        case MenuItem::Kind::SUBMENU: fill_menu(*menu.addMenu(qt_text(item.text)), item.items); break;
        case MenuItem::Kind::COMMAND:
            QAction* action = menu.addAction(qt_text(item.text));
            action->setCheckable(item.checked);
            action->setChecked(item.checked);
            // The mark is the program's to take away, by installing another menu.
            QObject::connect(action, &QAction::triggered, [action, command = item.command] {
                action->setChecked(action->isCheckable());
                events_post({WindowEventType::COMMAND, command});
            });
            break;
        }
    }
}

// A position stored while another monitor was attached must not hide the window.
QPoint keep_on_screen(QPoint position, QSize size) {
    const QScreen* screen = QGuiApplication::screenAt(position);
    const QRect area = (screen ? screen : QGuiApplication::primaryScreen())->availableGeometry();
    return {std::max(area.left(), std::min(position.x(), area.right() + 1 - size.width())),
            std::max(area.top(), std::min(position.y(), area.bottom() + 1 - size.height()))};
}

} // namespace

MainWindow::MainWindow() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    layout->setSpacing(0);
    layout->setMenuBar(&bar);
    layout->addWidget(&picture);
    bar.setNativeMenuBar(false);
    resize(640, 480);

    picture.setFocusPolicy(Qt::StrongFocus);
    picture.setFocus();

    move_timer.setSingleShot(true);
    move_timer.setInterval(MOVE_SETTLE_MS);
    connect(&move_timer, &QTimer::timeout, this, &MainWindow::come_to_rest);
}

// Only the player's own moves are reported, or the position would creep by a frame's width at a time.
void MainWindow::come_to_rest() {
    const bool by_player = !std::exchange(placed_by_program, false);
    if (!isVisible() || windowState() != Qt::WindowNoState) return;
    if (frameSize() != size()) frame_offset = geometry().topLeft() - pos();
    if (by_player) events_post({WindowEventType::MOVED, 0, {x(), y()}});
}

void MainWindow::set_windowed(Point position, Extent picture_size) {
    // Any change would bring a minimised window back, and this one is to return as a full screen anyway.
    if (isMinimized() && isFullScreen()) return;
    setWindowState(Qt::WindowNoState);
    picture.unsetCursor();

    // Coming from the full screen, Qt does not know the frame yet.
    const QSize size(picture_size.width, picture_size.height + bar_height());
    const QPoint corner = keep_on_screen({position.x, position.y}, size);
    if (frame_offset) {
        setGeometry({corner + *frame_offset, size});
    } else {
        resize(size);
        move(corner);
    }
    placed_by_program = true;
    move_timer.start();
}

void MainWindow::set_full_screen() {
    bar.hide();
    picture.setCursor(Qt::BlankCursor);
    // A window without a frame may have no window manager to size it.
    if (!isFullScreen() && frameSize() == size()) setGeometry(screen()->geometry());
    setWindowState(Qt::WindowFullScreen);
}

void MainWindow::install_menu(std::vector<MenuItem> items, bool as_bar) {
    const int old_bar_height = bar_height();
    if (items != menu_items) {
        menu_items = std::move(items);
        build_menu();
    }
    bar.setVisible(as_bar && !isFullScreen());
    // The picture keeps its size when the bar comes or goes.
    if (bar_height() != old_bar_height && !isFullScreen() && !isMaximized())
        resize(width(), height() + bar_height() - old_bar_height);
}

void MainWindow::build_menu() {
    menu = std::make_unique<QMenu>(this);
    fill_menu(*menu, menu_items);
    bar.addActions(menu->actions());
    for (QMenu* submenu : menu->findChildren<QMenu*>(Qt::FindDirectChildrenOnly))
        connect(submenu, &QMenu::aboutToShow, [] { events_post({WindowEventType::MENU_OPENED}); });
}

void MainWindow::show_popup(Point position) {
    if (menu) menu->exec({position.x, position.y});
}

bool MainWindow::menu_is_open() const {
    return QApplication::activePopupWidget() || bar.hasFocus();
}

void MainWindow::close_menus() {
    while (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
    picture.setFocus();
}

int MainWindow::bar_height() const {
    return bar.isVisibleTo(this) ? bar.sizeHint().height() : 0;
}

bool MainWindow::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress: press_key(*static_cast<QKeyEvent*>(event)); return true;
    case QEvent::Close:
        events_post({WindowEventType::CLOSE});
        event->ignore();
        return true;
    case QEvent::ActivationChange:
        events_post({isActiveWindow() ? WindowEventType::ACTIVATED : WindowEventType::DEACTIVATED});
        break;
    case QEvent::WindowStateChange:
        if (isMinimized()) events_post({WindowEventType::MINIMIZED});
        break;
    case QEvent::WindowUnblocked: activateWindow(); break; // A dialog has closed.
    case QEvent::Move: move_timer.start(); break;
    default: break;
    }
    return QWidget::event(event);
}

void MainWindow::press_key(const QKeyEvent& event) {
    const auto shortcut = std::ranges::find(shortcuts, keyboard_shortcut_name(event), &Shortcut::keys);
    if (shortcut == shortcuts.end()) {
        if (const int code = keyboard_scan_code(event)) events_post({WindowEventType::KEY_DOWN, code});
    } else if (!event.isAutoRepeat() || event.modifiers() != Qt::AltModifier) {
        // A held Alt+Enter must not flicker between the window and the full screen.
        events_post({WindowEventType::COMMAND, shortcut->command});
    }
}
