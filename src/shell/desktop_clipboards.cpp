/*
 * Passes text between the program and SDL, where any `which` other than clipboard means the
 * primary selection.
 */
#include "shell/desktop_clipboards.hpp"

#include <SDL3/SDL_clipboard.h>
#include <SDL3/SDL_stdinc.h>

void DesktopClipboards::offer(Which which, const std::string& text)
{
    if (which == Which::clipboard) {
        SDL_SetClipboardText(text.c_str());
    } else {
        SDL_SetPrimarySelectionText(text.c_str());
    }
}

std::string DesktopClipboards::text(Which which)
{
    char* held = which == Which::clipboard ? SDL_GetClipboardText() : SDL_GetPrimarySelectionText();
    // Copied before SDL's own string is freed; null reads as empty text, and SDL_free accepts
    // null.
    std::string text = held != nullptr ? held : "";
    SDL_free(held);
    return text;
}
