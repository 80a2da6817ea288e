// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "localization/L10n.h"

#include <span>
#include <string_view>

namespace quorvane {

struct LanguageTableEntry {
    L10n key;
    std::string_view text; // UTF-8; may hold line breaks
};

// The compiled-in texts, one entry per key in case order. Each lives in its
// own source file so that the prose stays in one place per language.
std::span<const LanguageTableEntry> englishTable();
std::span<const LanguageTableEntry> czechTable();

} // namespace quorvane
