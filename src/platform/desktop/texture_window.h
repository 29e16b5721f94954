// Draws the picture as one OpenGL textured quad. The graphics card does the point, linear and anisotropic
// filters by itself; the two cubic ones are a shader.
#pragma once

#include "platform/desktop/picture.h"

#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QOpenGLShaderProgram>
#include <QWindow>

class TextureWindow : public QWindow, private QOpenGLFunctions {
public:
    static bool is_supported();

    // The picture must outlive the window.
    TextureWindow(const Picture& picture, bool vsync);

    bool has_vsync() const { return requestedFormat().swapInterval() != 0; }
    void draw();

private:
    bool event(QEvent* event) override;
    bool make_current();
    void upload_texture();
    void set_sampling();
    QOpenGLShaderProgram& bind_program(bool magnified);
    void draw_quad(QRect place, QSize area);

    const Picture& picture;
    QOpenGLContext context; // The texture and the programs end with it.
    QOpenGLShaderProgram plain_program;
    QOpenGLShaderProgram cubic_program;
    QSize texture_size;
};
