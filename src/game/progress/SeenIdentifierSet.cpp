// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/progress/SeenIdentifierSet.h"

#include "core/JsonReader.h"
#include "core/JsonWriter.h"

namespace quorvane {

SeenIdentifierSet::SeenIdentifierSet(ProgressFile file)
    : file_(std::move(file))
{
}

void SeenIdentifierSet::load()
{
    // Emptied up front because the set is otherwise assigned only once text has been decoded; a
    // missing or unreadable file would leave the old identifiers in place.
    identifiers_.clear();
    file_.load([this](std::string_view text) { identifiers_ = decodeJsonText<std::set<std::string>>(text); });
}

void SeenIdentifierSet::save()
{
    file_.save([this] { return encodeJsonText(identifiers_); });
}

bool SeenIdentifierSet::insert(const std::string& identifier)
{
    // Changes memory only; the caller decides when to save.
    return identifiers_.insert(identifier).second;
}

void SeenIdentifierSet::reset()
{
    identifiers_.clear();
    // The set must be empty by now, since the encoder passed here reads it when called.
    file_.remove([this] { return encodeJsonText(identifiers_); });
}

} // namespace quorvane
