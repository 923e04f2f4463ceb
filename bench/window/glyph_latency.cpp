// Keystroke to glyph: presses a key through XTEST and times how long until
// the pixels of a rectangle of the window change, key after key.
// usage: glyph_latency WINDOW X Y WIDTH HEIGHT KEYS
// Prints one time in milliseconds per key.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

namespace {

std::vector<char> grab(Display* display, Window window, int x, int y, int width, int height)
{
    XImage* image = XGetImage(display, window, x, y, static_cast<unsigned>(width), static_cast<unsigned>(height),
                              AllPlanes, ZPixmap);
    if (!image) {
        return {};
    }
    std::vector<char> pixels(image->data, image->data + static_cast<std::size_t>(image->bytes_per_line) * height);
    XDestroyImage(image);
    return pixels;
}

void tap(Display* display, KeySym keysym)
{
    const KeyCode code = XKeysymToKeycode(display, keysym);
    XTestFakeKeyEvent(display, code, True, CurrentTime);
    XTestFakeKeyEvent(display, code, False, CurrentTime);
    XFlush(display);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 7) {
        std::fprintf(stderr, "usage: glyph_latency WINDOW X Y WIDTH HEIGHT KEYS\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        return 1;
    }
    const Window window = std::strtoul(argv[1], nullptr, 0);
    const int x = std::atoi(argv[2]);
    const int y = std::atoi(argv[3]);
    const int width = std::atoi(argv[4]);
    const int height = std::atoi(argv[5]);
    const int keys = std::atoi(argv[6]);
    constexpr int per_line = 30; // then the line is cleared, so glyphs keep landing in view
    for (int i = 0; i < keys; ++i) {
        if (i > 0 && i % per_line == 0) {
            for (int j = 0; j < per_line; ++j) {
                tap(display, XK_BackSpace);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
        }
        const std::vector<char> before = grab(display, window, x, y, width, height);
        const auto start = std::chrono::steady_clock::now();
        tap(display, XK_a + (i % 26));
        double ms = -1;
        while (std::chrono::steady_clock::now() - start < std::chrono::seconds(5)) {
            if (grab(display, window, x, y, width, height) != before) {
                ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
                break;
            }
        }
        std::printf("%.3f\n", ms);
        std::fflush(stdout);
        std::this_thread::sleep_for(std::chrono::milliseconds(60)); // the next key after this one settled
    }
    XCloseDisplay(display);
    return 0;
}
