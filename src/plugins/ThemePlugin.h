// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace quorvane {

// A plugin that contributes a visual theme. The registry keeps such plugins
// for extensions; the game itself registers and reads none.
class ThemePlugin {
public:
    virtual ~ThemePlugin() = default;

    // The name the plugin's theme goes by.
    virtual std::string themeName() const = 0;
};

} // namespace quorvane
