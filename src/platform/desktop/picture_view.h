// The widget that shows the picture. It paints by itself, and lays an OpenGL window over itself only while
// a texture filter or vertical sync is wanted, so that Vexa runs where there is no OpenGL.
#pragma once

#include "platform/desktop/picture.h"
#include "platform/desktop/texture_window.h"

#include <QWidget>

class PictureView : public QWidget {
public:
    PictureView();

    void present(const DisplayFrame& frame);
    void clear();

private:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void choose_surface(bool textured, bool vsync);

    Picture picture;
    std::unique_ptr<QWidget> texture_frame; // Owns the texture window.
    TextureWindow* texture_window = nullptr;
};
