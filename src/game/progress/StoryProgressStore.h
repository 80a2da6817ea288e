// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/Clock.h"
#include "game/progress/SeenIdentifierSet.h"
#include "game/story/StoryFragment.h"

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane {

// The story fragments the player has already been shown, kept in
// "story_progress.json" so that none is shown twice across restarts.
// Never throws; failures are printed as "StoryProgressStore: Failed to load
// progress (…).", "…Failed to save progress (…)." and "…Failed to delete file (…)."
class StoryProgressStore {
public:
    static constexpr const char* fileName = "story_progress.json";
    // The largest file read (and written): every fragment seen takes 147
    // bytes; the rest leaves room for many more.
    static constexpr std::size_t maxFileBytes = 16 * 1024;

    // Loads the file from folderOverride when given, else from the game's data folder.
    explicit StoryProgressStore(std::optional<std::filesystem::path> folderOverride = std::nullopt,
                                const Clock& clock = SystemClock::shared());

    const std::set<std::string>& seenFragmentIDs() const noexcept { return seen_.identifiers(); }

    // Where loading moved an unreadable file aside; nothing otherwise.
    const std::optional<std::filesystem::path>& keptAsideFile() const noexcept { return seen_.keptAsideFile(); }
    // A file read that has other names too, which the next save leaves behind (see ProgressFile).
    const std::optional<std::filesystem::path>& hardLinkedFile() const noexcept { return seen_.hardLinkedFile(); }
    // Where loading left an unreadable file it could not move aside; nothing otherwise.
    const std::optional<std::filesystem::path>& untouchedFile() const noexcept { return seen_.untouchedFile(); }
    // A link put in the file's place while the game ran, kept aside by a save (see ProgressFile).
    const std::optional<std::filesystem::path>& linkKeptAsideWhileRunning() const noexcept
    {
        return seen_.linkKeptAsideWhileRunning();
    }
    // Why the last write failed; nothing once one succeeded (see ProgressFile).
    const std::optional<SaveFailure>& lastSaveFailure() const noexcept { return seen_.lastSaveFailure(); }
    void setSaveObserver(ProgressFile::SaveObserver observer) { seen_.setSaveObserver(std::move(observer)); }

    void load();
    void save();
    // Saves every time, also for a fragment already seen.
    void markSeen(const std::string& fragmentID);
    // The fragments shown after the level that are not yet seen, in story order.
    std::vector<StoryFragment> unseenFragments(std::string_view levelID) const;
    // Forgets every fragment and deletes the file.
    void reset();

private:
    SeenIdentifierSet seen_;
};

} // namespace quorvane
