#include "shell/text_drops.hpp"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <tuple>

#include "frame/input_queue.hpp"
#include "shell/pixel_scale.hpp"

bool TextDrops::take(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_SYSWMEVENT:
        drag_at(*event.syswm.msg);
        return false; // the window reads its keys from these too
    case SDL_DROPBEGIN:
        dropped_.reset();
        return true;
    case SDL_DROPTEXT:
        // SDL splits the text at line ends: the lines of one drop come
        // together again as the one line of a field.
        dropped_ = dropped_ ? *dropped_ + " " + event.drop.file : std::string(event.drop.file);
        SDL_free(event.drop.file);
        return true;
    case SDL_DROPFILE:
        SDL_free(event.drop.file);
        return true;
    case SDL_DROPCOMPLETE:
        if (dropped_) {
            input_.drop(std::move(*dropped_), place());
        }
        dropped_.reset();
        over_.reset();
        return true;
    default:
        return false;
    }
}

// XdndPosition: where on the screen the drag is, as its source tells it.
void TextDrops::drag_at(const SDL_SysWMmsg& message)
{
    if (message.subsystem != SDL_SYSWM_X11 || message.msg.x11.event.type != ClientMessage) {
        return;
    }
    const XClientMessageEvent& client = message.msg.x11.event.xclient;
    if (position_atom_ == None) {
        position_atom_ = XInternAtom(client.display, "XdndPosition", False);
    }
    if (client.message_type == position_atom_) {
        const long packed = client.data.l[2];
        over_ = {static_cast<int>((packed >> 16) & 0xFFFF), static_cast<int>(packed & 0xFFFF)};
    }
}

// Where the drag let go, in the window's pixels: where its source last
// said it was, or else where the pointer is.
ImVec2 TextDrops::place() const
{
    int x = 0;
    int y = 0;
    if (over_) {
        std::tie(x, y) = *over_;
    } else {
        SDL_GetGlobalMouseState(&x, &y);
    }
    int window_x = 0;
    int window_y = 0;
    SDL_GetWindowPosition(window_, &window_x, &window_y);
    const float pixels = pixels_per_window_unit(window_);
    return {static_cast<float>(x - window_x) * pixels, static_cast<float>(y - window_y) * pixels};
}
