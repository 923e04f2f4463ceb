#pragma once

#include <string>

#include "keys/composition.hpp"
#include "keys/key.hpp"

// Where the keyboard's input goes, in the order it happened: keys, text an
// input method commits, what it composes and what it deletes. The key
// router writes to it; the frame's input queue takes it.
class KeyboardInput {
  public:
    virtual ~KeyboardInput() = default;
    // A key pressed comes with its text, which follows it.
    virtual void key(Key key) = 0;
    virtual void text(std::string utf8) = 0;
    virtual void compose(Composition composition) = 0;
    // Delete `count` characters from `offset` characters after the caret.
    virtual void delete_around(int offset, int count) = 0;
};
