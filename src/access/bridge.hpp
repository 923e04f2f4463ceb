#pragma once

// The AT-SPI bridge: what makes the tree visible on the desktop's
// accessibility bus, where screen readers look for programs.

namespace a11y {

// Puts the current tree (the last Tree made) on the accessibility bus. Where
// there is no bus to be had it does nothing, says nothing and returns false.
// The bridge then talks over GLib's default main context, which the event
// loop must dispatch.
bool start_bridge();

// Takes the program off the bus again; harmless when it never got on.
void stop_bridge();

} // namespace a11y
