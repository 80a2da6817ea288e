// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/Signal.h"
#include "game/progress/SaveFailure.h"

#include <map>
#include <optional>
#include <set>
#include <string>

namespace quorvane {

// What the player is told about saving, across all the progress files:
// - that progress could not be saved, and why, as soon as a write fails;
//   after that only a reason not told yet brings the notice back, so a
//   player who read it is not stopped at every later save that fails alike;
// - once, that progress is saved again, when every file whose write failed
//   has since been written.
// Single-threaded.
class ProgressSaveStatus {
public:
    struct Notice {
        enum class Kind { saveFailed, savedAgain };
        Kind kind = Kind::saveFailed;
        // The failure told; nothing for savedAgain.
        std::optional<SaveFailure> failure;
        bool operator==(const Notice&) const = default;
    };

    // The outcome of one write of the named file: nothing when it succeeded.
    void record(const std::string& fileName, const std::optional<SaveFailure>& failure);
    // The player read the notice.
    void dismiss();

    // The notice waiting for the player; nothing when there is none.
    const std::optional<Notice>& notice() const noexcept { return notice_; }
    // Some file's last write failed, so the disk is behind the game.
    bool isFailing() const noexcept { return !failingFiles_.empty(); }
    // The named file's last write failed.
    bool isFailing(const std::string& fileName) const { return failingFiles_.contains(fileName); }

    // Emitted after notice() changed.
    Signal<> noticeChanged;

private:
    void show(std::optional<Notice> notice);

    std::map<std::string, SaveFailure::Reason> failingFiles_;
    std::set<SaveFailure::Reason> toldReasons_;
    std::optional<Notice> notice_;
};

} // namespace quorvane
