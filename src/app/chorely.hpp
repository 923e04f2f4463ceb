#pragma once

#include <string>

#include "app/set_date.hpp"
#include "app/task_list.hpp"
#include "frame/frame.hpp"
#include "widgets/access_frame.hpp"
#include "widgets/text_field.hpp"

// The application state: what is being typed, and what the list keeps to
// stay fast. Everything else is process-wide (the store and the two flags).
class Chorely : public ShellApp {
  public:
    std::string title;
    TextField title_field;
    SetDate date;
    TaskList list;
    // Told what each frame draws, when a tree is attached.
    AccessFrame access;

    void update(ImGuiContext* ctx, Frame& frame) override;
    bool wants_frame() override { return access.wants_frame(); }
    bool key_event(const Key& key) override { return access.key_event(key); }
    void window_moved(int x, int y) override { access.window_moved(x, y); }
};
