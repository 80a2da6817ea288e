// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoreApplication>
#include <QObject>

#include <memory>

namespace quorvane {

// Lets go of an instance table or a geometry that 3D views draw, so that it
// goes only once the current turn of the event loop is over. A picture taken
// down destroys its scene and its views in one pass; were the table destroyed
// first, its models would fall back to drawing one plain cube, and the
// renderer would build that cube's pipeline while the scene is torn down.
template <typename T>
void releaseAfterViews(std::unique_ptr<T>& object)
{
    T* released = object.release();
    if (!released)
        return;
    if (QCoreApplication* application = QCoreApplication::instance()) {
        // Owned by the application until then, so none is left behind at exit.
        released->setParent(application);
        released->deleteLater();
    } else {
        delete released;
    }
}

} // namespace quorvane
