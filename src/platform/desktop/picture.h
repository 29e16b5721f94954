// The picture that the window shows, kept in the screen's own 32-bit format.
#pragma once

#include "platform/display.h"

#include <QImage>

struct Picture {
    QImage image; // Null while the window is black.
    Placement placement;
    TextureFilter filter = TextureFilter::POINT;

    // Where it lies in an area of this size.
    QRect place(QSize area) const {
        if (image.isNull()) return {};
        const auto [origin, size] = display_place(placement, {area.width(), area.height()});
        return {origin.x, origin.y, size.width, size.height};
    }
};
