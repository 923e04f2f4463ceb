// Prints the buttons a window shows, one "x y width height" line each, top
// to bottom and left to right: every stretch of one of the button colours of
// the light or the dark style (at rest, under the pointer, held down),
// rounded corners and all, taken with the one-pixel edge around it. Text
// and glyphs inside a button are fine, as long as its padding keeps the
// fill around them in one piece.
// With --fields, the text fields instead, edge included: stretches of the
// field background inside an edge. A scrolled text, its selection and the
// caret may reach anywhere but the padding's edges.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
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

// A button at rest, under the pointer and held down: light style first,
// then dark.
const Rgb button_colours[] = {{230, 229, 228}, {218, 217, 216}, {198, 197, 196},
                              {58, 58, 58},    {71, 71, 71},    {84, 84, 84}};

// The field background: light, then dark. A field keeps it hovered and
// focused.
const Rgb field_colours[] = {{255, 255, 255}, {45, 45, 45}};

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

// The pixels of `colour` joined to (x, y), side by side: the box around them.
Box stretch(const std::vector<int>& map, int width, int height, int x, int y, std::vector<bool>& seen)
{
    const int colour = map[static_cast<std::size_t>(y) * width + x];
    Box box{x, y, 1, 1};
    int right = x;
    int bottom = y;
    std::vector<std::pair<int, int>> open{{x, y}};
    seen[static_cast<std::size_t>(y) * width + x] = true;
    while (!open.empty()) {
        const auto [px, py] = open.back();
        open.pop_back();
        box.x = std::min(box.x, px);
        box.y = std::min(box.y, py);
        right = std::max(right, px);
        bottom = std::max(bottom, py);
        const std::pair<int, int> next[] = {{px + 1, py}, {px - 1, py}, {px, py + 1}, {px, py - 1}};
        for (const auto& [nx, ny] : next) {
            if (nx < 0 || ny < 0 || nx >= width || ny >= height) {
                continue;
            }
            const std::size_t at = static_cast<std::size_t>(ny) * width + nx;
            if (!seen[at] && map[at] == colour) {
                seen[at] = true;
                open.emplace_back(nx, ny);
            }
        }
    }
    box.width = right - box.x + 1;
    box.height = bottom - box.y + 1;
    return box;
}

// Every stretch of one of `colours` at least 4 pixels each way, with the
// edge around it where there is one (or, with `edged`, only those), top to
// bottom and left to right.
template <std::size_t count> std::vector<Box> boxes_of(const Pixels& pixels, const Rgb (&colours)[count], bool edged)
{
    const std::vector<int> map = colour_map(pixels, colours);
    std::vector<bool> seen(map.size());
    std::vector<Box> boxes;
    for (int y = 0; y < pixels.height; ++y) {
        for (int x = 0; x < pixels.width; ++x) {
            const std::size_t at = static_cast<std::size_t>(y) * pixels.width + x;
            // The counters of a label's letters ("o", "d") hold the fill
            // too, apart from the rest: inside a box found, they are its own.
            if (!map[at] || seen[at] || inside_any(boxes, x, y)) {
                continue;
            }
            Box box = stretch(map, pixels.width, pixels.height, x, y, seen);
            if (box.width < 4 || box.height < 4) {
                continue; // a stray pixel of a glyph's edge
            }
            // The edge, found above the middle of the top and left of the
            // middle of the side, clear of the rounded corners.
            const int middle_x = box.x + box.width / 2;
            const int middle_y = box.y + box.height / 2;
            const bool edge = box.x > 0 && box.y > 0 && is_edge(pixels.at(middle_x, box.y - 1)) &&
                              is_edge(pixels.at(box.x - 1, middle_y));
            if (edge) {
                box = {box.x - 1, box.y - 1, box.width + 2, box.height + 2};
            } else if (edged) {
                continue;
            }
            boxes.push_back(box);
        }
    }
    std::sort(boxes.begin(), boxes.end(),
              [](const Box& a, const Box& b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
    return boxes;
}

std::vector<Box> button_boxes(const Pixels& pixels)
{
    return boxes_of(pixels, button_colours, false);
}

// A field is its background inside a whole edge; the edge keeps text in
// another field's colour (white glyphs of an emoji) from passing for one.
std::vector<Box> field_boxes(const Pixels& pixels)
{
    return boxes_of(pixels, field_colours, true);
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
