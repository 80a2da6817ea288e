// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QQuick3DTextureData>
#include <QtQml/qqmlregistration.h>

namespace quorvane {

// A square picture of one gray, made in memory: the surroundings the level
// board's glass reflects, as a light probe.
class UniformGrayImage : public QQuick3DTextureData {
    Q_OBJECT
    QML_ELEMENT
    // The gray as shown on screen (sRGB), 0 (black) ... 1 (white); clamped.
    Q_PROPERTY(double gray READ gray WRITE setGray NOTIFY grayChanged)

public:
    static constexpr int side = 64;

    explicit UniformGrayImage(QQuick3DObject* parent = nullptr);

    double gray() const noexcept { return gray_; }
    void setGray(double gray);

signals:
    void grayChanged();

private:
    void rebuild();

    double gray_ = 0.5;
};

} // namespace quorvane
