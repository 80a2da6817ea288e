// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QQuick3DGeometry>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace quorvane {

// One of the axis gizmo's letters, "X", "Y" or "Z", as flat bold strokes in
// the XY plane: one unit tall, centred on the origin. Made of triangles
// rather than a 2D text item, which a view does not draw in a scene it
// imports. Any other letter gives an empty geometry.
class AxisLetterGeometry : public QQuick3DGeometry {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString letter READ letter WRITE setLetter NOTIFY letterChanged)

public:
    explicit AxisLetterGeometry(QQuick3DObject* parent = nullptr);

    QString letter() const { return letter_; }
    void setLetter(const QString& letter);

signals:
    void letterChanged();

private:
    QString letter_;
};

} // namespace quorvane
