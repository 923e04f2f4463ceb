#pragma once

#include "frame/clipboards.hpp"

// The desktop's clipboard and primary selection through SDL, on X11 and on
// Wayland alike (the primary selection where the compositor offers it).
class DesktopClipboards : public Clipboards {
  public:
    void offer(Which which, const std::string& text) override;
    std::string text(Which which) override;
};
