#pragma once

#include <functional>
#include <string>

// Which input method framework the program talks to itself, chosen as GTK
// chooses its input method module: the one GTK_IM_MODULE names; on X11 then
// the one XMODIFIERS names; then whichever runs in the session. None: the
// window system's own way stays (XIM, or a Wayland compositor's
// text-input), as the last resort.
namespace ime {

enum class Framework { none, ibus, fcitx };

struct Setting {
    std::string gtk_im_module; // GTK_IM_MODULE
    std::string xmodifiers;    // XMODIFIERS
    bool wayland = false;      // the window will be a Wayland surface
};

// `running` says whether a framework runs in this session; asked only when
// the setting does not decide.
Framework choose(const Setting& setting, const std::function<bool(Framework)>& running);

// The setting from the environment, for a window on Wayland or not.
Setting setting_from_environment(bool wayland);

// Whether a framework runs: IBus's address known and its daemon alive,
// Fcitx 5's name owned on the session bus.
bool runs(Framework framework);

} // namespace ime
