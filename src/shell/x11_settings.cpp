#include "shell/x11_settings.hpp"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <string>
#include <vector>

#include "desktop/xsettings.hpp"

namespace {

// The daemon's window can go at any moment, and with it any request about
// it; such an error is expected and only means "no daemon".
int ignore_error(Display*, XErrorEvent*)
{
    return 0;
}

class ErrorsIgnored {
  public:
    explicit ErrorsIgnored(Display* display) : display_(display)
    {
        XSync(display_, False);
        previous_ = XSetErrorHandler(ignore_error);
    }
    ~ErrorsIgnored()
    {
        XSync(display_, False);
        XSetErrorHandler(previous_);
    }
    ErrorsIgnored(const ErrorsIgnored&) = delete;
    ErrorsIgnored& operator=(const ErrorsIgnored&) = delete;

  private:
    Display* display_;
    int (*previous_)(Display*, XErrorEvent*) = nullptr;
};

std::optional<std::vector<std::uint8_t>> property_bytes(Display* display, Window window, Atom property)
{
    Atom type = None;
    int format = 0;
    unsigned long items = 0;
    unsigned long left = 0;
    unsigned char* data = nullptr;
    std::optional<std::vector<std::uint8_t>> bytes;
    if (XGetWindowProperty(display, window, property, 0, 1 << 20, False, AnyPropertyType, &type, &format, &items, &left,
                           &data) == Success &&
        data && format == 8) {
        bytes.emplace(data, data + items);
    }
    if (data) {
        XFree(data);
    }
    return bytes;
}

} // namespace

namespace x11 {

Settings::Settings(const NativeWindow& native) : native_(native)
{
    Display* display = native_.x_display;
    if (!display) {
        return;
    }
    const std::string selection = "_XSETTINGS_S" + std::to_string(DefaultScreen(display));
    selection_ = XInternAtom(display, selection.c_str(), False);
    property_ = XInternAtom(display, "_XSETTINGS_SETTINGS", False);
    manager_ = XInternAtom(display, "MANAGER", False);
    // A daemon that starts says so to the root window's structure watchers;
    // added to what SDL and the shell ask of the root, not in its place.
    const Window root = DefaultRootWindow(display);
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, root, &attributes)) {
        XSelectInput(display, root, attributes.your_event_mask | StructureNotifyMask);
    }
    find_daemon();
}

void Settings::find_daemon()
{
    Display* display = native_.x_display;
    settings_.reset();
    const ErrorsIgnored errors(display);
    XGrabServer(display); // so that the owner cannot go between finding and watching it
    daemon_ = XGetSelectionOwner(display, selection_);
    if (daemon_ != None) {
        XSelectInput(display, daemon_, StructureNotifyMask | PropertyChangeMask);
    }
    XUngrabServer(display);
    if (daemon_ == None) {
        return;
    }
    if (const auto bytes = property_bytes(display, daemon_, property_)) {
        settings_ = read_xsettings(*bytes);
    } else {
        settings_ = DesktopSettings(); // a daemon that publishes nothing yet
    }
}

bool Settings::take(const XEvent& event)
{
    if (!native_.x_display) {
        return false;
    }
    const bool changed_property =
        event.type == PropertyNotify && event.xproperty.window == daemon_ && event.xproperty.atom == property_;
    const bool daemon_gone = event.type == DestroyNotify && event.xdestroywindow.window == daemon_ && daemon_ != None;
    const bool daemon_started = event.type == ClientMessage && event.xclient.message_type == manager_ &&
                                static_cast<unsigned long>(event.xclient.data.l[1]) == selection_;
    if (!changed_property && !daemon_gone && !daemon_started) {
        return false;
    }
    const auto before = settings_;
    find_daemon();
    return settings_ != before;
}

} // namespace x11
