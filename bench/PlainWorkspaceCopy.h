// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/workspace/WorkspaceModel.h"

namespace quorvane {

// The practical limit for copying a document: the maps copied as they are
// and a new object for every block with all its fields, with no check and
// no care for the order the maps yield their entries in.
WorkspaceModel plainWorkspaceCopy(const WorkspaceModel& workspace);

} // namespace quorvane
