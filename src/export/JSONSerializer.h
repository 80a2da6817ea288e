// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/workspace/WorkspaceModel.h"

#include <string>
#include <string_view>

// A whole workspace as readable JSON text, in the workspace's own JSON form
// with no envelope of its own. Nothing is caught: a failure reaches the
// caller and no partial result is returned.
namespace quorvane::JSONSerializer {

// UTF-8 text, pretty-printed: one member or element per line, two spaces of
// indent per level, `"key" : value`, and the members of every object sorted
// by key (byte order), at every depth. Arrays keep the order the workspace's
// coding writes; empty ones are written as [] and {}.
// Throws EncodingError for a value without a JSON form (a number node whose
// value is not finite) or a text that is not valid UTF-8.
std::string serialize(const WorkspaceModel& workspace);

// Reads text in the workspace JSON form, with keys in any order and any
// whitespace. Throws DecodingError (kind, coding path and cause) for text that
// is not JSON and for JSON that is not a workspace.
WorkspaceModel deserialize(std::string_view json);

} // namespace quorvane::JSONSerializer
