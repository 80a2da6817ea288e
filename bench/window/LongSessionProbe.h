// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace quorvane {

class GameWindow;

// A long session in one process, as a player spends it: after a warm-up of
// one visit to each chapter (its tab, its first level opened from its slot
// and left), level visits and chapter-tab round trips by clicks, the
// resident memory read after the warm-up, after the visits and at the end.
// Memory the game keeps for every screen it has shown grows with every
// visit; what it caches once does not. Reports through ProbeReport:
// session.board, session.warm, session.afterVisits, session.end (MiB
// resident), session.growth (end less warm), session.peak, and the heap
// malloc counts in use after the warm-up and at the end
// (session.heapWarm, session.heapEnd): resident memory beyond it is kept
// free by the allocator.
class LongSessionProbe {
public:
    LongSessionProbe(int visits, int tabTrips);

    // Zero when every step could be taken.
    int run();

private:
    // The chapter's board shown and standing still, clicking its tab first
    // when another chapter shows.
    bool showChapter(GameWindow& game, int chapter);
    // The level in the slot opened by a click and left by Back, back to the
    // board standing still.
    bool visitLevel(GameWindow& game, int chapter, int index);
    // The window left to finish what it draws, then its resident memory.
    static double settledResidentMiB(GameWindow& game);
    // What malloc counts as in use, in MiB.
    static double heapInUseMiB();

    int visits_;
    int tabTrips_;
};

} // namespace quorvane
