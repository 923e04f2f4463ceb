/*
 * Joins the toolkit to SDL for the clipboard and the pointer. The constructor installs the
 * callbacks and makes the cursors, new_frame() and frame_done() go around each frame, and the
 * destructor clears the callbacks again. The toolkit's context must be current for all of them.
 */
#include "shell/toolkit_platform.hpp"

#include <SDL3/SDL.h>

#include <string>

namespace {

const char* clipboard_text(void*)
{
    // The toolkit reads it before the next ask: one copy is enough.
    static std::string held;
    // SDL's string is the caller's to free, so it is copied first; null becomes an empty string.
    // The pointer returned holds until the next call.
    char* text = SDL_GetClipboardText();
    held = text ? text : "";
    SDL_free(text);
    return held.c_str();
}

void set_clipboard_text(void*, const char* text)
{
    SDL_SetClipboardText(text);
}

} // namespace

ToolkitPlatform::ToolkitPlatform(SDL_Window* window) : window_(window)
{
    ImGuiIO& io = ImGui::GetIO();
    io.BackendPlatformName = "chorely_shell";
    io.BackendFlags |= ImGuiBackendFlags_HasMouseCursors;
    io.GetClipboardTextFn = clipboard_text;
    io.SetClipboardTextFn = set_clipboard_text;

    // A cursor SDL cannot make leaves its slot null, which frame_done() replaces with the arrow.
    cursors_[ImGuiMouseCursor_Arrow] = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_DEFAULT);
    cursors_[ImGuiMouseCursor_TextInput] = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_TEXT);
    cursors_[ImGuiMouseCursor_ResizeAll] = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_MOVE);
    cursors_[ImGuiMouseCursor_ResizeNS] = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_NS_RESIZE);
    cursors_[ImGuiMouseCursor_ResizeEW] = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_EW_RESIZE);
    cursors_[ImGuiMouseCursor_ResizeNESW] = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_NESW_RESIZE);
    cursors_[ImGuiMouseCursor_ResizeNWSE] = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_NWSE_RESIZE);
    cursors_[ImGuiMouseCursor_Hand] = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_POINTER);
    cursors_[ImGuiMouseCursor_NotAllowed] = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_NOT_ALLOWED);
}

ToolkitPlatform::~ToolkitPlatform()
{
    for (SDL_Cursor* cursor : cursors_) {
        if (cursor) {
            SDL_DestroyCursor(cursor);
        }
    }
    ImGuiIO& io = ImGui::GetIO();
    io.BackendPlatformName = nullptr;
    io.GetClipboardTextFn = nullptr;
    io.SetClipboardTextFn = nullptr;
}

void ToolkitPlatform::new_frame()
{
    // Called every frame with the present state, so the capture ends in the first frame that finds
    // no button down.
    SDL_CaptureMouse(ImGui::IsAnyMouseDown());
}

void ToolkitPlatform::frame_done()
{
    const ImGuiMouseCursor wanted = ImGui::GetMouseCursor();
    if (wanted == shown_) {
        return; // the window system is asked only for a change
    }
    // Recorded before the hidden case returns, so going from no pointer back to a shape counts as
    // a change and reaches SDL_ShowCursor.
    shown_ = wanted;
    if (wanted == ImGuiMouseCursor_None) {
        SDL_HideCursor();
        return;
    }
    // A shape outside the table must not index it; it falls back to the arrow too.
    SDL_Cursor* cursor = wanted >= 0 && wanted < ImGuiMouseCursor_COUNT ? cursors_[wanted] : nullptr;
    SDL_SetCursor(cursor ? cursor : cursors_[ImGuiMouseCursor_Arrow]);
    SDL_ShowCursor();
}
