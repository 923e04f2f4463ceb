#include "app/task_list.hpp"

#include <atomic>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include <imgui.h>

#include "app/access_keys.hpp"
#include "app/ui.hpp"
#include "storage/flags.hpp"
#include "storage/task_storage.hpp"
#include "widgets/access_frame.hpp"
#include "widgets/title_label.hpp"

namespace {

constexpr int titles_channel = 1; // of the list's draw list; see TaskList::show

// One row of one line; true when its "✅" reported a click. Open and done
// rows are equally tall, which the clipper relies on.
// The row as a screen reader reads it: "Buy milk, due 5/3/2025, done".
std::string row_name(const Task& task)
{
    return task.title + ", due " + format_date(task.deadline) + (task.done ? ", done" : "");
}

bool show_task_row(const Task& task, const Ui& ui, AccessFrame& access, int position)
{
    const std::string name = row_name(task);
    access.begin_row(access_keys::row(task.id), name, position);
    // Rows may share a title, so every row's widgets live under its task's id.
    ImGui::PushID(reinterpret_cast<const char*>(&task.id), reinterpret_cast<const char*>(&task.id + 1));

    ImGui::AlignTextToFramePadding();
    const ImVec2 mark = Ui::square();
    const std::string date = format_date(task.deadline);
    // The date and the check mark stay in view; a long title is cut.
    const float after_title = ImGui::CalcTextSize(date.c_str()).x + mark.x + 2 * ImGui::GetStyle().ItemSpacing.x;
    title_label(ui.text, task.title, after_title, titles_channel);
    ImGui::SameLine();
    ImGui::TextUnformatted(date.c_str());

    ImGui::SameLine();
    bool clicked = false;
    if (!task.done) {
        // No padding beside the mark, or the square button would clip it;
        // above it the field's, so that the button sits on the row's
        // baseline as it is and adds no height.
        ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(0, ImGui::GetStyle().FramePadding.y));
        // A screen reader names a row's ancestors to none of its widgets: the
        // button that has the keyboard carries the row's text with it.
        clicked =
            access.button(access_keys::check(task.id), "Mark " + task.title + " done", ImGui::Button("✅", mark), name);
        ImGui::PopStyleVar();
    } else {
        // The space the button would take, on the same baseline.
        leave_space(mark);
    }

    ImGui::PopID();
    access.end_row();
    return clicked;
}

} // namespace

void TaskList::show(const Ui& ui, AccessFrame& access)
{
    const float row_height = ImGui::GetFrameHeightWithSpacing();
    if (row_height_ > 0 && row_height != row_height_) {
        ImGui::SetNextWindowScroll(ImVec2(-1, scroll_ * row_height / row_height_));
    }
    row_height_ = row_height;
    ImGui::BeginChild("tasks"); // scrolls vertically only
    scroll_ = ImGui::GetScrollY();
    // Titles go to a channel of their own, drawn after the rest: all of
    // them from the text atlas in one draw call, not one each.
    ImDrawList& draw_list = *ImGui::GetWindowDrawList();
    draw_list.ChannelsSplit(2);
    {
        auto storage = STORAGE.lock();
        std::vector<Task>& tasks = storage->tasks;
        open_.follow(tasks);
        const bool show_done = SHOW_DONE.load(std::memory_order_relaxed);
        const std::size_t rows = show_done ? tasks.size() : open_.size();
        access.begin_list(access_keys::list, "Tasks", static_cast<int>(rows));

        // Marked after the rows are laid out: the row changes from the next
        // frame on, and the rows after it keep their place in this one.
        std::optional<std::size_t> clicked;

        if (lay_out_every_row) {
            int position = 0;
            for (std::size_t index = 0; index < tasks.size(); ++index) {
                if ((show_done || !tasks[index].done) && show_task_row(tasks[index], ui, access, ++position)) {
                    clicked = index;
                }
            }
        } else {
            ImGuiListClipper clipper;
            clipper.Begin(static_cast<int>(rows)); // the first row gives the height of all
            while (clipper.Step()) {
                for (int row = clipper.DisplayStart; row < clipper.DisplayEnd; ++row) {
                    const auto at = static_cast<std::size_t>(row);
                    const std::size_t index = show_done ? at : open_[at];
                    if (!show_done && tasks[index].done) {
                        open_.forget(); // marked done behind the list's back
                    }
                    if (show_task_row(tasks[index], ui, access, row + 1)) {
                        clicked = index;
                    }
                }
            }
        }

        if (clicked) {
            const Task& task = tasks[*clicked];
            const std::optional<std::size_t> neighbour = open_.next_to(*clicked);
            access.pass_keyboard(access_keys::check(task.id),
                                 neighbour ? access_keys::check(tasks[*neighbour].id) : access_keys::list);
            access.announce("Marked " + task.title + " done");
            tasks[*clicked].done = true;
            open_.mark_done(*clicked);
        }
        access.end_list();
    }
    draw_list.ChannelsMerge();
    ImGui::EndChild();
}
