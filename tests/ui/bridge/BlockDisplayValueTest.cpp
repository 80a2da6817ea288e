// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/bridge/BlockDisplayValue.h"

#include "core/catalogue/BlockDefinition.h"
#include "core/expression/ColorNode.h"
#include "core/expression/NumberNode.h"
#include "core/expression/VariableNode.h"
#include "core/workspace/WorkspaceBlock.h"
#include "core/workspace/WorkspaceModel.h"
#include "plugins/DefaultBlocks.h"

#include <QTest>

#include <limits>
#include <memory>

namespace quorvane {

namespace {

// Checks what the face of a block shows: the text of a Number block, the number its picker starts
// from and the swatch of a Color block. The tests look up a built-in definition by name, put one
// block of it in a fresh workspace with or without an expression node, and pass the block and the
// workspace to the function under test. The cases without a usable node pin the fallbacks: the
// label, zero and blue.
const BlockDefinition& builtIn(const DefaultBlocks& blocks, std::string_view name)
{
    // The result is a reference, so the tests keep their DefaultBlocks in a local variable for as
    // long as they use the definition.
    for (const auto& [id, definition] : blocks.definitionMap()) {
        if (definition.name() == name)
            return definition;
    }
    throw std::logic_error("no built-in block named " + std::string(name));
}

// A workspace holding one block of the definition; its node, if given, is
// stored under the block's node id.
struct OneBlock {
    WorkspaceModel workspace;
    std::shared_ptr<WorkspaceBlock> block;

    OneBlock(const BlockDefinition& definition, std::optional<AnyASTNode> node)
    {
        // Without a node the block still gets a random id, so it points at a node the workspace
        // does not hold. That is a different case from a block with no node id at all, which a
        // test makes by clearing the id afterwards.
        const Uuid nodeID = node ? node->id() : Uuid::random();
        block = std::make_shared<WorkspaceBlock>(Uuid::random(), definition.id(), Point{}, nodeID, std::nullopt,
                                                 std::nullopt);
        workspace.addBlock(block);
        if (node)
            workspace.setASTNode(*node);
    }
};

} // namespace

class BlockDisplayValueTest : public QObject {
    Q_OBJECT

private slots:
    // The rows cover whole numbers, fractions, the switch to exponent form and the values that are
    // not finite. Whole numbers show no decimal point.
    void numberBlocksShowTheirValue_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        const double infinity = std::numeric_limits<double>::infinity();
        QTest::newRow("whole") << 4.0 << "4";
        QTest::newRow("negative whole") << -12.0 << "-12";
        // Negative zero compares equal to zero but keeps its sign bit, which must not reach the
        // face as "-0".
        QTest::newRow("negative zero") << -0.0 << "0";
        QTest::newRow("fraction") << 4.25 << "4.25";
        // The text has just enough digits to read back as the same double: one digit does for 0.1,
        // while a third needs sixteen.
        QTest::newRow("shortest round trip") << 0.1 << "0.1";
        QTest::newRow("third") << 1.0 / 3.0 << "0.3333333333333333";
        QTest::newRow("smallest positional") << 0.0001 << "0.0001";
        // 0.0001 is still written out, and one decimal place further down the exponent form takes
        // over, with an exponent of at least two digits.
        QTest::newRow("below it, exponent form") << 0.00001 << "1e-05";
        QTest::newRow("negative exponent form") << -0.000015 << "-1.5e-05";
        QTest::newRow("infinity") << infinity << "inf";
        QTest::newRow("negative infinity") << -infinity << "-inf";
        QTest::newRow("nan") << std::numeric_limits<double>::quiet_NaN() << "nan";
        // A NaN can carry a sign bit too, and unlike infinity it is shown without the sign.
        QTest::newRow("negative nan") << -std::numeric_limits<double>::quiet_NaN() << "nan";
    }

    void numberBlocksShowTheirValue()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        const DefaultBlocks blocks;
        const BlockDefinition& number = builtIn(blocks, "Number");
        // The helper stores the node under the id the block carries, so displayLabel can get from
        // the block to the value through the workspace.
        const OneBlock placed(number, AnyASTNode(NumberNode{Uuid::random(), value}));
        QCOMPARE(QString::fromStdString(displayLabel(number, *placed.block, placed.workspace)), text);
    }

    // Without a usable number node the face still reads: the label.
    void withoutANumberNodeTheLabelShows()
    {
        const DefaultBlocks blocks;
        const BlockDefinition& number = builtIn(blocks, "Number");
        const OneBlock missing(number, std::nullopt);
        // "5" is the label of the built-in Number definition, not a value: this block's node id
        // leads nowhere.
        QCOMPARE(QString::fromStdString(displayLabel(number, *missing.block, missing.workspace)), QStringLiteral("5"));

        // Here the lookup finds a node, but a variable has no number to show.
        const OneBlock wrongKind(number, AnyASTNode(VariableNode{Uuid::random(), "x"}));
        QCOMPARE(QString::fromStdString(displayLabel(number, *wrongKind.block, wrongKind.workspace)), QStringLiteral("5"));

        // The workspace still holds the node with 7, so "5" shows that the value is reached
        // through the block's node id and not by searching the workspace.
        OneBlock noNodeID(number, AnyASTNode(NumberNode{Uuid::random(), 7.0}));
        noNodeID.block->astNodeID().set(std::nullopt);
        QCOMPARE(QString::fromStdString(displayLabel(number, *noNodeID.block, noNodeID.workspace)), QStringLiteral("5"));

        // Only Number blocks show a value, whatever node another block holds.
        const BlockDefinition& pi = builtIn(blocks, "Pi");
        // The node is a perfectly good number, yet the definition decides: the face keeps the
        // label of Pi and does not turn into "7".
        const OneBlock notANumberBlock(pi, AnyASTNode(NumberNode{Uuid::random(), 7.0}));
        QCOMPARE(QString::fromStdString(displayLabel(pi, *notANumberBlock.block, notANumberBlock.workspace)), QStringLiteral("\u03C0"));
    }

    // The value picker starts from the node's own number, and from 0 where
    // the face falls back to its label.
    void thePickersNumberIsTheNodesOrZero()
    {
        const DefaultBlocks blocks;
        const BlockDefinition& number = builtIn(blocks, "Number");
        const OneBlock placed(number, AnyASTNode(NumberNode{Uuid::random(), 2.5}));
        QCOMPARE(numberValue(*placed.block, placed.workspace), 2.5);

        // The face of this same block reads "5", so the picker's start of 0 is a separate fallback
        // and is not taken from the label.
        const OneBlock missing(number, std::nullopt);
        QCOMPARE(numberValue(*missing.block, missing.workspace), 0.0);

        const OneBlock wrongKind(number, AnyASTNode(ColorNode{Uuid::random(), BasicColor::red, std::nullopt}));
        QCOMPARE(numberValue(*wrongKind.block, wrongKind.workspace), 0.0);
    }

    // Coral differs from the blue fallback, so the first check can pass only if the colour really
    // comes from the node. A missing node and a node of another kind both end in blue.
    void colorBlocksShowTheirColourOrBlue()
    {
        const DefaultBlocks blocks;
        const BlockDefinition& color = builtIn(blocks, "Color");
        const OneBlock coral(color, AnyASTNode(ColorNode{Uuid::random(), BasicColor::coral, std::nullopt}));
        QCOMPARE(swatchColor(*coral.block, coral.workspace), BasicColor::coral);

        const OneBlock missing(color, std::nullopt);
        QCOMPARE(swatchColor(*missing.block, missing.workspace), BasicColor::blue);

        const OneBlock wrongKind(color, AnyASTNode(NumberNode{Uuid::random(), 1.0}));
        QCOMPARE(swatchColor(*wrongKind.block, wrongKind.workspace), BasicColor::blue);
    }
};

} // namespace quorvane

// The tests call plain functions on plain data, so no application object is created.
QTEST_APPLESS_MAIN(quorvane::BlockDisplayValueTest)
#include "BlockDisplayValueTest.moc"
