// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/Clock.h"
#include "core/JsonLimits.h"
#include "game/progress/SaveFailure.h"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace quorvane {

// One progress file and the procedures its store reads, writes and deletes
// it by. Nothing here throws: every failure becomes one diagnostic line
// "<store>: <action> (<description>)." and the store carries on.
//
// Three safeguards protect the player's progress:
// - A file that exists but cannot be read or decoded is renamed to
//   "<name>.corrupt-<UTC time>" before the store starts empty, so the next
//   save cannot overwrite it and it can still be recovered.
// - A symbolic link in the file's place is followed only when TrustedLink
//   trusts it: the load reads the file it leads to and a save replaces that
//   file atomically in its own folder, so the link stays. Any other link is
//   moved aside, itself and never what it leads to, like an unreadable file.
//   A save writes through no link but the one the load read through: a
//   link put in the file's place while the game runs (into a folder another
//   copy of the game writes, say) would have the save replace a file the
//   game never read. It is moved aside too, and the save writes a file here.
// - A failed save (or a failed delete) is kept as lastSaveFailure(), and
//   hasUnsavedChanges() stays true, until a later save succeeds, so a store
//   that skips unchanged writes knows the disk is behind its memory and retries.
class ProgressFile {
public:
    // Told after every save and delete: nothing when it succeeded, else why not.
    using SaveObserver = std::function<void(const std::optional<SaveFailure>& failure)>;

    // The store's own words for its failures.
    struct Wording {
        std::string_view storeName;   // "PlayerProgressStore"
        std::string_view loadFailure; // "Failed to load progress"
        std::string_view saveFailure; // "Failed to save progress"
    };

    // The file is fileName inside folderOverride when given, else inside
    // ProgressDataFolder. The clock names moved-aside files. maxBytes is the
    // largest file read: a file larger is unreadable from its size alone,
    // and a save that would write more fails and keeps the old file, since
    // the next start would only put it aside.
    ProgressFile(std::string fileName, std::optional<std::filesystem::path> folderOverride, Wording wording,
                 const Clock& clock = SystemClock::shared(), std::size_t maxBytes = JsonLimits::maxDocumentBytes);

    // The file's path; the default folder is created when missing. Throws
    // when the folder cannot be found or made.
    std::filesystem::path location() const;

    // Hands the whole file's text to decode, which throws on bad content.
    // First removes temporary files that killed saves left behind (see
    // AtomicFile::removeStaleTemporaryFiles).
    // True when decode ran through. False without a message when there is no
    // file; false with the load line, after moving the file aside, on any
    // other failure.
    bool load(const std::function<void(std::string_view text)>& decode);

    // Writes encode()'s bytes atomically, creating the folder when missing.
    // On failure prints the save line and keeps the old file. Returns success.
    bool save(const std::function<std::string()>& encode);

    // Deletes the file; a missing file is no failure. Other failures print
    // "<store>: Failed to delete file (…)." and mark unsaved changes. A
    // trusted link stays: the empty state's bytes, from encodeEmpty, are
    // saved through it instead.
    void remove(const std::function<std::string()>& encodeEmpty);

    // Why the last save or delete failed; nothing once one succeeded.
    const std::optional<SaveFailure>& lastSaveFailure() const noexcept { return lastSaveFailure_; }
    bool hasUnsavedChanges() const noexcept { return lastSaveFailure_.has_value(); }
    void setSaveObserver(SaveObserver observer) { saveObserver_ = std::move(observer); }

    // Where the last load put an unreadable file, so the player can be told;
    // nothing when no file was moved aside.
    const std::optional<std::filesystem::path>& keptAsideFile() const noexcept { return keptAsideFile_; }
    // An unreadable file the last load could not move aside, left where it
    // was, so the player can be told; nothing otherwise.
    const std::optional<std::filesystem::path>& untouchedFile() const noexcept { return untouchedFile_; }
    // The file the last load read when it has other names too (hard links),
    // which its next save leaves behind with the content read, so the player
    // can be told; nothing otherwise.
    const std::optional<std::filesystem::path>& hardLinkedFile() const noexcept { return hardLinkedFile_; }
    // A link put in the file's place since the load, moved aside by a save
    // or a delete, so the player can be told; nothing otherwise.
    const std::optional<std::filesystem::path>& linkKeptAsideWhileRunning() const noexcept
    {
        return linkKeptAsideWhileRunning_;
    }
    // An unreadable file that could not be moved aside blocks every save
    // (each one prints the save line) until a reset deletes it: writing over
    // it would lose the player's old progress for good.
    bool isBlockedByUnreadableFile() const noexcept { return untouchedFile_.has_value(); }

    // Copies the file as it is now (what the link the load read through
    // leads to, when it read through one) beside it, named as a file moved
    // aside is, before the store drops what it cannot use of it; the copy's
    // path, or nothing, with the line "<store>: Failed to keep a copy of
    // the file (…).", when no copy could be made.
    std::optional<std::filesystem::path> keepCopyAside();

    // Prints the save line for a failure the store met before writing.
    void reportSaveFailure(std::string_view description) const;

    // "player_progress.json.corrupt-20250112T063012Z".
    static std::string corruptFileName(std::string_view fileName, Clock::TimePoint time);
    // The path beside path that a file moved aside at that time takes: the
    // corrupt file name, with "-2", "-3"… when taken already.
    static std::filesystem::path freeCorruptFilePath(const std::filesystem::path& path, Clock::TimePoint time);

private:
    void report(std::string_view action, std::string_view description) const;
    // False when the file stays where it was (kept as untouchedFile()).
    bool moveAside(const std::filesystem::path& path);
    // Notes source as hardLinkedFile() when it has other names.
    void noteOtherNames(const std::filesystem::path& source);
    // Where a save at path writes: path, or the file the trusted link read
    // by the load leads to (see TrustedLink), so that the link stays. Any
    // other link is moved aside first; one that cannot be is kept as
    // untouchedFile().
    std::filesystem::path writtenFile(const std::filesystem::path& path);
    // Fails a save, told, for the unreadable file left in place.
    bool refuseOverUntouchedFile();
    void finishWrite(std::optional<SaveFailure> failure);

    std::string fileName_;
    std::optional<std::filesystem::path> folderOverride_;
    Wording wording_;
    const Clock& clock_;
    std::size_t maxBytes_;
    std::optional<SaveFailure> lastSaveFailure_;
    SaveObserver saveObserver_;
    std::optional<std::filesystem::path> keptAsideFile_;
    std::optional<std::filesystem::path> untouchedFile_;
    std::optional<std::filesystem::path> hardLinkedFile_;
    // The file the load read through a trusted link; nothing when it read
    // none.
    std::optional<std::filesystem::path> readThrough_;
    std::optional<std::filesystem::path> linkKeptAsideWhileRunning_;
};

} // namespace quorvane
