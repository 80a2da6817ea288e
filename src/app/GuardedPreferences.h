// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <filesystem>
#include <optional>

namespace quorvane {

// Every read and write of the player's preferences, each preceded by the
// check the start makes (PreferencesFileGuard): the settings writer reads
// and replaces whatever stands at the file's path when it syncs, following a
// link, so a file replaced while the game runs (by a link out of the home or
// into a folder another copy keeps, a pipe, a damaged or huge file) would be
// read or written through. What no longer passes, and any link other than
// the one the start accepted, is moved aside and told once (fileKeptAside);
// the settings known so far are written to a new regular file in its place.
// Until the start names the file (watch), as in tests, nothing is checked.
class GuardedPreferences : public QObject {
    Q_OBJECT

public:
    static GuardedPreferences& instance();

    // From now on, the file at that path is checked before each access; home
    // as PreferencesFileGuard takes it. The file as it stands now is the
    // one the start accepted.
    void watch(std::filesystem::path file, std::optional<std::filesystem::path> home);

    QVariant value(const QString& key, const QVariant& fallback = {});
    void setValue(const QString& key, const QVariant& value);
    void remove(const QString& key);

    // For a start that must touch no file: the stored value when the file
    // can be read as it stands, nothing otherwise; never moves anything.
    static QVariant peek(const QString& key);

signals:
    // The file was replaced while the game ran and was moved there; or, when
    // it could not be moved, left untouched where it is (and the settings go
    // to a folder of this run's own).
    void fileKeptAside(const QString& keptAs);
    void fileLeftUntouched(const QString& file);

private:
    GuardedPreferences() = default;
    // Checks the file, moving it aside and writing the known settings anew
    // when it no longer passes.
    void guard();
    // What the settings hold now, for a file made again.
    void remember();

    std::optional<std::filesystem::path> file_;
    std::optional<std::filesystem::path> home_;
    // Where the link the start accepted led; none when it was no link.
    std::optional<std::filesystem::path> acceptedTarget_;
    QVariantMap known_;
};

} // namespace quorvane
