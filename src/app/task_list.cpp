#include "app/task_list.hpp"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <imgui.h>
#include <imgui_internal.h>

#include "app/access_frame.hpp"
#include "app/access_keys.hpp"
#include "app/ui.hpp"
#include "storage/flags.hpp"
#include "storage/task_storage.hpp"
#include "text/draw_line.hpp"

namespace {

constexpr int titles_channel = 1; // of the list's draw list; see TaskList::show

// The whole of a cut title in a tooltip, over as many lines as it takes:
// broken at spaces in the order typed, each line then shaped and ordered on
// its own, as text is laid out in any script.
void show_whole_title(TextRenderer& text, const std::string& title, float em, float line_height)
{
    const float tip_width = ImGui::GetIO().DisplaySize.x * 0.9f;
    std::vector<std::string> lines(1);
    std::size_t word_start = 0;
    while (word_start <= title.size()) {
        const std::size_t space = std::min(title.find(' ', word_start), title.size());
        const std::string_view word(title.data() + word_start, space - word_start);
        std::string longer = lines.back().empty() ? std::string(word) : lines.back() + ' ' + std::string(word);
        if (!lines.back().empty() && text.line(longer, em).advance > tip_width) {
            lines.emplace_back(word); // a word wider than the tip alone is cut with "…"
        } else {
            lines.back() = std::move(longer);
        }
        word_start = space + 1;
    }

    ImGui::BeginTooltip();
    for (const std::string& line : lines) {
        const ImVec2 at = ImGui::GetCursorScreenPos();
        const float drawn =
            draw_line(*ImGui::GetWindowDrawList(), text, line, em, at, ImGui::GetColorU32(ImGuiCol_Text), tip_width);
        ImGui::Dummy(ImVec2(drawn, line_height));
    }
    ImGui::EndTooltip();
}

// A title shaped for its script, at the size of the toolkit's text, cut with
// "…" where `date` and the check mark leave off; the whole of a cut title
// shows in a tooltip.
void show_title(TextRenderer& text, const std::string& title, const std::string& date, const Ui& ui)
{
    ImGuiWindow* window = ImGui::GetCurrentWindow();
    const ImVec2 at(window->DC.CursorPos.x, window->DC.CursorPos.y + window->DC.CurrLineTextBaseOffset);
    const float line_height = ImGui::GetTextLineHeight();
    const float row_width = ImGui::GetContentRegionAvail().x;
    if (!ImGui::IsRectVisible(at, ImVec2(at.x + row_width, at.y + line_height))) {
        // Laid out but out of view (the whole list, in the reference layout):
        // its width matters to nobody, so it is not shaped.
        ImGui::ItemSize(ImVec2(0, line_height), 0.0f);
        return;
    }
    const float room = std::max(ImGui::GetFontSize(), row_width - ImGui::CalcTextSize(date.c_str()).x -
                                                          ui.size(20, 20).x - 2 * ImGui::GetStyle().ItemSpacing.x);
    const float em = text.em_for_line_height(line_height);
    CachedLine& cached = text.cached(title, em);
    const ShapedLine& line = cached.line;
    const bool cut = line.advance > room || line.cut;
    // Whole pixels, so the date and the button after it keep sharp edges.
    const ImRect box(at, ImVec2(at.x + std::ceil(std::min(line.advance, room)), at.y + line_height));
    ImGui::ItemSize(box.GetSize(), 0.0f);
    if (!ImGui::ItemAdd(box, 0)) {
        return;
    }
    window->DrawList->ChannelsSetCurrent(titles_channel);
    draw_line(*window->DrawList, text, cached, at, ImGui::GetColorU32(ImGuiCol_Text), room);
    window->DrawList->ChannelsSetCurrent(0);
    if (cut && ImGui::IsItemHovered()) {
        show_whole_title(text, title, em, line_height);
    }
}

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
    const std::string date = format_date(task.deadline);
    if (ui.text && ui.text->can_draw()) {
        show_title(*ui.text, task.title, date, ui);
    } else {
        ImGui::TextUnformatted(task.title.data(), task.title.data() + task.title.size());
    }
    ImGui::SameLine();
    ImGui::TextUnformatted(date.c_str());

    ImGui::SameLine();
    bool clicked = false;
    if (!task.done) {
        // No padding, or the 20 x 20 button would clip its own mark.
        ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(0, 0));
        // A screen reader names a row's ancestors to none of its widgets: the
        // button that has the keyboard carries the row's text with it.
        clicked = access.button(access_keys::check(task.id), "Mark " + task.title + " done",
                                ImGui::Button("✅", ui.size(20, 20)), name);
        ImGui::PopStyleVar();
    } else {
        // The space the button would take, sized by the very call the
        // button makes (it aligns to the text's baseline, which adds height).
        ImGui::ItemSize(ui.size(20, 20), 0.0f);
    }

    ImGui::PopID();
    access.end_row();
    return clicked;
}

} // namespace

void TaskList::show(const Ui& ui, AccessFrame& access)
{
    ImGui::BeginChild("tasks"); // scrolls vertically only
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
