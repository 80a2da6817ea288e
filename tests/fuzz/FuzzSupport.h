// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the fuzz targets share: the input as text, a hard failure for a broken
// property, the workspace in an order-free form for round-trip comparisons,
// and a scratch folder for the targets that go through the progress files.

#include "core/Clock.h"
#include "core/JsonFwd.h"
#include "core/workspace/WorkspaceModel.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace quorvane::fuzz {

inline std::string_view asText(const std::uint8_t* data, std::size_t size)
{
    return {reinterpret_cast<const char*>(data), size};
}

// Prints what broke and aborts, so libFuzzer keeps the input as a crash.
[[noreturn]] void fail(std::string_view property, std::string_view detail = {});

// Drops the model's diagnostic lines for the life of the process: damaged
// input makes the stores and the editor print one per input.
void silenceDiagnostics();

// Aborts unless both documents are equal, showing both.
void requireEqual(const Json& first, const Json& second, std::string_view property);

// The workspace's JSON form with each map's entries sorted by key and the
// root ids sorted. The maps have no order of their own, so two equal
// documents can write their entries in different orders; this form cannot.
Json orderFreeJson(const WorkspaceModel& workspace);

// Aborts unless the undo history's direct copy of the workspace is exactly
// the document its JSON round trip gives: the same text, character for
// character, with every map yielding its entries in the same order.
void requireDirectCopyIsRoundTrip(const WorkspaceModel& workspace);

// A folder of this process's own, emptied by clear(); on a memory file
// system when there is one, since the progress targets write a file per input.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const noexcept { return path_; }
    void clear() const;

private:
    std::filesystem::path path_;
};

// Writes bytes to path, replacing what was there.
void writeFile(const std::filesystem::path& path, std::string_view bytes);

// Empties folder and writes bytes there as fileName, the one file a store
// then finds at its start; returns the file's path.
std::filesystem::path placeInput(const ScratchFolder& folder, std::string_view fileName, std::string_view bytes);

// The stores' clock, fixed so that what they move aside has one name.
const Clock& fixedClock();

// The text of every regular file directly in folder whose name starts with
// prefix, concatenated in name order.
std::string filesStartingWith(const std::filesystem::path& folder, std::string_view prefix);

// After a store loaded file, which held original: false when the file is
// still there (the store read it); true when it went aside, which must have
// kept it as "<file>.corrupt-…", byte for byte.
bool wentAside(const std::filesystem::path& file, std::string_view original);

} // namespace quorvane::fuzz
