#pragma once

#include "shell/shell.hpp"

// Opens the Chorely window and returns when it is closed.
ShellResult app();
