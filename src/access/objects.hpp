#pragma once

// The GObject classes behind the tree: one AtkObject subclass per kind of
// widget, each with the ATK interfaces that kind has. Internal to the layer.

#include <atk/atk.h>

#include <cstdint>
#include <vector>

#include "access/record.hpp"

namespace a11y {

class Tree;

// What an object knows: its widget's last record and its place in the tree.
struct Node {
    Record record;
    Tree* tree = nullptr;             // null once the widget is gone
    AtkObject* parent = nullptr;      // borrowed: a parent outlives its children in the tree
    std::vector<AtkObject*> children; // borrowed: the tree holds the references
    std::uint64_t seen = 0;           // the last snapshot that held the widget
    std::size_t next_child = 0;       // scratch while a snapshot is applied
    std::uint64_t next_child_seen = 0;
    bool is_application = false;
};

// A new object for a record (the tree's reference), or the application.
AtkObject* make_object(Tree& tree, const Record& record);
AtkObject* make_application(Tree& tree, const char* name);

Node& node_of(AtkObject* object);

// Tells whoever listens that the object is gone, and stops it answering for
// the widget; it lives on while the bridge holds it.
void make_defunct(AtkObject* object);

AtkRole atk_role_of(Role role);

} // namespace a11y
