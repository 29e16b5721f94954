// The inputs from which the fuzzers start, made from our own demos by our own writers and by the archivers.
// Each list is for the target of its name, and begins every input with the choices which that target makes.
#pragma once

#include "base/bytes.h"

using Seeds = std::vector<Bytes>;

constexpr const char* IMAGE_EXTENSIONS[] = {".gen", ".32x", ".sms", ".gg", ".smd"};
constexpr const char* DEMOS[] = {"demo.gen", "demo.32x", "demo.sms", "demo.gg", "cd_demo.iso"};

// A disc's input is the start of its image, in this many bytes, and then the file of its audio tracks.
constexpr size_t DISC_HEAD_SIZE = 0x220;

Seeds image_seeds();
Seeds zip_seeds();
Seeds ips_seeds();
Seeds arj_seeds();
Seeds movie_seeds();
Seeds code_seeds();
Seeds cheat_seeds();
Seeds gym_seeds();
Seeds font_seeds();
Seeds settings_seeds();
Seeds language_seeds();
Seeds disc_seeds();

// For the targets whose input is nothing but choices.
Seeds dice_seeds();
