#include <cstdio>
#include <memory>

#include "access/bridge.hpp"
#include "access/tree.hpp"
#include "app/chorely.hpp"
#include "shell/shell.hpp"

int main()
{
    // Screen readers find the window through the accessibility bus; where
    // there is none, the tree is kept all the same and costs a few
    // microseconds a frame.
    a11y::Tree tree;
    a11y::start_bridge();
    const ShellResult result = run_native("Chorely", WindowOptions{}, [&](const CreationContext&) {
        auto chorely = std::make_unique<Chorely>();
        chorely->access.attach(&tree);
        return chorely;
    });
    a11y::stop_bridge();
    if (!result.ok) {
        // A window that never opened is a failure, whatever else ends well.
        std::fprintf(stderr, "chorely: the window could not be opened: %s\n", result.error.c_str());
        return 1;
    }
    return 0;
}
