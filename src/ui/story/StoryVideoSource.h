// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QUrl>

#include <optional>

namespace quorvane {

// Finds the file of a story video by its asset name. The videos ship as
// resources (":/video/<name>.webm"), which the media backend cannot read, so
// each is copied once, atomically, into a cache folder and played from there.
// A copy already in the folder is used as it is.
class StoryVideoSource {
public:
    static constexpr const char* extension = ".webm";

    // The user's own cache folder unless given: the shared temporary folder
    // of this platform would play whatever file another user left there.
    explicit StoryVideoSource(QString cacheFolder = {});

    // The video's file, or none when no such video ships or the copy cannot
    // be written.
    std::optional<QUrl> resolve(const QString& assetName) const;

    QString cachedFilePath(const QString& assetName) const;
    static QString resourcePath(const QString& assetName);

private:
    QString cacheFolder_;
};

} // namespace quorvane
