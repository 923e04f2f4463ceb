/*
 * Talks to the X server directly through Xlib for what SDL leaves out: the socket to wait on,
 * window hints, the density setting and the description of keys. Each function tests x_display
 * first and, where it is null, does nothing or gives a neutral answer. Density takes two steps:
 * watch_resources subscribes to the root window, then resources_changed picks out the events after
 * which content_scale is worth asking again.
 */
#include "shell/x11_window.hpp"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xresource.h>
#include <X11/Xutil.h>

#include <cstdlib>
#include <string_view>

#include "keys/typed_text.hpp"
#include "shell/x11_icon.hpp"

namespace {

// The resources as the server holds them now: Xlib's own copy is the one
// it read when it connected.
std::string current_resources(Display* display)
{
    Atom type = None;
    int format = 0;
    unsigned long items = 0;
    unsigned long left = 0;
    unsigned char* data = nullptr;
    std::string resources;
    // The length counts 32-bit units, so up to 4 MiB is read. A missing property also returns
    // Success, with format 0, and leaves the result empty.
    if (XGetWindowProperty(display, DefaultRootWindow(display), XA_RESOURCE_MANAGER, 0, 1 << 20, False, XA_STRING,
                           &type, &format, &items, &left, &data) == Success &&
        data && format == 8) {
        resources.assign(reinterpret_cast<const char*>(data), items);
    }
    if (data) {
        XFree(data);
    }
    return resources;
}

} // namespace

namespace x11 {

WindowConnection::Watch Connection::prepare()
{
    Display* display = native_.x_display;
    if (!display) {
        return {};
    }
    return {.fd = ConnectionNumber(display), .queued = XPending(display) > 0};
}

void set_class(const NativeWindow& native, const char* name)
{
    if (!native.x_display) {
        return;
    }
    XClassHint hint;
    hint.res_name = const_cast<char*>(name);
    hint.res_class = const_cast<char*>(name);
    XSetClassHint(native.x_display, native.x_window, &hint);
}

void set_icon(const NativeWindow& native)
{
    if (native.x_display) {
        set_x11_icon(native.x_display, native.x_window);
    }
}

float content_scale(const NativeWindow& native)
{
    if (!native.x_display) {
        return 1.0f;
    }
    const std::string resources = current_resources(native.x_display);
    XrmInitialize();
    float scale = 1.0f;
    if (XrmDatabase database = XrmGetStringDatabase(resources.c_str())) {
        char* type = nullptr;
        XrmValue value{};
        // The value points into the database, so it is parsed before XrmDestroyDatabase. "144"
        // gives 144 / 96 = 1.5; text that is no number parses as 0 and leaves the scale at 1.
        if (XrmGetResource(database, "Xft.dpi", "Xft.Dpi", &type, &value) && type &&
            std::string_view(type) == "String" && value.addr) {
            const double dpi = std::atof(value.addr);
            if (dpi > 0) {
                scale = static_cast<float>(dpi / 96.0);
            }
        }
        XrmDestroyDatabase(database);
    }
    return scale;
}

void watch_resources(const NativeWindow& native)
{
    if (!native.x_display) {
        return;
    }
    // Added to what SDL asks of the root window, not in its place.
    const Window root = DefaultRootWindow(native.x_display);
    XWindowAttributes attributes;
    // XSelectInput replaces this client's whole mask, so if the present one cannot be read nothing
    // is selected.
    if (XGetWindowAttributes(native.x_display, root, &attributes)) {
        XSelectInput(native.x_display, root, attributes.your_event_mask | PropertyChangeMask);
    }
}

bool resources_changed(const NativeWindow& native, const XEvent& event)
{
    // Deleting the property sends this event too; content_scale then falls back to 1.
    return native.x_display && event.type == PropertyNotify &&
           event.xproperty.window == DefaultRootWindow(native.x_display) && event.xproperty.atom == XA_RESOURCE_MANAGER;
}

void leave_placement_to_window_manager(const NativeWindow& native)
{
    if (!native.x_display) {
        return;
    }
    XSizeHints* hints = XAllocSizeHints();
    long supplied = 0;
    if (hints && XGetWMNormalHints(native.x_display, native.x_window, hints, &supplied)) {
        // Only the two position flags go: the hints are read, changed and written back whole, so
        // size limits set earlier survive.
        hints->flags &= ~(USPosition | PPosition);
        XSetWMNormalHints(native.x_display, native.x_window, hints);
    }
    XFree(hints);
}

std::optional<Key> key_of(const NativeWindow& native, const XEvent& event)
{
    if (event.type != KeyPress && event.type != KeyRelease) {
        return std::nullopt;
    }
    XKeyEvent x_key = event.xkey;
    Key key;
    // WindowEvents::x_key_for pairs this key with SDL's event by press and keycode.
    key.press = event.type == KeyPress;
    key.keycode = x_key.keycode;
    key.state = x_key.state;
    key.time_ms = static_cast<unsigned>(x_key.time);
    if (!native.x_display) {
        return key;
    }
    KeySym keysym = NoSymbol;
    char latin1[32];
    // Only the keysym is kept from this call; the Latin-1 bytes are dropped, as the text comes
    // from typed_by_keysym, which is not limited to that character set.
    XLookupString(&x_key, latin1, sizeof latin1, &keysym, nullptr); // applies shift, lock, the group and the level
    key.keysym = static_cast<unsigned>(keysym);
    if (key.press) {
        key.text = typed_by_keysym(key.keysym, key.state);
    }
    return key;
}

} // namespace x11
