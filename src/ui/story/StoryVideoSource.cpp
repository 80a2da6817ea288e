// SPDX-License-Identifier: GPL-3.0-or-later
#include "StoryVideoSource.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <cstdio>

namespace quorvane {

// Turns an asset name into a local file URL, copying the bundled video out of the resources the
// first time it is asked for. The cache is checked before the resource is opened, so later calls
// for the same name write nothing.
StoryVideoSource::StoryVideoSource(QString cacheFolder)
    : cacheFolder_(cacheFolder.isEmpty()
                       ? QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/video")
                       : std::move(cacheFolder))
{
}

QString StoryVideoSource::resourcePath(const QString& assetName)
{
    return QStringLiteral(":/video/") + assetName + QLatin1String(extension);
}

QString StoryVideoSource::cachedFilePath(const QString& assetName) const
{
    return QDir(cacheFolder_).filePath(assetName + QLatin1String(extension));
}

std::optional<QUrl> StoryVideoSource::resolve(const QString& assetName) const
{
    if (assetName.isEmpty())
        return std::nullopt;
    const QString cached = cachedFilePath(assetName);
    if (QFileInfo::exists(cached))
        return QUrl::fromLocalFile(cached);

    QFile resource(resourcePath(assetName));
    if (!resource.open(QIODevice::ReadOnly))
        return std::nullopt;
    // QSaveFile does not create folders, so the folder has to exist before the copy is opened.
    QDir().mkpath(QFileInfo(cached).absolutePath());
    QSaveFile copy(cached);
    // The bytes go to a temporary file that takes the final name only at commit, so a short or
    // failed write leaves no partial video for the exists check to accept next time.
    if (!copy.open(QIODevice::WriteOnly) || copy.write(resource.readAll()) != resource.size() || !copy.commit()) {
        std::printf("StoryVideoSource: Failed to copy %s (%s)\n", qPrintable(assetName), qPrintable(copy.errorString()));
        std::fflush(stdout);
        return std::nullopt;
    }
    return QUrl::fromLocalFile(cached);
}

} // namespace quorvane
