/*
 * Answers ATK, the accessibility toolkit, on behalf of the program's widgets. make_object picks a
 * GObject class by role, which settles the interfaces the object offers, and copies the widget's
 * record into the Node the object carries. Questions are answered from that record and from the
 * tree the node points to. Calls meant to change a widget only queue a Request on the tree, so
 * TRUE from them means accepted, not done. make_defunct cuts a node from its tree, and a null tree
 * is what the functions here test before they use it.
 */
#include "access/objects.hpp"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "access/text_units.hpp"
#include "access/tree.hpp"

// One instance layout for every class: the ATK object and its node.
struct ChorelyObject {
    // Has to stay the first member: GObject and ATK treat a pointer to the instance as a pointer
    // to its parent type.
    AtkObject parent_instance;
    // Owned by the object: made in the instance init, deleted in finalize, so it is there for as
    // long as the object can be called.
    a11y::Node* node;
};
struct ChorelyObjectClass {
    AtkObjectClass parent_class;
};

namespace a11y {
namespace {

// Takes a gpointer because the same instance arrives as AtkObject, AtkText, AtkAction and so on,
// all at one address. The cast is unchecked: it holds only for instances of the classes defined
// here, which share one layout.
Node& node(gpointer object)
{
    return *reinterpret_cast<ChorelyObject*>(object)->node;
}

// Names the widget by its key rather than by a pointer, so a queued request keeps no hold on the
// object. Offsets and text are for the caller to fill in.
Request request(const Node& n, Request::Kind kind)
{
    Request r;
    r.key = n.record.key;
    r.kind = kind;
    return r;
}

// --- AtkObject ------------------------------------------------------------

const gchar* get_name(AtkObject* object)
{
    // The string stays the record's own: the caller must not free it, nor keep it past a change of
    // the record.
    const Node& n = node(object);
    return n.record.name.c_str();
}

const gchar* get_description(AtkObject* object)
{
    return node(object).record.description.c_str();
}

// Lends the pointer without adding a reference, as ATK expects of get_parent; null once the object
// is defunct.
AtkObject* get_parent(AtkObject* object)
{
    return node(object).parent;
}

gint get_n_children(AtkObject* object)
{
    return static_cast<gint>(node(object).children.size());
}

AtkObject* ref_child(AtkObject* object, gint index)
{
    const auto& children = node(object).children;
    // An index outside the children gives null: with three children, 0 to 2 are answered and -1
    // and 3 are not.
    if (index < 0 || static_cast<std::size_t>(index) >= children.size()) {
        return nullptr;
    }
    // ref_child hands over a reference that the caller drops, so one is taken here; without it the
    // caller's unref would eat into someone else's.
    return ATK_OBJECT(g_object_ref(children[static_cast<std::size_t>(index)]));
}

gint get_index_in_parent(AtkObject* object)
{
    const Node& n = node(object);
    if (n.parent == nullptr) {
        return -1;
    }
    // A linear search by pointer, so the index follows the order of the parent's children as it is
    // now. A parent that does not list the object gives -1, the same as no parent.
    const auto& siblings = node(n.parent).children;
    const auto at = std::find(siblings.begin(), siblings.end(), object);
    return at == siblings.end() ? -1 : static_cast<gint>(at - siblings.begin());
}

// Shared by ref_state_set and grab_focus, so that what is announced as focusable is also what
// accepts the focus. Being disabled takes this away from a menu item, but not from a button.
bool focusable(const Record& record)
{
    switch (record.role) {
    case Role::entry:
    case Role::push_button:
    case Role::list:
        return true;
    case Role::menu_item:
        return (record.states & disabled) == 0;
    default:
        return false;
    }
}

AtkStateSet* ref_state_set(AtkObject* object)
{
    // A fresh set for each call, and the caller's to unref.
    AtkStateSet* set = atk_state_set_new();
    const Node& n = node(object);
    // A defunct object reports that state and no other. The early return also keeps the frame case
    // below from reaching through a null tree.
    if (n.tree == nullptr) {
        atk_state_set_add_state(set, ATK_STATE_DEFUNCT);
        return set;
    }
    const std::uint32_t states = n.record.states;
    if (n.is_application || (states & disabled) == 0) {
        atk_state_set_add_state(set, ATK_STATE_ENABLED);
        atk_state_set_add_state(set, ATK_STATE_SENSITIVE);
    }
    // The application has no place on the screen, so it stops at enabled and sensitive.
    if (n.is_application) {
        return set;
    }
    // Visible and showing are separate in ATK: a live widget is always given the first, and the
    // second only when its record is flagged so.
    atk_state_set_add_state(set, ATK_STATE_VISIBLE);
    if (states & showing) {
        atk_state_set_add_state(set, ATK_STATE_SHOWING);
    }
    if (focusable(n.record)) {
        atk_state_set_add_state(set, ATK_STATE_FOCUSABLE);
    }
    if (states & focused) {
        atk_state_set_add_state(set, ATK_STATE_FOCUSED);
    }
    if (states & pressed) {
        atk_state_set_add_state(set, ATK_STATE_PRESSED);
    }
    switch (n.record.role) {
    case Role::entry:
        atk_state_set_add_state(set, ATK_STATE_EDITABLE);
        atk_state_set_add_state(set, ATK_STATE_SINGLE_LINE);
        break;
    case Role::menu_item:
        atk_state_set_add_state(set, ATK_STATE_SELECTABLE);
        // The record's focused flag serves twice for a menu item: the focused item is also
        // reported as the selected one.
        if (states & focused) {
            atk_state_set_add_state(set, ATK_STATE_SELECTED);
        }
        break;
    case Role::frame:
        atk_state_set_add_state(set, ATK_STATE_RESIZABLE);
        // Whether the window is active is asked of the tree; it is not among the record's state
        // flags.
        if (n.tree->active()) {
            atk_state_set_add_state(set, ATK_STATE_ACTIVE);
        }
        break;
    default:
        break;
    }
    return set;
}

// Returns the new head of the list, which the caller must keep in place of the old one. The
// attribute and both strings are allocated with GLib because whoever receives the set releases it
// with atk_attribute_set_free, which frees each of them.
AtkAttributeSet* add_attribute(AtkAttributeSet* set, const char* name, int value)
{
    auto* attribute = g_new(AtkAttribute, 1);
    attribute->name = g_strdup(name);
    attribute->value = g_strdup_printf("%d", value);
    return g_slist_prepend(set, attribute);
}

// The names Firefox and Chromium use for a row's place in its list.
AtkAttributeSet* get_attributes(AtkObject* object)
{
    const Node& n = node(object);
    AtkAttributeSet* set = nullptr;
    if (n.tree == nullptr) {
        // A null GSList is a valid empty set, so this is an answer and not an error.
        return set;
    }
    if (n.record.role == Role::list) {
        set = add_attribute(set, "setsize", n.record.set_size);
    } else if (n.record.role == Role::list_item) {
        set = add_attribute(set, "setsize", n.record.set_size);
        set = add_attribute(set, "posinset", n.record.position);
    }
    return set;
}

// --- AtkComponent ---------------------------------------------------------

// A rectangle of a record, in window pixels, in screen, window or parent
// coordinates.
void place(const Node& n, const Rect& r, gint* x, gint* y, gint* width, gint* height, AtkCoordType coords)
{
    // Needs a live node: the callers check the tree before they come here.
    const WindowPlace& where = n.tree->window_place();
    // The record's coordinates are scaled, the window's position is added as it stands: x 10 at
    // scale 2 in a window at 300 is 20 in window coordinates and 320 on the screen. Window
    // coordinates match neither branch below and stay as computed here.
    float left = r.x * where.scale;
    float top = r.y * where.scale;
    if (coords == ATK_XY_SCREEN) {
        left += static_cast<float>(where.x);
        top += static_cast<float>(where.y);
    } else if (coords == ATK_XY_PARENT && n.parent != nullptr && !node(n.parent).is_application) {
        // Both rectangles count from the window's corner, so the difference is the place within
        // the parent: a child at 30 in a parent at 10, at scale 2, gives 60 - 20 = 40.
        const Rect& p = node(n.parent).record.rect;
        left -= p.x * where.scale;
        top -= p.y * where.scale;
    } else if (coords == ATK_XY_PARENT) {
        left += static_cast<float>(where.x); // a frame's parent is the screen
        top += static_cast<float>(where.y);
    }
    *x = static_cast<gint>(left);
    *y = static_cast<gint>(top);
    *width = static_cast<gint>(r.width * where.scale);
    *height = static_cast<gint>(r.height * where.scale);
}

void get_extents(AtkComponent* component, gint* x, gint* y, gint* width, gint* height, AtkCoordType coords)
{
    const Node& n = node(component);
    // With -1 in all four, ATK's sign that there are no extents to give.
    if (n.tree == nullptr || n.is_application) {
        *x = *y = *width = *height = -1;
        return;
    }
    place(n, n.record.rect, x, y, width, height, coords);
}

gboolean grab_focus(AtkComponent* component)
{
    Node& n = node(component);
    if (n.tree == nullptr || !focusable(n.record)) {
        return FALSE;
    }
    // The focus moves only when the request is carried out; until then the states still show the
    // old focus.
    n.tree->queue(request(n, Request::Kind::focus));
    return TRUE;
}

AtkLayer get_layer(AtkComponent* component)
{
    // The same rule as the layer field set in make_object; change the two together.
    return node(component).record.role == Role::frame ? ATK_LAYER_WINDOW : ATK_LAYER_WIDGET;
}

void component_init(AtkComponentIface* iface)
{
    iface->get_extents = get_extents;
    iface->grab_focus = grab_focus;
    iface->get_layer = get_layer;
}

// --- AtkAction (buttons) --------------------------------------------------

gint get_n_actions(AtkAction*)
{
    return 1;
}

gboolean do_action(AtkAction* action, gint index)
{
    Node& n = node(action);
    // There is one action, number 0. A disabled button refuses it here, before anything is queued.
    if (index != 0 || n.tree == nullptr || (n.record.states & disabled)) {
        return FALSE;
    }
    // Every press counts: a hundred asked for in one frame are a hundred.
    n.tree->queue(request(n, Request::Kind::press));
    return TRUE;
}

const gchar* get_action_name(AtkAction*, gint index)
{
    return index == 0 ? "press" : nullptr;
}

const gchar* get_action_localized_name(AtkAction*, gint index)
{
    return index == 0 ? "Press" : nullptr;
}

// The slots left unset, such as the description and the key binding, stay null, and ATK's wrappers
// then answer null for them.
void action_init(AtkActionIface* iface)
{
    iface->get_n_actions = get_n_actions;
    iface->do_action = do_action;
    iface->get_name = get_action_name;
    iface->get_localized_name = get_action_localized_name;
}

// --- AtkText (entries) ----------------------------------------------------

const std::string& text_of(gpointer object)
{
    // A reference into the record, not a copy: use it within the call and do not keep it.
    return node(object).record.text.str();
}

gchar* get_text(AtkText* text, gint start, gint end)
{
    const std::string& s = text_of(text);
    // ATK counts in characters and the string in bytes, so offsets must be converted before they
    // touch the data: in "aéb", characters 1 to 2 are bytes 1 to 3. The copy returned is the
    // caller's to g_free.
    const auto [from, to] = byte_range(s, start, end);
    return g_strndup(s.data() + from, to - from);
}

gint get_character_count(AtkText* text)
{
    return count_characters(text_of(text));
}

gint get_caret_offset(AtkText* text)
{
    // The caret as last recorded: one asked for through set_caret_offset does not show here until
    // the record is updated.
    return node(text).record.caret;
}

gboolean set_caret_offset(AtkText* text, gint offset)
{
    Node& n = node(text);
    // The offset just after the last character is a legal caret place: "abc" takes 0 to 3.
    if (n.tree == nullptr || offset < 0 || offset > count_characters(n.record.text.str())) {
        return FALSE;
    }
    Request r = request(n, Request::Kind::set_caret);
    r.offset = offset;
    n.tree->queue(std::move(r));
    return TRUE;
}

gunichar get_character_at_offset(AtkText* text, gint offset)
{
    const std::string& s = text_of(text);
    // Not const, because read_character moves the byte position it is given past the character it
    // reads. An empty range means there is no character at the offset, and 0 says so.
    auto [from, to] = byte_range(s, offset, offset + 1);
    return from == to ? 0 : read_character(s, from);
}

// Common to the two calls below: unit_at finds the unit's bounds in characters, which go back to
// the caller, and byte_range turns them into bytes for the copy.
gchar* string_at(AtkText* text, gint offset, Unit unit, gint* start, gint* end)
{
    const std::string& s = text_of(text);
    const auto [first, last] = unit_at(s, offset, unit);
    *start = first;
    *end = last;
    const auto [from, to] = byte_range(s, first, last);
    return g_strndup(s.data() + from, to - from);
}

gchar* get_string_at_offset(AtkText* text, gint offset, AtkTextGranularity granularity, gint* start, gint* end)
{
    // Sentence, line and paragraph all come out as the whole text, since the entry is a single
    // line.
    const Unit unit = granularity == ATK_TEXT_GRANULARITY_CHAR   ? Unit::character
                      : granularity == ATK_TEXT_GRANULARITY_WORD ? Unit::word
                                                                 : Unit::all;
    return string_at(text, offset, unit, start, end);
}

gchar* get_text_at_offset(AtkText* text, gint offset, AtkTextBoundary boundary, gint* start, gint* end)
{
    // Word start and word end boundaries get the same unit, so the two questions have one answer
    // here.
    const Unit unit = boundary == ATK_TEXT_BOUNDARY_CHAR ? Unit::character
                      : boundary == ATK_TEXT_BOUNDARY_WORD_START || boundary == ATK_TEXT_BOUNDARY_WORD_END ? Unit::word
                                                                                                           : Unit::all;
    return string_at(text, offset, unit, start, end);
}

float advance_of(const Record& r, char32_t c)
{
    // A binary search, so the advances must be sorted by character. The 0.0f only completes the
    // pair; the comparison looks at the character alone.
    const auto at = std::lower_bound(r.advances.begin(), r.advances.end(), std::pair{c, 0.0f},
                                     [](const auto& a, const auto& b) { return a.first < b.first; });
    // A character with no recorded advance counts as zero wide, so those after it do not shift.
    return at != r.advances.end() && at->first == c ? at->second : 0.0f;
}

// The box of the character at `offset` in window pixels, as the field draws
// it; at the end of the text, an empty box where the next would go.
std::optional<Rect> character_box(const Record& r, int offset)
{
    if (offset < 0) {
        return std::nullopt;
    }
    // Boxes supplied by the field win over the sum of advances below, which serves when the record
    // holds none.
    if (r.boxes) {
        return r.boxes->box(offset);
    }
    const std::string& text = r.text.str();
    // The box is found by adding up advances from the text's start: with text_x 10 and advances 7
    // and 5, offset 1 is at 17, 5 wide, and offset 2, the end, is at 22 with no width.
    float x = r.text_x;
    int index = 0;
    // Two counters run side by side: `at` in bytes, moved on by read_character, and `index` in
    // characters, which is what `offset` is compared with.
    for (std::size_t at = 0; at < text.size(); ++index) {
        const float advance = advance_of(r, read_character(text, at));
        if (index == offset) {
            return Rect{x, r.text_y, advance, r.line_height};
        }
        x += advance;
    }
    // The loop leaves index at the character count, so only the end of the text matches; an offset
    // beyond it gives no box.
    return index == offset ? std::optional{Rect{x, r.text_y, 0, r.line_height}} : std::nullopt;
}

void get_character_extents(AtkText* text, gint offset, gint* x, gint* y, gint* width, gint* height, AtkCoordType coords)
{
    const Node& n = node(text);
    // The tree is tested first because place, further down, reads the window's position through
    // it.
    const std::optional<Rect> box = n.tree != nullptr ? character_box(n.record, offset) : std::nullopt;
    if (!box) {
        *x = *y = *width = *height = 0; // ATK would turn -1s into a box of its own
        return;
    }
    place(n, *box, x, y, width, height, coords);
}

// The character under a point, as a magnifier or a review by mouse asks.
gint get_offset_at_point(AtkText* text, gint x, gint y, AtkCoordType coords)
{
    const Node& n = node(text);
    if (n.tree == nullptr) {
        return -1;
    }
    const Record& r = n.record;
    gint left = 0;
    gint top = 0;
    gint width = 0;
    gint height = 0;
    // The box under the point, wherever it stands in the text; those out
    // of view are empty.
    if (r.boxes) {
        // Each box is brought into the caller's coordinates rather than the point into the
        // field's. Left and top edges belong to a box, right and bottom ones do not, so a point on
        // a shared edge counts for one box only and an empty box is never hit.
        for (std::size_t i = 0; i < r.boxes->own.size(); ++i) {
            place(n, r.boxes->own[i], &left, &top, &width, &height, coords);
            if (x >= left && x < left + width && y >= top && y < top + height) {
                return r.boxes->first + static_cast<gint>(i);
            }
        }
        return -1;
    }
    // Placed with no width, just to learn the text's left edge, top and height in the caller's
    // coordinates.
    place(n, Rect{r.text_x, r.text_y, 0, r.line_height}, &left, &top, &width, &height, coords);
    const float scale = n.tree->window_place().scale;
    if (y < top || y >= top + height) {
        return -1;
    }
    // Kept as a float so that fractions of advances are not lost on the way: from 10 with advances
    // of 7.5 at scale 1 the edges are 17.5 and 25, so x 17 is character 0 and x 18 is character 1.
    float edge = static_cast<float>(left);
    const std::string& field_text = r.text.str();
    int index = 0;
    for (std::size_t at = 0; at < field_text.size(); ++index) {
        const float next = edge + advance_of(r, read_character(field_text, at)) * scale;
        // A character of zero advance has edge equal to next and so can never be the answer.
        if (static_cast<float>(x) >= edge && static_cast<float>(x) < next) {
            return index;
        }
        edge = next;
    }
    return -1;
}

// A field holds one selection at most, as GTK's entry does.
bool has_selection(const Record& r)
{
    // Equal offsets are a bare caret and count as no selection.
    return r.selection_start < r.selection_end;
}

gint get_n_selections(AtkText* text)
{
    const Node& n = node(text);
    return n.tree != nullptr && has_selection(n.record) ? 1 : 0;
}

gchar* get_selection(AtkText* text, gint selection, gint* start, gint* end)
{
    const Node& n = node(text);
    *start = *end = 0; // the bridge reads them whatever is answered
    // Each refusal leaves both offsets at 0 and returns null.
    if (n.tree == nullptr || selection != 0 || !has_selection(n.record)) {
        return nullptr;
    }
    *start = n.record.selection_start;
    *end = n.record.selection_end;
    return get_text(text, *start, *end);
}

// Selects as a person would, the caret going to `end`; refused for offsets
// outside the text, which the field would otherwise quietly clamp.
gboolean queue_selection(Node& n, gint start, gint end)
{
    // Counting before the test of the tree is fine, since a defunct node keeps its record.
    const int length = count_characters(n.record.text.str());
    // The start may lie after the end: 5 to 2 in a text of six characters is accepted and passed
    // on in that order, which puts the caret at 2.
    if (n.tree == nullptr || start < 0 || end < 0 || start > length || end > length) {
        return FALSE;
    }
    Request r = request(n, Request::Kind::select);
    r.offset = start;
    r.end = end;
    n.tree->queue(std::move(r));
    return TRUE;
}

// As GTK's entry: a selection is added only where there is none, and only
// the one there is can be moved or taken away.
gboolean add_selection(AtkText* text, gint start, gint end)
{
    Node& n = node(text);
    // Judged by the record, so a selection that is queued but not yet recorded does not count as
    // being there.
    return has_selection(n.record) ? FALSE : queue_selection(n, start, end);
}

gboolean set_selection(AtkText* text, gint selection, gint start, gint end)
{
    Node& n = node(text);
    return selection == 0 && has_selection(n.record) ? queue_selection(n, start, end) : FALSE;
}

gboolean remove_selection(AtkText* text, gint selection)
{
    Node& n = node(text);
    // Removing is selecting nothing: both ends go to the caret, which therefore stays where it is.
    return selection == 0 && has_selection(n.record) ? queue_selection(n, n.record.caret, n.record.caret) : FALSE;
}

void text_init(AtkTextIface* iface)
{
    iface->get_text = get_text;
    iface->get_character_count = get_character_count;
    iface->get_caret_offset = get_caret_offset;
    iface->set_caret_offset = set_caret_offset;
    iface->get_character_at_offset = get_character_at_offset;
    iface->get_string_at_offset = get_string_at_offset;
    iface->get_text_at_offset = get_text_at_offset;
    iface->get_character_extents = get_character_extents;
    iface->get_offset_at_point = get_offset_at_point;
    iface->get_n_selections = get_n_selections;
    iface->get_selection = get_selection;
    iface->add_selection = add_selection;
    iface->remove_selection = remove_selection;
    iface->set_selection = set_selection;
}

// --- AtkEditableText (entries) --------------------------------------------

// Text that is not UTF-8 is refused here rather than queued.
bool valid(const gchar* text, gssize bytes)
{
    // A length of -1 reads up to the terminating null. With a length given, a null byte inside it
    // makes the text invalid.
    return text != nullptr && g_utf8_validate(text, bytes, nullptr);
}

void set_text_contents(AtkEditableText* editable, const gchar* contents)
{
    Node& n = node(editable);
    // ATK gives this call no result to return, so a refusal is silent.
    if (n.tree == nullptr || !valid(contents, -1)) {
        return;
    }
    Request r = request(n, Request::Kind::set_text);
    r.text = contents;
    n.tree->queue(std::move(r));
}

void insert_text(AtkEditableText* editable, const gchar* text, gint length, gint* position)
{
    Node& n = node(editable);
    // Any negative length means null-terminated text. The length counts bytes, while the position
    // counts characters.
    const gssize bytes = length < 0 ? -1 : length;
    if (n.tree == nullptr || position == nullptr || !valid(text, bytes)) {
        return;
    }
    Request r = request(n, Request::Kind::insert_text);
    r.text = bytes < 0 ? std::string(text) : std::string(text, static_cast<std::size_t>(bytes));
    // Taken before the line below moves the position past the new text: inserting "é", two bytes,
    // at 3 queues offset 3 and leaves the position at 4. The count must also come before the
    // request, text and all, is moved into the queue.
    r.offset = *position;
    *position += count_characters(r.text);
    n.tree->queue(std::move(r));
}

void delete_text(AtkEditableText* editable, gint start, gint end)
{
    Node& n = node(editable);
    if (n.tree == nullptr) {
        return;
    }
    Request r = request(n, Request::Kind::delete_text);
    r.offset = start;
    r.end = end;
    n.tree->queue(std::move(r));
}

void editable_text_init(AtkEditableTextIface* iface)
{
    iface->set_text_contents = set_text_contents;
    iface->insert_text = insert_text;
    iface->delete_text = delete_text;
}

// AtkWindow has signals only.
void window_init(AtkWindowIface*) {}

} // namespace
} // namespace a11y

// G_DEFINE_TYPE needs a struct and a class struct named after each type. Making them all aliases
// of one pair keeps the instance layout the same, on which the cast in node() depends.
typedef ChorelyObject ChorelyApplication;
typedef ChorelyObjectClass ChorelyApplicationClass;
typedef ChorelyObject ChorelyWidget;
typedef ChorelyObjectClass ChorelyWidgetClass;
typedef ChorelyObject ChorelyButton;
typedef ChorelyObjectClass ChorelyButtonClass;
typedef ChorelyObject ChorelyEntry;
typedef ChorelyObjectClass ChorelyEntryClass;
typedef ChorelyObject ChorelyFrame;
typedef ChorelyObjectClass ChorelyFrameClass;

extern "C" {

// The application; no component, it has no place on the screen.
G_DEFINE_TYPE(ChorelyApplication, chorely_application, ATK_TYPE_OBJECT)

// Every widget: labels, notifications, lists and their rows.
G_DEFINE_TYPE_WITH_CODE(ChorelyWidget, chorely_widget, ATK_TYPE_OBJECT,
                        G_IMPLEMENT_INTERFACE(ATK_TYPE_COMPONENT, a11y::component_init))

G_DEFINE_TYPE_WITH_CODE(ChorelyButton, chorely_button, chorely_widget_get_type(),
                        G_IMPLEMENT_INTERFACE(ATK_TYPE_ACTION, a11y::action_init))

G_DEFINE_TYPE_WITH_CODE(ChorelyEntry, chorely_entry, chorely_widget_get_type(),
                        G_IMPLEMENT_INTERFACE(ATK_TYPE_TEXT, a11y::text_init)
                            G_IMPLEMENT_INTERFACE(ATK_TYPE_EDITABLE_TEXT, a11y::editable_text_init))

G_DEFINE_TYPE_WITH_CODE(ChorelyFrame, chorely_frame, chorely_widget_get_type(),
                        G_IMPLEMENT_INTERFACE(ATK_TYPE_WINDOW, a11y::window_init))
}

namespace {

// Called for the application and the widget class alone: button, entry and frame get these slots
// by inheritance, since GObject starts a class off as a copy of its parent's.
void set_object_vfuncs(AtkObjectClass* klass)
{
    klass->get_name = a11y::get_name;
    klass->get_description = a11y::get_description;
    klass->get_parent = a11y::get_parent;
    klass->get_n_children = a11y::get_n_children;
    klass->ref_child = a11y::ref_child;
    klass->get_index_in_parent = a11y::get_index_in_parent;
    klass->ref_state_set = a11y::ref_state_set;
    klass->get_attributes = a11y::get_attributes;
}

// The application and the widgets each need a finalize of their own because each must chain up
// through its own parent_class variable, the one G_DEFINE_TYPE generates. Without that call ATK's
// part of the object would not be released.
void application_finalize(GObject* object)
{
    delete reinterpret_cast<ChorelyObject*>(object)->node;
    G_OBJECT_CLASS(chorely_application_parent_class)->finalize(object);
}

// Also runs for buttons, entries and frames, which set no finalize, so the node is deleted once
// whichever class the object has.
void widget_finalize(GObject* object)
{
    delete reinterpret_cast<ChorelyObject*>(object)->node;
    G_OBJECT_CLASS(chorely_widget_parent_class)->finalize(object);
}

} // namespace

static void chorely_application_class_init(ChorelyApplicationClass* klass)
{
    set_object_vfuncs(ATK_OBJECT_CLASS(klass));
    G_OBJECT_CLASS(klass)->finalize = application_finalize;
}

static void chorely_application_init(ChorelyApplication* self)
{
    // Runs inside g_object_new, so the node is already there when make_application fills it in.
    self->node = new a11y::Node;
}

static void chorely_widget_class_init(ChorelyWidgetClass* klass)
{
    set_object_vfuncs(ATK_OBJECT_CLASS(klass));
    G_OBJECT_CLASS(klass)->finalize = widget_finalize;
}

static void chorely_widget_init(ChorelyWidget* self)
{
    // GObject runs the instance inits from the base class down, so a button, entry or frame gets
    // its node here. Their own inits must not make another: it would replace this one and leak it.
    self->node = new a11y::Node;
}

static void chorely_button_class_init(ChorelyButtonClass*) {}
static void chorely_button_init(ChorelyButton*) {}
static void chorely_entry_class_init(ChorelyEntryClass*) {}
static void chorely_entry_init(ChorelyEntry*) {}
static void chorely_frame_class_init(ChorelyFrameClass*) {}
static void chorely_frame_init(ChorelyFrame*) {}

namespace a11y {

// There is no default case, so a compiler that checks switches over enums can point out a role
// left unhandled; the return at the end is for values outside the enum.
AtkRole atk_role_of(Role role)
{
    switch (role) {
    case Role::frame:
        return ATK_ROLE_FRAME;
    case Role::entry:
        return ATK_ROLE_ENTRY;
    case Role::push_button:
        return ATK_ROLE_PUSH_BUTTON;
    case Role::notification:
        return ATK_ROLE_NOTIFICATION;
    case Role::label:
        return ATK_ROLE_LABEL;
    case Role::list:
        return ATK_ROLE_LIST;
    case Role::list_item:
        return ATK_ROLE_LIST_ITEM;
    case Role::menu:
        return ATK_ROLE_MENU;
    case Role::menu_item:
        return ATK_ROLE_MENU_ITEM;
    }
    return ATK_ROLE_UNKNOWN;
}

// Gives other code the node without the instance struct. The cast is as unchecked as in node(), so
// pass only objects made by the two functions below.
Node& node_of(AtkObject* object)
{
    return node(object);
}

// Returns a new object whose one reference belongs to the caller. Its parent and children are
// still empty and are the caller's to link.
AtkObject* make_object(Tree& tree, const Record& record)
{
    GType type = chorely_widget_get_type();
    // A menu item is made as a button because that class carries the action interface, through
    // which it can be pressed.
    if (record.role == Role::push_button || record.role == Role::menu_item) {
        type = chorely_button_get_type();
    } else if (record.role == Role::entry) {
        type = chorely_entry_get_type();
    } else if (record.role == Role::frame) {
        type = chorely_frame_get_type();
    }
    auto* object = ATK_OBJECT(g_object_new(type, nullptr));
    // Written straight to the field: atk_object_set_role would also send out a property change.
    object->role = atk_role_of(record.role);
    object->layer = record.role == Role::frame ? ATK_LAYER_WINDOW : ATK_LAYER_WIDGET;
    Node& n = node(object);
    n.record = record;
    n.tree = &tree;
    return object;
}

AtkObject* make_application(Tree& tree, const char* name)
{
    auto* object = ATK_OBJECT(g_object_new(chorely_application_get_type(), nullptr));
    object->role = ATK_ROLE_APPLICATION;
    Node& n = node(object);
    n.record.name = name;
    n.tree = &tree;
    // Marks the node for ref_state_set, get_extents and place, since the record's role is not set
    // and cannot tell it apart.
    n.is_application = true;
    return object;
}

void make_defunct(AtkObject* object)
{
    Node& n = node(object);
    // A second call does nothing, so the state change is announced once.
    if (n.tree == nullptr) {
        return;
    }
    // Cleared before the announcement, so that a listener asking for the states in its handler
    // already gets defunct. The object may live on while others hold references; its record stays,
    // so name and text can still be read, while calls that need the tree are refused.
    n.tree = nullptr;
    n.parent = nullptr;
    n.children.clear();
    atk_object_notify_state_change(object, ATK_STATE_DEFUNCT, TRUE);
}

} // namespace a11y
