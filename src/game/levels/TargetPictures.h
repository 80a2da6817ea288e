// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "game/levels/ColorGrid.h"

#include <string_view>

namespace quorvane {

// The target picture of every level, drawn in code on a blank grid once per
// process (there is no picture file). Chapter-1 pictures use layer 0 only.
class TargetPictures {
public:
    // The picture of "ch1-l01" ... "ch2-l16". The catalogue only asks for its
    // own ids, so an id without a picture stops the program.
    static const ColorGrid& forLevel(std::string_view levelID);
};

} // namespace quorvane
