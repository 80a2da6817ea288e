// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/JsonWriter.h"
#include "core/workspace/WorkspaceCopy.h"
#include "core/workspace/WorkspaceModel.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace quorvane::testing {

// Whether WorkspaceCopy::make gives exactly the document the JSON round trip
// gives: both nothing, or two documents whose JSON texts agree character for
// character (every field, every number to the bit, and each container's
// entries in the order it yields them), neither sharing a block object with
// the original.
inline ::testing::AssertionResult copyMatchesRoundTrip(const WorkspaceModel& workspace)
{
    const std::optional<WorkspaceModel> expected = WorkspaceCopy::jsonRoundTrip(workspace);
    const std::optional<WorkspaceModel> copy = WorkspaceCopy::make(workspace);
    if (expected.has_value() != copy.has_value())
        return ::testing::AssertionFailure() << "round trip " << (expected ? "gives a copy" : "gives nothing")
                                             << ", direct copy " << (copy ? "gives a copy" : "gives nothing");
    if (!copy)
        return ::testing::AssertionSuccess() << "neither gives a copy";
    const std::string expectedText = encodeJsonText(*expected);
    const std::string copyText = encodeJsonText(*copy);
    if (copyText != expectedText)
        return ::testing::AssertionFailure() << "round trip:\n" << expectedText << "\ndirect copy:\n" << copyText;
    for (const auto& [key, block] : copy->blocks) {
        const auto original = workspace.blocks.find(key);
        if (original != workspace.blocks.end() && original->second == block)
            return ::testing::AssertionFailure() << "the copy shares block " << key.toString();
    }
    return ::testing::AssertionSuccess();
}

} // namespace quorvane::testing
