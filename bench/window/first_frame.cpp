// Starts a program and reports how long its window took to show itself: the
// time from the start until a mapped top-level window of the given title
// shows anything but black in its top-left corner (its first frame, which
// may be a bare background), and until that corner holds more than one
// colour (the first frame with widgets in it). Leaves the program running.
// usage: first_frame TITLE PROGRAM [ARGS...]
// prints "PID FIRST_FRAME_MS FIRST_WIDGETS_MS"
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

namespace {

enum class Shows { nothing, background, widgets };

Shows what_shows(Display* display, Window window)
{
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable) {
        return Shows::nothing;
    }
    const int width = std::min(attributes.width, 200);
    const int height = std::min(attributes.height, 200);
    XImage* image = XGetImage(display, window, 0, 0, width, height, AllPlanes, ZPixmap);
    if (!image) {
        return Shows::nothing;
    }
    const unsigned long first = XGetPixel(image, 0, 0) & 0xffffff;
    bool drawn = first != 0;
    bool varied = false;
    for (int y = 0; y < height && !varied; y += 2) {
        for (int x = 0; x < width && !varied; x += 2) {
            const unsigned long pixel = XGetPixel(image, x, y) & 0xffffff;
            drawn = drawn || pixel != 0;
            varied = pixel != first;
        }
    }
    XDestroyImage(image);
    return varied && drawn ? Shows::widgets : drawn ? Shows::background : Shows::nothing;
}

Window find_window(Display* display, const char* title)
{
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    Window found = 0;
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) {
        for (unsigned i = 0; i < count && !found; ++i) {
            char* name = nullptr;
            if (XFetchName(display, children[i], &name) && name) {
                if (std::strcmp(name, title) == 0) {
                    found = children[i];
                }
                XFree(name);
            }
        }
        XFree(children);
    }
    return found;
}

int ignore_errors(Display*, XErrorEvent*)
{
    return 0; // the window may go away between two requests
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: first_frame TITLE PROGRAM [ARGS...]\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "first_frame: cannot open display\n");
        return 1;
    }
    XSetErrorHandler(ignore_errors);
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        // Its output must not hold the caller's pipe open.
        std::freopen("/dev/null", "w", stdout);
        execvp(argv[2], argv + 2);
        _exit(127);
    }
    double first_frame = -1;
    while (std::chrono::steady_clock::now() - start < std::chrono::seconds(30)) {
        const Window window = find_window(display, argv[1]);
        const Shows shows = window ? what_shows(display, window) : Shows::nothing;
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
        if (shows != Shows::nothing && first_frame < 0) {
            first_frame = took.count();
        }
        if (shows == Shows::widgets) {
            std::printf("%d %.0f %.0f\n", static_cast<int>(pid), first_frame, took.count());
            return 0;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    std::fprintf(stderr, "first_frame: no frame within 30 s\n");
    return 1;
}
