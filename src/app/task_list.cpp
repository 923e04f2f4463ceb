#include "app/task_list.hpp"

#include <atomic>

#include <imgui.h>

#include "app/flags.hpp"
#include "app/ui.hpp"
#include "storage/task_storage.hpp"

namespace {

void show_task_row(Task& task, const Ui& ui)
{
    // Rows may share a title, so every row's widgets live under its task's id.
    ImGui::PushID(reinterpret_cast<const char*>(&task.id), reinterpret_cast<const char*>(&task.id + 1));

    ImGui::AlignTextToFramePadding();
    ImGui::TextUnformatted(task.title.data(), task.title.data() + task.title.size());
    ImGui::SameLine();
    ImGui::TextUnformatted(format_date(task.deadline).c_str());

    if (!task.done) {
        ImGui::SameLine();
        // No padding, or the 20 x 20 button would clip its own mark.
        ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(0, 0));
        if (ImGui::Button("✅", ui.size(20, 20))) {
            task.done = true; // the row changes from the next frame on
        }
        ImGui::PopStyleVar();
    }

    ImGui::PopID();
}

} // namespace

void show_tasks(const Ui& ui)
{
    ImGui::BeginChild("tasks"); // scrolls vertically only
    {
        auto storage = STORAGE.lock();
        for (Task& task : storage->tasks) {
            if (SHOW_DONE.load(std::memory_order_relaxed) || !task.done) {
                show_task_row(task, ui);
            }
        }
    }
    ImGui::EndChild();
}
