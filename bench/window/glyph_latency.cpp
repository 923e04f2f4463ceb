// Keystroke to glyph: presses a key through XTEST and times how long until
// the pixels of a rectangle of the window show a new glyph, key after key.
// usage: glyph_latency WINDOW X Y WIDTH HEIGHT KEYS
// Prints one line per key: SENT_NS SHOWN_NS UPDATES, the monotonic times the
// key was sent and its glyph seen, and how many times the window was drawn
// to from the key until it went quiet again.
//
// Every wait ends on an event: the X server's damage reports for the window
// (XDamage), read as they come, each with a deadline. Nothing polls the
// pixels in a loop, which on two shared cores would take the CPU from the
// very programs being timed. A change of the rectangle counts as the glyph
// only when it spans more columns than a text cursor: a cursor blinking
// between the two looks is not a glyph.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

namespace {

using Nanoseconds = std::int64_t;
constexpr Nanoseconds ms = 1000000;

Nanoseconds now()
{
    timespec time{};
    clock_gettime(CLOCK_MONOTONIC, &time);
    return static_cast<Nanoseconds>(time.tv_sec) * 1000000000 + time.tv_nsec;
}

[[noreturn]] void give_up(const char* what, Nanoseconds since)
{
    std::fprintf(stderr, "glyph_latency: gave up waiting for %s after %.1f s\n", what,
                 static_cast<double>(now() - since) / 1e9);
    std::exit(1);
}

struct Area {
    int x, y, width, height;
};

struct WatchedLine {
    Display* display;
    Window window;
    Area line;
    int damage_event;

    // Columns of the rectangle, each its pixels top to bottom.
    std::vector<std::uint32_t> grab() const
    {
        XImage* image = XGetImage(display, window, line.x, line.y, static_cast<unsigned>(line.width),
                                  static_cast<unsigned>(line.height), AllPlanes, ZPixmap);
        std::vector<std::uint32_t> pixels;
        if (!image) {
            return pixels;
        }
        pixels.reserve(static_cast<std::size_t>(line.width) * line.height);
        for (int x = 0; x < line.width; ++x) {
            for (int y = 0; y < line.height; ++y) {
                pixels.push_back(static_cast<std::uint32_t>(XGetPixel(image, x, y)));
            }
        }
        XDestroyImage(image);
        return pixels;
    }

    // More than a text cursor changed: the leftmost and rightmost columns
    // that differ lie further apart than a cursor is wide.
    bool new_glyph(const std::vector<std::uint32_t>& before, const std::vector<std::uint32_t>& after) const
    {
        if (before.size() != after.size()) {
            return false;
        }
        int first = -1;
        int last = -1;
        for (int x = 0; x < line.width; ++x) {
            const auto column = static_cast<std::size_t>(x) * line.height;
            if (std::memcmp(&before[column], &after[column], sizeof(std::uint32_t) * line.height) != 0) {
                first = first < 0 ? x : first;
                last = x;
            }
        }
        constexpr int cursor_width = 3;
        return first >= 0 && last - first >= cursor_width;
    }

    bool more_than_one_colour() const
    {
        const std::vector<std::uint32_t> pixels = grab();
        for (std::uint32_t pixel : pixels) {
            if (pixel != pixels.front()) {
                return true;
            }
        }
        return false;
    }

    // Waits until `deadline` for the window to be drawn to; true when it was.
    // One drawing request counts once, however many rectangles it covered.
    bool drawn(Nanoseconds deadline) const
    {
        while (true) {
            while (XPending(display) > 0) {
                XEvent event;
                XNextEvent(display, &event);
                if (event.type == damage_event + XDamageNotify &&
                    !reinterpret_cast<const XDamageNotifyEvent&>(event).more) {
                    return true;
                }
            }
            const Nanoseconds left = deadline - now();
            if (left <= 0) {
                return false;
            }
            pollfd connection{ConnectionNumber(display), POLLIN, 0};
            poll(&connection, 1, static_cast<int>((left + ms - 1) / ms));
        }
    }

    // Waits for the window to go `quiet` long without drawing; returns how
    // often it drew meanwhile.
    int settle(Nanoseconds quiet, Nanoseconds patience) const
    {
        const Nanoseconds start = now();
        int updates = 0;
        while (drawn(now() + quiet)) {
            ++updates;
            if (now() - start > patience) {
                give_up("the window to stop drawing", start);
            }
        }
        return updates;
    }

    void tap(KeySym keysym) const
    {
        const KeyCode code = XKeysymToKeycode(display, keysym);
        XTestFakeKeyEvent(display, code, True, CurrentTime);
        XTestFakeKeyEvent(display, code, False, CurrentTime);
        XFlush(display);
    }
};

// A window that draws nothing for this long has shown what its last input
// did: far longer than a frame, far shorter than a cursor's blink.
constexpr Nanoseconds quiet = 150 * ms;
// Minutes would be for memcheck; a benchmark on a busy machine needs seconds.
constexpr Nanoseconds patience = 30000 * ms;

} // namespace

int main(int argc, char** argv)
{
    if (argc != 7) {
        std::fprintf(stderr, "usage: glyph_latency WINDOW X Y WIDTH HEIGHT KEYS\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    int damage_event = 0;
    int damage_error = 0;
    if (!display || !XDamageQueryExtension(display, &damage_event, &damage_error)) {
        std::fprintf(stderr, "glyph_latency: no display, or it lacks the DAMAGE extension\n");
        return 1;
    }
    const WatchedLine screen{display,
                             std::strtoul(argv[1], nullptr, 0),
                             {std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5])},
                             damage_event};
    const int keys = std::atoi(argv[6]);
    XDamageCreate(display, screen.window, XDamageReportRawRectangles);
    XSync(display, False);

    const Nanoseconds start = now();
    while (!screen.more_than_one_colour()) {
        if (!screen.drawn(start + patience)) {
            give_up("the field to be drawn", start);
        }
    }
    screen.settle(quiet, patience);
    const std::vector<std::uint32_t> empty = screen.grab();

    constexpr int per_line = 30; // then the line is cleared, so glyphs keep landing in view
    for (int i = 0; i < keys; ++i) {
        if (i > 0 && i % per_line == 0) {
            // One at a time, each once its glyph has gone and the window is
            // quiet: SDL takes a release and a press of the same key less
            // than 2 ms apart for the keyboard's own repeat, and drops both.
            const Nanoseconds cleared = now();
            for (int j = 0; j < per_line; ++j) {
                const std::vector<std::uint32_t> before = screen.grab();
                screen.tap(XK_BackSpace);
                while (!screen.new_glyph(before, screen.grab())) {
                    if (!screen.drawn(cleared + patience)) {
                        give_up("a glyph to go on Backspace", cleared);
                    }
                }
                screen.settle(quiet, patience);
            }
            while (screen.new_glyph(empty, screen.grab())) {
                if (!screen.drawn(cleared + patience)) {
                    give_up("the line to be cleared", cleared);
                }
            }
            screen.settle(quiet, patience);
        }
        const std::vector<std::uint32_t> before = screen.grab();
        const Nanoseconds sent = now();
        screen.tap(XK_a + (i % 26));
        Nanoseconds shown = 0;
        int updates = 0;
        while (!shown) {
            if (!screen.drawn(sent + patience)) {
                give_up("a typed glyph", sent);
            }
            const Nanoseconds seen = now();
            ++updates;
            if (screen.new_glyph(before, screen.grab())) {
                shown = seen;
            }
        }
        updates += screen.settle(quiet, patience);
        std::printf("%lld %lld %d\n", static_cast<long long>(sent), static_cast<long long>(shown), updates);
        std::fflush(stdout);
    }
    XCloseDisplay(display);
    return 0;
}
