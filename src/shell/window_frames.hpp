#pragma once

#include <optional>

#include "desktop/desktop_settings.hpp"
#include "frame/frame_driver.hpp"
#include "frame/shown_picture.hpp"
#include "shell/frame_present.hpp"
#include "shell/native_window.hpp"
#include "shell/text_texture.hpp"
#include "shell/toolkit_platform.hpp"

struct SDL_Window;
struct WindowEvents;

// The application's frames in the window: the toolkit's SDL and OpenGL
// backends around the frame driver, each frame drawn only where it changed
// and sent to the screen.
class WindowFrames {
  public:
    // The toolkit on `window`, in the desktop's look for the window's scale,
    // fonts and textures made, ready for a first frame.
    WindowFrames(SDL_Window* window, const NativeWindow& native, float window_units_per_point,
                 const DesktopSettings& settings);
    ~WindowFrames();
    WindowFrames(const WindowFrames&) = delete;
    WindowFrames& operator=(const WindowFrames&) = delete;

    FrameDriver& driver() { return driver_; }

    // The desktop's settings changed: the next frame is drawn in them, laid
    // out anew where the font changed.
    void set_settings(const DesktopSettings& settings);

    // The desktop's density changed (X11's Xft.dpi): the next frame is laid
    // out for it.
    void set_window_units_per_point(float units);

    // What the window showed is lost (exposed, resized): the next frame is
    // drawn whole.
    void forget_shown() { shown_.forget(); }

    // Draws one frame of `app` at `now`, with what `events` know of the
    // window, and shows what changed. The frame's answers, and whether it
    // took input.
    struct Drawn {
        Frame frame;
        bool took_input = false;
        bool shown = true; // false: the window system refused it, a frame must follow
    };
    Drawn draw(ShellApp& app, const WindowEvents& events, double now);

  private:
    float content_scale() const;
    void follow_look();
    void build_fonts_texture();
    bool present(ImDrawData& data, PixelRect part);

    SDL_Window* window_;
    float window_units_per_point_;
    DesktopSettings settings_;
    ImVec4 panel_;
    std::optional<ToolkitPlatform> platform_;
    FrameDriver driver_;
    std::optional<TextTexture> text_texture_;
    FramePresenter presenter_;
    ShownPicture shown_;
};
