#pragma once

#include <memory>
#include <string>
#include <utility>

namespace a11y {

// A field's text as records hold it: referred to rather than copied, so a
// title of a mebibyte costs a frame's record nothing while it stays the
// same. A text unchanged since the last frame is the very same object,
// known as such without reading it.
class SharedText {
  public:
    SharedText() = default;
    SharedText(std::string text) : text_(std::make_shared<const std::string>(std::move(text))) {}
    SharedText(const char* text) : SharedText(std::string(text)) {}

    const std::string& str() const
    {
        static const std::string empty;
        return text_ ? *text_ : empty;
    }

    bool same_object(const SharedText& other) const { return text_ == other.text_; }
    bool operator==(const SharedText& other) const { return same_object(other) || str() == other.str(); }

  private:
    std::shared_ptr<const std::string> text_;
};

} // namespace a11y
