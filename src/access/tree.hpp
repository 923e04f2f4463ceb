#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "access/record.hpp"

typedef struct _AtkObject AtkObject;

namespace a11y {

// Where the window is on the screen, for extents in screen coordinates.
struct WindowPlace {
    int x = 0;
    int y = 0;
    // Screen pixels per record unit: 1 where the toolkit lays out in window
    // pixels, as it does under X11.
    float scale = 1.0f;
};

// The accessible tree of one application: the ATK objects for the records of
// the last published snapshot, and the requests assistive technology made
// of them since the last frame.
//
// Everything runs on the thread that publishes. The bridge may call in at
// any time, even from within publish() as it hears a signal: the objects
// then answer from what was last published and queue what they are asked.
class Tree {
  public:
    explicit Tree(std::string application_name = "Chorely");
    ~Tree();

    Tree(const Tree&) = delete;
    Tree& operator=(const Tree&) = delete;

    // The root ATK reports: the application, whose children are the frames.
    AtkObject* application() const { return application_; }

    // Makes this frame's records the tree and tells assistive technology how
    // it changed: rows coming and going, names, states, focus, text.
    void publish(const Snapshot& snapshot);

    // What assistive technology asked for since the last call, in order,
    // leaving out requests for widgets that are gone.
    std::vector<Request> take_requests();
    bool has_requests() const { return !requests_.empty(); }

    // A window made before the bridge listened, to be told at the next
    // publish: the bridge starts listening in the main loop, between frames.
    bool window_to_tell() const;

    void set_window_place(const WindowPlace& place) { place_ = place; }
    const WindowPlace& window_place() const { return place_; }

    // Whether the window has the keyboard focus of the desktop.
    void set_active(bool active);
    bool active() const { return active_; }

    // The object of a widget in the last snapshot, or null. Borrowed.
    AtkObject* find(Key key) const;

    // For the objects: a request to carry out at the next frame.
    void queue(Request request) { requests_.push_back(std::move(request)); }

  private:
    void attach(AtkObject* parent, AtkObject* child, std::size_t index);
    void detach(AtkObject* child, bool quietly);
    void forget(AtkObject* object);
    void move_focus(AtkObject* to);
    void announce(const std::string& message);
    void tell_windows();

    AtkObject* application_;
    std::unordered_map<Key, AtkObject*> objects_;
    std::vector<Key> order_;       // the last snapshot's keys, in order
    std::vector<AtkObject*> seen_; // scratch: this snapshot's objects, in order
    std::vector<const Record*> records_;
    std::vector<bool> created_;
    std::uint64_t generation_ = 0;
    AtkObject* focus_ = nullptr;
    AtkObject* announcer_ = nullptr;
    bool announcer_showing_ = false;
    std::vector<Request> requests_;
    WindowPlace place_;
    bool active_ = false;
    bool windows_untold_ = false; // a frame made while nothing listened
};

} // namespace a11y
