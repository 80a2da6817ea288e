// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/progress/AtomicFile.h"

#include <cerrno>
#include <cstdint>
#include <string>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quorvane {

namespace {

[[noreturn]] void failWithErrno(int error, std::string_view action, const std::filesystem::path& path)
{
    throw std::system_error(error, std::generic_category(), std::string(action) + " " + path.string());
}

// Closes on every path out, so an early throw leaks no descriptor.
class FileDescriptor {
public:
    explicit FileDescriptor(int descriptor)
        : descriptor_(descriptor)
    {
    }
    ~FileDescriptor()
    {
        if (descriptor_ >= 0)
            ::close(descriptor_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int get() const noexcept { return descriptor_; }
    // close() reports late write errors of some file systems, so its result counts.
    int release()
    {
        const int result = ::close(descriptor_);
        descriptor_ = -1;
        return result;
    }

private:
    int descriptor_;
};

void writeAll(int descriptor, std::string_view bytes, const std::filesystem::path& path)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            failWithErrno(errno, "Cannot write", path);
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

// Makes the rename itself durable; a folder that cannot be synced (some file
// systems refuse) still holds the complete new file, so that is no failure.
void syncFolder(const std::filesystem::path& folder)
{
    FileDescriptor descriptor(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (descriptor.get() >= 0)
        ::fsync(descriptor.get());
}

} // namespace

std::string AtomicFile::read(const std::filesystem::path& path, std::size_t maxBytes)
{
    // Without waiting: opening a named pipe for reading would otherwise block
    // until some writer comes, which may be never. A terminal must not become
    // the game's own either.
    FileDescriptor descriptor(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (descriptor.get() < 0)
        failWithErrno(errno, "Cannot open", path);
    struct stat status {};
    if (::fstat(descriptor.get(), &status) != 0)
        failWithErrno(errno, "Cannot read", path);
    // A pipe, device or socket has no content of its own to read whole.
    if (!S_ISREG(status.st_mode))
        failWithErrno(EINVAL, "Cannot read what is not a regular file:", path);
    if (static_cast<std::uintmax_t>(status.st_size) > maxBytes)
        failWithErrno(EFBIG, "Cannot read more than " + std::to_string(maxBytes) + " bytes of", path);

    std::string content;
    // Exactly the file's size, so the text is not copied as it grows.
    content.reserve(static_cast<std::size_t>(status.st_size));
    std::vector<char> buffer(64 * 1024);
    for (;;) {
        const ssize_t count = ::read(descriptor.get(), buffer.data(), buffer.size());
        if (count < 0) {
            if (errno == EINTR)
                continue;
            failWithErrno(errno, "Cannot read", path);
        }
        if (count == 0)
            return content;
        content.append(buffer.data(), static_cast<std::size_t>(count));
        // The file may grow while it is read.
        if (content.size() > maxBytes)
            failWithErrno(EFBIG, "Cannot read more than " + std::to_string(maxBytes) + " bytes of", path);
    }
}

std::string AtomicFile::temporaryFilePrefix(const std::filesystem::path& path)
{
    return "." + path.filename().string() + ".tmp-";
}

std::size_t AtomicFile::removeStaleTemporaryFiles(const std::filesystem::path& path, std::chrono::seconds minimumAge)
{
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    const std::string prefix = temporaryFilePrefix(path);
    // mkstemp replaces exactly six characters, so nothing else can match.
    const std::size_t nameLength = prefix.size() + 6;
    const auto latestStale = std::filesystem::file_time_type::clock::now() - minimumAge;

    std::size_t removed = 0;
    std::error_code error;
    for (std::filesystem::directory_iterator entries(folder, error), end; !error && entries != end;
         entries.increment(error)) {
        const std::string name = entries->path().filename().string();
        if (name.size() != nameLength || !name.starts_with(prefix))
            continue;
        std::error_code entryError;
        if (!entries->is_regular_file(entryError) || entries->is_symlink(entryError))
            continue;
        const auto written = entries->last_write_time(entryError);
        if (entryError || written > latestStale)
            continue;
        if (std::filesystem::remove(entries->path(), entryError))
            ++removed;
    }
    return removed;
}

void AtomicFile::write(const std::filesystem::path& path, std::string_view bytes)
{
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    std::string temporaryName = (folder / (temporaryFilePrefix(path) + "XXXXXX")).string();
    FileDescriptor descriptor(::mkstemp(temporaryName.data()));
    if (descriptor.get() < 0)
        failWithErrno(errno, "Cannot create a temporary file for", path);
    const std::filesystem::path temporaryPath(temporaryName);

    try {
        writeAll(descriptor.get(), bytes, temporaryPath);
        if (::fsync(descriptor.get()) != 0)
            failWithErrno(errno, "Cannot flush", temporaryPath);
        if (descriptor.release() != 0)
            failWithErrno(errno, "Cannot close", temporaryPath);
        if (::rename(temporaryPath.c_str(), path.c_str()) != 0)
            failWithErrno(errno, "Cannot replace", path);
    } catch (...) {
        ::unlink(temporaryPath.c_str());
        throw;
    }
    syncFolder(folder);
}

} // namespace quorvane
