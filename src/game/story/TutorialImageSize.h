// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace quorvane {

// How large a tutorial illustration is framed: large at most 624 x 260
// points, small at most 312 x 130.
enum class TutorialImageSize { large, small };

} // namespace quorvane
