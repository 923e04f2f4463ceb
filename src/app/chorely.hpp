#pragma once

#include <string>

#include "app/set_date.hpp"
#include "shell/shell_app.hpp"

// The application state: only what is being typed. Everything else is
// process-wide (the store and the two flags).
class Chorely : public ShellApp {
  public:
    std::string title;
    SetDate date;

    void update(ImGuiContext* ctx, Frame& frame) override;
};
