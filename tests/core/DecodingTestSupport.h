// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/DecodingError.h"
#include "core/JsonReader.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

namespace quorvane::testing {

// The DecodingError that reading text as T throws; a test failure (and
// nothing) when it reads, or when anything else is thrown.
template<class T>
std::optional<DecodingError> decodingErrorOf(std::string_view text)
{
    try {
        decodeJsonText<T>(text);
    } catch (const DecodingError& error) {
        return error;
    } catch (const std::exception& other) {
        ADD_FAILURE() << "not a DecodingError: " << other.what();
        return std::nullopt;
    }
    ADD_FAILURE() << "decoded without error: " << text;
    return std::nullopt;
}

} // namespace quorvane::testing
