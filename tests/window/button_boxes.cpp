// Prints the buttons a window shows, one "x y width height" line each, top
// to bottom and left to right: every box filled with one of the button
// colours of the light or the dark style (at rest, under the pointer, held
// down), taken with the one-pixel edge around it. Text and glyphs inside a
// button are fine; its top row and left column must be plain, as padding
// keeps them.
// With --fields, the text fields instead, edge included: boxes of the field
// background inside a whole edge. Only their top row inside the edge must be
// plain: a scrolled text, its selection and the caret may reach any other.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string_view>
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

// The field background (ImGuiCol_FrameBg) over each style's panel: light,
// then dark. A field keeps it hovered and focused.
const Rgb field_colours[] = {{255, 255, 255}, {34, 52, 79}};

// The edge of fields and buttons (ImGuiCol_Border) in each style.
const Rgb edge_colours[] = {{122, 122, 122}, {120, 120, 133}};

// Which of the colours a pixel has, counting from 1, or 0 for none.
template <std::size_t count> int which_colour(const Rgb (&colours)[count], unsigned long pixel)
{
    for (std::size_t i = 0; i < count; ++i) {
        if (colours[i].matches(pixel)) {
            return static_cast<int>(i) + 1;
        }
    }
    return 0;
}

bool is_edge(unsigned long pixel)
{
    return which_colour(edge_colours, pixel) != 0;
}

// The pixels of a window or a screenshot, as 0xRRGGBB.
struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<unsigned long> rgb;
    unsigned long at(int x, int y) const { return rgb[static_cast<std::size_t>(y) * width + x]; }
};

bool read_window(const char* id, Pixels& pixels)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "button_boxes: cannot open display\n");
        return false;
    }
    const Window window = std::strtoul(id, nullptr, 0);
    XWindowAttributes attributes;
    XGetWindowAttributes(display, window, &attributes);
    XImage* image = XGetImage(display, window, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
    if (!image) {
        std::fprintf(stderr, "button_boxes: cannot read the window\n");
        XCloseDisplay(display);
        return false;
    }
    pixels = {attributes.width, attributes.height, {}};
    pixels.rgb.reserve(static_cast<std::size_t>(pixels.width) * pixels.height);
    for (int y = 0; y < pixels.height; ++y) {
        for (int x = 0; x < pixels.width; ++x) {
            pixels.rgb.push_back(XGetPixel(image, x, y) & 0xffffff);
        }
    }
    XDestroyImage(image);
    XCloseDisplay(display);
    return true;
}

// A binary PPM, as grim writes with -t ppm (8 bits) or ImageMagick (16):
// where there is no X server to ask.
bool read_ppm(const char* path, Pixels& pixels)
{
    std::FILE* file = std::fopen(path, "rb");
    int max = 0;
    if (!file || std::fscanf(file, "P6 %d %d %d", &pixels.width, &pixels.height, &max) != 3 ||
        (max != 255 && max != 65535) || std::fgetc(file) == EOF) {
        std::fprintf(stderr, "button_boxes: %s is no binary PPM\n", path);
        if (file) {
            std::fclose(file);
        }
        return false;
    }
    const std::size_t channel = max == 255 ? 1 : 2; // 16 bits: the high byte first
    std::vector<unsigned char> bytes(static_cast<std::size_t>(pixels.width) * pixels.height * 3 * channel);
    const bool whole = std::fread(bytes.data(), 1, bytes.size(), file) == bytes.size();
    std::fclose(file);
    if (!whole) {
        std::fprintf(stderr, "button_boxes: %s is cut short\n", path);
        return false;
    }
    for (std::size_t i = 0; i < bytes.size(); i += 3 * channel) {
        pixels.rgb.push_back(static_cast<unsigned long>(bytes[i]) << 16 | bytes[i + channel] << 8 |
                             bytes[i + 2 * channel]);
    }
    return true;
}

// Each pixel's colour among the given ones, as which_colour says.
template <std::size_t count> std::vector<int> colour_map(const Pixels& pixels, const Rgb (&colours)[count])
{
    std::vector<int> map;
    map.reserve(pixels.rgb.size());
    for (const unsigned long pixel : pixels.rgb) {
        map.push_back(which_colour(colours, pixel));
    }
    return map;
}

bool inside_any(const std::vector<Box>& boxes, int x, int y)
{
    for (const Box& box : boxes) {
        if (box.contains(x, y)) {
            return true;
        }
    }
    return false;
}

std::vector<Box> button_boxes(const Pixels& pixels)
{
    const int width = pixels.width;
    const int height = pixels.height;
    const std::vector<int> button = colour_map(pixels, button_colours);
    const auto at = [&](int x, int y) { return button[static_cast<std::size_t>(y) * width + x]; };

    std::vector<Box> boxes;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int colour = at(x, y);
            if (!colour || (x > 0 && at(x - 1, y) == colour) || (y > 0 && at(x, y - 1) == colour)) {
                continue;
            }
            if (inside_any(boxes, x, y)) {
                continue;
            }
            Box box{x, y, 0, 0};
            while (x + box.width < width && at(x + box.width, y) == colour) {
                ++box.width;
            }
            while (y + box.height < height && at(x, y + box.height) == colour) {
                ++box.height;
            }
            if (box.x > 0 && box.y > 0 && is_edge(pixels.at(box.x - 1, box.y))) {
                box = {box.x - 1, box.y - 1, box.width + 2, box.height + 2};
            }
            if (box.width >= 4 && box.height >= 4) { // not a stray pixel of a glyph's edge
                boxes.push_back(box);
            }
        }
    }
    return boxes;
}

// A field starts at a pixel of its background with the edge left of it and
// above it. Its top row runs on to the edge, under an edge as wide, and it
// ends at the first row below that is edge all across. The whole edge row
// keeps text in another field's colour (white glyphs of an emoji, grey
// text of the edge's colour) from passing for one.
std::vector<Box> field_boxes(const Pixels& pixels)
{
    const int width = pixels.width;
    const int height = pixels.height;
    const std::vector<int> field = colour_map(pixels, field_colours);
    const auto at = [&](int x, int y) { return field[static_cast<std::size_t>(y) * width + x]; };
    const auto edge_across = [&](int x, int y, int across) {
        for (int i = x; i < x + across; ++i) {
            if (!is_edge(pixels.at(i, y))) {
                return false;
            }
        }
        return true;
    };

    std::vector<Box> boxes;
    for (int y = 1; y < height; ++y) {
        for (int x = 1; x < width; ++x) {
            const int colour = at(x, y);
            if (!colour || !is_edge(pixels.at(x - 1, y)) || !is_edge(pixels.at(x, y - 1)) || inside_any(boxes, x, y)) {
                continue;
            }
            int inner_width = 0;
            while (x + inner_width < width && at(x + inner_width, y) == colour) {
                ++inner_width;
            }
            if (x + inner_width == width || !is_edge(pixels.at(x + inner_width, y)) ||
                !edge_across(x, y - 1, inner_width)) {
                continue;
            }
            int inner_height = 1;
            while (y + inner_height < height && !edge_across(x, y + inner_height, inner_width)) {
                ++inner_height;
            }
            if (y + inner_height < height && inner_width >= 4 && inner_height >= 4) {
                boxes.push_back({x - 1, y - 1, inner_width + 2, inner_height + 2});
            }
        }
    }
    return boxes;
}

} // namespace

int main(int argc, char** argv)
{
    const bool fields = argc > 1 && std::string_view(argv[1]) == "--fields";
    if (fields) {
        --argc;
        ++argv;
    }
    Pixels pixels;
    if (argc == 3 && std::string_view(argv[1]) == "--ppm") {
        if (!read_ppm(argv[2], pixels)) {
            return 1;
        }
    } else if (argc == 2) {
        if (!read_window(argv[1], pixels)) {
            return 1;
        }
    } else {
        std::fprintf(stderr, "usage: button_boxes [--fields] WINDOW_ID | [--fields] --ppm SCREENSHOT\n");
        return 2;
    }
    for (const Box& box : fields ? field_boxes(pixels) : button_boxes(pixels)) {
        std::printf("%d %d %d %d\n", box.x, box.y, box.width, box.height);
    }
    return 0;
}
