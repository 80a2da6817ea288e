// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/UndoManager.h"

#include "core/workspace/WorkspaceTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace quorvane {
namespace {

using testing::idFor;
using testing::makeBlock;
using Stack = std::vector<WorkspaceModel>;

// Snapshots tell each other apart by their one block's id.
WorkspaceModel snapshot(int n)
{
    WorkspaceModel model;
    // The number is narrowed to one byte, so snapshots stay distinct for values from 0 to 255.
    model.addBlock(makeBlock(idFor(static_cast<std::uint8_t>(n))));
    return model;
}

// Builds an expected stack in the order the manager keeps it: oldest first, newest at the back.
Stack snapshots(std::initializer_list<int> ns)
{
    Stack stack;
    for (int n : ns)
        stack.push_back(snapshot(n));
    return stack;
}

TEST(UndoManager, EmptyHistoryGivesNothingAndChangesNothing)
{
    UndoManager manager;
    // The default limit of 50 is what the test with 51 records below relies on.
    EXPECT_EQ(manager.maxUndoActions().get(), 50);
    EXPECT_FALSE(manager.canUndo());
    EXPECT_FALSE(manager.canRedo());
    // The current state passed in must not end up on the other stack when there is nothing to
    // return, which the two emptiness checks below confirm.
    EXPECT_EQ(manager.undo(snapshot(1)), std::nullopt);
    EXPECT_EQ(manager.redo(snapshot(1)), std::nullopt);
    EXPECT_TRUE(manager.undoStack().get().empty());
    EXPECT_TRUE(manager.redoStack().get().empty());
}

TEST(UndoManager, UndoAndRedoSwapSnapshots)
{
    UndoManager manager;
    manager.record(snapshot(1));
    manager.record(snapshot(2));

    // Undo trades the current state for the newest recorded one. With 1 and 2 recorded and 3
    // current, it returns 2, leaves {1} to undo and puts 3 on the redo stack.
    EXPECT_EQ(manager.undo(snapshot(3)), snapshot(2));
    EXPECT_EQ(manager.undoStack().get(), snapshots({1}));
    EXPECT_EQ(manager.redoStack().get(), snapshots({3}));
    EXPECT_TRUE(manager.canRedo());

    // Redo is the mirror image: 4 goes onto the undo stack and 3 comes back.
    EXPECT_EQ(manager.redo(snapshot(4)), snapshot(3));
    EXPECT_EQ(manager.undoStack().get(), snapshots({1, 4}));
    EXPECT_FALSE(manager.canRedo());

    // Returns 4 and puts 5 on the redo stack, so that the next record has something to forget.
    manager.undo(snapshot(5));
    ASSERT_TRUE(manager.canRedo());
    manager.record(snapshot(6)); // a new edit forgets what could be redone
    EXPECT_FALSE(manager.canRedo());
    EXPECT_EQ(manager.undoStack().get(), snapshots({1, 6}));
}

TEST(UndoManager, RecordKeepsAtMostTheLimitDroppingOneOldestPerCall)
{
    UndoManager manager;
    // One record more than the default limit, so snapshot 1 is dropped and 2 becomes the oldest.
    for (int n = 1; n <= 51; ++n)
        manager.record(snapshot(n));
    // This must stop the test on failure, because front and back below need a stack that isn't
    // empty.
    ASSERT_EQ(manager.undoStack().get().size(), 50u);
    EXPECT_EQ(manager.undoStack().get().front(), snapshot(2));
    EXPECT_EQ(manager.undoStack().get().back(), snapshot(51));

    // A lowered limit is reached one snapshot per record, not at once.
    manager.maxUndoActions().set(10);
    // The stack holds 50 against a limit of 10. Adding 52 makes 51 and one drop brings it back to
    // 50, with 3 now the oldest.
    manager.record(snapshot(52));
    EXPECT_EQ(manager.undoStack().get().size(), 50u);
    EXPECT_EQ(manager.undoStack().get().front(), snapshot(3));
}

// What a record lets go comes back to the caller, the oldest snapshot first.
TEST(UndoManager, RecordHandsBackTheSnapshotsItLetsGo)
{
    // The prepare step brings a new manager to a starting state; released is what the following
    // record of snapshot 9 must return.
    struct Case {
        const char* name;
        std::function<void(UndoManager&)> prepare;
        Stack released;
    };
    const std::vector<Case> cases{
        {"within the limit", [](UndoManager& m) { m.record(snapshot(1)); }, {}},
        {"past the limit", [](UndoManager& m) { m.maxUndoActions().set(1); m.record(snapshot(1)); }, snapshots({1})},
        {"the redo side",
         [](UndoManager& m) {
             m.record(snapshot(1));
             m.undo(snapshot(2));
         },
         snapshots({2})},
        {"both",
         [](UndoManager& m) {
             // After these steps 1 is left to undo and 6 to redo, with a limit of 0. Recording 9
             // drops 1 for the limit and 6 from the redo side, in that order. Since one call drops
             // just one old snapshot, 9 itself stays on the stack.
             m.record(snapshot(1));
             m.record(snapshot(3));
             m.undo(snapshot(6));
             m.maxUndoActions().set(0);
         },
         snapshots({1, 6})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UndoManager manager;
        c.prepare(manager);
        EXPECT_EQ(manager.record(snapshot(9)), c.released);
        EXPECT_EQ(manager.undoStack().get().back(), snapshot(9));
        EXPECT_TRUE(manager.redoStack().get().empty());
    }
}

TEST(UndoManager, ALimitOfZeroKeepsNothing)
{
    UndoManager manager;
    manager.maxUndoActions().set(0);
    // The stack was empty, so the one snapshot dropped for the limit is the one just recorded.
    manager.record(snapshot(1));
    EXPECT_FALSE(manager.canUndo());
}

TEST(UndoManager, NotificationsPerOperation)
{
    struct Case {
        const char* name;
        std::function<void(UndoManager&)> prepare;
        std::function<void(UndoManager&)> act;
        int undoNotifications;
        int redoNotifications;
    };
    const auto nothing = [](UndoManager&) {};
    // Recording past the limit notifies the undo side twice, once more than a plain record. Record
    // and clear notify the redo side even when it was empty already, whereas setting a stack to an
    // equal value stays silent, as does an undo without history.
    const Case cases[] = {
        {"record", nothing, [](UndoManager& m) { m.record(snapshot(1)); }, 1, 1},
        {"record past the limit", [](UndoManager& m) { m.maxUndoActions().set(1); m.record(snapshot(1)); },
         [](UndoManager& m) { m.record(snapshot(2)); }, 2, 1},
        {"undo", [](UndoManager& m) { m.record(snapshot(1)); }, [](UndoManager& m) { m.undo(snapshot(2)); }, 1, 1},
        {"undo without history", nothing, [](UndoManager& m) { m.undo(snapshot(2)); }, 0, 0},
        {"clear when already empty", nothing, [](UndoManager& m) { m.clear(); }, 1, 1},
        {"writing an equal stack", [](UndoManager& m) { m.record(snapshot(1)); },
         [](UndoManager& m) { m.undoStack().set(snapshots({1})); }, 0, 0},
        {"writing another stack", [](UndoManager& m) { m.record(snapshot(1)); },
         [](UndoManager& m) { m.undoStack().set(snapshots({2})); }, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UndoManager manager;
        c.prepare(manager);
        int undoCount = 0;
        int redoCount = 0;
        // Connected after prepare, so that the counts cover the act step alone.
        Subscription onUndo = manager.undoStack().didChange().connect([&] { ++undoCount; });
        Subscription onRedo = manager.redoStack().didChange().connect([&] { ++redoCount; });
        c.act(manager);
        EXPECT_EQ(undoCount, c.undoNotifications);
        EXPECT_EQ(redoCount, c.redoNotifications);
    }
}

} // namespace
} // namespace quorvane
