// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/catalogue/PaletteSectionConfig.h"

#include "core/Hashing.h"
#include "core/JsonReader.h"
#include "core/JsonWriter.h"

namespace quorvane {

// Carries one palette section to and from JSON and reduces it to a hash. Braced initialisers are
// evaluated from left to right, so the keys are read in the order the fields are declared, and the
// first one that fails stops the reading before the later ones are tried.
PaletteSectionConfig decodeJson(const JsonReader& json, JsonTag<PaletteSectionConfig>)
{
    return PaletteSectionConfig{
        .category = json.required<BlockCategory>("category"),
        .layout = json.required<PaletteSectionLayout>("layout"),
        .blockOrder = json.required<std::vector<std::string>>("blockOrder"),
        .isVisible = json.required<bool>("isVisible"),
        .order = json.required<std::int64_t>("order"),
    };
}

Json encodeJson(const PaletteSectionConfig& section)
{
    return JsonObjectWriter()
        .write("category", section.category)
        .write("layout", section.layout)
        .write("blockOrder", section.blockOrder)
        .write("isVisible", section.isVisible)
        .write("order", section.order)
        .take();
}

} // namespace quorvane

std::size_t std::hash<quorvane::PaletteSectionConfig>::operator()(const quorvane::PaletteSectionConfig& section) const noexcept
{
    using namespace quorvane;
    std::size_t seed = 0;
    hashText(seed, title(section.category));
    hashCombine(seed, std::hash<PaletteSectionLayout>{}(section.layout));
    // The number of names goes in before the names themselves, so the hash input shows where the
    // list ends and the visibility flag begins, even though sections differ in how many names they
    // list.
    hashCombine(seed, section.blockOrder.size());
    for (const std::string& name : section.blockOrder)
        hashText(seed, name);
    hashCombine(seed, section.isVisible ? 1 : 0);
    hashCombine(seed, std::hash<std::int64_t>{}(section.order));
    return seed;
}
