#pragma once

#include <string>

// The desktop's two places for text between programs: the clipboard, which
// Copy fills and Paste reads, and the primary selection, what was selected
// last, which a middle click pastes. The window keeps them through the
// window system; without one they are kept here, as strings.
class Clipboards {
  public:
    enum class Which { clipboard, primary };

    virtual ~Clipboards() = default;
    // Offers `text` there, byte for byte, until something else is offered.
    virtual void offer(Which which, const std::string& text) = 0;
    // What it holds as text: empty when it holds nothing, or no text.
    virtual std::string text(Which which) = 0;
};

class HeldClipboards : public Clipboards {
  public:
    void offer(Which which, const std::string& text) override { held(which) = text; }
    std::string text(Which which) override { return held(which); }

    std::string clipboard;
    std::string primary;

  private:
    std::string& held(Which which) { return which == Which::clipboard ? clipboard : primary; }
};
