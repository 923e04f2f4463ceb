/*
 * Builds an a11y::Snapshot from a plain Window value, with no window running. A test fills a
 * Window, using rows() for the list if it likes, and snapshot() lays it out as flat records tied
 * together by parent keys, each parent added before its children. Keys come from fixed names, task
 * ids and menu indexes, so a widget keeps its key from one snapshot to the next however its text
 * or place changes.
 */
#pragma once

// Snapshots shaped like Chorely's window, as its frames record them: the
// form, the error line and the rows in view of the list.

#include <cstdint>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "access/record.hpp"

namespace window_records {

struct Row {
    std::uint64_t id = 0;
    std::string title;
    std::string due; // "5/3/2025"
    bool done = false;
};

// The defaults describe an empty form with no focus, menu, error or rows. `caret` and `selection`
// have no effect unless `focus` is the key of one of the four entries.
struct Window {
    std::string title, day, month, year;
    a11y::Key focus = a11y::no_key;
    int caret = 0;                 // in the focused entry
    std::pair<int, int> selection; // in the focused entry: [start, end)
    bool show_done = false;
    bool error = false;
    std::vector<Row> rows;  // in view
    int first_position = 1; // the first row's place in the whole list
    // Not worked out from `rows`: the caller sets it. Rows 6 to 8 of 1000 need first_position 6,
    // three rows and all_rows 1000.
    int all_rows = 0;
    // The title's context menu, while it shows: its items, usable or greyed.
    std::vector<std::pair<std::string, bool>> menu;
};

// Keys made as the window makes its own (src/app/access_keys.hpp): the
// access layer takes any key, these only name the same widgets.
namespace keys {
inline constexpr a11y::Key frame = a11y::key_of("frame");
inline constexpr a11y::Key title = a11y::key_of("title");
inline constexpr a11y::Key day = a11y::key_of("day");
inline constexpr a11y::Key month = a11y::key_of("month");
inline constexpr a11y::Key year = a11y::key_of("year");
inline constexpr a11y::Key add = a11y::key_of("add");
inline constexpr a11y::Key toggle = a11y::key_of("toggle");
inline constexpr a11y::Key error = a11y::key_of("error");
inline constexpr a11y::Key list = a11y::key_of("list");
// The id is mixed into the key of "row", and check() mixes it into that of "check", so a row and
// its button differ though they share a task id.
inline constexpr a11y::Key row(std::uint64_t task_id)
{
    return a11y::key_of(a11y::key_of("row"), task_id);
}
inline constexpr a11y::Key check(std::uint64_t task_id)
{
    return a11y::key_of(a11y::key_of("check"), task_id);
}
inline constexpr a11y::Key menu(a11y::Key field)
{
    return a11y::key_of(a11y::key_of("menu"), field);
}
// Keyed by place, not label: an item that moves up or down the menu takes another key.
inline constexpr a11y::Key menu_item(a11y::Key field, std::size_t index)
{
    return a11y::key_of(menu(field), index);
}
} // namespace keys

inline constexpr float row_height = 24;
inline constexpr float list_top = 110;

inline a11y::Snapshot snapshot(const Window& w)
{
    using a11y::Record;
    using a11y::Role;
    a11y::Snapshot s;
    // The reference returned points into s.records, which the next add may move as it grows.
    // Finish with one record before adding another, as the code below does.
    auto add = [&](a11y::Key key, a11y::Key parent, Role role, std::string name, a11y::Rect rect) -> Record& {
        Record& r = s.records.emplace_back();
        r.key = key;
        r.parent = parent;
        r.role = role;
        r.name = std::move(name);
        r.rect = rect;
        if (key == w.focus) {
            r.states |= a11y::focused;
        }
        return r;
    };
    add(keys::frame, a11y::no_key, Role::frame, "Chorely", {0, 0, 800, 600});
    const struct {
        a11y::Key key;
        const char* name;
        const char* hint;
        // Refers to the string in `w`, which outlives this table.
        const std::string& text;
        float x;
    } entries[] = {{keys::title, "Title", "Add a title", w.title, 8},
                   {keys::day, "Day", "dd", w.day, 300},
                   {keys::month, "Month", "mm", w.month, 360},
                   {keys::year, "Year", "yyyy", w.year, 420}};
    for (const auto& e : entries) {
        Record& r = add(e.key, keys::frame, Role::entry, e.name, {e.x, 8, 280, 24});
        r.description = e.hint;
        r.text = e.text;
        // An entry without the focus reports its caret at 0 and keeps the record's default
        // selection.
        r.caret = e.key == w.focus ? w.caret : 0;
        if (e.key == w.focus) {
            std::tie(r.selection_start, r.selection_end) = w.selection;
        }
    }
    // An empty list of items means that no menu shows, so not even an empty menu record is made.
    if (!w.menu.empty()) {
        add(keys::menu(keys::title), keys::frame, Role::menu, "", {8, 32, 160, 160});
        for (std::size_t i = 0; i < w.menu.size(); ++i) {
            Record& item = add(keys::menu_item(keys::title, i), keys::menu(keys::title), Role::menu_item,
                               w.menu[i].first, {8, 32 + 20 * static_cast<float>(i), 160, 20});
            if (!w.menu[i].second) {
                item.states |= a11y::disabled;
            }
        }
    }
    add(keys::add, keys::frame, Role::push_button, "Add", {8, 40, 40, 24});
    // The label says what a press would do, so it is "Hide done" while done tasks are shown.
    add(keys::toggle, keys::frame, Role::push_button, w.show_done ? "Hide done" : "Show done", {56, 40, 90, 24});
    if (w.error) {
        add(keys::error, keys::frame, Role::notification, "Error type of date!", {8, 72, 160, 20});
    }
    Record& list = add(keys::list, keys::frame, Role::list, "Tasks", {0, list_top, 800, 490});
    // The size of the whole list, not of the part in view; each row repeats it beside its own
    // position.
    list.set_size = w.all_rows;
    int position = w.first_position;
    // Rows stack down from the top of the list: the third starts at 110 + 2 * 24 = 158.
    float y = list_top;
    for (const Row& row : w.rows) {
        std::string name = row.title + ", due " + row.due + (row.done ? ", done" : "");
        Record& item = add(keys::row(row.id), keys::list, Role::list_item, std::move(name), {8, y, 780, row_height});
        item.set_size = w.all_rows;
        item.position = position++;
        // A done row has no button. An open row's button is a child of the row, not of the list,
        // and lies inside the row's rectangle.
        if (!row.done) {
            add(keys::check(row.id), keys::row(row.id), Role::push_button, "Mark " + row.title + " done",
                {760, y, 20, 20});
        }
        y += row_height;
    }
    return s;
}

// `count` rows from task `first` on, open and named after their ids.
inline std::vector<Row> rows(std::uint64_t first, std::uint64_t count)
{
    // rows(5, 3) gives Task 5, Task 6 and Task 7, and a count of 0 gives none. Positions are not
    // set here: they come from the Window's first_position.
    std::vector<Row> result;
    for (std::uint64_t id = first; id < first + count; ++id) {
        result.push_back({id, "Task " + std::to_string(id), "5/3/2025", false});
    }
    return result;
}

} // namespace window_records
