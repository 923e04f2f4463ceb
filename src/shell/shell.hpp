#pragma once

#include <functional>
#include <memory>
#include <string>

#include "frame/frame.hpp"

struct WindowOptions {
    int width = 800; // in points
    int height = 600;
    // The window can be made no smaller than this, so its contents never clip.
    int min_width = 360;
    int min_height = 280;
};

// Passed to the creator; nothing in it yet, kept so creators have a stable shape.
struct CreationContext {};

using AppCreator = std::function<std::unique_ptr<ShellApp>(const CreationContext&)>;

struct ShellResult {
    bool ok = true;
    std::string error; // why the window could not be opened, when !ok
};

// Opens one window titled `app_name`, builds the application with `create`
// and calls its update every frame until the window is closed.
ShellResult run_native(const std::string& app_name, const WindowOptions& options, const AppCreator& create);
