// SPDX-License-Identifier: GPL-3.0-or-later
#include "DataFolder.h"

namespace quorvane::testing {

QDir dataFolder()
{
    return QDir(qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/Quorvane"));
}

QStringList progressFiles()
{
    return dataFolder().entryList({QStringLiteral("*progress*")}, QDir::Files, QDir::Name);
}

} // namespace quorvane::testing
