#include "access/tree.hpp"

#include <atk/atk.h>

#include <algorithm>

#include "access/objects.hpp"
#include "access/text_units.hpp"
#include "access/util.hpp"

namespace a11y {
namespace {

// Nothing selected is nothing selected, wherever a field leaves its empty
// selection's ends.
bool same_selection(const Record& a, const Record& b)
{
    const bool a_none = a.selection_start >= a.selection_end;
    const bool b_none = b.selection_start >= b.selection_end;
    return a_none == b_none &&
           (a_none || (a.selection_start == b.selection_start && a.selection_end == b.selection_end));
}

} // namespace

Tree::Tree(std::string application_name)
{
    install_util();
    application_ = make_application(*this, application_name.c_str());
    set_root(application_);
}

Tree::~Tree()
{
    if (root() == application_) {
        set_root(nullptr);
    }
    for (auto at = order_.rbegin(); at != order_.rend(); ++at) {
        AtkObject* object = objects_.at(*at);
        make_defunct(object);
        g_object_unref(object);
    }
    if (announcer_ != nullptr) {
        make_defunct(announcer_);
        g_object_unref(announcer_);
    }
    make_defunct(application_);
    g_object_unref(application_);
}

AtkObject* Tree::find(Key key) const
{
    const auto found = objects_.find(key);
    return found == objects_.end() ? nullptr : found->second;
}

std::vector<Request> Tree::take_requests()
{
    std::vector<Request> taken;
    taken.swap(requests_);
    std::erase_if(taken, [this](const Request& request) { return find(request.key) == nullptr; });
    return taken;
}

void Tree::attach(AtkObject* parent, AtkObject* child, std::size_t index)
{
    auto& siblings = node_of(parent).children;
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), child);
    node_of(child).parent = parent;
    g_signal_emit_by_name(parent, "children-changed::add", static_cast<guint>(index), child);
}

void Tree::detach(AtkObject* child, bool quietly)
{
    Node& n = node_of(child);
    auto& siblings = node_of(n.parent).children;
    const auto at = std::find(siblings.begin(), siblings.end(), child);
    const auto index = static_cast<guint>(at - siblings.begin());
    siblings.erase(at);
    AtkObject* parent = n.parent;
    n.parent = nullptr;
    if (!quietly) {
        g_signal_emit_by_name(parent, "children-changed::remove", index, child);
    }
}

// A widget no longer drawn: out of its parent and defunct. A row whose list
// goes with it leaves quietly; the list's own removal says it all.
void Tree::forget(AtkObject* object)
{
    Node& n = node_of(object);
    if (object == focus_) {
        focus_ = nullptr;
    }
    if (n.parent != nullptr) {
        detach(object, node_of(n.parent).seen != generation_);
    }
    for (AtkObject* child : n.children) {
        node_of(child).parent = nullptr;
    }
    make_defunct(object);
    g_object_unref(object);
}

// Focus goes before anything said of the newly focused widget's text, so a
// screen reader knows where it is before it hears what changed.
void Tree::move_focus(AtkObject* to)
{
    if (to == focus_) {
        return;
    }
    AtkObject* from = focus_;
    focus_ = to;
    if (from != nullptr) {
        node_of(from).record.states &= ~focused;
        atk_object_notify_state_change(from, ATK_STATE_FOCUSED, FALSE);
    }
    if (to != nullptr) {
        node_of(to).record.states |= focused;
        atk_object_notify_state_change(to, ATK_STATE_FOCUSED, TRUE);
        G_GNUC_BEGIN_IGNORE_DEPRECATIONS
        atk_focus_tracker_notify(to); // the bridge's "focus:" event
        G_GNUC_END_IGNORE_DEPRECATIONS
    }
}

// A screen reader learns which window is active from its creation and
// activation, and only then makes sense of the focus within it: a window
// made before the bridge listened is told once it does, then its focus again.
void Tree::tell_windows()
{
    windows_untold_ = false;
    for (AtkObject* frame : node_of(application_).children) {
        g_signal_emit_by_name(frame, "create");
        if (active_) {
            atk_object_notify_state_change(frame, ATK_STATE_ACTIVE, TRUE);
            g_signal_emit_by_name(frame, "activate");
        }
    }
    if (focus_ != nullptr) {
        node_of(focus_).record.states &= ~focused;
        focus_ = nullptr; // the publish that follows tells it again
    }
}

bool Tree::window_to_tell() const
{
    return windows_untold_ && listening();
}

void Tree::set_active(bool active)
{
    if (active == active_) {
        return;
    }
    active_ = active;
    if (windows_untold_) {
        return; // told with the window
    }
    for (AtkObject* frame : node_of(application_).children) {
        atk_object_notify_state_change(frame, ATK_STATE_ACTIVE, active);
        g_signal_emit_by_name(frame, active ? "activate" : "deactivate");
    }
}

// Orca 43 speaks a notification as it starts showing and has no other way
// to be told something, so one hidden notification shows for each message.
// It stays showing until the next message: Orca 47 drops a showing event it
// has not yet taken when a later one of the same object follows (the hide a
// frame later would cancel it), so between messages it only leaves the tree,
// which keeps it out of a flat review and tells Orca nothing to drop.
void Tree::announce(const std::string& message)
{
    const auto& frames = node_of(application_).children;
    if (frames.empty()) {
        return;
    }
    if (announcer_ == nullptr) {
        Record record;
        record.role = Role::notification;
        record.states = 0;
        announcer_ = make_object(*this, record);
    }
    Node& n = node_of(announcer_);
    if (n.record.states & showing) {
        n.record.states &= ~showing;
        atk_object_notify_state_change(announcer_, ATK_STATE_SHOWING, FALSE);
    }
    n.record.name = message;
    g_object_notify(G_OBJECT(announcer_), "accessible-name");
    if (n.parent != frames.front()) {
        if (n.parent != nullptr) {
            detach(announcer_, false);
        }
        attach(frames.front(), announcer_, node_of(frames.front()).children.size());
    }
    n.record.states |= showing;
    atk_object_notify_state_change(announcer_, ATK_STATE_SHOWING, TRUE);
}

void Tree::publish(const Snapshot& snapshot)
{
    ++generation_;
    node_of(application_).seen = generation_;
    seen_.clear();
    records_.clear();
    created_.clear();

    // The records that make the tree: each with a parent drawn before it,
    // each key once. A known key keeps its object.
    for (const Record& record : snapshot.records) {
        if (record.key == no_key) {
            continue;
        }
        if (record.parent != no_key) {
            AtkObject* parent = find(record.parent);
            if (parent == nullptr || node_of(parent).seen != generation_) {
                continue;
            }
        }
        auto [entry, created] = objects_.try_emplace(record.key, nullptr);
        if (!created) {
            Node& n = node_of(entry->second);
            if (n.seen == generation_) {
                continue;
            }
            if (n.record.role != record.role) { // another kind of object under the same key
                forget(entry->second);
                created = true;
            }
        }
        if (created) {
            entry->second = make_object(*this, record);
        }
        node_of(entry->second).seen = generation_;
        seen_.push_back(entry->second);
        records_.push_back(&record);
        created_.push_back(created);
    }

    // Gone: children before their parents.
    for (auto key = order_.rbegin(); key != order_.rend(); ++key) {
        const auto found = objects_.find(*key);
        if (found != objects_.end() && node_of(found->second).seen != generation_) {
            AtkObject* object = found->second;
            objects_.erase(found);
            forget(object);
        }
    }

    // Every object in its place among its siblings.
    for (std::size_t i = 0; i < seen_.size(); ++i) {
        AtkObject* object = seen_[i];
        const Record& record = *records_[i];
        AtkObject* parent = record.parent == no_key ? application_ : objects_.at(record.parent);
        Node& p = node_of(parent);
        if (p.next_child_seen != generation_) {
            p.next_child_seen = generation_;
            p.next_child = 0;
        }
        const std::size_t index = p.next_child++;
        Node& n = node_of(object);
        if (n.parent == parent && index < p.children.size() && p.children[index] == object) {
            continue;
        }
        if (n.parent != nullptr) {
            detach(object, false);
        }
        attach(parent, object, index);
        if (created_[i] && record.role == Role::frame) {
            windows_untold_ = true;
        }
        if (created_[i] && record.role == Role::notification && (record.states & showing)) {
            atk_object_notify_state_change(object, ATK_STATE_SHOWING, TRUE);
        }
    }

    if (window_to_tell()) {
        tell_windows();
    }

    AtkObject* focus = nullptr;
    for (std::size_t i = 0; i < seen_.size() && focus == nullptr; ++i) {
        if (records_[i]->states & focused) {
            focus = seen_[i];
        }
    }
    move_focus(focus);

    for (std::size_t i = 0; i < seen_.size(); ++i) {
        if (created_[i]) {
            continue;
        }
        AtkObject* object = seen_[i];
        Node& n = node_of(object);
        const Record& record = *records_[i];
        if (n.record.name != record.name) {
            n.record.name = record.name;
            g_object_notify(G_OBJECT(object), "accessible-name");
        }
        if (n.record.description != record.description) {
            n.record.description = record.description;
            g_object_notify(G_OBJECT(object), "accessible-description");
        }
        const std::uint32_t changed = (n.record.states ^ record.states) & ~std::uint32_t{focused};
        for (const auto& [state, atk_state] : {std::pair{showing, ATK_STATE_SHOWING}, {pressed, ATK_STATE_PRESSED}}) {
            if (changed & state) {
                n.record.states ^= state;
                atk_object_notify_state_change(object, atk_state, (record.states & state) != 0);
            }
        }
        if (changed & disabled) {
            n.record.states ^= disabled;
            const bool usable = (record.states & disabled) == 0;
            atk_object_notify_state_change(object, ATK_STATE_ENABLED, usable);
            atk_object_notify_state_change(object, ATK_STATE_SENSITIVE, usable);
        }
    }

    for (std::size_t i = 0; i < seen_.size(); ++i) {
        AtkObject* object = seen_[i];
        Node& n = node_of(object);
        const Record& record = *records_[i];
        if (!created_[i] && record.role == Role::entry) {
            // Known unchanged without reading it while the field hands on
            // the same text object as the last frame.
            if (n.record.text != record.text) {
                const std::string& before = n.record.text.str();
                const TextEdit edit = text_edit(before, record.text.str());
                if (edit.removed > 0) {
                    const auto [from, to] = byte_range(before, edit.at, edit.at + edit.removed);
                    const std::string removed = before.substr(from, to - from);
                    g_signal_emit_by_name(object, "text-remove", edit.at, edit.removed, removed.c_str());
                }
                n.record.text = record.text;
                if (edit.added > 0) {
                    const std::string& after = n.record.text.str();
                    const auto [from, to] = byte_range(after, edit.at, edit.at + edit.added);
                    const std::string added = after.substr(from, to - from);
                    g_signal_emit_by_name(object, "text-insert", edit.at, edit.added, added.c_str());
                }
            }
            // A field without the focus has no caret to speak of.
            if (n.record.caret != record.caret) {
                n.record.caret = record.caret;
                if (object == focus_) {
                    g_signal_emit_by_name(object, "text-caret-moved", record.caret);
                }
            }
            // After the caret, as GTK's entry tells them: a screen reader
            // hearing the selection change reads it from where the caret is.
            if (!same_selection(n.record, record)) {
                n.record.selection_start = record.selection_start;
                n.record.selection_end = record.selection_end;
                g_signal_emit_by_name(object, "text-selection-changed");
            }
        }
        const bool has_focus = object == focus_;
        n.record = record;
        n.record.states = has_focus ? (record.states | focused) : (record.states & ~std::uint32_t{focused});
    }

    order_.clear();
    for (const Record* record : records_) {
        order_.push_back(record->key);
    }

    if (announcer_ != nullptr && snapshot.announcements.empty() && node_of(announcer_).parent != nullptr) {
        detach(announcer_, false);
    }
    for (const std::string& message : snapshot.announcements) {
        announce(message);
    }
}

} // namespace a11y
