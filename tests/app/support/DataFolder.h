// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDir>
#include <QStringList>

namespace quorvane::testing {

// The folder the game keeps its progress files in, under XDG_DATA_HOME.
QDir dataFolder();

// The progress files in it, by name.
QStringList progressFiles();

} // namespace quorvane::testing
