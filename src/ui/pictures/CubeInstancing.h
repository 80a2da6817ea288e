// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QColor>
#include <QQuick3DInstancing>
#include <QVector3D>
#include <QtQml/qqmlregistration.h>

namespace quorvane {

// The instance table of one kind of cell (cubes or wireframes) of a picture
// scene. The scene fills it; this class only packs and hands it over.
class CubeInstancing : public QQuick3DInstancing {
    Q_OBJECT
    QML_ANONYMOUS

public:
    struct Instance {
        QVector3D position;
        float scale = 1.0f;
        QColor color;
    };

    explicit CubeInstancing(QQuick3DObject* parent = nullptr);

    void setInstances(const std::vector<Instance>& instances);
    int count() const noexcept { return count_; }
    // What was last handed over, for tests.
    Instance instance(int index) const;

protected:
    QByteArray getInstanceBuffer(int* instanceCount) override;

private:
    QByteArray table_;
    int count_ = 0;
};

} // namespace quorvane
