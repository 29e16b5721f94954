// The render routines, which scale the picture in the screen buffer for the display.
//
// Some come in two forms: a plain one, and a "_mmx" one that knows the pixel layout and so mixes colours
// more exactly. Both are portable loops that the compiler vectorises.
#pragma once

#include <cstdint>

// Writes width x scale by height x scale pixels. `pitch` counts the pixels of one line of the target.
using RenderRoutine = void(uint16_t* target, int pitch, int width, int height);
using RenderFn = RenderRoutine*;

RenderRoutine render_normal;

// Twice the size. The full scanline modes leave every second line of the target as it was.
RenderRoutine render_double;
RenderRoutine render_interpolated, render_interpolated_mmx;
RenderRoutine render_full_scanline;
RenderRoutine render_interpolated_scanline, render_interpolated_scanline_mmx;
RenderRoutine render_scanline50_mmx;
RenderRoutine render_scanline25_mmx;
RenderRoutine render_interpolated_scanline50_mmx;
RenderRoutine render_interpolated_scanline25_mmx;
RenderRoutine render_scale2x, render_scale2x_mmx;
// The 2xSaI family makes its blocks four at a time, and so fills out a width that is not a multiple of four.
RenderRoutine render_2xsai;
RenderRoutine render_super2xsai;
RenderRoutine render_supereagle;
RenderRoutine render_hq2x;

// Three times the size.
RenderRoutine render_triple;
RenderRoutine render_interpolated3x;
RenderRoutine render_scale3x;
RenderRoutine render_hq3x;

// Where the two forms would give the same pixels, they are one routine.
constexpr RenderFn render_normal_mmx = render_normal;
constexpr RenderFn render_double_mmx = render_double;
constexpr RenderFn render_full_scanline_mmx = render_full_scanline;
constexpr RenderFn render_triple_mmx = render_triple;
