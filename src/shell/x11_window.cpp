#include "shell/x11_window.hpp"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/XKBlib.h>
#include <X11/Xresource.h>
#include <X11/Xutil.h>
#include <xkbcommon/xkbcommon.h>

#include <cstdlib>
#include <string_view>

#include "shell/x11_icon.hpp"

namespace {

Display* display_of(SDL_Window* window)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) {
        return nullptr;
    }
    return info.info.x11.display;
}

// The modifiers assistive technology knows: shift, lock, control, alt, super.
constexpr unsigned reported_modifiers = ShiftMask | LockMask | ControlMask | Mod1Mask | Mod4Mask;

} // namespace

namespace x11 {

WindowConnection::Watch Connection::prepare()
{
    Display* display = display_of(window_);
    if (!display) {
        return {};
    }
    return {.fd = ConnectionNumber(display), .queued = XPending(display) > 0};
}

void set_icon(SDL_Window* window)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11) {
        set_x11_icon(info.info.x11.display, info.info.x11.window);
    }
}

float content_scale(SDL_Window* window)
{
    Display* display = display_of(window);
    // The resources as the server held them when SDL connected, as GTK and
    // Qt read them at start.
    const char* resources = display ? XResourceManagerString(display) : nullptr;
    if (!resources) {
        return 1.0f;
    }
    XrmInitialize();
    float scale = 1.0f;
    if (XrmDatabase database = XrmGetStringDatabase(resources)) {
        char* type = nullptr;
        XrmValue value{};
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

void leave_placement_to_window_manager(SDL_Window* window)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) {
        return;
    }
    XSizeHints* hints = XAllocSizeHints();
    long supplied = 0;
    if (hints && XGetWMNormalHints(info.info.x11.display, info.info.x11.window, hints, &supplied)) {
        hints->flags &= ~(USPosition | PPosition);
        XSetWMNormalHints(info.info.x11.display, info.info.x11.window, hints);
    }
    XFree(hints);
}

std::optional<Key> key_of(SDL_Window* window, const SDL_SysWMmsg& message)
{
    if (message.subsystem != SDL_SYSWM_X11) {
        return std::nullopt;
    }
    const XEvent& event = message.msg.x11.event;
    if (event.type != KeyPress && event.type != KeyRelease) {
        return std::nullopt;
    }
    XKeyEvent x_key = event.xkey;
    Key key;
    key.event.press = event.type == KeyPress;
    key.event.keycode = x_key.keycode;
    key.event.modifiers = x_key.state & reported_modifiers;
    key.state = x_key.state;
    key.event.time_ms = static_cast<unsigned>(x_key.time);
    Display* display = display_of(window);
    if (!display) {
        return key;
    }
    const KeySym keysym =
        XkbKeycodeToKeysym(display, static_cast<KeyCode>(x_key.keycode), 0, (x_key.state & ShiftMask) ? 1 : 0);
    key.event.keysym = static_cast<unsigned>(keysym);
    // A printable Latin-1 key gives its character; others their name.
    if (keysym >= 0x20 && keysym <= 0x7e) {
        key.event.text = std::string(1, static_cast<char>(keysym));
    } else if (const char* name = XKeysymToString(keysym)) {
        key.event.text = name;
    }

    if (key.event.press && !(x_key.state & (ControlMask | Mod1Mask))) {
        KeySym typed_keysym = NoSymbol;
        char latin1[32];
        XLookupString(&x_key, latin1, sizeof latin1, &typed_keysym, nullptr); // applies shift, lock and the level
        const auto typed = static_cast<xkb_keysym_t>(typed_keysym);
        const char32_t codepoint = xkb_keysym_to_utf32(typed);
        char utf8[8] = {};
        if (codepoint >= 0x20 && codepoint != 0x7f && xkb_keysym_to_utf8(typed, utf8, sizeof utf8) > 1) {
            key.typed = utf8;
        }
    }
    return key;
}

} // namespace x11
