#pragma once

#include <memory>

#include "ime/framework_client.hpp"

// Fcitx 5 through its GObject client library (the one its GTK module is
// built on), on GLib's main context. `wayland`: the window is a Wayland
// surface, whose caret is told relative to it.
namespace ime {

std::unique_ptr<FrameworkClient> connect_fcitx(bool wayland);

} // namespace ime
