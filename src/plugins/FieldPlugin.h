// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace quorvane {

// A plugin that contributes a kind of playing field. The registry keeps such
// plugins for extensions; the game itself registers and reads none.
class FieldPlugin {
public:
    virtual ~FieldPlugin() = default;

    // The name the plugin's field goes by.
    virtual std::string fieldName() const = 0;
};

} // namespace quorvane
