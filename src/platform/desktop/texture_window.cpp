// The OpenGL window. It keeps to what OpenGL 2 and OpenGL ES 2 have in common.
#include "platform/desktop/texture_window.h"

#include <QOffscreenSurface>
#include <QVector2D>

namespace {

constexpr char VERTEX_SHADER[] = R"(
    attribute highp vec2 corner;
    varying highp vec2 place;
    void main() {
        place = corner;
        gl_Position = vec4(2.0 * corner.x - 1.0, 1.0 - 2.0 * corner.y, 0.0, 1.0);
    })";

// The image's bytes are blue, green and red, which OpenGL ES cannot be told when they are uploaded.
constexpr char PLAIN_SHADER[] = R"(
    uniform sampler2D image;
    varying highp vec2 place;
    void main() {
        gl_FragColor = vec4(texture2D(image, place).bgr, 1.0);
    })";

// Weighs the sixteen nearest texels. `spline` turns the powers of a fraction into four weights.
constexpr char CUBIC_SHADER[] = R"(
    uniform sampler2D image;
    uniform highp vec2 size;
    uniform highp mat4 spline;
    varying highp vec2 place;

    highp vec4 weights(highp float t) {
        return spline * vec4(1.0, t, t * t, t * t * t);
    }

    void main() {
        highp vec2 position = place * size - 0.5;
        highp vec2 first = floor(position) - 0.5;
        highp vec4 across = weights(fract(position.x));
        highp vec4 down = weights(fract(position.y));
        highp vec3 sum = vec3(0.0);
        for (int y = 0; y < 4; y++)
            for (int x = 0; x < 4; x++)
                sum += across[x] * down[y] * texture2D(image, (first + vec2(x, y)) / size).bgr;
        gl_FragColor = vec4(sum, 1.0);
    })";

// The Catmull-Rom spline passes through every texel, and so keeps edges sharp.
const QMatrix4x4 FLAT_SPLINE = QMatrix4x4(0, -1, 2, -1, //
                                          2, 0, -5, 3,  //
                                          0, 1, 4, -3,  //
                                          0, 0, -1, 1) /
                               2;

// The B-spline is close to a Gaussian bell, and softens them.
const QMatrix4x4 GAUSSIAN_SPLINE = QMatrix4x4(1, -3, 3, -1, //
                                              4, 0, -6, 3,  //
                                              1, 3, 3, -3,  //
                                              0, 0, 0, 1) /
                                   6;

// Stops at the first step that fails. A shader's compile errors and the program's link errors both
// come back as false.
bool build_program(QOpenGLShaderProgram& program, const char* fragment_shader) {
    return program.addShaderFromSourceCode(QOpenGLShader::Vertex, VERTEX_SHADER) &&
           program.addShaderFromSourceCode(QOpenGLShader::Fragment, fragment_shader) && program.link();
}

// Tries the whole path on an offscreen surface, with the cubic shader as the more demanding of the
// two. The program is declared after the context, so it is destroyed while the context still
// exists.
bool try_opengl() {
    QOpenGLContext context;
    if (!context.create()) return false;
    QOffscreenSurface surface;
    surface.create();
    QOpenGLShaderProgram program;
    return context.makeCurrent(&surface) && build_program(program, CUBIC_SHADER);
}

} // namespace

bool TextureWindow::is_supported() {
    // The trial runs once, at the first call, and its answer holds for the life of the process.
    static const bool supported = try_opengl();
    return supported;
}

TextureWindow::TextureWindow(const Picture& picture, bool vsync) : picture(picture) {
    QSurfaceFormat format;
    // has_vsync() reads this request back, not what the driver granted. A driver that ignores it
    // therefore does not make choose_surface build a new window for every frame.
    format.setSwapInterval(vsync ? 1 : 0);
    setSurfaceType(OpenGLSurface);
    setFormat(format);
    context.setFormat(format);
    // Keys and clicks go to the widget underneath.
    setFlags(Qt::WindowTransparentForInput | Qt::WindowDoesNotAcceptFocus);
}

bool TextureWindow::event(QEvent* event) {
    // Expose comes when the window appears or is uncovered, UpdateRequest after the
    // requestUpdate() in PictureView::clear.
    if (event->type() == QEvent::Expose || event->type() == QEvent::UpdateRequest) draw();
    return QWindow::event(event);
}

bool TextureWindow::make_current() {
    // Only the first successful creation goes on to the set-up below. The texture stays bound in
    // this context from then on, so no other method binds it.
    if (context.isValid()) return context.makeCurrent(this);
    if (!context.create() || !context.makeCurrent(this)) return false;

    initializeOpenGLFunctions();
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Near an edge the cubic shader reads up to two texels outside the image, and clamping repeats
    // the edge there. OpenGL ES 2 also demands it for sizes that are not powers of two.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Makes upload_texture allocate storage for the new texture.
    texture_size = {};
    return build_program(plain_program, PLAIN_SHADER) && build_program(cubic_program, CUBIC_SHADER);
}

void TextureWindow::draw() {
    // A hidden window is skipped; the picture stays in memory, and the next Expose event draws it.
    if (!isExposed() || !make_current()) return;
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    if (!picture.image.isNull()) {
        // The upload comes first because bind_program and draw_quad rely on texture_size being
        // that of this image.
        upload_texture();
        set_sampling();
        draw_quad(picture.place(size()), size());
    }
    context.swapBuffers(this);
}

void TextureWindow::upload_texture() {
    const QImage& image = picture.image;
    if (image.size() != texture_size) {
        texture_size = image.size();
        // Only allocates. Frames of the same size then reuse the storage through glTexSubImage2D.
        // Rows of four-byte pixels have no padding, which suits OpenGL's default alignment.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image.width(), image.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     nullptr);
    }
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, image.width(), image.height(), GL_RGBA, GL_UNSIGNED_BYTE,
                    image.constBits());
}

void TextureWindow::set_sampling() {
    // The cubic filters get linear sampling too. Their shader reads at texel centres, where it
    // yields the texel itself, and the plain program needs it when they do not magnify.
    const GLint sampling = picture.filter == TextureFilter::POINT ? GL_NEAREST : GL_LINEAR;
    // The default minifying filter expects mipmaps, and without them the texture would be
    // incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, sampling);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, sampling);

    if (!context.hasExtension("GL_EXT_texture_filter_anisotropic")) return;
    // The setting stays with the texture, so the other filters must put it back to 1.
    GLfloat anisotropy = 1;
    if (picture.filter == TextureFilter::ANISOTROPIC)
        glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &anisotropy);
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, anisotropy);
}

// The cubic filters only magnify. A picture that is not enlarged is sampled linearly.
QOpenGLShaderProgram& TextureWindow::bind_program(bool magnified) {
    const bool flat = picture.filter == TextureFilter::FLAT_CUBIC;
    if (!magnified || (!flat && picture.filter != TextureFilter::GAUSSIAN_CUBIC)) {
        plain_program.bind();
        return plain_program;
    }
    cubic_program.bind();
    cubic_program.setUniformValue("size", QVector2D(texture_size.width(), texture_size.height()));
    // Row by row the matrix gives the weights of four neighbouring texels. At fraction 0 the flat
    // spline yields 0, 1, 0, 0, the texel unchanged; the Gaussian yields 1/6, 4/6, 1/6, 0, which
    // blends in its neighbours.
    cubic_program.setUniformValue("spline", flat ? FLAT_SPLINE : GAUSSIAN_SPLINE);
    return cubic_program;
}

void TextureWindow::draw_quad(QRect place, QSize area) {
    // OpenGL counts the screen's own pixels, and from the bottom.
    const QPoint origin = QPoint(place.x(), area.height() - place.y() - place.height()) * devicePixelRatio();
    const QSize size = place.size() * devicePixelRatio();
    // The viewport alone positions the quad. In an area 480 high, a picture at y 0 and 400 high
    // starts at 480 - 0 - 400 = 80 from the bottom, or 160 at a pixel ratio of 2.
    glViewport(origin.x(), origin.y(), size.width(), size.height());

    // Top left, top right, bottom left, bottom right: the order in which a strip of two triangles
    // fills the square. The vertex shader turns y over, so the image's first row lands at the top.
    static constexpr GLfloat CORNERS[] = {0, 0, 1, 0, 0, 1, 1, 1};
    QOpenGLShaderProgram& program =
        bind_program(size.width() > texture_size.width() || size.height() > texture_size.height());
    program.enableAttributeArray("corner");
    program.setAttributeArray("corner", CORNERS, 2);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}
