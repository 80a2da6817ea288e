// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/Diagnostics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace quorvane::testing {

// A fresh folder under the system's temporary folder, removed with all its
// content when the test ends.
class TemporaryFolder {
public:
    TemporaryFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "quorvane-progress-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            throw std::runtime_error("cannot create a temporary folder");
        path_ = pattern;
    }
    ~TemporaryFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& path() const noexcept { return path_; }
    std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

    // The names directly inside the folder, sorted.
    std::vector<std::string> fileNames() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(path_))
            names.push_back(entry.path().filename().string());
        std::ranges::sort(names);
        return names;
    }

private:
    std::filesystem::path path_;
};

inline std::string readText(const std::filesystem::path& path)
{
    std::ifstream stream(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(stream), {});
}

inline void writeText(const std::filesystem::path& path, std::string_view text)
{
    std::ofstream stream(path, std::ios::binary | std::ios::trunc);
    stream << text;
}

// A Unix socket bound at a path, so that the path names a socket, not a file.
class ListeningSocket {
public:
    explicit ListeningSocket(const std::filesystem::path& path)
        : descriptor_(::socket(AF_UNIX, SOCK_STREAM, 0))
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const std::string text = path.string();
        if (descriptor_ < 0 || text.size() >= sizeof(address.sun_path))
            throw std::runtime_error("cannot make a socket at " + text);
        text.copy(address.sun_path, text.size());
        if (::bind(descriptor_, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0)
            throw std::runtime_error("cannot bind a socket at " + text);
    }
    ~ListeningSocket() { ::close(descriptor_); }
    ListeningSocket(const ListeningSocket&) = delete;
    ListeningSocket& operator=(const ListeningSocket&) = delete;

private:
    int descriptor_;
};

// Every diagnostic line printed while it lives.
class CapturedLines {
public:
    CapturedLines()
        : sink_([this](std::string_view line) { lines_.emplace_back(line); })
    {
    }
    const std::vector<std::string>& lines() const noexcept { return lines_; }
    void clear() { lines_.clear(); }

private:
    std::vector<std::string> lines_;
    Diagnostics::ScopedSink sink_;
};

// Detects whether an operation wrote a file: plants a marker text that no
// store would write, and a write replaces it.
class WriteCounter {
public:
    explicit WriteCounter(std::filesystem::path path)
        : path_(std::move(path))
    {
    }

    // Runs the step and counts one write when the file changed under it.
    template<class Step>
    void run(Step&& step)
    {
        writeText(path_, marker);
        std::forward<Step>(step)();
        if (readText(path_) != marker)
            ++count_;
    }

    int count() const noexcept { return count_; }

private:
    static constexpr std::string_view marker = "write-counter marker";
    std::filesystem::path path_;
    int count_ = 0;
};

// Makes every write past `bytes` fail as on a full disk (EFBIG), for as long
// as it lives. Works for any user, root included, unlike read-only folders.
class ScopedFileSizeLimit {
public:
    explicit ScopedFileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &previous_);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = previous_;
        limited.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~ScopedFileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    ScopedFileSizeLimit(const ScopedFileSizeLimit&) = delete;
    ScopedFileSizeLimit& operator=(const ScopedFileSizeLimit&) = delete;

private:
    rlimit previous_{};
    void (*previousHandler_)(int) = nullptr;
};

// Sets or clears one environment variable and restores it afterwards.
class ScopedEnvironmentVariable {
public:
    ScopedEnvironmentVariable(const char* name, std::optional<std::string> value)
        : name_(name)
    {
        if (const char* old = std::getenv(name))
            previous_ = old;
        apply(value);
    }
    ~ScopedEnvironmentVariable() { apply(previous_); }
    ScopedEnvironmentVariable(const ScopedEnvironmentVariable&) = delete;
    ScopedEnvironmentVariable& operator=(const ScopedEnvironmentVariable&) = delete;

private:
    void apply(const std::optional<std::string>& value)
    {
        if (value)
            ::setenv(name_, value->c_str(), 1);
        else
            ::unsetenv(name_);
    }

    const char* name_;
    std::optional<std::string> previous_;
};

} // namespace quorvane::testing
