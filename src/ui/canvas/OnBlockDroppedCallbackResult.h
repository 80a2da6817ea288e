// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/JsonFwd.h"
#include "core/Uuid.h"

namespace quorvane {

// The record of a block dropped onto a socket.
struct OnBlockDroppedCallbackResult {
    Uuid blockID;
    Uuid socketID;
};

// {"blockID": "<uuid>", "socketID": "<uuid>"}; both keys required, other keys
// ignored; a missing key or a value that is no identifier fails with a DecodingError.
OnBlockDroppedCallbackResult decodeJson(const JsonReader& json, JsonTag<OnBlockDroppedCallbackResult>);
Json encodeJson(const OnBlockDroppedCallbackResult& result);

} // namespace quorvane
