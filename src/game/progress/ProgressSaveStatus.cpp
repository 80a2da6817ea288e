// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/progress/ProgressSaveStatus.h"

namespace quorvane {

void ProgressSaveStatus::record(const std::string& fileName, const std::optional<SaveFailure>& failure)
{
    if (failure) {
        failingFiles_.insert_or_assign(fileName, failure->reason);
        if (toldReasons_.insert(failure->reason).second)
            show(Notice{Notice::Kind::saveFailed, failure});
        return;
    }
    // Only the write that brings the last failing file up to date is news.
    if (failingFiles_.erase(fileName) == 0 || !failingFiles_.empty())
        return;
    toldReasons_.clear();
    show(Notice{Notice::Kind::savedAgain, std::nullopt});
}

void ProgressSaveStatus::dismiss()
{
    show(std::nullopt);
}

void ProgressSaveStatus::show(std::optional<Notice> notice)
{
    if (notice == notice_)
        return;
    notice_ = std::move(notice);
    noticeChanged.emit();
}

} // namespace quorvane
