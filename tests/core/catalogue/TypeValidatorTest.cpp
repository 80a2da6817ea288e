// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/catalogue/TypeValidator.h"

#include "core/workspace/WorkspaceTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quorvane {
namespace {

using testing::idFor;

// Checks how TypeValidator judges a plug: first for a single socket, then for a connection between
// blocks in a workspace, and finally for the path search that finds loops. The fixture links block
// ids to definitions and definitions to sockets, and its validate helper passes that state on, so
// a test changes the state first and asks afterwards. Connections name the child and its output
// socket before the parent and its input socket. The path tests use bare connection lists and need
// no definitions.
Socket socketOf(std::uint8_t tag, SocketType type, SocketPosition position)
{
    return Socket{idFor(tag), type, position, std::nullopt};
}

// Each of the two answers about occupancy is paired with a fitting and an unfitting node.
TEST(TypeValidator, ValidateSocketTestsOccupancyBeforeType)
{
    struct Case {
        const char* name;
        SocketType socketType;
        bool occupied;
        NodeType node;
        ValidationResult expected;
    };
    // The last row settles the order: a color does not fit a number socket, so testing the type
    // first would give invalidType instead of socketOccupied.
    const Case cases[] = {
        {"free, fitting", SocketType::boolean, false, NodeType::booleanOperator(BooleanOperator::or_),
         ValidationResult::valid},
        {"free, unfitting", SocketType::number, false, NodeType::variable(), ValidationResult::invalidType},
        {"occupied, fitting", SocketType::variable, true, NodeType::number(), ValidationResult::socketOccupied},
        {"occupied, unfitting", SocketType::number, true, NodeType::color(), ValidationResult::socketOccupied},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Socket socket = socketOf(1, c.socketType, SocketPosition::left);
        // The id belongs to no block here. Its mere presence has to make the socket count as
        // occupied.
        if (c.occupied)
            socket.connectedNodeID = idFor(2);
        EXPECT_EQ(TypeValidator::validateSocket(socket, c.node), c.expected);
    }
}

// Three definitions and a workspace of four blocks:
//   add1 (Add)  holds  number1 (Number) in its left socket
//   add2 (Add)  is a root with nothing plugged in
//   and1 (AND)  is a root with nothing plugged in
class ConnectionValidation : public ::testing::Test {
protected:
    // Socket tags share the high digit of their definition: 0x11 to 0x13 belong to 0x10, 0x21 to
    // 0x20, and 0x31 and 0x32 to 0x30.
    const Uuid addDefinition = idFor(0x10);
    const Uuid numberDefinition = idFor(0x20);
    const Uuid andDefinition = idFor(0x30);

    // These are template sockets, and socketOf leaves them unconnected. What is plugged in on the
    // workspace is recorded in its connections instead. The bottom sockets are handed to the
    // definitions as outputs, the others as inputs.
    const Socket addLeft = socketOf(0x11, SocketType::expression, SocketPosition::left);
    const Socket addRight = socketOf(0x12, SocketType::expression, SocketPosition::right);
    const Socket addOutput = socketOf(0x13, SocketType::expression, SocketPosition::bottom);
    const Socket numberOutput = socketOf(0x21, SocketType::number, SocketPosition::bottom);
    const Socket andTop = socketOf(0x31, SocketType::boolean, SocketPosition::top);
    const Socket andOutput = socketOf(0x32, SocketType::boolean, SocketPosition::bottom);

    // Ids of placed blocks, separate from the definition ids. add1 and add2 share one definition
    // and hence the same socket ids, so a place on the workspace is only identified by block and
    // socket together.
    const Uuid add1 = idFor(0xA1);
    const Uuid add2 = idFor(0xA2);
    const Uuid number1 = idFor(0xB1);
    const Uuid and1 = idFor(0xC1);

    // Not const, because some tests alter them. GoogleTest builds a new fixture for each test, so
    // such changes do not carry over.
    TypeValidator::BlockDefinitions definitions;
    ConnectionGraph workspace;

    void SetUp() override
    {
        // The map key repeats the id given to the definition. Both must agree with the ids in
        // blockDefinitionIDs, or a block would lead to no definition.
        definitions.emplace(addDefinition, BlockDefinition(addDefinition, "Add", BlockCategory::operators,
                                                           std::nullopt, BlockShape::rounded, {addLeft, addRight},
                                                           addOutput, NodeType::arithmeticOperator(ArithmeticOperator::add)));
        definitions.emplace(numberDefinition,
                            BlockDefinition(numberDefinition, "Number", BlockCategory::numbers, std::nullopt,
                                            BlockShape::rounded, {}, numberOutput, NodeType::number()));
        definitions.emplace(andDefinition, BlockDefinition(andDefinition, "AND", BlockCategory::logicOperators,
                                                           std::nullopt, BlockShape::puzzleLeft, {andTop},
                                                           andOutput, NodeType::booleanOperator(BooleanOperator::and_)));
        workspace.blockDefinitionIDs = {
            {add1, addDefinition}, {add2, addDefinition}, {number1, numberDefinition}, {and1, andDefinition}};
        // The child comes first: number1 plugs its output into add1's left socket. Swapping the
        // two would turn the tree upside down for the path search.
        workspace.connections = {BlockConnection{idFor(0xF1), number1, numberOutput.id, add1, addLeft.id}};
    }

    // The kind is passed separately and is not derived from the child's definition, so a case can
    // offer a kind that differs from its child block.
    ValidationResult validate(const Uuid& child, const Uuid& childSocket, const Uuid& parent,
                              const Uuid& parentSocket, const NodeType& kind) const
    {
        return TypeValidator::validateConnection(child, childSocket, parent, parentSocket, workspace, definitions,
                                                 kind);
    }
};

TEST_F(ConnectionValidation, ChecksRunInOrderAndTheFirstThatDecidesWins)
{
    // Only the kind handed to validate changes with these two; the definitions stay as SetUp made
    // them.
    const NodeType addKind = NodeType::arithmeticOperator(ArithmeticOperator::add);
    const NodeType andKind = NodeType::booleanOperator(BooleanOperator::and_);
    struct Case {
        const char* name;
        Uuid child, childSocket, parent, parentSocket;
        NodeType kind;
        ValidationResult expected;
    };
    // Most rows spoil one part of the fitting first row. The two self-connections show the order:
    // add1 into its own expression socket passes the type check and is then circular, while an
    // arithmetic kind offered to and1's boolean socket already stops at invalidType. In the row
    // for a lacking socket, number1 has a definition without inputs, so addRight's id cannot be
    // found there.
    const Case cases[] = {
        {"fitting", add2, addOutput.id, add1, addRight.id, addKind, ValidationResult::valid},
        {"missing child block", idFor(0xEE), addOutput.id, add1, addRight.id, addKind,
         ValidationResult::invalidType},
        {"missing parent block", add2, addOutput.id, idFor(0xEE), addRight.id, addKind,
         ValidationResult::invalidType},
        {"child by an input socket", add2, addLeft.id, add1, addRight.id, addKind, ValidationResult::invalidType},
        {"parent's output socket as target", add2, addOutput.id, add1, addOutput.id, addKind,
         ValidationResult::invalidType},
        {"boolean into an expression socket", and1, andOutput.id, add1, addRight.id, andKind,
         ValidationResult::invalidType},
        {"itself, fitting", add1, addOutput.id, add1, addRight.id, addKind, ValidationResult::circularConnection},
        {"itself, unfitting: type comes first", and1, andOutput.id, and1, andTop.id, addKind,
         ValidationResult::invalidType},
        {"a socket the parent lacks", add2, addOutput.id, number1, addRight.id, addKind,
         ValidationResult::invalidType},
        // The workspace socket holds number1, but the template socket is
        // free: occupancy on the workspace is the caller's to check.
        {"onto a filled workspace socket", add2, addOutput.id, add1, addLeft.id, addKind, ValidationResult::valid},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(validate(c.child, c.childSocket, c.parent, c.parentSocket, c.kind), c.expected);
    }
}

TEST_F(ConnectionValidation, PluggingABlockIntoItsDescendantIsCircular)
{
    // add2 now sits in add1's right socket: offering add1 to add2 closes a loop.
    workspace.connections.push_back(BlockConnection{idFor(0xF2), add2, addOutput.id, add1, addRight.id});
    // add1 would become the child of add2, which is already below add1. The type fits, so only the
    // loop can refuse it.
    EXPECT_EQ(validate(add1, addOutput.id, add2, addLeft.id, NodeType::arithmeticOperator(ArithmeticOperator::add)),
              ValidationResult::circularConnection);
    // The arguments are the child to be plugged in, then its new parent. A loop arises when the
    // parent is already reachable downward from the child: add1 reaches add2, but add2 has nothing
    // below it.
    EXPECT_TRUE(TypeValidator::wouldCreateCycle(add1, add2, workspace.connections));
    EXPECT_FALSE(TypeValidator::wouldCreateCycle(add2, add1, workspace.connections));
}

TEST_F(ConnectionValidation, AnEmptyWorkspaceOrCatalogueRefusesEverything)
{
    const NodeType addKind = NodeType::arithmeticOperator(ArithmeticOperator::add);
    const TypeValidator::BlockDefinitions noDefinitions;
    // The same four ids and kind are valid against the full fixture, so the refusal can only come
    // from the empty catalogue.
    EXPECT_EQ(TypeValidator::validateConnection(add2, addOutput.id, add1, addRight.id, workspace, noDefinitions,
                                                addKind),
              ValidationResult::invalidType);
    // With an empty graph the block ids lead to no definition, even though the catalogue is full.
    EXPECT_EQ(TypeValidator::validateConnection(add2, addOutput.id, add1, addRight.id, ConnectionGraph{},
                                                definitions, addKind),
              ValidationResult::invalidType);
}

TEST_F(ConnectionValidation, AnOccupiedTemplateSocketIsReportedBeforeItsType)
{
    // addLeft is const and shared by the fixture, so a copy is filled instead.
    Socket filledLeft = addLeft;
    filledLeft.connectedNodeID = idFor(0x99);
    // SetUp has already stored this key, and emplace would leave that entry unchanged.
    // insert_or_assign replaces it.
    definitions.insert_or_assign(addDefinition,
                                 BlockDefinition(addDefinition, "Add", BlockCategory::operators, std::nullopt,
                                                 BlockShape::rounded, {filledLeft, addRight}, addOutput,
                                                 NodeType::arithmeticOperator(ArithmeticOperator::add)));
    // A boolean operator does not fit an expression socket either, so socketOccupied shows that
    // occupancy is tested first here too.
    EXPECT_EQ(validate(and1, andOutput.id, add1, addLeft.id, NodeType::booleanOperator(BooleanOperator::and_)),
              ValidationResult::socketOccupied);
}

TEST(TypeValidatorPaths, PathsRunDownwardOnly)
{
    // top <- middle <- bottom, and a separate root.
    const Uuid top = idFor(1), middle = idFor(2), bottom = idFor(3), other = idFor(4);
    // In each entry the second id is the child and the fourth the parent: middle hangs below top,
    // and bottom below middle.
    const std::vector<BlockConnection> connections = {
        {idFor(10), middle, idFor(20), top, idFor(30)},
        {idFor(11), bottom, idFor(21), middle, idFor(31)},
    };
    // Two steps down, from top through middle, so the search has to go beyond direct children.
    EXPECT_TRUE(TypeValidator::pathExists(top, bottom, connections));
    EXPECT_TRUE(TypeValidator::pathExists(top, middle, connections));
    EXPECT_FALSE(TypeValidator::pathExists(bottom, top, connections));
    EXPECT_FALSE(TypeValidator::pathExists(top, other, connections));
    EXPECT_FALSE(TypeValidator::pathExists(top, top, connections)) << "the start itself is not compared";
    // No path leads from other to itself, so wouldCreateCycle has to treat equal child and parent
    // as a loop on its own.
    EXPECT_TRUE(TypeValidator::wouldCreateCycle(other, other, connections));
}

TEST(TypeValidatorPaths, ACyclicTableFromADamagedFileStillEnds)
{
    // a <- b <- c <- a: every block is its own ancestor.
    const Uuid a = idFor(1), b = idFor(2), c = idFor(3), outside = idFor(4);
    // The third entry puts a below c and closes the ring.
    const std::vector<BlockConnection> connections = {
        {idFor(10), b, idFor(20), a, idFor(30)},
        {idFor(11), c, idFor(21), b, idFor(31)},
        {idFor(12), a, idFor(22), c, idFor(32)},
    };
    // The search for outside never succeeds, so it must remember the blocks it has visited.
    // Otherwise it would go round a, b and c without end.
    EXPECT_FALSE(TypeValidator::pathExists(a, outside, connections));
    EXPECT_TRUE(TypeValidator::pathExists(a, c, connections));
    // Unlike the path from top to top in the tree, this one is found: the search leaves a and
    // meets it again as a child of c.
    EXPECT_TRUE(TypeValidator::pathExists(a, a, connections));
}

} // namespace
} // namespace quorvane
