// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/canvas/OnBlockDroppedCallbackResult.h"

#include "core/JsonReader.h"
#include "core/JsonWriter.h"

namespace quorvane {

// Decoding reads blockID before socketID, so when both are bad the failure is about blockID;
// encoding writes the same two keys, so what it puts out can be read back here.
OnBlockDroppedCallbackResult decodeJson(const JsonReader& json, JsonTag<OnBlockDroppedCallbackResult>)
{
    OnBlockDroppedCallbackResult result;
    result.blockID = json.required<Uuid>("blockID");
    result.socketID = json.required<Uuid>("socketID");
    return result;
}

Json encodeJson(const OnBlockDroppedCallbackResult& result)
{
    return JsonObjectWriter().write("blockID", result.blockID).write("socketID", result.socketID).take();
}

} // namespace quorvane
