// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QQuick3DGeometry>
#include <QtQml/qqmlregistration.h>

namespace quorvane {

// A 1 x 1 x 1 box about its centre whose edges and corners are rounded off
// to `radius` (0 gives sharp edges), with smooth normals, for the level
// board's glass: its rounded rims catch the light at a grazing angle where a
// sharp box shows none.
class ChamferedBoxGeometry : public QQuick3DGeometry {
    Q_OBJECT
    QML_ELEMENT
    // Clamped to 0 ... 0.5.
    Q_PROPERTY(double radius READ radius WRITE setRadius NOTIFY radiusChanged)

public:
    // The steps that round off each edge.
    static constexpr int edgeSegments = 3;

    explicit ChamferedBoxGeometry(QQuick3DObject* parent = nullptr);

    double radius() const noexcept { return radius_; }
    void setRadius(double radius);

signals:
    void radiusChanged();

private:
    void rebuild();

    double radius_ = 0.025;
};

} // namespace quorvane
