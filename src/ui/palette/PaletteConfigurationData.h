// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/catalogue/PaletteConfiguration.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace quorvane {

// A palette configuration on its way through QML to the palette models. A
// default-constructed value holds none, which the palette sheet tells apart
// from a configuration without sections.
class PaletteConfigurationData {
    Q_GADGET
    QML_VALUE_TYPE(paletteConfigurationData)
    Q_PROPERTY(bool isSet READ isSet CONSTANT)

public:
    PaletteConfigurationData() = default;
    explicit PaletteConfigurationData(PaletteConfiguration configuration)
        : configuration_(std::move(configuration))
    {
    }

    bool isSet() const noexcept { return configuration_.has_value(); }
    // The configuration, or one without sections when none is set.
    PaletteConfiguration configurationOrDefault() const { return configuration_.value_or(PaletteConfiguration{}); }

    friend bool operator==(const PaletteConfigurationData&, const PaletteConfigurationData&) = default;

private:
    std::optional<PaletteConfiguration> configuration_;
};

} // namespace quorvane
