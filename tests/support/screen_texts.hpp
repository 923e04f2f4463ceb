/*
 * Copies the strings of a frame's texts, in screen order and without their positions.
 */
#pragma once

#include <string>
#include <vector>

#include "support/headless_ui.hpp"

inline std::vector<std::string> texts_of(const std::vector<ScreenText>& screen)
{
    std::vector<std::string> result;
    for (const ScreenText& shown : screen) {
        result.push_back(shown.text);
    }
    return result;
}
