/*
 * Fills ATK's utility class with functions that keep the root object and two listener lists in
 * file-level variables. install_util puts them in place, after which calls made through ATK land
 * here. Listeners for signals become GLib emission hooks, so GLib calls them itself, while key
 * listeners are called from here when forward_key or forward_key_event passes on a keystroke.
 */
#include "access/util.hpp"

#include <atk/atk.h>

#include <algorithm>
#include <string>
#include <vector>

namespace a11y {
namespace {

AtkObject* root_object = nullptr;

struct GlobalListener {
    guint id;
    guint signal;
    // Removing an emission hook takes both the signal and the hook number, so both are kept beside
    // the id handed out.
    gulong hook;
};
std::vector<GlobalListener> global_listeners;

struct KeyListener {
    guint id;
    AtkKeySnoopFunc function;
    gpointer data;
};
std::vector<KeyListener> key_listeners;

// Both kinds of listener draw from this one counter, so their ids don't overlap. It starts at 1
// because 0 is the answer for a registration that failed.
guint next_id = 1;

// "Gtk:AtkObject:state-change": a signal of a type, heard through an
// emission hook on every object. The toolkit part of the name is ignored.
guint add_global_event_listener(GSignalEmissionHook listener, const gchar* event_type)
{
    // The example above gives type "AtkObject" and signal "state-change". A name with fewer than
    // three parts, such as "window:create", registers nothing and returns 0, as does an unknown
    // type or signal.
    gchar** parts = g_strsplit(event_type, ":", 3);
    guint id = 0;
    if (g_strv_length(parts) == 3) {
        const GType type = g_type_from_name(parts[1]);
        if (type != 0) {
            // Signals exist once their class or interface has been made.
            if (G_TYPE_IS_INTERFACE(type)) {
                g_type_default_interface_ref(type);
            } else if (G_TYPE_IS_CLASSED(type)) {
                g_type_class_ref(type);
            }
            const guint signal = g_signal_lookup(parts[2], type);
            if (signal != 0) {
                id = next_id++;
                // Detail 0 makes the hook hear the signal whatever detail it is emitted with.
                global_listeners.push_back(
                    {id, signal, g_signal_add_emission_hook(signal, 0, listener, nullptr, nullptr)});
            }
        }
    }
    g_strfreev(parts);
    return id;
}

void remove_global_event_listener(guint id)
{
    const auto at = std::find_if(global_listeners.begin(), global_listeners.end(),
                                 [id](const GlobalListener& listener) { return listener.id == id; });
    if (at != global_listeners.end()) {
        g_signal_remove_emission_hook(at->signal, at->hook);
        global_listeners.erase(at);
    }
}

guint add_key_event_listener(AtkKeySnoopFunc function, gpointer data)
{
    key_listeners.push_back({next_id, function, data});
    return next_id++;
}

void remove_key_event_listener(guint id)
{
    std::erase_if(key_listeners, [id](const KeyListener& listener) { return listener.id == id; });
}

AtkObject* get_root()
{
    return root_object;
}

const gchar* get_toolkit_name()
{
    return "Chorely";
}

const gchar* get_toolkit_version()
{
    return CHORELY_VERSION;
}

} // namespace

void install_util()
{
    static bool installed = false;
    if (installed) {
        return;
    }
    installed = true;
    // The types the bridge names in its listeners, known before it asks.
    for (const GType type : {ATK_TYPE_OBJECT, ATK_TYPE_COMPONENT, ATK_TYPE_TEXT, ATK_TYPE_WINDOW, ATK_TYPE_SELECTION,
                             ATK_TYPE_DOCUMENT, ATK_TYPE_TABLE, ATK_TYPE_HYPERTEXT}) {
        g_type_ensure(type);
    }
    // The class reference is never released, so the class and the functions set on it stay in
    // place.
    auto* klass = ATK_UTIL_CLASS(g_type_class_ref(ATK_TYPE_UTIL));
    klass->add_global_event_listener = add_global_event_listener;
    klass->remove_global_event_listener = remove_global_event_listener;
    klass->add_key_event_listener = add_key_event_listener;
    klass->remove_key_event_listener = remove_key_event_listener;
    klass->get_root = get_root;
    klass->get_toolkit_name = get_toolkit_name;
    klass->get_toolkit_version = get_toolkit_version;
}

void set_root(AtkObject* root)
{
    root_object = root;
}

AtkObject* root()
{
    return root_object;
}

// Key listeners don't count here: with only those registered, this is still false.
bool listening()
{
    return !global_listeners.empty();
}

bool forward_key_event(AtkKeyEventStruct& event)
{
    // A listener may come or go while it is told.
    const std::vector<KeyListener> listeners = key_listeners;
    bool consumed = false;
    for (const KeyListener& listener : listeners) {
        // The call stands left of the ||, so a listener is told even when an earlier one has
        // consumed the key.
        consumed = listener.function(&event, listener.data) != 0 || consumed;
    }
    return consumed;
}

bool forward_key(const KeyStroke& key)
{
    AtkKeyEventStruct event{};
    event.type = key.press ? ATK_KEY_EVENT_PRESS : ATK_KEY_EVENT_RELEASE;
    event.state = key.modifiers;
    event.keyval = key.keysym;
    // Length is in bytes, not characters: "é" in UTF-8 counts 2.
    event.length = static_cast<gint>(key.text.size());
    event.string = const_cast<gchar*>(key.text.c_str()); // listeners only read it
    event.keycode = static_cast<guint16>(key.keycode);
    event.timestamp = key.time_ms;
    return forward_key_event(event);
}

} // namespace a11y
