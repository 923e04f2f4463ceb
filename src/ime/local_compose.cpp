/*
 * Composes key presses into text with xkbcommon. The constructor loads one table and keeps only
 * the state made from it; feed() advances that state, so a sequence spans calls and presses must
 * come in typing order.
 */
#include "ime/local_compose.hpp"

#include <xkbcommon/xkbcommon-compose.h>

#include <cstdlib>

namespace ime {
namespace {

// The locale that names the compose table, as Xlib and xkbcommon read it.
const char* compose_locale()
{
    // The first variable that is set and not empty wins: an empty LC_ALL leaves the choice to
    // LC_CTYPE, then LANG.
    for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        if (const char* value = std::getenv(name); value && *value) {
            return value;
        }
    }
    return "C";
}

} // namespace

LocalCompose::LocalCompose()
{
    xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    if (context == nullptr) {
        return;
    }
    xkb_compose_table* table =
        xkb_compose_table_new_from_locale(context, compose_locale(), XKB_COMPOSE_COMPILE_NO_FLAGS);
    if (table == nullptr) { // a locale with no table of its own
        table = xkb_compose_table_new_from_locale(context, "en_US.UTF-8", XKB_COMPOSE_COMPILE_NO_FLAGS);
    }
    if (table != nullptr) {
        state_ = xkb_compose_state_new(table, XKB_COMPOSE_STATE_NO_FLAGS);
        // The state holds its own reference to the table, so the local ones can go.
        xkb_compose_table_unref(table);
    }
    xkb_context_unref(context);
}

LocalCompose::~LocalCompose()
{
    xkb_compose_state_unref(state_);
}

std::string LocalCompose::feed(unsigned keysym, const std::string& typed)
{
    if (state_ == nullptr || xkb_compose_state_feed(state_, keysym) == XKB_COMPOSE_FEED_IGNORED) {
        return typed; // a modifier, or nothing to compose with
    }
    switch (xkb_compose_state_get_status(state_)) {
    case XKB_COMPOSE_COMPOSING:
        return {};
    case XKB_COMPOSE_COMPOSED: {
        char composed[64] = {};
        xkb_compose_state_get_utf8(state_, composed, sizeof composed);
        // Without this reset the finished sequence would linger in the state.
        xkb_compose_state_reset(state_);
        return composed;
    }
    case XKB_COMPOSE_CANCELLED:
        xkb_compose_state_reset(state_);
        return {};
    // The key neither continues nor starts a sequence, so its own text stands.
    default:
        return typed;
    }
}

} // namespace ime
