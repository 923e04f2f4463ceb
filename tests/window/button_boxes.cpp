// Prints the buttons a window shows, one "x y width height" line each, top
// to bottom and left to right: every box filled with one of the dark style's
// button colours (at rest, under the pointer, held down). Text and glyphs
// inside a button are fine; its top row and left column must be plain, as
// padding keeps them.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

struct Box {
    int x, y, width, height;
    bool contains(int px, int py) const { return px >= x && px < x + width && py >= y && py < y + height; }
};

// Which button colour a pixel has, 1 to 3, or 0 for none: Button (0.26,
// 0.59, 0.98, 0.40) over WindowBg (0.06, 0.06, 0.06, 0.94) over black, and
// the opaque ButtonHovered and ButtonActive.
int button_colour(unsigned long pixel)
{
    static const int colours[][3] = {{34, 68, 108}, {66, 150, 250}, {15, 135, 250}};
    const int r = (pixel >> 16) & 0xff;
    const int g = (pixel >> 8) & 0xff;
    const int b = pixel & 0xff;
    for (int i = 0; i < 3; ++i) {
        if (std::abs(r - colours[i][0]) <= 3 && std::abs(g - colours[i][1]) <= 3 && std::abs(b - colours[i][2]) <= 3) {
            return i + 1;
        }
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: button_boxes WINDOW_ID\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "button_boxes: cannot open display\n");
        return 1;
    }
    const Window window = std::strtoul(argv[1], nullptr, 0);
    XWindowAttributes attributes;
    XGetWindowAttributes(display, window, &attributes);
    XImage* image = XGetImage(display, window, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
    if (!image) {
        std::fprintf(stderr, "button_boxes: cannot read the window\n");
        return 1;
    }
    const int width = attributes.width;
    const int height = attributes.height;
    std::vector<int> button(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            button[static_cast<std::size_t>(y) * width + x] = button_colour(XGetPixel(image, x, y));
        }
    }
    const auto at = [&](int x, int y) { return button[static_cast<std::size_t>(y) * width + x]; };

    std::vector<Box> boxes;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int colour = at(x, y);
            if (!colour || (x > 0 && at(x - 1, y) == colour) || (y > 0 && at(x, y - 1) == colour)) {
                continue;
            }
            bool inside_known = false;
            for (const Box& box : boxes) {
                inside_known = inside_known || box.contains(x, y);
            }
            if (inside_known) {
                continue;
            }
            Box box{x, y, 0, 0};
            while (x + box.width < width && at(x + box.width, y) == colour) {
                ++box.width;
            }
            while (y + box.height < height && at(x, y + box.height) == colour) {
                ++box.height;
            }
            if (box.width >= 4 && box.height >= 4) { // not a stray pixel of a glyph's edge
                boxes.push_back(box);
                std::printf("%d %d %d %d\n", box.x, box.y, box.width, box.height);
            }
        }
    }
    XDestroyImage(image);
    XCloseDisplay(display);
    return 0;
}
