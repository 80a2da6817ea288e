// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QColor>
#include <QQuick3DInstancing>
#include <QVector3D>
#include <QtQml/qqmlregistration.h>

#include <vector>

namespace quorvane {

// The instance table of a picture's coloured cubes, one instance per cube
// with its own colour, so every cube draws in one call with one material.
// The owner hands over every instance each time; only the entries that
// changed are packed again, and the table goes to the renderer only when
// one did.
class CubeInstancing : public QQuick3DInstancing {
    Q_OBJECT
    QML_ANONYMOUS

public:
    struct Instance {
        QVector3D position;
        float scale = 1.0f;
        QColor color;

        friend bool operator==(const Instance&, const Instance&) = default;
    };

    explicit CubeInstancing(QQuick3DObject* parent = nullptr);

    void setInstances(const std::vector<Instance>& instances);
    int count() const noexcept { return count_; }
    // What was last handed over, as the renderer reads it, for tests.
    Instance instance(int index) const;
    // How many times the table went to the renderer, for tests.
    int uploads() const noexcept { return uploads_; }

protected:
    QByteArray getInstanceBuffer(int* instanceCount) override;
    QSSGRenderGraphObject* updateSpatialNode(QSSGRenderGraphObject* node) override;

private:
    std::vector<Instance> instances_;
    QByteArray table_;
    int count_ = 0;
    int uploads_ = 0;
};

} // namespace quorvane
