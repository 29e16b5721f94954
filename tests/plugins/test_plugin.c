/* A video-capture plug-in for the tests, in plain C. Its recording is text: a line for the start, one for
 * each frame with the sum of its pixels, and one for the end. It is also built with each of the faults for
 * which a library is passed over. */
#include "common/vexa_plugin.h"

#include <stdio.h>

static int init(void) {
    return ACCEPTS;
}

static void* begin_capture(const char* path, int width, int height, int frames_per_second) {
    FILE* file = fopen(path, "w");
    if (file) fprintf(file, "begin %dx%d at %d\n", width, height, frames_per_second);
    return file;
}

static int add_frame(void* file, const uint16_t* pixels, int pitch, int width, int height) {
    unsigned sum = 0;
    for (int y = 0; y < height; y++)
        for (int x = 0; x < width; x++)
            sum += pixels[y * pitch / 2 + x];
    return fprintf(file, "frame %dx%d sum %u\n", width, height, sum) > 0;
}

static void end_capture(void* file) {
    fputs("end\n", file);
    fclose(file);
}

static PluginInterface record = {
    .kind = KIND,
    .name = "Test capture",
    .init = init,
    .capture = {"Frame sums (sums)\0*.sums\0", ".sums", begin_capture, end_capture, add_frame},
};

PluginInterface* EXPORT(void) {
    return &record;
}
