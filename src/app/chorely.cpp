#include "app/chorely.hpp"

#include <imgui.h>

#include "app/access_keys.hpp"
#include "app/task_list.hpp"
#include "app/ui.hpp"
#include "storage/create_task.hpp"
#include "storage/flags.hpp"
#include "storage/task_storage.hpp"

namespace {

// One panel covering the whole window, with nothing of a window of its own.
void begin_central_panel()
{
    const ImGuiViewport* viewport = ImGui::GetMainViewport();
    ImGui::SetNextWindowPos(viewport->WorkPos);
    ImGui::SetNextWindowSize(viewport->WorkSize);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 0.0f);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.0f);
    ImGui::Begin("Chorely", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings |
                     ImGuiWindowFlags_NoBringToFrontOnFocus);
    ImGui::PopStyleVar(2);
}

// What a screen reader says of a task just added: its row's name.
std::string added_task()
{
    auto storage = STORAGE.lock();
    const Task& task = storage->tasks.back();
    return "Added " + task.title + ", due " + format_date(task.deadline);
}

} // namespace

void Chorely::update(ImGuiContext* ctx, Frame& frame)
{
    ImGui::SetCurrentContext(ctx);
    const Ui ui{frame.button_padding, frame.text};
    begin_central_panel();
    // Tab walks the four fields only; the arrows reach the buttons and the
    // list as well.
    ImGui::PushTabStop(false);
    access.begin(frame, "Chorely");

    if (ImGui::IsWindowAppearing()) {
        ImGui::SetKeyboardFocusHere(); // so a person can type at once
    }
    // Enter in any field of the form does what Add does.
    ImGui::SetNextItemWidth(-FLT_MIN); // the window's width, whatever it is
    const bool title_entered =
        title_field.show("##title", "Add a title", title, {access, access_keys::title, "Title"}, frame);

    const bool date_entered = date.set(access, frame);

    const bool add_clicked = access.button(access_keys::add, "Add", ui.button("Add"));
    if (add_clicked || title_entered || date_entered) {
        SHOW_ERROR.store(false, std::memory_order_relaxed);
        create_task(title, date);
        if (!SHOW_ERROR.load(std::memory_order_relaxed)) {
            access.announce(added_task());
        }
    }
    ImGui::SameLine();
    // "###" keeps one widget identity while its text changes.
    const bool show_done = SHOW_DONE.load(std::memory_order_relaxed);
    const char* toggle = show_done ? "Hide done" : "Show done";
    if (access.button(access_keys::toggle, toggle,
                      ui.button(show_done ? "Hide done###toggle" : "Show done###toggle"))) {
        SHOW_DONE.store(!show_done, std::memory_order_relaxed);
    }

    if (SHOW_ERROR.load(std::memory_order_relaxed)) {
        ImGui::TextUnformatted("Error type of date!");
        access.notification(access_keys::error, "Error type of date!");
    }

    list.show(ui, access);

    access.end();
    ImGui::PopTabStop();
    ImGui::End();
}
