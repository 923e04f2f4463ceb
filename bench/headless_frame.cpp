#include "headless_frame.hpp"

#include <imgui.h>

#include "frame/fonts.hpp"
#include "frame/frame.hpp"
#include "style/style.hpp"

HeadlessFrame::HeadlessFrame(bool shaped_titles) : ctx_(ImGui::CreateContext()), shaped_titles_(shaped_titles)
{
    ImGui::SetCurrentContext(ctx_);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    io.DisplaySize = ImVec2(800, 600);
    io.DeltaTime = 1.0f / 60;
    io.ClipboardUserData = this;
    io.SetClipboardTextFn = [](void* self, const char* text) { static_cast<HeadlessFrame*>(self)->clipboard = text; };
    io.GetClipboardTextFn = [](void* self) {
        HeadlessFrame& frame = *static_cast<HeadlessFrame*>(self);
        frame.fonts_.note_text(frame.clipboard);
        return frame.clipboard.c_str();
    };
    ImGui::GetStyle() = chorely_style(ColourScheme::light, 1.0f); // as the window draws it
    fonts_.build(*io.Fonts, 1.0f);
    io.MousePos = ImVec2(-FLT_MAX, -FLT_MAX);
}

HeadlessFrame::~HeadlessFrame()
{
    ImGui::DestroyContext(ctx_);
}

void HeadlessFrame::draw(ShellApp& app)
{
    ImGui::SetCurrentContext(ctx_);
    ImGuiIO& io = ImGui::GetIO();
    fonts_.note_input(io);
    if (fonts_.needs_rebuild()) {
        fonts_.build(*io.Fonts, 1.0f);
    }
    ImGui::NewFrame();
    text_.new_frame();
    Frame frame;
    frame.text = shaped_titles_ ? &text_ : nullptr;
    app.update(ctx_, frame);
    ImGui::Render();
}

void HeadlessFrame::scroll_list(ShellApp& app, float lines)
{
    ImGui::SetCurrentContext(ctx_);
    ImGuiIO& io = ImGui::GetIO();
    io.MousePos = ImVec2(400, 450); // well inside the list
    draw(app);                      // the wheel goes to the window under the mouse
    io.MouseWheel = lines;
    draw(app);
    io.MousePos = ImVec2(-FLT_MAX, -FLT_MAX);
    draw(app);
}
