// The desktop's event queue. Qt has no loop of its own here: it is pumped from Vexa's main loop.
#include "platform/desktop/events.h"

#include "platform/desktop/main_window.h"

#include <QApplication>
#include <QDialog>
#include <QSocketNotifier>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <deque>
#include <sys/eventfd.h>

namespace {

// Collects window events in a queue and hands them out one by one. Handlers add to it through
// events_post while Qt is being pumped, and window_next_event takes from the front, pumping first
// if the queue is empty. A signal comes in the same way: its handler only raises a counter, and a
// notifier then has close_for_signal called from Qt's event handling.
std::deque<WindowEvent> queue;
int signal_counter = -1; // An event file, which a signal handler may write to.

void wait_for_events() {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void note_signal(int) {
    // The handler may interrupt code that is about to look at errno.
    const int interrupted_errno = errno;
    eventfd_write(signal_counter, 1);
    errno = interrupted_errno;
}

void close_for_signal() {
    eventfd_t count = 0;
    // Sets the counter back to 0, or the notifier would fire again and again. Signals in quick
    // succession make one close.
    eventfd_read(signal_counter, &count);
    events_post({WindowEventType::CLOSE});
    main_window->close_menus();
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<QDialog*>(widget); dialog && dialog->isVisible()) dialog->reject();
}

} // namespace

void events_post(const WindowEvent& event) {
    const bool repeats = !queue.empty() && queue.back().type == event.type;
    if (repeats && event.type == WindowEventType::REPAINT) return;
    queue.push_back(event);
}

void events_process() {
    QCoreApplication::processEvents();
}

void events_watch_signals() {
    if (signal_counter < 0) signal_counter = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    auto* notifier = new QSocketNotifier(signal_counter, QSocketNotifier::Read, main_window);
    QObject::connect(notifier, &QSocketNotifier::activated, close_for_signal);

    struct sigaction action {};
    action.sa_handler = note_signal;
    action.sa_flags = SA_RESTART;
    for (const int number : {SIGINT, SIGTERM, SIGHUP})
        sigaction(number, &action, nullptr);
}

std::optional<WindowEvent> window_next_event() {
    if (queue.empty()) {
        events_process();
        // Qt carries out deleteLater when control returns to an event loop, and none runs here, so
        // the deletions are sent by hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The game stands still while the player is in the menu.
    while (queue.empty() && main_window->menu_is_open())
        wait_for_events();

    if (queue.empty()) return std::nullopt;
    const WindowEvent event = queue.front();
    queue.pop_front();
    return event;
}

bool window_close_pending() {
    return std::ranges::count(queue, WindowEventType::CLOSE, &WindowEvent::type) > 0;
}

void window_wait(unsigned milliseconds) {
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    timer.start(int(std::max(milliseconds, 1u)));

    const size_t queued = queue.size();
    // Ends at the timeout or once an event is queued. A repaint that events_post drops does not
    // count.
    while (timer.isActive() && queue.size() == queued)
        wait_for_events();
}
