// SPDX-License-Identifier: GPL-3.0-or-later
#include "SelectedLevelData.h"

namespace quorvane {

// Wraps a level for QML; level_ must stay declared before imageData_, which is initialised from
// it.
SelectedLevelData::SelectedLevelData(Levels::SelectedLevel level)
    : level_(std::move(level))
    , imageData_(level_.imageData)
    , isValid_(true)
{
}

} // namespace quorvane
