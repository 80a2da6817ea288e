// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/progress/ProgressFile.h"

#include "core/Diagnostics.h"
#include "game/progress/AtomicFile.h"
#include "game/progress/ProgressDataFolder.h"
#include "game/progress/TrustedLink.h"

#include <array>
#include <ctime>
#include <exception>
#include <stdexcept>

#include <sys/stat.h>

namespace quorvane {

namespace {

std::string untrustedLinkDescription(const std::filesystem::path& path)
{
    return path.string() + " is a link, and not one to a regular file of the player's own inside their home";
}

} // namespace

ProgressFile::ProgressFile(std::string fileName, std::optional<std::filesystem::path> folderOverride,
                           Wording wording, const Clock& clock, std::size_t maxBytes)
    : fileName_(std::move(fileName))
    , folderOverride_(std::move(folderOverride))
    , wording_(wording)
    , clock_(clock)
    , maxBytes_(maxBytes)
{
}

std::filesystem::path ProgressFile::location() const
{
    return (folderOverride_ ? *folderOverride_ : ProgressDataFolder::locate()) / fileName_;
}

bool ProgressFile::load(const std::function<void(std::string_view text)>& decode)
{
    std::filesystem::path path;
    try {
        path = location();
    } catch (const std::exception& error) {
        report(wording_.loadFailure, error.what());
        return false;
    }

    // Saves cut short by a killed process would otherwise pile up beside the file.
    AtomicFile::removeStaleTemporaryFiles(path);
    readThrough_.reset();

    std::error_code existence;
    const std::filesystem::file_status status = std::filesystem::symlink_status(path, existence);
    if (status.type() == std::filesystem::file_type::not_found)
        return false;
    std::filesystem::path source = path;
    if (std::filesystem::is_symlink(status)) {
        const auto target = TrustedLink::target(path, TrustedLink::playerHome());
        if (!target) {
            report(wording_.loadFailure, untrustedLinkDescription(path));
            moveAside(path);
            return false;
        }
        source = *target;
        readThrough_ = source;
        AtomicFile::removeStaleTemporaryFiles(source);
    }

    try {
        decode(AtomicFile::read(source, maxBytes_));
        noteOtherNames(source);
        return true;
    } catch (const std::exception& error) {
        report(wording_.loadFailure, error.what());
    }
    moveAside(path);
    return false;
}

bool ProgressFile::save(const std::function<std::string()>& encode)
{
    if (untouchedFile_)
        return refuseOverUntouchedFile();
    std::filesystem::path path;
    try {
        path = location();
        std::filesystem::create_directories(path.parent_path());
        const std::string bytes = encode();
        if (bytes.size() > maxBytes_)
            throw std::length_error("the file would take " + std::to_string(bytes.size())
                                    + " bytes, more than the " + std::to_string(maxBytes_) + " the game reads back");
        path = writtenFile(path);
        if (untouchedFile_)
            return refuseOverUntouchedFile();
        AtomicFile::write(path, bytes);
        finishWrite(std::nullopt);
        return true;
    } catch (const std::exception& error) {
        report(wording_.saveFailure, error.what());
        finishWrite(SaveFailure::fromException(error, path.parent_path()));
    }
    return false;
}

std::filesystem::path ProgressFile::writtenFile(const std::filesystem::path& path)
{
    std::error_code error;
    if (!std::filesystem::is_symlink(std::filesystem::symlink_status(path, error)))
        return path;
    if (auto target = TrustedLink::target(path, TrustedLink::playerHome()); target && target == readThrough_)
        return *target;
    // A link made since the load, even a trusted one: what it leads to was
    // never read, and may be a file another copy of the game keeps in a
    // folder it holds. Kept aside as the load keeps one, never written
    // through, and refused like any file that cannot be moved.
    if (moveAside(path))
        linkKeptAsideWhileRunning_ = keptAsideFile_;
    return path;
}

bool ProgressFile::refuseOverUntouchedFile()
{
    constexpr std::string_view refusal = "the unreadable file could not be moved aside and is kept as it is";
    report(wording_.saveFailure, refusal);
    finishWrite(SaveFailure{SaveFailure::Reason::unreadableFileKept, std::string(refusal), *untouchedFile_});
    return false;
}

void ProgressFile::remove(const std::function<std::string()>& encodeEmpty)
{
    std::filesystem::path path;
    try {
        path = location();
        // Deleting the link would leave the file it leads to (in a synced
        // folder, say) with the old progress, and the next save would write
        // a file of its own here.
        if (TrustedLink::target(path, TrustedLink::playerHome())) {
            save(encodeEmpty);
            return;
        }
        // Removing a missing file succeeds quietly: there is nothing to forget.
        std::filesystem::remove(path);
        untouchedFile_.reset();
        finishWrite(std::nullopt);
        return;
    } catch (const std::exception& error) {
        report("Failed to delete file", error.what());
        finishWrite(SaveFailure::fromException(error, path.parent_path()));
    }
}

std::optional<std::filesystem::path> ProgressFile::keepCopyAside()
{
    try {
        const std::filesystem::path path = location();
        const std::filesystem::path target = freeCorruptFilePath(path, clock_.now());
        std::filesystem::copy_file(readThrough_.value_or(path), target);
        Diagnostics::print(std::string(wording_.storeName) + ": Kept a copy of the file as " + target.string() + ".");
        return target;
    } catch (const std::exception& error) {
        report("Failed to keep a copy of the file", error.what());
    }
    return std::nullopt;
}

void ProgressFile::noteOtherNames(const std::filesystem::path& source)
{
    // Saves replace the file whole, by renaming a new one over it, so that a
    // crash or a full disk never leaves it half written. Writing in place
    // instead would keep its other names following, but a kill mid-write
    // would damage every name at once; so the file gets a name of its own at
    // the next save, and the player is told that the others stay behind.
    struct stat status {};
    if (::stat(source.c_str(), &status) == 0 && S_ISREG(status.st_mode) && status.st_nlink > 1) {
        hardLinkedFile_ = source;
        Diagnostics::print(std::string(wording_.storeName) + ": " + source.string() + " has "
                           + std::to_string(status.st_nlink - 1)
                           + " other name(s); saving gives it a file of its own and they keep the old content.");
    }
}

void ProgressFile::finishWrite(std::optional<SaveFailure> failure)
{
    lastSaveFailure_ = failure;
    // Last, and with its own copy: the observer may save this file again.
    if (saveObserver_)
        saveObserver_(failure);
}

void ProgressFile::reportSaveFailure(std::string_view description) const
{
    report(wording_.saveFailure, description);
}

std::string ProgressFile::corruptFileName(std::string_view fileName, Clock::TimePoint time)
{
    const std::time_t seconds = std::chrono::system_clock::to_time_t(
        std::chrono::time_point_cast<std::chrono::system_clock::duration>(time));
    std::tm utc{};
    ::gmtime_r(&seconds, &utc);
    std::array<char, 32> stamp{};
    std::strftime(stamp.data(), stamp.size(), "%Y%m%dT%H%M%SZ", &utc);
    return std::string(fileName) + ".corrupt-" + stamp.data();
}

std::filesystem::path ProgressFile::freeCorruptFilePath(const std::filesystem::path& path, Clock::TimePoint time)
{
    // Two failures within one second must not overwrite the first kept file.
    const std::string baseName = corruptFileName(path.filename().string(), time);
    std::filesystem::path target = path.parent_path() / baseName;
    // Without throwing: a name the file system refuses fails the rename after.
    // A link kept aside earlier counts too, wherever it leads.
    std::error_code existence;
    for (int attempt = 2; std::filesystem::exists(std::filesystem::symlink_status(target, existence)); ++attempt)
        target = path.parent_path() / (baseName + "-" + std::to_string(attempt));
    return target;
}

void ProgressFile::report(std::string_view action, std::string_view description) const
{
    std::string line;
    line.append(wording_.storeName).append(": ").append(action).append(" (").append(description).append(").");
    Diagnostics::print(line);
}

bool ProgressFile::moveAside(const std::filesystem::path& path)
{
    const std::filesystem::path target = freeCorruptFilePath(path, clock_.now());
    std::error_code error;
    std::filesystem::rename(path, target, error);
    if (error)
        untouchedFile_ = path;
    else
        keptAsideFile_ = target;
    std::string line(wording_.storeName);
    if (error)
        line.append(": Failed to move the unreadable file aside (").append(error.message()).append(").");
    else
        line.append(": Kept the unreadable file as ").append(target.string()).append(".");
    Diagnostics::print(line);
    return !error;
}

} // namespace quorvane
