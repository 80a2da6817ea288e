// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The model headers the adapters use, in one place. The model's Signal has a
// member function named emit, and Qt's headers define emit as an empty
// keyword macro; these are read with the macro lifted, so they may follow Qt
// headers. Qt code reaches the model headers through here: a model header
// read first elsewhere, after a Qt header, fails to compile.

#pragma push_macro("emit")
#undef emit

#include "core/Observed.h"
#include "core/Signal.h"
#include "editor/UndoManager.h"
#include "editor/WorkspaceController.h"
#include "game/session/SceneViewModel.h"

#pragma pop_macro("emit")
