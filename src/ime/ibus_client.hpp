#pragma once

#include <memory>

#include "ime/framework_client.hpp"

// IBus through libibus, the client library GTK's and Qt's modules use: one
// input context for the window, on GLib's main context. It connects in the
// background; until it has an input context, and again if the daemon goes
// away, ready() is false. While a daemon runs and the connection or the
// context is being made, it is connecting(): keys wait for it, as GTK's
// module keeps them.
namespace ime {

std::unique_ptr<FrameworkClient> connect_ibus();

} // namespace ime
