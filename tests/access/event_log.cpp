/*
 * Turns ATK signals into lines of text, kept in the order they are emitted. The EventLog
 * constructor registers two plain callbacks with ATK and then points `current` at itself; the
 * callbacks have no other way to reach the log. `hear` picks the arguments it needs by the
 * signal's name, `focus_tracked` handles the separate focus tracker, and both append to `lines`.
 * The destructor clears the pointer before it unregisters them.
 */
#include "access/event_log.hpp"

#include <algorithm>
#include <string_view>

namespace {

// The log being written to, or null when nothing listens. Keep one EventLog alive at a time: a
// second takes over this pointer, and destroying either one clears it.
EventLog* current = nullptr;

// An object without a name gives null, which std::string must not be built from, so it becomes
// empty.
std::string name_of(gpointer object)
{
    const gchar* name = atk_object_get_name(ATK_OBJECT(object));
    return name == nullptr ? "" : name;
}

// The selection as a screen reader reads it on hearing that it changed:
// "2 5 llo", or "none".
std::string selection_of(AtkText* text)
{
    if (atk_text_get_n_selections(text) == 0) {
        return "none";
    }
    int start = 0;
    int end = 0;
    // ATK hands over a newly allocated string, so it is copied into `line` before being freed.
    gchar* selected = atk_text_get_selection(text, 0, &start, &end);
    std::string line = std::to_string(start) + " " + std::to_string(end) + " " + (selected ? selected : "");
    g_free(selected);
    return line;
}

// An emission hook: returning TRUE keeps it installed, and FALSE would end the listening after one
// signal. values[0] is the emitting object, and the signal's own arguments follow from values[1].
gboolean hear(GSignalInvocationHint* hint, guint, const GValue* values, gpointer)
{
    if (current == nullptr) {
        return TRUE;
    }
    const std::string_view signal = g_signal_name(hint->signal_id);
    const std::string detail = hint->detail != 0 ? g_quark_to_string(hint->detail) : "";
    const std::string source = name_of(g_value_get_object(&values[0]));
    std::string line;
    if (signal == "children-changed") {
        line = "children-changed:" + detail + " " + source + " " + std::to_string(g_value_get_uint(&values[1])) + " " +
               name_of(g_value_get_pointer(&values[2]));
    } else if (signal == "state-change") {
        line = std::string("state-change:") + g_value_get_string(&values[1]) + "=" +
               (g_value_get_boolean(&values[2]) ? "1 " : "0 ") + source;
    } else if (signal == "property-change") {
        // The struct tells which property changed; the name in the line is read from the object
        // itself.
        const auto* change = static_cast<const AtkPropertyValues*>(g_value_get_pointer(&values[1]));
        const std::string_view property = change->property_name;
        if (property == "accessible-name") {
            line = "name " + source;
        } else if (property == "accessible-description") {
            line = "description " + source;
        } else {
            return TRUE; // parents, roles: not what these tests look at
        }
    } else if (signal == "text-insert" || signal == "text-remove") {
        // values[2], the length, is left out since the text itself is written.
        line = std::string(signal) + " " + source + " " + std::to_string(g_value_get_int(&values[1])) + " " +
               g_value_get_string(&values[3]);
    } else if (signal == "text-caret-moved") {
        line = "caret " + source + " " + std::to_string(g_value_get_int(&values[1]));
    } else if (signal == "text-selection-changed") {
        line = "selection " + source + " " + selection_of(ATK_TEXT(g_value_get_object(&values[0])));
    } else {
        line = std::string(signal) + " " + source; // the window's create, activate...
    }
    current->lines.push_back(std::move(line));
    return TRUE;
}

void focus_tracked(AtkObject* object)
{
    if (current != nullptr) {
        current->lines.push_back("focus " + name_of(object));
    }
}

} // namespace

EventLog::EventLog()
{
    // The ids are kept because removal needs them. `current` is set after all registrations, so
    // nothing is logged before they are complete.
    for (const char* event : {"Gtk:AtkObject:children-changed", "Gtk:AtkObject:state-change",
                              "Gtk:AtkObject:property-change", "Gtk:AtkText:text-insert", "Gtk:AtkText:text-remove",
                              "Gtk:AtkText:text-caret-moved", "Gtk:AtkText:text-selection-changed",
                              "Atk:AtkWindow:create", "Atk:AtkWindow:activate", "Atk:AtkWindow:deactivate"}) {
        listeners_.push_back(atk_add_global_event_listener(hear, event));
    }
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    focus_tracker_ = atk_add_focus_tracker(focus_tracked);
    G_GNUC_END_IGNORE_DEPRECATIONS
    current = this;
}

EventLog::~EventLog()
{
    // Cleared first, so a callback that still runs during removal does nothing.
    current = nullptr;
    for (const guint id : listeners_) {
        atk_remove_global_event_listener(id);
    }
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    atk_remove_focus_tracker(focus_tracker_);
    G_GNUC_END_IGNORE_DEPRECATIONS
}

// Compares whole lines: "caret Day 1" does not match "caret Day 10".
int EventLog::find(const std::string& line) const
{
    const auto at = std::find(lines.begin(), lines.end(), line);
    return at == lines.end() ? -1 : static_cast<int>(at - lines.begin());
}

// Swapping empties the log while it goes on listening, so the next call returns just what came
// since.
std::vector<std::string> EventLog::take()
{
    std::vector<std::string> taken;
    taken.swap(lines);
    return taken;
}
