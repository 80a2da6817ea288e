// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "localization/L10n.h"

#include <optional>
#include <string>

namespace quorvane {

// One button of a menu panel: its caption and spoken hint as text keys, the
// id its owner recognises it by, and the symbol drawn before the caption.
struct MenuViewItem {
    L10n titleKey{};
    L10n hintKey{};
    std::string id;
    std::optional<std::string> icon;

    friend bool operator==(const MenuViewItem&, const MenuViewItem&) = default;
};

} // namespace quorvane
