// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/Clock.h"
#include "core/workspace/WorkspaceModel.h"
#include "game/progress/PlayerLastSession.h"
#include "game/progress/PlayerProgressState.h"
#include "game/progress/ProgressFile.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace quorvane {

// The player's progress, held in memory and rewritten whole to
// "player_progress.json" after every change. Loads once, at creation.
//
// Two rules hold for everything stored:
// - No stored workspace shares a block object with the editor or with another
//   entry: workspaces go in, and come out, as detached copies.
// - No stored workspace is empty: storing an empty one removes the entry.
//
// Nothing throws. Failures print one line, "PlayerProgressStore: Failed to
// load progress (…).", "…Failed to save progress (…)." or "…Failed to delete
// file (…).", and the store goes on with empty (load) or unchanged (save) state;
// a failed write is also kept, with its reason, as lastSaveFailure() and told
// to the save observer. After a failed save, the writes that are normally
// skipped as unchanged are made again until one succeeds.
class PlayerProgressStore {
public:
    static constexpr const char* fileName = "player_progress.json";
    // The largest file read (and written): three and a half times the
    // fullest progress of the game, every level solved and left unfinished
    // with its reference workspace (3.5 MB). Parsing costs about 23 bytes per
    // byte at worst, so no file accepted takes much more than 280 MB; a save
    // that would write more fails (see ProgressFile).
    static constexpr std::size_t maxFileBytes = 12 * 1024 * 1024;

    // Loads the file from folderOverride when given, else from the game's
    // data folder. The clock stamps recorded sessions.
    explicit PlayerProgressStore(std::optional<std::filesystem::path> folderOverride = std::nullopt,
                                 const Clock& clock = SystemClock::shared());

    const PlayerProgressState& state() const noexcept { return state_; }
    // For the owner's direct edits (unlocking every level), followed by save().
    PlayerProgressState& state() noexcept { return state_; }

    // Replaces the state by the file's content, then normalise(). No file,
    // or an unreadable one (kept aside, see ProgressFile), gives the empty state.
    // Where loading moved an unreadable file aside; nothing otherwise.
    const std::optional<std::filesystem::path>& keptAsideFile() const noexcept { return file_.keptAsideFile(); }
    // A file read that has other names too, which the next save leaves behind (see ProgressFile).
    const std::optional<std::filesystem::path>& hardLinkedFile() const noexcept { return file_.hardLinkedFile(); }
    // Where loading left an unreadable file it could not move aside; nothing otherwise.
    const std::optional<std::filesystem::path>& untouchedFile() const noexcept { return file_.untouchedFile(); }
    // A link put in the file's place while the game ran, kept aside by a save (see ProgressFile).
    const std::optional<std::filesystem::path>& linkKeptAsideWhileRunning() const noexcept
    {
        return file_.linkKeptAsideWhileRunning();
    }
    // Why the last write failed; nothing once one succeeded (see ProgressFile).
    const std::optional<SaveFailure>& lastSaveFailure() const noexcept { return file_.lastSaveFailure(); }
    void setSaveObserver(ProgressFile::SaveObserver observer) { file_.setSaveObserver(std::move(observer)); }

    void load();
    void save();

    // A detached copy of the level's session: editing it never reaches the store.
    std::optional<PlayerLastSession> session(const std::string& levelID) const;
    // A detached copy of the session saved last; among equal times, the one
    // of the smallest level id.
    std::optional<PlayerLastSession> latestSession() const;

    // Keeps the level's unfinished workspace, stamped now. An empty workspace
    // removes the session instead (writing only when there was one). The
    // write is skipped, and the old stamp kept, when the stored session has
    // the same chapter, level name and canonical bytes. A workspace without
    // a JSON form is refused with the save line, keeping the earlier session.
    void recordSession(const std::string& levelID, std::int64_t chapter, const std::string& levelName,
                       const WorkspaceModel& workspace);
    // Removes the level's session; writes only when there was one.
    void clearSession(const std::string& levelID);
    // Marks the level solved with the workspace as its solution (an empty one
    // removes the solution), drops the level's session and always writes. A
    // workspace without a JSON form keeps the earlier solution, with the save line.
    void markCompleted(const std::string& levelID, const WorkspaceModel& workspace);
    // Drops the sessions of those levels, after keeping a copy of the file
    // as it is (see ProgressFile::keepCopyAside), and saves: for sessions
    // the game cannot show as they were saved, whose blocks stay in the
    // copy. The copy's path; nothing, with every session kept, when no copy
    // could be made or none of the levels has a session.
    std::optional<std::filesystem::path> keepSessionsAside(const std::vector<std::string>& levelIDs);
    // Forgets everything and deletes the file; a file that cannot be deleted
    // is reported, a missing one is not.
    void reset();

    // After loading: every stored workspace is rebuilt with fresh block
    // objects; empty sessions and solutions are dropped, and so is any
    // solution of a level not in completedLevelIDs.
    void normalise();

private:
    // False, after printing the save line, when the workspace has no JSON form.
    bool canBeSaved(const WorkspaceModel& workspace) const;
    // Saves when something changed, or when an earlier save failed.
    void saveIf(bool changed);

    ProgressFile file_;
    const Clock& clock_;
    PlayerProgressState state_;
};

} // namespace quorvane
