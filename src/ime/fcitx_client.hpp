#pragma once

#include <memory>

#include "ime/input_method.hpp"

// Fcitx 5 through its GObject client library (the one its GTK module is
// built on), on GLib's main context. `wayland`: the window is a Wayland
// surface, whose caret is told relative to it.
namespace ime {

std::unique_ptr<InputMethod> connect_fcitx(bool wayland);

} // namespace ime
