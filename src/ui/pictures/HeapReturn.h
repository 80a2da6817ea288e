// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QQuickWindow;

namespace quorvane {

// Gives the memory a retired screen or 3D view leaves free back to the
// system. glibc keeps freed memory in its arenas (the render thread's
// among them) for reuse; after a screen goes, much of it is never reused
// in one piece, and the resident size would only grow from visit to visit.
// The trim is started once the window has swapped two frames more (by then
// the item is destroyed and the render thread has let go of its textures
// and targets), or after a second where the window swaps none, and runs
// in the thread pool. Requests made meanwhile share one trim.
class HeapReturn {
public:
    static void afterFrames(QQuickWindow* window);
    // Whether a trim asked for has not finished yet.
    static bool pending();
    // How many trims were asked for so far, those that joined one under way
    // included: a trim leaves no other trace than a smaller heap, which is
    // too noisy a reading to tell whether a screen asked for one.
    static int requests();
};

} // namespace quorvane
