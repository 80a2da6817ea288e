// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QQuickItem;

namespace quorvane {

// Takes every 3D node out of the scenes the views under an item draw,
// leaving the views and the nodes' objects in place. Qt Quick 3D 6.4 keeps
// a model's draw data, its cached resource bindings and a geometry's vertex
// buffers in the window's render context, and lets them go only when a view's
// scene manager cleans the node up in a later synchronisation; a view that
// goes together with its scene never does, and all of that stays for the
// window's life. Taken out while their views still stand, the nodes are
// cleaned up by the next frame synchronised, and the item can then go.
class SceneRelease {
public:
    // Returns whether there was a node to take out.
    static bool takeOutNodesUnder(QQuickItem* item);
};

} // namespace quorvane
