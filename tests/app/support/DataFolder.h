// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QDir>
#include <QStringList>

namespace quorvane::testing {

// The folder the game keeps its progress files in, under XDG_DATA_HOME.
QDir dataFolder();

// The progress files in it, by name.
QStringList progressFiles();

// Writes the file whole, as a player's earlier game (or a hand) left it.
bool writeFile(const QString& path, const QByteArray& content);

// A progress file holding a session of ch1-l02 with one Color block (a
// session the game can open as saved), after ch1-l01
// was solved; its name is left empty for the test to fill in.
extern const char* const progressWithSession;

} // namespace quorvane::testing
