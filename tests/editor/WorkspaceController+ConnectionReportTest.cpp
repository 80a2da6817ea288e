// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/WorkspaceController.h"

#include "WorkspaceControllerTestSupport.h"
#include "core/JsonWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace quorvane {
namespace {

using testing::CapturedLines;
using testing::ControllerFixture;
using testing::idFor;
using Lines = std::vector<std::string>;

// add (300, 200) holds num (50, 50) in its left socket; num2 stands free at
// (12.26, -3), measured as 120 by 48.
class ReportFixture : public ControllerFixture {
public:
    // The blocks must be placed before connect, which looks up their sockets. The uneven position
    // of num2 is there to show how the report rounds.
    ReportFixture()
    {
        add = place("add", "Add", {300, 200});
        num = place("num", "Number", {50, 50});
        num2 = place("num2", "Number", {12.26, -3});
        // Gives num2 a size, so its frame can be told apart in the report from the zeros printed
        // for a block that has not been measured.
        block(num2)->blockPosition().set(BlockPosition{Rect(0, 0, 120, 48), {}});
        connect(num, add, 0);
    }

    // The report prints ids in this short form, so expected lines are built with the same call.
    std::string id8(const Uuid& id) const { return id.shortString(); }
    std::string left() const { return id8(inputSocket(add, 0).id); }
    std::string right() const { return id8(inputSocket(add, 1).id); }
    std::string output() const { return id8(outputSocket(num).id); }
    // Needs num to be connected to add still; once num is detached there is no first element to
    // take.
    BlockConnection seat() const { return connectionsBetween(num, add).at(0); }

    // Calls the report directly instead of going through a refused connection. The sockets are
    // fixed to num's output and add's left input whatever blocks are passed, so child and parent
    // may be ids that are not in the document.
    Lines report(const Uuid& child, const Uuid& parent, const WorkspaceModel::Connections& conflicts) const
    {
        // Must exist before the call, since it collects what is printed while it is alive.
        CapturedLines captured;
        controller.debugConnectionState(child, outputSocket(num), parent, inputSocket(add, 0), conflicts);
        return captured.lines;
    }

    Uuid add, num, num2;
};

TEST(WorkspaceControllerConnectionReport, AnOccupiedSocketIsReportedInFull)
{
    ReportFixture f;
    const std::string seat = f.id8(f.seat().id);
    CapturedLines captured;

    // The left socket is already held by num, so this attempt is refused, and the refusal prints
    // the report.
    ASSERT_FALSE(f.connect(f.num2, f.add, 0));

    // Progress lines come before the refusal, so the test looks for that line and compares what
    // follows it.
    const auto report = std::ranges::find(captured.lines, "❌ WorkspaceController.createConnection - socket already connected");
    ASSERT_NE(report, captured.lines.end());
    // Numbers are printed with one decimal, so 12.26 becomes 12.3. The attempt came from num2, yet
    // num's output id is expected: both are Number blocks and take their sockets from the same
    // definition. The right socket is empty because connect filled socket 0 alone.
    const Lines expected{
        "🧭 WorkspaceController.debugConnectionState - socket occupancy snapshot",
        "  attempt: fromBlock=" + f.id8(f.num2) + ", fromSocket=" + f.output() + " -> toBlock=" + f.id8(f.add)
            + ", toSocket=" + f.left() + ", toSocketPosition=left",
        "  workspace: blocks=3, connections=1, incomingToTarget=1",
        "  sourceBlock: id=" + f.id8(f.num2)
            + ", parent=nil, isChild=false, position=(12.3, -3.0), frame=x:0.0, y:0.0, w:120.0, h:48.0",
        "  targetBlock: id=" + f.id8(f.add)
            + ", parent=nil, isChild=false, position=(300.0, 200.0), frame=x:0.0, y:0.0, w:0.0, h:0.0, "
              "targetSocketFrame=nil",
        "  targetDefinitionSockets: [" + f.left() + ":filled, " + f.right() + ":empty]",
        "  conflict[0]: id=" + seat + ", fromBlock=" + f.id8(f.num) + ", fromSocket=" + f.output()
            + ", sourcePos=(50.0, 50.0), sourceParent=" + f.id8(f.add),
        "  incomingToTargetSummary: [" + seat + ":" + f.id8(f.num) + "->" + f.left() + "]",
    };
    // Compares through to the last captured line, so an extra line after the report would fail as
    // well.
    EXPECT_EQ(Lines(report + 1, captured.lines.end()), expected);
}

TEST(WorkspaceControllerConnectionReport, MissingDataIsPrintedNotRefused)
{
    // The lines in present must each appear somewhere in the report, in whatever order;
    // absentPrefixes lists line beginnings that must not occur. They are functions of the fixture
    // because the ids are known once it is built.
    struct Case {
        const char* name;
        std::function<void(ReportFixture&)> setUp;
        std::function<Lines(ReportFixture&)> report;
        std::function<Lines(ReportFixture&)> present;
        Lines absentPrefixes;
    };
    // Missing blocks are reported as such and don't stop the report. The conflict lines come from
    // the list passed in: with an empty list none is printed, even though num still sits in the
    // socket.
    const Case cases[] = {
        {"the parent is not in the document", [](ReportFixture&) {},
         [](ReportFixture& f) { return f.report(f.num2, idFor(0xEE), {}); },
         [](ReportFixture&) {
             // The one connection in the document ends at add, not at the unknown parent, so the
             // total is 1 and the incoming count is 0.
             return Lines{"  targetBlock: missing from workspace",
                          "  workspace: blocks=3, connections=1, incomingToTarget=0",
                          "  incomingToTargetSummary: []"};
         },
         {"  targetDefinitionSockets:"}},
        {"the child is not in the document", [](ReportFixture&) {},
         [](ReportFixture& f) { return f.report(idFor(0xEE), f.add, {}); },
         [](ReportFixture&) { return Lines{"  sourceBlock: missing from workspace"}; }, {"  conflict["}},
        {"nothing ends at the parent", [](ReportFixture& f) { f.controller.detachBlock(f.num); },
         [](ReportFixture& f) { return f.report(f.num2, f.add, {}); },
         [](ReportFixture& f) {
             // Detaching num removed the document's one connection, so both counts fall to 0 and
             // both sockets read empty.
             return Lines{"  workspace: blocks=3, connections=0, incomingToTarget=0",
                          "  targetDefinitionSockets: [" + f.left() + ":empty, " + f.right() + ":empty]",
                          "  incomingToTargetSummary: []"};
         },
         {}},
        {"a measured socket frame",
         [](ReportFixture& f) {
             // Socket frames are stored in the parent block's position data under the socket's id.
             // With an entry for the left socket, the report prints its frame where it otherwise
             // says nil.
             f.block(f.add)->blockPosition().modify([&](BlockPosition& position) {
                 position.socketsPositions[f.inputSocket(f.add, 0).id] = Rect(1, 2, 3, 4);
             });
         },
         [](ReportFixture& f) { return f.report(f.num2, f.add, {}); },
         [](ReportFixture& f) {
             return Lines{"  targetBlock: id=" + f.id8(f.add)
                          + ", parent=nil, isChild=false, position=(300.0, 200.0), frame=x:0.0, y:0.0, w:0.0, "
                            "h:0.0, targetSocketFrame=x:1.0, y:2.0, w:3.0, h:4.0"};
         },
         {}},
        {"conflicts in the order given, one whose child is gone", [](ReportFixture&) {},
         [](ReportFixture& f) {
             // This connection exists in the list alone and is not added to the document. Its
             // child is unknown, so position and parent are printed as nil, while the ids still
             // come from the connection itself.
             const BlockConnection stray{idFor(0xC0), idFor(0xEE), idFor(0xC1), f.add, f.inputSocket(f.add, 0).id};
             return f.report(f.num2, f.add, {f.seat(), stray});
         },
         [](ReportFixture& f) {
             return Lines{"  conflict[0]: id=" + f.id8(f.seat().id) + ", fromBlock=" + f.id8(f.num)
                              + ", fromSocket=" + f.output() + ", sourcePos=(50.0, 50.0), sourceParent="
                              + f.id8(f.add),
                          "  conflict[1]: id=" + f.id8(idFor(0xC0)) + ", fromBlock=" + f.id8(idFor(0xEE))
                              + ", fromSocket=" + f.id8(idFor(0xC1)) + ", sourcePos=nil, sourceParent=nil"};
         },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReportFixture f;
        c.setUp(f);
        // Taken after setUp, so that the comparison at the end covers the report alone.
        const std::string before = encodeJson(f.controller.workspace().get()).dump();
        // The version is checked as well as the content, because a write that leaves the content
        // equal would not show in the JSON.
        const std::int64_t version = f.controller.workspaceVersion().get();

        const Lines lines = c.report(f);

        for (const std::string& line : c.present(f))
            EXPECT_NE(std::ranges::find(lines, line), lines.end()) << line;
        for (const std::string& prefix : c.absentPrefixes) {
            EXPECT_TRUE(std::ranges::none_of(lines, [&](const std::string& line) { return line.starts_with(prefix); }))
                << prefix;
        }
        // The heading comes first whichever blocks are missing.
        EXPECT_EQ(lines.front(), "🧭 WorkspaceController.debugConnectionState - socket occupancy snapshot");
        EXPECT_EQ(encodeJson(f.controller.workspace().get()).dump(), before);
        EXPECT_EQ(f.controller.workspaceVersion().get(), version);
    }
}

} // namespace
} // namespace quorvane
