// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/DecodingTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace quorvane::testing {

struct DecodingFailure {
    const char* text;
    DecodingError::Kind kind;
    const char* path;
};

// Reading text as T fails with kind at the coding path path ("(root)" for the
// value itself, "sections[0].order" further down).
template<class T>
void expectDecodingError(std::string_view text, DecodingError::Kind kind, std::string_view path)
{
    SCOPED_TRACE(std::string(text));
    const auto error = decodingErrorOf<T>(text);
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->kind(), kind) << error->what();
    EXPECT_EQ(error->codingPath().toString(), path);
}

} // namespace quorvane::testing
