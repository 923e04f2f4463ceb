// A drag-and-drop source of the tests' own, as a program that drags text
// speaks XDND (freedesktop.org's protocol, version 5): it offers `text` as
// text/plain, tells the target window it enters, moves to (x, y) in that
// window and drops there, gives the text when asked, and waits to hear the
// drop is finished. Exits 0 once the target took the text, 1 otherwise, or
// when the target has not answered within CHORELY_TEST_PATIENCE seconds
// (300 unless set), as the tests' other waits.
// usage: xdnd_source WINDOW_ID X Y TEXT
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <sys/select.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

struct Atoms {
    Atom aware, enter, position, status, drop, finished, selection, copy, text_plain;
    explicit Atoms(Display* display)
        : aware(XInternAtom(display, "XdndAware", False)), enter(XInternAtom(display, "XdndEnter", False)),
          position(XInternAtom(display, "XdndPosition", False)), status(XInternAtom(display, "XdndStatus", False)),
          drop(XInternAtom(display, "XdndDrop", False)), finished(XInternAtom(display, "XdndFinished", False)),
          selection(XInternAtom(display, "XdndSelection", False)), copy(XInternAtom(display, "XdndActionCopy", False)),
          text_plain(XInternAtom(display, "text/plain", False))
    {
    }
};

void send(Display* display, Window target, Atom type, long l0, long l1, long l2, long l3, long l4)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.display = display;
    event.xclient.window = target;
    event.xclient.message_type = type;
    event.xclient.format = 32;
    const long data[] = {l0, l1, l2, l3, l4};
    std::memcpy(event.xclient.data.l, data, sizeof data);
    XSendEvent(display, target, False, NoEventMask, &event);
    XFlush(display);
}

// The next event, or false once `seconds` have passed since `start`.
bool next_event(Display* display, XEvent& event, std::chrono::steady_clock::time_point start, int seconds)
{
    while (XPending(display) == 0) {
        const auto left = start + std::chrono::seconds(seconds) - std::chrono::steady_clock::now();
        if (left <= std::chrono::seconds(0)) {
            return false;
        }
        const int fd = ConnectionNumber(display);
        fd_set readable;
        FD_ZERO(&readable);
        FD_SET(fd, &readable);
        timeval wait{0, 100000};
        select(fd + 1, &readable, nullptr, nullptr, &wait);
    }
    XNextEvent(display, &event);
    return true;
}

// Gives the text to whoever asks for the drag's selection as text/plain.
void answer(Display* display, const Atoms& atoms, const XSelectionRequestEvent& request, const std::string& text)
{
    XEvent reply{};
    reply.xselection.type = SelectionNotify;
    reply.xselection.requestor = request.requestor;
    reply.xselection.selection = request.selection;
    reply.xselection.target = request.target;
    reply.xselection.time = request.time;
    reply.xselection.property = None;
    if (request.selection == atoms.selection && request.target == atoms.text_plain) {
        XChangeProperty(display, request.requestor, request.property, request.target, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
        reply.xselection.property = request.property;
    }
    XSendEvent(display, request.requestor, False, NoEventMask, &reply);
    XFlush(display);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 5) {
        std::fprintf(stderr, "usage: xdnd_source WINDOW_ID X Y TEXT\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "xdnd_source: cannot open display\n");
        return 1;
    }
    const Window target = std::strtoul(argv[1], nullptr, 0);
    const std::string text = argv[4];
    const Atoms atoms(display);
    const Window root = DefaultRootWindow(display);
    const Window source = XCreateSimpleWindow(display, root, 0, 0, 1, 1, 0, 0, 0);

    // The target says it takes drops, and up to which version.
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* aware = nullptr;
    if (XGetWindowProperty(display, target, atoms.aware, 0, 1, False, XA_ATOM, &type, &format, &count, &after,
                           &aware) != Success ||
        count != 1) {
        std::fprintf(stderr, "xdnd_source: window %s takes no drops (no XdndAware)\n", argv[1]);
        return 1;
    }
    const long version = std::min(5L, static_cast<long>(*reinterpret_cast<Atom*>(aware)));
    XFree(aware);

    int root_x = 0;
    int root_y = 0;
    Window child = None;
    XTranslateCoordinates(display, target, root, std::atoi(argv[2]), std::atoi(argv[3]), &root_x, &root_y, &child);
    XSetSelectionOwner(display, atoms.selection, source, CurrentTime);

    send(display, target, atoms.enter, static_cast<long>(source), version << 24, static_cast<long>(atoms.text_plain),
         None, None);
    send(display, target, atoms.position, static_cast<long>(source), 0, (root_x << 16) | root_y, CurrentTime,
         static_cast<long>(atoms.copy));

    const auto start = std::chrono::steady_clock::now();
    const char* patience_set = std::getenv("CHORELY_TEST_PATIENCE");
    const int patience = patience_set ? std::atoi(patience_set) : 300;
    bool dropped = false;
    XEvent event;
    while (next_event(display, event, start, patience)) {
        if (event.type == SelectionRequest) {
            answer(display, atoms, event.xselectionrequest, text);
        } else if (event.type == ClientMessage && event.xclient.message_type == atoms.status && !dropped) {
            if ((event.xclient.data.l[1] & 1) == 0) {
                std::fprintf(stderr, "xdnd_source: the window refuses the drop\n");
                return 1;
            }
            send(display, target, atoms.drop, static_cast<long>(source), 0, CurrentTime, 0, 0);
            dropped = true;
        } else if (event.type == ClientMessage && event.xclient.message_type == atoms.finished) {
            const bool taken = (event.xclient.data.l[1] & 1) != 0;
            if (!taken) {
                std::fprintf(stderr, "xdnd_source: the window finished without the text\n");
            }
            XCloseDisplay(display);
            return taken ? 0 : 1;
        }
    }
    std::fprintf(stderr, "xdnd_source: no %s within %d s\n", dropped ? "XdndFinished" : "XdndStatus", patience);
    return 1;
}
