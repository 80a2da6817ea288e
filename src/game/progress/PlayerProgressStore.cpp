// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/progress/PlayerProgressStore.h"

#include "core/JsonReader.h"
#include "core/JsonWriter.h"
#include "game/progress/WorkspacePersistenceSnapshot.h"

#include <algorithm>
#include <utility>

namespace quorvane {

namespace {

// Keeps the progress in memory and leaves reading, writing and failure reports to a ProgressFile.
// Loading decodes the text and then normalises it; the changing methods edit state_ and then save
// it whole, so after a failed write the memory is ahead of the disk until a later save succeeds.
// Workspaces are detached both when stored and when handed out, since a plain copy of a session
// could still share its block objects.
PlayerLastSession detached(const PlayerLastSession& session)
{
    PlayerLastSession copy = session;
    copy.workspace = WorkspacePersistenceSnapshot::detachedCopy(session.workspace);
    return copy;
}

} // namespace

// The clock is kept by reference and has to outlive the store. Loading waits for the constructor's
// body because its callback fills state_, the last member to be built.
PlayerProgressStore::PlayerProgressStore(std::optional<std::filesystem::path> folderOverride, const Clock& clock)
    : file_(fileName, std::move(folderOverride),
            {"PlayerProgressStore", "Failed to load progress", "Failed to save progress"}, clock, maxFileBytes)
    , clock_(clock)
{
    load();
}

void PlayerProgressStore::load()
{
    // Cleared first, because the callback below does not run when there is no file and does not
    // reach its assignment when decoding throws.
    state_ = {};
    file_.load([this](std::string_view text) {
        state_ = decodeJsonText<PlayerProgressState>(text);
        // Done inside the callback, so an exception from it makes the file count as unreadable
        // too.
        normalise();
    });
}

void PlayerProgressStore::save()
{
    // Encoding happens in the callback so that it runs within ProgressFile::save's own try block,
    // and not at all while an unreadable file blocks saving.
    file_.save([this] { return encodeJsonText(state_); });
}

void PlayerProgressStore::saveIf(bool changed)
{
    // If clearing a session fails to reach the disk, a second clearSession() erases 0 entries, yet
    // still writes because the failure is on record.
    if (changed || file_.hasUnsavedChanges())
        save();
}

std::optional<PlayerLastSession> PlayerProgressStore::session(const std::string& levelID) const
{
    const auto found = state_.sessionsByLevelID.find(levelID);
    if (found == state_.sessionsByLevelID.end())
        return std::nullopt;
    return detached(found->second);
}

std::optional<PlayerLastSession> PlayerProgressStore::latestSession() const
{
    const PlayerLastSession* latest = nullptr;
    for (const auto& [levelID, candidate] : state_.sessionsByLevelID) {
        // The map runs in ascending id order and only a strictly later stamp wins: with "ch1-l01"
        // and "ch1-l02" both at 100 the first stays, and "ch1-l03" at 120 then replaces it.
        if (!latest || candidate.savedAt > latest->savedAt)
            latest = &candidate;
    }
    if (!latest)
        return std::nullopt;
    return detached(*latest);
}

// A refusal here only prints. No write was tried, so lastSaveFailure() stays as it was and the
// save observer is not told.
bool PlayerProgressStore::canBeSaved(const WorkspaceModel& workspace) const
{
    try {
        // The text is thrown away; encoding is done just to see whether it throws.
        encodeJsonText(workspace);
        return true;
    } catch (const EncodingError& error) {
        // Storing it would make every later save of the whole file fail.
        file_.reportSaveFailure(error.what());
        return false;
    }
}

void PlayerProgressStore::recordSession(const std::string& levelID, std::int64_t chapter, const std::string& levelName,
                                        const WorkspaceModel& workspace)
{
    // The checks below judge this copy, the very object that would be stored, and not the caller's
    // workspace.
    WorkspaceModel copy = WorkspacePersistenceSnapshot::detachedCopy(workspace);
    if (copy.blocks.empty()) {
        saveIf(state_.sessionsByLevelID.erase(levelID) > 0);
        return;
    }
    if (!canBeSaved(copy))
        return;

    const auto stored = state_.sessionsByLevelID.find(levelID);
    // After a failed save the memory may already hold this same session while the file does not,
    // so the comparison is left out and the write is made again.
    if (stored != state_.sessionsByLevelID.end() && !file_.hasUnsavedChanges()) {
        const PlayerLastSession& old = stored->second;
        // Bytes that could not be had must not count as equal to other missing bytes, hence the
        // separate test of oldBytes below.
        const auto oldBytes = WorkspacePersistenceSnapshot::encodedData(old.workspace);
        if (old.chapter == chapter && old.levelName == levelName && oldBytes
            && oldBytes == WorkspacePersistenceSnapshot::encodedData(copy))
            return;
    }

    // The id goes in as key and as field, and the two have to agree. The entry is replaced whole,
    // so lostEntriesOnReading falls back to false: this workspace comes from the caller, not from
    // a file.
    state_.sessionsByLevelID.insert_or_assign(levelID, PlayerLastSession{
                                                           .levelID = levelID,
                                                           .chapter = chapter,
                                                           .levelName = levelName,
                                                           .workspace = std::move(copy),
                                                           .savedAt = SaveStamp(clock_.now()),
                                                       });
    save();
}

void PlayerProgressStore::clearSession(const std::string& levelID)
{
    saveIf(state_.sessionsByLevelID.erase(levelID) > 0);
}

void PlayerProgressStore::markCompleted(const std::string& levelID, const WorkspaceModel& workspace)
{
    // Copied before any edit, so the argument may itself be a workspace inside state_ that is
    // erased below.
    WorkspaceModel copy = WorkspacePersistenceSnapshot::detachedCopy(workspace);
    state_.completedLevelIDs.insert(levelID);
    // The level is already marked completed, whichever branch is taken; only the stored solution
    // depends on the workspace.
    if (copy.blocks.empty())
        state_.completedSolutionsByLevelID.erase(levelID);
    else if (canBeSaved(copy))
        state_.completedSolutionsByLevelID.insert_or_assign(levelID, std::move(copy));
    state_.sessionsByLevelID.erase(levelID);
    save();
}

std::optional<std::filesystem::path> PlayerProgressStore::keepSessionsAside(const std::vector<std::string>& levelIDs)
{
    if (std::ranges::none_of(levelIDs, [&](const std::string& id) { return state_.sessionsByLevelID.contains(id); }))
        return std::nullopt;
    // The copy is taken from the file on disk, so it has to come before the save below, which
    // rewrites that file without these sessions.
    auto copy = file_.keepCopyAside();
    if (!copy)
        return std::nullopt;
    // Ids without a session, or listed twice, erase nothing and do no harm.
    for (const std::string& levelID : levelIDs)
        state_.sessionsByLevelID.erase(levelID);
    save();
    return copy;
}

void PlayerProgressStore::reset()
{
    // Emptied before the call because the callback encodes state_: when the file is reached
    // through a trusted link, those bytes are written instead of the link being deleted.
    state_ = {};
    file_.remove([this] { return encodeJsonText(state_); });
}

// Works on memory alone, so entries dropped here stay in the file until the next save.
void PlayerProgressStore::normalise()
{
    std::map<std::string, PlayerLastSession> sessions;
    for (const auto& [levelID, session] : state_.sessionsByLevelID) {
        PlayerLastSession rebuilt = detached(session);
        if (!rebuilt.workspace.blocks.empty())
            sessions.emplace(levelID, std::move(rebuilt));
    }
    state_.sessionsByLevelID = std::move(sessions);

    std::map<std::string, WorkspaceModel> solutions;
    for (const auto& [levelID, solution] : state_.completedSolutionsByLevelID) {
        // Relies on completedLevelIDs being decoded already, and skips the rebuild for a solution
        // that would be dropped anyway.
        if (!state_.completedLevelIDs.contains(levelID))
            continue;
        WorkspaceModel rebuilt = WorkspacePersistenceSnapshot::detachedCopy(solution);
        if (!rebuilt.blocks.empty())
            solutions.emplace(levelID, std::move(rebuilt));
    }
    state_.completedSolutionsByLevelID = std::move(solutions);
}

} // namespace quorvane
