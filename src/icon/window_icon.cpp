/*
 * Flattens the icon's images, in the order icon_images() gives them, into one array of longs.
 */
#include "icon/window_icon.hpp"

// icon_images() itself is made at build time from the menu's SVG
// (cmake/icon.cmake).

std::vector<unsigned long> net_wm_icon()
{
    std::vector<unsigned long> property;
    for (const IconImage& image : icon_images()) {
        property.push_back(static_cast<unsigned long>(image.size));
        property.push_back(static_cast<unsigned long>(image.size));
        const unsigned char* pixel = image.rgba;
        for (int i = 0; i < image.size * image.size; ++i, pixel += 4) {
            // Alpha moves from the last byte to the highest: the bytes 11 22 33 FF become
            // 0xFF112233. Widening before the shift keeps a large alpha from overflowing an int.
            property.push_back(static_cast<unsigned long>(pixel[3]) << 24 | static_cast<unsigned long>(pixel[0]) << 16 |
                               static_cast<unsigned long>(pixel[1]) << 8 | pixel[2]);
        }
    }
    return property;
}
