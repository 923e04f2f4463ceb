// Prints the buttons a window shows, one "x y width height" line each, top
// to bottom and left to right: every box filled with one of the button
// colours of the light or the dark style (at rest, under the pointer, held
// down), taken with the one-pixel edge around it. Text and glyphs inside a
// button are fine; its top row and left column must be plain, as padding
// keeps them.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <vector>

namespace {

struct Box {
    int x, y, width, height;
    bool contains(int px, int py) const { return px >= x && px < x + width && py >= y && py < y + height; }
};

struct Rgb {
    int r, g, b;
    bool matches(unsigned long pixel) const
    {
        return std::abs(static_cast<int>((pixel >> 16) & 0xff) - r) <= 3 &&
               std::abs(static_cast<int>((pixel >> 8) & 0xff) - g) <= 3 &&
               std::abs(static_cast<int>(pixel & 0xff) - b) <= 3;
    }
};

// Button (0.26, 0.59, 0.98, 0.40) over each style's panel, and the opaque
// ButtonHovered and ButtonActive: light style first, then dark.
const Rgb button_colours[] = {{170, 204, 244}, {66, 150, 250}, {15, 135, 250},
                              {42, 75, 117},   {46, 107, 194}, {26, 92, 179}};

// The edge of fields and buttons (ImGuiCol_Border) in each style.
const Rgb edge_colours[] = {{122, 122, 122}, {120, 120, 133}};

// Which button colour a pixel has, counting from 1, or 0 for none.
int button_colour(unsigned long pixel)
{
    for (int i = 0; i < static_cast<int>(std::size(button_colours)); ++i) {
        if (button_colours[i].matches(pixel)) {
            return i + 1;
        }
    }
    return 0;
}

bool is_edge(unsigned long pixel)
{
    for (const Rgb& edge : edge_colours) {
        if (edge.matches(pixel)) {
            return true;
        }
    }
    return false;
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
            if (box.x > 0 && box.y > 0 && is_edge(XGetPixel(image, box.x - 1, box.y))) {
                box = {box.x - 1, box.y - 1, box.width + 2, box.height + 2};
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
