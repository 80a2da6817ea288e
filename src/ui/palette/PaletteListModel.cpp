// SPDX-License-Identifier: GPL-3.0-or-later
#include "PaletteListModel.h"

namespace quorvane {

// Both setters ignore an equal value, then store, rebuild and announce. Storing comes first
// because the subclasses' rebuild reads the inputs through the getters.
void PaletteListModel::setBlockDefinitions(const BlockDefinitionList& definitions)
{
    if (definitions == blockDefinitions_)
        return;
    blockDefinitions_ = definitions;
    rebuild();
    emit blockDefinitionsChanged();
}

void PaletteListModel::setConfiguration(const PaletteConfigurationData& configuration)
{
    if (configuration == configuration_)
        return;
    configuration_ = configuration;
    rebuild();
    emit configurationChanged();
}

} // namespace quorvane
