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
    const auto file = fuzz::placeInput(folder, Store::fileName, original);

    Store store(folder.path(), clock);
    const std::set<std::string> loaded = (store.*identifiers)();
    if (fuzz::wentAside(file, original)) {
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
    fuzz::silenceDiagnostics();

    const std::string original(fuzz::asText(data, size));
    check<StoryProgressStore>(folder, fuzz::fixedClock(), original, &StoryProgressStore::seenFragmentIDs);
    check<TutorialProgressStore>(folder, fuzz::fixedClock(), original, &TutorialProgressStore::seenLevelIDs);
    return 0;
}
