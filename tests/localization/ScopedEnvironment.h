// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdlib>
#include <optional>
#include <string>

namespace quorvane::testing {

// Clears the locale variables for one test and restores them afterwards, so
// that the machine's own language never leaks into a lookup's fallback.
class ScopedLocaleEnvironment {
public:
    ScopedLocaleEnvironment()
    {
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (const char* value = std::getenv(names[i]))
                saved_[i] = value;
            ::unsetenv(names[i]);
        }
    }

    ~ScopedLocaleEnvironment()
    {
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (saved_[i])
                ::setenv(names[i], saved_[i]->c_str(), 1);
            else
                ::unsetenv(names[i]);
        }
    }

    ScopedLocaleEnvironment(const ScopedLocaleEnvironment&) = delete;
    ScopedLocaleEnvironment& operator=(const ScopedLocaleEnvironment&) = delete;

    void set(const char* name, const char* value) { ::setenv(name, value, 1); }

private:
    static constexpr std::array names{"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    std::array<std::optional<std::string>, names.size()> saved_;
};

} // namespace quorvane::testing
