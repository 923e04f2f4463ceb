#pragma once

#include <cstdint>
#include <span>
#include <vector>

// One size of the program's icon: size x size pixels, RGBA, rows top down,
// colours not premultiplied.
struct IconImage {
    int size;
    const unsigned char* rgba;
};

// Every size the icon is drawn at, smallest first.
std::span<const IconImage> icon_images();

// The icon as X11's _NET_WM_ICON holds it: for each size its width, its
// height, then its pixels as 0xAARRGGBB, one unsigned long each.
std::vector<unsigned long> net_wm_icon();
