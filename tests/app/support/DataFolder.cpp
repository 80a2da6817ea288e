// SPDX-License-Identifier: GPL-3.0-or-later
#include "DataFolder.h"

#include <QFile>

namespace quorvane::testing {

// Finds the game's data folder, lists the progress files there, and writes files at whatever path
// the caller gives. The environment variable is read on each call, so a change to it takes effect
// at once.
QDir dataFolder()
{
    return QDir(qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/Quorvane"));
}

QStringList progressFiles()
{
    return dataFolder().entryList({QStringLiteral("*progress*")}, QDir::Files, QDir::Name);
}

bool writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    // Opening for writing empties an existing file but creates no missing folder; a short write
    // counts as failure.
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

const char* const progressWithSession = R"({"completedLevelIDs":["ch1-l01"],"sessionsByLevelID":{"ch1-l02":{
    "levelID":"ch1-l02","chapter":1,"levelName":"","savedAt":700000000,
    "workspace":{"blocks":["00000000-0000-4000-8000-000000000001",{"id":"00000000-0000-4000-8000-000000000001",
        "definitionID":"aceafab7-7a92-5688-a23b-f9d52baac4cf","_position":[0,0],
        "_blockPosition":{"frame":[[0,0],[0,0]],"socketsPositions":[]},"_isHovered":false,
        "_$observationRegistrar":{}}],"connections":[],"astNodes":[],"rootNodeIDs":[]}}}})";

} // namespace quorvane::testing
