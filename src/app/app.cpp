#include "app/app.hpp"

#include "app/chorely.hpp"

ShellResult app()
{
    return run_native("Chorely", WindowOptions{}, [](const CreationContext&) { return std::make_unique<Chorely>(); });
}
