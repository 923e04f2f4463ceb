#include <cstdio>

#include "app/app.hpp"

int main()
{
    const ShellResult result = app();
    if (!result.ok) {
        // A window that never opened is a failure, whatever else ends well.
        std::fprintf(stderr, "chorely: the window could not be opened: %s\n", result.error.c_str());
        return 1;
    }
    return 0;
}
