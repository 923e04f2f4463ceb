#pragma once

#include <atk/atk.h>

#include <stdexcept>

#include "access/tree.hpp"

// A driven form (DrivenForm) with its accessible tree attached, and
// something listening from the first frame on, as the bridge does by the
// time a person acts.
template <class Form> class Accessible : public Form {
  protected:
    a11y::Tree tree;
    struct Listening {
        guint id = atk_add_global_event_listener(
            [](GSignalInvocationHint*, guint, const GValue*, gpointer) -> gboolean { return TRUE; },
            "Gtk:AtkObject:state-change");
        ~Listening() { atk_remove_global_event_listener(id); }
    } listening;

    Accessible() { this->app.access.attach(&tree); }
    ~Accessible() override { this->app.access.attach(nullptr); }

    AtkObject* object(a11y::Key key)
    {
        AtkObject* found = tree.find(key);
        if (found == nullptr) {
            throw std::runtime_error("no such object");
        }
        return found;
    }

    static bool has(AtkObject* object, AtkStateType state)
    {
        AtkStateSet* set = atk_object_ref_state_set(object);
        const bool result = atk_state_set_contains_state(set, state);
        g_object_unref(set);
        return result;
    }
};
