// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/progress/TutorialProgressStore.h"

namespace quorvane {

TutorialProgressStore::TutorialProgressStore(std::optional<std::filesystem::path> folderOverride, const Clock& clock)
    : seen_(ProgressFile(fileName, std::move(folderOverride),
                         {"TutorialProgressStore", "Failed to load", "Failed to save"}, clock, maxFileBytes))
{
    load();
}

void TutorialProgressStore::load()
{
    seen_.load();
}

void TutorialProgressStore::save()
{
    seen_.save();
}

void TutorialProgressStore::markSeen(const std::string& levelID)
{
    const bool inserted = seen_.insert(levelID);
    // A repeated level inserts nothing, so the second test is what retries a failed write: the
    // first call adds the level and fails to save, the next finds it present but saves again.
    if (inserted || seen_.hasUnsavedChanges())
        save();
}

void TutorialProgressStore::reset()
{
    seen_.reset();
}

} // namespace quorvane
