// SPDX-License-Identifier: GPL-3.0-or-later
#include "BenchHome.h"

#pragma push_macro("emit")
#undef emit
#include "../BenchmarkSession.h"
#include "editor/WorkspaceController.h"
#include "ui/bridge/BlockDisplayValue.h"
#include "game/progress/PlayerProgressStore.h"
#include "game/progress/TutorialProgressStore.h"
#pragma pop_macro("emit")

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <set>
#include <stdexcept>

namespace quorvane {

// Lays out a temporary home on disk and describes it to a child process through environment
// variables. The constructor writes the settings and progress files, the copy constructor
// duplicates them into a new folder, and the two keep methods add a solution or a session to the
// stored progress. A home must be prepared before it is copied, since a copy takes the files as
// they are at that moment.
BenchHome::BenchHome()
{
    QDir().mkpath(path("config/Quorvane"));
    QDir().mkpath(path("data/Quorvane"));
    QDir().mkpath(path("runtime"));
    QDir().mkpath(path("cache")); // Mesa makes its cache's folder only inside an existing one
    // The XDG rules want the runtime folder open to its owner alone.
    QFile::setPermissions(path("runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile settings(path("config/Quorvane/Quorvane.conf"));
    if (!settings.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot write the benchmark's settings");
    settings.write("[General]\nHasSeenStartupMnemonicIntro=true\nHasSeenMissionBrief=true\n");

    PlayerProgressStore progress(path("data/Quorvane").toStdString());
    TutorialProgressStore tutorials(path("data/Quorvane").toStdString());
    std::set<std::string> all;
    for (const GameLevel& level : GameLevel::allLevels()) {
        all.insert(level.id);
        tutorials.markSeen(level.id);
    }
    tutorials.save();
    // Handed over only after the loop, as the move gives up the set's contents.
    progress.state().completedLevelIDs = std::move(all);
    progress.save();
}

// folder_ is left to its default constructor, which makes a new temporary directory, since a
// QTemporaryDir cannot be copied. The cache folder is left out of the list on purpose, so nothing
// cached in the other home comes along.
BenchHome::BenchHome(const BenchHome& other)
{
    for (const char* folder : {"config", "data", "runtime"}) {
        // Lists files only, at any depth. Hidden ones have to be asked for, or they would be
        // skipped.
        QDirIterator files(other.path(folder), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        // Made even when the source folder holds no files, as the loop below would then create
        // nothing.
        QDir().mkpath(path(folder));
        while (files.hasNext()) {
            const QString source = files.next();
            // Cuts off the other home's folder and keeps the rest: a file at data/Quorvane/a there
            // becomes data/Quorvane/a here.
            const QString target = path(folder) + source.mid(other.path(folder).size());
            QDir().mkpath(QFileInfo(target).path());
            if (!QFile::copy(source, target))
                throw std::runtime_error("cannot copy the benchmark's home");
        }
    }
    // Empty, but there: Mesa makes its cache's folder only inside an existing one.
    QDir().mkpath(path("cache"));
    // The folder was newly made here, so the permissions of the other home's runtime folder have
    // to be set again.
    QFile::setPermissions(path("runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// Only puts the name together; creating the file or folder is left to the caller.
QString BenchHome::path(const char* folder) const
{
    return folder_.filePath(QString::fromLatin1(folder));
}

void BenchHome::keepReferenceSolution(const std::string& levelID)
{
    const BenchmarkSession session;
    PlayerProgressStore progress(path("data/Quorvane").toStdString());
    // The workspace is built in a separate session, and just the store's files under data carry it
    // to the measured process.
    progress.markCompleted(levelID, session.referenceWorkspace(levelID));
}

void BenchHome::keepUnfinishedSession(const std::string& levelID)
{
    BenchmarkSession session;
    session.playReference(levelID);
    WorkspaceController& controller = session.session().controller();
    const WorkspaceModel& workspace = controller.workspace().get();
    for (const auto& [id, block] : workspace.blocks) {
        const BasicColor colour = swatchColor(*block, workspace);
        // White turns black and any other colour turns white, so the new value differs from the
        // old one.
        const BasicColor other = colour == BasicColor::white ? BasicColor::black : BasicColor::white;
        // Goes on to the next block until the controller accepts an edit. Leaving at once keeps it
        // to one change and ends the walk over the blocks as soon as the workspace has been
        // edited.
        if (controller.setColorValue(id, other))
            break;
    }
    PlayerProgressStore progress(path("data/Quorvane").toStdString());
    progress.recordSession(levelID, BenchmarkSession::level(levelID).chapter, levelID,
                           controller.workspace().get());
}

QProcessEnvironment BenchHome::environment() const
{
    // Starts from the caller's own environment, so variables not named below reach the process
    // unchanged, while each insert replaces an inherited value.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), folder_.path());
    environment.insert(QStringLiteral("XDG_DATA_HOME"), path("data"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), path("config"));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), path("cache"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), path("runtime"));
    // Caches that could otherwise be set to live elsewhere, and carry one
    // run's compiled shaders or scanned plugins into the next.
    for (const char* mesa : {"MESA_SHADER_CACHE_DIR", "MESA_GLSL_CACHE_DIR"})
        environment.insert(QString::fromLatin1(mesa), path("cache/mesa_shader_cache"));
    for (const char* registry : {"GST_REGISTRY", "GST_REGISTRY_1_0"})
        environment.insert(QString::fromLatin1(registry), path("cache/gstreamer-1.0/registry.bin"));
    environment.insert(QStringLiteral("QML_DISK_CACHE_PATH"), path("cache/qmlcache"));
    // Inherited values of these could point the pipeline cache at a file outside the home or
    // switch a cache off, so that copies would no longer start alike.
    for (const char* unwanted : {"QSG_RHI_PIPELINE_CACHE_LOAD", "QSG_RHI_PIPELINE_CACHE_SAVE",
                                 "MESA_SHADER_CACHE_DISABLE", "MESA_GLSL_CACHE_DISABLE", "QML_DISABLE_DISK_CACHE"})
        environment.remove(QString::fromLatin1(unwanted));
    // No sound server, as on a machine without a sound card, so the figures
    // are the drawing's and do not depend on whether one runs.
    environment.insert(QStringLiteral("PULSE_SERVER"), QStringLiteral("unix:/nonexistent"));
    return environment;
}

} // namespace quorvane
