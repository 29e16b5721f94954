/* What a Vexa plug-in is: a shared library that exports VexaPlugin_GetInterface. This header is plain C and
 * needs no other of Vexa's.
 *
 * Every call is made on the main thread. Every buffer that is passed belongs to Vexa and is valid during that
 * call only. A plug-in reports its own errors; Vexa sees only the 0 or NULL result. */
#ifndef VEXA_PLUGIN_H
#define VEXA_PLUGIN_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

enum { PLUGIN_ROM_ARCHIVE = 1, PLUGIN_SCREENSHOT = 2, PLUGIN_VIDEO_CAPTURE = 3 };

/* Opens games that are packed in archives. */
typedef struct ArchiveCallbacks {
    /* For the file chooser: pairs of a description and patterns, each text ended by NUL, then an empty text.
     */
    const char* filter;
    int (*is_archive)(const char* path);
    void* (*open_archive)(const char* path);
    int (*close_archive)(void* archive);
    /* Steps to entry 0, 1, 2, ... in turn and copies its name. 0 when there is none, or the name does not
     * fit. */
    int (*next_entry)(void* archive, int index, char* name, unsigned name_size);
    /* Unpacks the entry that was reached last, and returns its size. Called once at most. */
    int (*extract_entry)(void* archive, int index, const char* name, void* buffer, unsigned capacity);
} ArchiveCallbacks;

typedef struct ScreenshotColor {
    uint8_t blue, green, red, unused;
} ScreenshotColor;

/* Laid out like the header and the palette of a BMP file of 8 bits per pixel. */
typedef struct ScreenshotInfo {
    uint32_t header_size;
    int32_t width, height;
    uint16_t planes, bits_per_pixel;
    uint32_t compression, image_size;
    int32_t x_pixels_per_meter, y_pixels_per_meter;
    uint32_t colors_used, colors_important;
    ScreenshotColor palette[256];
} ScreenshotInfo;

typedef struct ScreenshotFormat {
    const char* label;
    const char* extension; /* Without a dot. */
    /* `pixels` are palette indices, the bottom row first, in at least two rows without padding. */
    int (*save)(const char* path, const ScreenshotInfo* info, const unsigned char* pixels);
} ScreenshotFormat;

/* Writes screenshots. */
typedef struct ScreenshotFormats {
    int format_count;
    const ScreenshotFormat* formats;
} ScreenshotFormats;

/* Records video. */
typedef struct CaptureCallbacks {
    const char* filter; /* As for archives. */
    const char* default_extension;
    void* (*begin_capture)(const char* path, int width, int height, int frames_per_second);
    void (*end_capture)(void* capture);
    /* `pitch` is in bytes. Returning 0 ends the capture. */
    int (*add_frame)(void* capture, const uint16_t* pixels, int pitch, int width, int height);
} CaptureCallbacks;

typedef struct PluginInterface {
    int kind;

    /* Vexa fills these three before it calls anything. */
    void* module;         /* The library's handle from dlopen. */
    void* main_window;    /* A QWidget to own dialogs, or NULL when Vexa runs without a screen. */
    const char* ini_path; /* The plug-in's own settings file. */

    const char* name;

    /* Each may be NULL. */
    int (*init)(void); /* Returning 0 refuses the load. */
    void (*shutdown)(void);
    void (*about)(void);
    void (*configure)(void);

    union {
        ArchiveCallbacks archive;
        ScreenshotFormats screenshot;
        CaptureCallbacks capture;
    };
} PluginInterface;

/* The record belongs to the library, and lives as long as it is loaded. */
__attribute__((visibility("default"))) PluginInterface* VexaPlugin_GetInterface(void);

#ifdef __cplusplus
}
#endif

#endif
