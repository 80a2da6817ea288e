// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

class QQuickWindow;

namespace quorvane {

// Lets a press act when the release of the press before it never arrived
// (the window system lost it, or the window lost the pointer meanwhile).
// Qt Quick keeps the grab that earlier press took until a release comes,
// so the next press would find its point still grabbed: a tap handler, as
// the board's tiles use, never takes a grabbed point, so that press and its
// release act on nothing. A press with no other button down can have no
// rightful grab yet: the grab left over is let go (its holder told, as on a
// cancel) before the press is delivered.
class LostReleaseGuard : public QObject {
    Q_OBJECT

public:
    // Guards the window for as long as it lives.
    static void install(QQuickWindow& window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit LostReleaseGuard(QQuickWindow& window);
};

} // namespace quorvane
