// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/catalogue/PaletteSectionConfig.h"

#include "core/JsonReader.h"
#include "core/JsonWriter.h"

namespace quorvane {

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
