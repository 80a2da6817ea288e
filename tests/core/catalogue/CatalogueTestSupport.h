// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/DecodingTestSupport.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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

// A table of near-equal values, each with a name for the failure message.
template<class T>
using NamedValues = std::vector<std::pair<std::string, T>>;

// Over every pair of the table: equal values hash alike, as hashed containers
// need. Unequal near misses must hash apart too, which shows that every field
// the equality compares also reaches the hash.
template<class T>
void expectHashFollowsEquality(const NamedValues<T>& values)
{
    const std::hash<T> hash;
    for (const auto& [firstName, first] : values) {
        for (const auto& [secondName, second] : values) {
            SCOPED_TRACE(firstName + " / " + secondName);
            if (first == second)
                EXPECT_EQ(hash(first), hash(second));
            else
                EXPECT_NE(hash(first), hash(second));
        }
    }
}

} // namespace quorvane::testing
