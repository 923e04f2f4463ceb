#include "app/app.hpp"

#include "access/bridge.hpp"
#include "access/tree.hpp"
#include "app/chorely.hpp"

ShellResult app()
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
    return result;
}
