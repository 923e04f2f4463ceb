/*
 * Runs the frame driver over clipboards held in memory and a counted clock, so the time step a
 * frame sees does not depend on how long drawing took.
 */
#include "headless_frame.hpp"

#include <imgui.h>

HeadlessFrame::HeadlessFrame(bool shaped_titles)
{
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(800, 600);
    // The toolkit and the driver both keep this member's address, so the object must not move
    // while they live.
    io.ClipboardUserData = &clipboards;
    io.SetClipboardTextFn = [](void* held, const char* text) { static_cast<HeldClipboards*>(held)->clipboard = text; };
    io.GetClipboardTextFn = [](void* held) { return static_cast<HeldClipboards*>(held)->clipboard.c_str(); };
    driver_.clipboards = &clipboards;
    driver_.set_look(ColourScheme::light, 1.0f); // as the window draws it
    driver_.shaped_titles = shaped_titles;
}

void HeadlessFrame::draw(ShellApp& app)
{
    Frame frame;
    driver_.draw(app, frame, now_);
    now_ += 1.0 / 60;
}

void HeadlessFrame::scroll_list(ShellApp& app, float lines)
{
    driver_.input.move(ImVec2(400, 450)); // well inside the list
    draw(app);                            // the wheel goes to the window under the mouse
    ImGui::GetIO().MouseWheel = lines;
    draw(app);
    // The toolkit's position for no mouse, so later frames have no row hovered.
    driver_.input.move(ImVec2(-FLT_MAX, -FLT_MAX));
    draw(app);
}
