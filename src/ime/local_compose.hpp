#pragma once

#include <memory>
#include <string>

struct xkb_compose_state;

// Dead keys and the Compose key for keys no input method takes, from the
// locale's compose table, as GTK's fields compose what their input method
// lets through: dead_acute then e types "é".
namespace ime {

class LocalCompose {
  public:
    LocalCompose();
    ~LocalCompose();
    LocalCompose(const LocalCompose&) = delete;
    LocalCompose& operator=(const LocalCompose&) = delete;

    // A key pressed, with the text it types alone: what it types now. A
    // dead key types nothing and the key after it the two composed; a
    // sequence that composes nothing types nothing.
    std::string feed(unsigned keysym, const std::string& typed);

  private:
    xkb_compose_state* state_ = nullptr; // none: no compose table found
};

} // namespace ime
