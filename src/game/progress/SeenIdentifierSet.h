// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "game/progress/ProgressFile.h"

#include <set>
#include <string>

namespace quorvane {

// A set of text identifiers kept in a progress file as a JSON array of
// strings: what the story and tutorial stores remember having shown.
class SeenIdentifierSet {
public:
    explicit SeenIdentifierSet(ProgressFile file);

    const std::set<std::string>& identifiers() const noexcept { return identifiers_; }

    // Replaces the set by the file's content; empty when there is no file or
    // it cannot be read (see ProgressFile::load).
    void load();
    void save();
    // Whether the identifier was new.
    bool insert(const std::string& identifier);
    // Empties the set and deletes the file.
    void reset();

    // The last save or delete failed, so the file is behind the set.
    bool hasUnsavedChanges() const noexcept { return file_.hasUnsavedChanges(); }
    const std::optional<std::filesystem::path>& keptAsideFile() const noexcept { return file_.keptAsideFile(); }
    // A file read that has other names too, which the next save leaves behind (see ProgressFile).
    const std::optional<std::filesystem::path>& hardLinkedFile() const noexcept { return file_.hardLinkedFile(); }
    const std::optional<std::filesystem::path>& untouchedFile() const noexcept { return file_.untouchedFile(); }
    // A link put in the file's place while the game ran, kept aside by a save (see ProgressFile).
    const std::optional<std::filesystem::path>& linkKeptAsideWhileRunning() const noexcept
    {
        return file_.linkKeptAsideWhileRunning();
    }
    const std::optional<SaveFailure>& lastSaveFailure() const noexcept { return file_.lastSaveFailure(); }
    void setSaveObserver(ProgressFile::SaveObserver observer) { file_.setSaveObserver(std::move(observer)); }

private:
    ProgressFile file_;
    std::set<std::string> identifiers_;
};

} // namespace quorvane
