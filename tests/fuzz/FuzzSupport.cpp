// SPDX-License-Identifier: GPL-3.0-or-later
#include "FuzzSupport.h"

#include "core/Diagnostics.h"
#include "core/JsonWriter.h"
#include "core/workspace/WorkspaceCopy.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <utility>
#include <vector>

#include <unistd.h>

namespace quorvane::fuzz {

void fail(std::string_view property, std::string_view detail)
{
    // A string_view need not end in a NUL, so each length is passed as the precision, which printf
    // expects as an int.
    std::fprintf(stderr, "fuzz property broken: %.*s\n%.*s\n", static_cast<int>(property.size()), property.data(),
                 static_cast<int>(detail.size()), detail.data());
    std::abort();
}

void silenceDiagnostics()
{
    // The static is built on the first call and later calls do nothing, so a target may call this
    // for every input.
    static const Diagnostics::ScopedSink quiet([](std::string_view) {});
}

void requireEqual(const Json& first, const Json& second, std::string_view property)
{
    // The dumps are made only on a mismatch, so inputs that pass do not pay for them.
    if (first != second)
        fail(property, "first:  " + first.dump() + "\nsecond: " + second.dump());
}

void requireDirectCopyIsRoundTrip(const WorkspaceModel& workspace)
{
    const auto roundTrip = WorkspaceCopy::jsonRoundTrip(workspace);
    const auto direct = WorkspaceCopy::make(workspace);
    // Presence is compared first: once both agree, testing one of them is enough to dereference
    // both below.
    if (roundTrip.has_value() != direct.has_value())
        fail("the direct copy exists exactly when the round trip gives one",
             std::string("round trip: ") + (roundTrip ? "a copy" : "nothing")
                 + ", direct: " + (direct ? "a copy" : "nothing"));
    if (roundTrip)
        requireEqual(Json(encodeJsonText(*roundTrip)), Json(encodeJsonText(*direct)),
                     "the direct copy is the round trip's document");
}

namespace {

// [key1, value1, key2, value2, ...] with the pairs sorted by key (then value,
// which only matters for keys the reader has already made unique).
Json sortedFlatMap(const Json& flat)
{
    std::vector<std::pair<Json, Json>> pairs;
    for (std::size_t index = 0; index + 1 < flat.size(); index += 2)
        pairs.emplace_back(flat[index], flat[index + 1]);
    // Keys are compared by their dumped text, and each value travels with its key: ["b", 1, "a",
    // 2] becomes ["a", 2, "b", 1].
    std::ranges::sort(pairs, [](const auto& a, const auto& b) { return a.first.dump() < b.first.dump(); });
    Json sorted = Json::array();
    for (auto& [key, value] : pairs) {
        sorted.push_back(std::move(key));
        sorted.push_back(std::move(value));
    }
    return sorted;
}

} // namespace

Json orderFreeJson(const WorkspaceModel& workspace)
{
    Json json = encodeJson(workspace);
    for (const char* map : {"blocks", "connections", "astNodes"})
        json[map] = sortedFlatMap(json[map]);
    // The ids are sorted in a copy, which then replaces the array; repeated ids are kept.
    std::vector<Json> rootIDs(json["rootNodeIDs"].begin(), json["rootNodeIDs"].end());
    std::ranges::sort(rootIDs, [](const Json& a, const Json& b) { return a.dump() < b.dump(); });
    json["rootNodeIDs"] = rootIDs;
    return json;
}

ScratchFolder::ScratchFolder()
{
    std::error_code error;
    const std::filesystem::path memory("/dev/shm");
    // The error_code overload makes a missing /dev/shm answer false instead of throwing. It must
    // also be writable, or the system's temporary folder is used.
    const std::filesystem::path base = std::filesystem::is_directory(memory, error) && ::access("/dev/shm", W_OK) == 0
        ? memory
        : std::filesystem::temp_directory_path();
    std::string pattern = (base / "quorvane-fuzz-XXXXXX").string();
    // mkdtemp creates the folder and overwrites the X's in pattern with the name it chose, so
    // path_ can be taken from pattern only afterwards.
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create a scratch folder under " + base.string());
    path_ = pattern;
}

ScratchFolder::~ScratchFolder()
{
    // With an error_code the removal reports failure without throwing; an exception leaving a
    // destructor would end the process.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

void ScratchFolder::clear() const
{
    // The entries go but the folder stays, so path() remains usable for the next input.
    for (const auto& entry : std::filesystem::directory_iterator(path_))
        std::filesystem::remove_all(entry.path());
}

void writeFile(const std::filesystem::path& path, std::string_view bytes)
{
    std::ofstream stream(path, std::ios::binary | std::ios::trunc);
    stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A failed open or write leaves the stream in a failed state, and flushing brings out errors
    // still held back by buffering, so this one test covers all three.
    if (!stream.flush())
        throw std::runtime_error("cannot write " + path.string());
}

std::filesystem::path placeInput(const ScratchFolder& folder, std::string_view fileName, std::string_view bytes)
{
    // Clearing comes first, so that files left by an earlier input, including ones moved aside, do
    // not mix with this one.
    folder.clear();
    const std::filesystem::path file = folder.path() / fileName;
    writeFile(file, bytes);
    return file;
}

const Clock& fixedClock()
{
    static const ManualClock clock(Clock::TimePoint(std::chrono::seconds(1'700'000'000)));
    return clock;
}

std::string filesStartingWith(const std::filesystem::path& folder, std::string_view prefix)
{
    std::vector<std::filesystem::path> matches;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.is_regular_file() && entry.path().filename().string().starts_with(prefix))
            matches.push_back(entry.path());
    }
    // Directory iteration has no fixed order; sorting makes the joined text the same on every run.
    std::ranges::sort(matches);
    std::string text;
    for (const auto& path : matches) {
        std::ifstream stream(path, std::ios::binary);
        text.append(std::istreambuf_iterator<char>(stream), {});
    }
    return text;
}

bool wentAside(const std::filesystem::path& file, std::string_view original)
{
    if (std::filesystem::exists(file))
        return false;
    const std::string name = file.filename().string();
    // For a file "x.json" this joins every file starting with "x.json.corrupt-". An extra
    // non-empty copy would lengthen the text and fail too, so the folder must hold none from
    // earlier inputs, which placeInput() sees to.
    if (filesStartingWith(file.parent_path(), name + ".corrupt-") != original)
        fail("an unreadable file is kept aside unchanged", name);
    return true;
}

} // namespace quorvane::fuzz
