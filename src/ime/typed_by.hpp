#pragma once

#include <string>

namespace ime {

// The text a key with `keysym` types with the modifiers `state` held:
// nothing for keys that type no character, nor with Control or Alt.
std::string typed_by(unsigned keysym, unsigned state);

} // namespace ime
