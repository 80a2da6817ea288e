// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/progress/SaveFailure.h"

#include <cerrno>

namespace quorvane {

SaveFailure::Reason SaveFailure::reasonFor(std::error_code error)
{
    // Both categories hold errno values here; std::filesystem reports in
    // the system one, and a number without a std::errc (EDQUOT) stays there.
    if (error.category() != std::generic_category() && error.category() != std::system_category())
        return Reason::other;
    switch (error.value()) {
    case EACCES:
    case EPERM:
    case EROFS:
        return Reason::permissionDenied;
    case ENOSPC:
    case EDQUOT:
        return Reason::noSpace;
    default:
        return Reason::other;
    }
}

SaveFailure SaveFailure::fromException(const std::exception& error, std::filesystem::path folder)
{
    Reason reason = Reason::other;
    if (const auto* systemError = dynamic_cast<const std::system_error*>(&error))
        reason = reasonFor(systemError->code());
    if (const auto* fileSystemError = dynamic_cast<const std::filesystem::filesystem_error*>(&error);
        fileSystemError && folder.empty())
        folder = fileSystemError->path1();
    return {reason, error.what(), std::move(folder)};
}

} // namespace quorvane
