// SPDX-License-Identifier: GPL-3.0-or-later
// Hands the same bytes to the story and the tutorial progress stores as their
// files, and checks for each: an unreadable file is kept aside byte for byte
// with the store empty, and a readable one survives a save and reload.

#include "FuzzSupport.h"

#include "core/Clock.h"
#include "game/progress/StoryProgressStore.h"
#include "game/progress/TutorialProgressStore.h"

#include <filesystem>
#include <set>
#include <string>

using namespace quorvane;

namespace {

template<class Store, class Identifiers>
void check(const fuzz::ScratchFolder& folder, const Clock& clock, const std::string& original, Identifiers identifiers)
{
    folder.clear();
    const auto file = folder.path() / Store::fileName;
    fuzz::writeFile(file, original);

    Store store(folder.path(), clock);
    const std::set<std::string> loaded = (store.*identifiers)();
    if (!std::filesystem::exists(file)) {
        if (fuzz::filesStartingWith(folder.path(), std::string(Store::fileName) + ".corrupt-") != original)
            fuzz::fail("an unreadable progress file is kept aside unchanged", Store::fileName);
        if (!loaded.empty())
            fuzz::fail("an unreadable progress file leaves the store empty", Store::fileName);
        return;
    }

    store.save();
    const Store reloaded(folder.path(), clock);
    if ((reloaded.*identifiers)() != loaded)
        fuzz::fail("load -> save -> load gives the same identifiers", Store::fileName);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const fuzz::ScratchFolder folder;
    static const ManualClock clock(Clock::TimePoint(std::chrono::seconds(1'700'000'000)));
    fuzz::silenceDiagnostics();

    const std::string original(fuzz::asText(data, size));
    check<StoryProgressStore>(folder, clock, original, &StoryProgressStore::seenFragmentIDs);
    check<TutorialProgressStore>(folder, clock, original, &TutorialProgressStore::seenLevelIDs);
    return 0;
}
