// SPDX-License-Identifier: GPL-3.0-or-later
#include "KdeGlobalsWatcher.h"

#include "app/motion/KdeGlobals.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <string>
#include <vector>

namespace quorvane {
namespace {

const QString fileName = QStringLiteral("kdeglobals");
// A settings file is a few kilobytes; anything far larger is not one.
constexpr qint64 largestFileRead = 1 << 20;

std::string fileText(const QString& path)
{
    // Opening a named pipe would wait for a writer, and the game with it.
    if (!QFileInfo(path).isFile())
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.read(largestFileRead).toStdString();
}

} // namespace

KdeGlobalsWatcher::KdeGlobalsWatcher(QObject* parent)
    : QObject(parent)
    , folders_(QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation))
{
    connect(&watcher_, &QFileSystemWatcher::fileChanged, this, &KdeGlobalsWatcher::reread);
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, &KdeGlobalsWatcher::reread);
    reread();
}

void KdeGlobalsWatcher::reread()
{
    std::vector<std::string> texts;
    for (const QString& folder : folders_)
        texts.push_back(fileText(QDir(folder).filePath(fileName)));
    watchWhatExists();
    const MotionSetting setting = KdeGlobals::animationSetting(texts);
    if (setting == setting_)
        return;
    setting_ = setting;
    emit changed();
}

void KdeGlobalsWatcher::watchWhatExists()
{
    // A file renamed over or removed drops out of the watch; the player's
    // folder tells when one comes back.
    if (!folders_.isEmpty() && QFileInfo(folders_.first()).isDir() && !watcher_.directories().contains(folders_.first()))
        watcher_.addPath(folders_.first());
    for (const QString& folder : folders_) {
        const QString path = QDir(folder).filePath(fileName);
        if (QFileInfo::exists(path) && !watcher_.files().contains(path))
            watcher_.addPath(path);
    }
}

} // namespace quorvane
