// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/Clock.h"
#include "game/progress/SeenIdentifierSet.h"

#include <filesystem>
#include <optional>
#include <set>
#include <string>

namespace quorvane {

// The levels whose tutorial the player has seen, kept in
// "tutorial_progress.json" so that a tutorial opens by itself only once.
// Never throws; failures are printed as "TutorialProgressStore: Failed to
// load (…).", "…Failed to save (…)." and "…Failed to delete file (…)."
class TutorialProgressStore {
public:
    static constexpr const char* fileName = "tutorial_progress.json";
    // The largest file read (and written): every level's tutorial seen takes
    // 321 bytes; the rest leaves room for many more levels.
    static constexpr std::size_t maxFileBytes = 16 * 1024;

    // Loads the file from folderOverride when given, else from the game's data folder.
    explicit TutorialProgressStore(std::optional<std::filesystem::path> folderOverride = std::nullopt,
                                   const Clock& clock = SystemClock::shared());

    const std::set<std::string>& seenLevelIDs() const noexcept { return seen_.identifiers(); }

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
    // Saves only when the level is new to the set, or when an earlier save
    // failed and the file still lags behind.
    void markSeen(const std::string& levelID);
    // Forgets every level and deletes the file.
    void reset();

private:
    SeenIdentifierSet seen_;
};

} // namespace quorvane
