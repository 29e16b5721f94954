// The widget that shows the picture.
#include "platform/desktop/picture_view.h"

#include "platform/desktop/events.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

// Each channel is widened by repeating its high bits, so that white stays white.
template <int green_bits>
void widen_line(const uint16_t* source, uint32_t* target, int width) {
    constexpr uint32_t OPAQUE = 0xFF000000;
    for (int x = 0; x < width; x++) {
        const uint16_t red = source[x] >> (5 + green_bits) & 0x1F;
        const uint16_t green = source[x] >> 5 & ((1 << green_bits) - 1);
        const uint16_t blue = source[x] & 0x1F;
        // Five bits become eight as red << 3 | red >> 2: 0x1F gives 0xF8 | 0x07 = 0xFF, and 0x10
        // gives 0x80 | 0x04 = 0x84. Green in six bits shifts by 2 and 4 instead, so 0x20 becomes
        // 0x82.
        const uint16_t high = red << 3 | red >> 2;
        const uint16_t low =
            (green << (8 - green_bits) | green >> (2 * green_bits - 8)) << 8 | blue << 3 | blue >> 2;
        target[x] = OPAQUE | high << 16 | low;
    }
}

void widen(const DisplayFrame& frame, QImage& image) {
    const QSize size(frame.size.width, frame.size.height);
    // A new image is made only when the size changes, or after clear() has left a null one.
    // Otherwise each frame overwrites the last in place.
    if (image.size() != size) image = QImage(size, QImage::Format_RGB32);
    const auto widen_next = frame.rgb555 ? widen_line<5> : widen_line<6>;
    // The pitch counts 16-bit pixels, not bytes, and may differ from the width, so each row is
    // found from it.
    for (int y = 0; y < size.height(); y++)
        widen_next(frame.pixels + y * frame.pitch, reinterpret_cast<uint32_t*>(image.scanLine(y)),
                   size.width());
}

} // namespace

PictureView::PictureView() {
    // Qt no longer erases the background, so paintEvent must cover the whole exposed region
    // itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureView::present(const DisplayFrame& frame) {
    widen(frame, picture.image);
    picture.placement = frame.placement;
    picture.filter = frame.filter.value_or(TextureFilter::POINT);
    // OpenGL is first tried when a frame asks for a filter or vertical sync. Without it such a
    // frame is painted by the widget.
    choose_surface((frame.filter || frame.vsync) && TextureWindow::is_supported(), frame.vsync);

    if (texture_window)
        texture_window->draw();
    else
        repaint();
}

// The black is drawn only if no picture follows at once, which spares a flicker.
void PictureView::clear() {
    picture.image = {};
    if (texture_window)
        texture_window->requestUpdate();
    else
        update();
}

void PictureView::choose_surface(bool textured, bool vsync) {
    // The swap interval is fixed when the window is made, so a change of vsync needs a new one.
    // Resetting the frame deletes the window too, and the bare pointer must be cleared with it.
    if (texture_window && (!textured || texture_window->has_vsync() != vsync)) {
        texture_frame.reset();
        texture_window = nullptr;
    }
    if (textured && !texture_window) {
        texture_window = new TextureWindow(picture, vsync);
        texture_frame.reset(createWindowContainer(texture_window, this));
        texture_frame->setFocusPolicy(Qt::NoFocus);
        texture_frame->setGeometry(rect());
        texture_frame->show();
    }
}

void PictureView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    // With a null image this rectangle is empty, so the border is the whole region and everything
    // turns black.
    const QRect place = picture.place(size());
    for (const QRect& border : event->region() - place)
        painter.fillRect(border, Qt::black);
    painter.drawImage(place, picture.image);
}

void PictureView::resizeEvent(QResizeEvent*) {
    if (texture_frame) texture_frame->setGeometry(rect());
    events_post({WindowEventType::REPAINT});
}

void PictureView::mousePressEvent(QMouseEvent* event) {
    // Screen coordinates, the kind that QMenu::exec takes in MainWindow::show_popup.
    const QPoint position = event->globalPosition().toPoint();
    if (event->button() == Qt::RightButton)
        events_post({WindowEventType::RIGHT_CLICK, 0, {position.x(), position.y()}});
}
