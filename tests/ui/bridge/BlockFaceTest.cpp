// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/bridge/BlockDefinitionData.h"
#include "ui/bridge/BlockFace.h"

#include "core/catalogue/BlockDefinition.h"
#include "core/expression/NodeType.h"
#include "plugins/DefaultBlocks.h"

#include <QTest>

#include <optional>
#include <vector>

// Checks how a block's definition is turned into a face, meaning a layout and up to two slots that
// name input sockets by index. One table covers the built-in blocks, and a second one feeds
// made-up kinds and sockets straight to blockFace to pin the order of its rules. A further test
// follows the face into the data object that QML reads. The metatype declarations let these types
// be columns of the tables, and the toString specialisation at the end makes a failed face
// comparison readable.
Q_DECLARE_METATYPE(quorvane::BlockFaceLayout)
Q_DECLARE_METATYPE(quorvane::BlockFace)
Q_DECLARE_METATYPE(quorvane::NodeType)
Q_DECLARE_METATYPE(quorvane::Socket)

namespace quorvane {

namespace {

// -1 stands for an empty slot.
std::optional<std::size_t> slot(int index)
{
    return index < 0 ? std::nullopt : std::optional<std::size_t>(std::size_t(index));
}

// Returns null for an unknown name, so the table test checks the pointer before it uses it. The
// pointer refers to the caller's blocks, which have to outlive it.
const BlockDefinition* builtIn(const DefaultBlocks& blocks, const QString& name)
{
    for (const auto& [id, definition] : blocks.definitionMap()) {
        if (QString::fromStdString(definition.name()) == name)
            return &definition;
    }
    return nullptr;
}

// Each call gives the socket a fresh random id. The expected faces name sockets by their index in
// the list, so the ids never have to be known.
Socket socketAt(SocketPosition side, SocketType type = SocketType::expression)
{
    return Socket{Uuid::random(), type, side, std::nullopt};
}

} // namespace

class BlockFaceTest : public QObject {
    Q_OBJECT

private slots:
    void builtInBlocksGetTheirFaces_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<BlockFaceLayout>("layout");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("second");
        using L = BlockFaceLayout;
        // The two numbers are indexes into the definition's input sockets, with -1 for a slot that
        // stays empty. The roots and Color have their one input in the second slot, hence -1, 0
        // where the unary blocks have 0, -1.
        const struct {
            const char* name;
            BlockFaceLayout layout;
            int first;
            int second;
        } rows[] = {
            {"Number", L::labelOnlyLayout, -1, -1},
            {"Variable X", L::labelOnlyLayout, -1, -1},
            {"Variable Y", L::labelOnlyLayout, -1, -1},
            {"Variable Z", L::labelOnlyLayout, -1, -1},
            {"Pi", L::labelOnlyLayout, -1, -1},
            {"E", L::labelOnlyLayout, -1, -1},
            {"Add", L::binaryLayout, 0, 1},
            {"Subtract", L::binaryLayout, 0, 1},
            {"Multiply", L::binaryLayout, 0, 1},
            {"Divide", L::binaryLayout, 0, 1},
            {"Modulo", L::binaryLayout, 0, 1},
            {"Equals", L::binaryLayout, 0, 1},
            {"Greater Than", L::binaryLayout, 0, 1},
            {"Less Than", L::binaryLayout, 0, 1},
            {"Greater Than Or Equal", L::binaryLayout, 0, 1},
            {"Less Than Or Equal", L::binaryLayout, 0, 1},
            {"AND", L::logicLayout, 0, 1},
            {"OR", L::logicLayout, 0, 1},
            {"Sin", L::unaryLayout, 0, -1},
            {"Cos", L::unaryLayout, 0, -1},
            {"Tan", L::unaryLayout, 0, -1},
            {"Log", L::unaryLayout, 0, -1},
            {"Ln", L::unaryLayout, 0, -1},
            {"Fraction", L::fractionLayout, 0, 1},
            {"power_of_two", L::powerLayout, 0, -1},
            {"power_of_three", L::powerLayout, 0, -1},
            {"square_root", L::rootLayout, -1, 0},
            {"cube_root", L::rootLayout, -1, 0},
            {"fourth_root", L::rootLayout, -1, 0},
            {"Grouping", L::unaryLayout, 0, -1},
            {"Color", L::colorLayout, -1, 0},
        };
        // Ties the table to the catalogue: a built-in block added without a row here makes the
        // counts differ and fails the test.
        QCOMPARE(std::size(rows), DefaultBlocks().definitionMap().size());
        for (const auto& row : rows)
            QTest::newRow(row.name) << QString::fromUtf8(row.name) << row.layout << row.first << row.second;
    }

    void builtInBlocksGetTheirFaces()
    {
        QFETCH(QString, name);
        QFETCH(BlockFaceLayout, layout);
        QFETCH(int, first);
        QFETCH(int, second);
        const DefaultBlocks blocks;
        const BlockDefinition* definition = builtIn(blocks, name);
        QVERIFY(definition);
        // The extra parentheses keep the commas inside the braces from being read as further macro
        // arguments.
        QCOMPARE(blockFace(*definition), (BlockFace{layout, slot(first), slot(second)}));
    }

    // Odd definitions a plugin could bring: the order of the rules and the
    // socket search by side decide.
    void unusualDefinitionsFallThroughInOrder_data()
    {
        using P = SocketPosition;
        using L = BlockFaceLayout;
        QTest::addColumn<NodeType>("kind");
        QTest::addColumn<std::vector<Socket>>("sockets");
        QTest::addColumn<BlockFace>("face");
        const NodeType andKind = NodeType::booleanOperator(BooleanOperator::and_);
        const NodeType add = NodeType::arithmeticOperator(ArithmeticOperator::add);
        // The logic layout needs a top and a bottom input. With a single socket the kind no longer
        // decides, and the block is laid out by its number of inputs.
        QTest::newRow("AND with one input is unary")
            << andKind << std::vector{socketAt(P::top)} << BlockFace{L::unaryLayout, 0, {}};
        // Three inputs fit neither the logic rule nor the rules for one or two inputs, so the
        // label is all that is left and no slot is filled.
        QTest::newRow("OR with three inputs is label-only")
            << NodeType::booleanOperator(BooleanOperator::or_)
            << std::vector{socketAt(P::top), socketAt(P::bottom), socketAt(P::left)}
            << BlockFace{L::labelOnlyLayout, {}, {}};
        // A root gets its own layout with one input. With two it falls through to the binary rule,
        // as does a power in the next row.
        QTest::newRow("root with two inputs is binary")
            << NodeType::root() << std::vector{socketAt(P::left), socketAt(P::right)}
            << BlockFace{L::binaryLayout, 0, 1};
        QTest::newRow("power with two inputs is binary")
            << NodeType::power() << std::vector{socketAt(P::left), socketAt(P::right)}
            << BlockFace{L::binaryLayout, 0, 1};
        QTest::newRow("power with no input is label-only")
            << NodeType::power() << std::vector<Socket>{} << BlockFace{L::labelOnlyLayout, {}, {}};
        // Color is the exception to falling through: it keeps its layout whatever its inputs, so
        // that the swatch stays visible.
        QTest::newRow("Color without inputs keeps its swatch")
            << NodeType::color() << std::vector<Socket>{} << BlockFace{L::colorLayout, {}, {}};
        QTest::newRow("Color with its condition on top shows no slot")
            << NodeType::color() << std::vector{socketAt(P::top, SocketType::boolean)}
            << BlockFace{L::colorLayout, {}, {}};
        // The slots are filled by side and hold positions in the list. The right socket is at
        // index 1 and goes to the second slot, while the first stays empty and nothing moves up to
        // fill it.
        QTest::newRow("binary without a left socket")
            << add << std::vector{socketAt(P::top), socketAt(P::right)} << BlockFace{L::binaryLayout, {}, 1};
        // The second left socket is not used to fill the empty right slot, so index 1 appears
        // nowhere in the face.
        QTest::newRow("binary with both sockets on the left shows the first once")
            << add << std::vector{socketAt(P::left), socketAt(P::left)} << BlockFace{L::binaryLayout, 0, {}};
        // Two inputs are enough for the binary layout even when neither is on the left or the
        // right. The layout and the slots are decided separately.
        QTest::newRow("binary with top and bottom sockets shows its label alone")
            << add << std::vector{socketAt(P::top), socketAt(P::bottom)} << BlockFace{L::binaryLayout, {}, {}};
        QTest::newRow("unary takes the only socket whatever its side")
            << NodeType::function(MathFunction::sin) << std::vector{socketAt(P::bottom)}
            << BlockFace{L::unaryLayout, 0, {}};
        // The list has the bottom socket first. The expected 1, 0 shows that the first slot
        // belongs to the top side and does not simply take the first socket.
        QTest::newRow("logic takes the first top and the first bottom")
            << andKind << std::vector{socketAt(P::bottom), socketAt(P::top)} << BlockFace{L::logicLayout, 1, 0};
    }

    void unusualDefinitionsFallThroughInOrder()
    {
        QFETCH(NodeType, kind);
        QFETCH(std::vector<Socket>, sockets);
        QFETCH(BlockFace, face);
        // This overload takes the kind and the sockets directly, so the odd cases need no complete
        // definition.
        QCOMPARE(blockFace(kind, sockets), face);
    }

    // What QML reads: the layout's name, the slots' socket ids and whether
    // each gets the notched slot, and whether a tap opens the value picker.
    void definitionDataCarriesTheFaceToQml()
    {
        const DefaultBlocks blocks;
        const BlockDefinition* andBlock = builtIn(blocks, QStringLiteral("AND"));
        const BlockDefinitionData data = BlockDefinitionData::from(*andBlock);
        QCOMPARE(data.layout, QStringLiteral("logicLayout"));
        QCOMPARE(data.shape, QStringLiteral("puzzleLeft"));
        QCOMPARE(data.label, QStringLiteral("AND"));
        // The face holds a socket index, while QML gets the id of that socket as text. Index 0
        // must therefore lead to the id of the first input.
        QCOMPARE(data.firstSlot.socketId, QString::fromStdString(andBlock->inputSockets()[0].id.toString()));
        QVERIFY(data.firstSlot.present && data.firstSlot.isBoolean);
        QVERIFY(data.secondSlot.present && data.secondSlot.isBoolean);
        QVERIFY(!data.takesValue);

        // The counterpart to AND: the empty first slot is marked as not present, and the second
        // takes an expression and so is not boolean.
        const BlockDefinitionData root = BlockDefinitionData::from(*builtIn(blocks, QStringLiteral("square_root")));
        QVERIFY(!root.firstSlot.present);
        QVERIFY(root.secondSlot.present && !root.secondSlot.isBoolean);
        QCOMPARE(root.label, QStringLiteral("\u221A"));

        // AND above covers the negative case. The name doubles as the failure message, so a
        // failure tells which of the two blocks it was.
        for (const char* name : {"Number", "Color"})
            QVERIFY2(BlockDefinitionData::from(*builtIn(blocks, QString::fromUtf8(name))).takesValue, name);
    }
};

} // namespace quorvane

namespace QTest {
// QCOMPARE calls this for the failure text and frees the result with delete[], so the string must
// come from qstrdup. The layout's raw value comes first and the slots follow, with "-" for an
// empty one, as in "(-, 1)".
template<>
char* toString(const quorvane::BlockFace& face)
{
    const auto index = [](std::optional<std::size_t> slot) { return slot ? QString::number(*slot) : QStringLiteral("-"); };
    return qstrdup(qPrintable(QStringLiteral("%1(%2, %3)")
                                  .arg(QString::fromUtf8(quorvane::rawValue(face.layout).data()),
                                       index(face.firstSlot), index(face.secondSlot))));
}
} // namespace QTest

QTEST_APPLESS_MAIN(quorvane::BlockFaceTest)
#include "BlockFaceTest.moc"
