// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/progress/SaveFailure.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <stdexcept>

namespace quorvane {
namespace {

using Reason = SaveFailure::Reason;

struct ErrorCase {
    std::error_code error;
    Reason reason;
};

// Both categories: the game's own writes report generic errors, the
// standard library's file system functions system ones.
TEST(SaveFailureTest, TheReasonComesFromTheErrorNumberInEitherCategory)
{
    // Error categories cannot be copied, so the list holds their addresses and each case builds
    // its error_code from the dereferenced one.
    for (const auto* category : {&std::generic_category(), &std::system_category()}) {
        // EFBIG counts as other although it also concerns size: only ENOSPC and EDQUOT are
        // expected to give noSpace.
        for (const ErrorCase& c : {ErrorCase{{EACCES, *category}, Reason::permissionDenied},
                                   ErrorCase{{EPERM, *category}, Reason::permissionDenied},
                                   ErrorCase{{EROFS, *category}, Reason::permissionDenied},
                                   ErrorCase{{ENOSPC, *category}, Reason::noSpace},
                                   ErrorCase{{EDQUOT, *category}, Reason::noSpace},
                                   ErrorCase{{EFBIG, *category}, Reason::other},
                                   ErrorCase{{EIO, *category}, Reason::other}}) {
            // The parentheses matter: message() returns a std::string, so the inner sum is one
            // too, while name() + ": " would try to add two C strings.
            SCOPED_TRACE(c.error.category().name() + (": " + c.error.message()));
            EXPECT_EQ(SaveFailure::reasonFor(c.error), c.reason);
        }
    }
}

TEST(SaveFailureTest, AnExceptionGivesItsReasonDescriptionAndAPlaceToLook)
{
    const std::filesystem::filesystem_error full("Cannot create", "/data/Quorvane",
                                                 std::error_code(ENOSPC, std::system_category()));
    // With an empty folder argument the path comes from the exception. The expected text is
    // full.what(), since the standard library composes it from more than the message passed in.
    EXPECT_EQ(SaveFailure::fromException(full, {}),
              (SaveFailure{Reason::noSpace, full.what(), "/data/Quorvane"}));
    // A folder given wins over the error's own path.
    EXPECT_EQ(SaveFailure::fromException(full, "/elsewhere").path, "/elsewhere");

    // A plain runtime_error carries neither an error code nor a path, so the reason falls back to
    // other and the path stays empty.
    const std::runtime_error noHome("No data folder");
    EXPECT_EQ(SaveFailure::fromException(noHome, {}), (SaveFailure{Reason::other, "No data folder", {}}));
}

} // namespace
} // namespace quorvane
