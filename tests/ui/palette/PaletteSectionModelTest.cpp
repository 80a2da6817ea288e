// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/palette/PaletteSectionModel.h"

#include "PaletteFixture.h"
#include "ui/bridge/BlockDefinitionData.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QStringList>
#include <QTest>

namespace quorvane {

using testing::PaletteFixture;
using Role = PaletteSectionModel::Role;

namespace {

// Checks PaletteSectionModel, which turns a list of blocks and a palette configuration into one
// row per section shown. The tests feed it through setBlockDefinitions and setConfiguration, then
// read rows back through its roles, mostly flattened by describe into one string so that sections,
// blocks and their order are compared at once. Other tests count its signals to see when it
// rebuilds, or ask it for a block's place by name. Slots ending in _data supply rows, and Qt Test
// runs the slot of the same name once for each of them.
QVariantMap section(const QString& category, QVariantMap options = {})
{
    // The map is a copy, so the caller's options stay as they were; a "category" key among them
    // would be replaced by the argument.
    options.insert("category", category);
    return options;
}

// "Operators: Add Subtract | Numbers: Number", the model's rows in order.
QString describe(const PaletteSectionModel& model)
{
    QStringList rows;
    for (int row = 0; row < model.rowCount(); ++row) {
        const QModelIndex index = model.index(row);
        QStringList names;
        for (const QVariant& block : index.data(Role::BlocksRole).toList())
            names.append(block.value<BlockDefinitionData>().name);
        // Names are joined by a blank, so a block called "Variable X" looks the same as two
        // blocks. A row without blocks would still leave "Name: " in the text, which is how an
        // unwanted empty section would show up.
        rows.append(index.data(Role::CategoryRole).toString() + ": " + names.join(' '));
    }
    return rows.join(" | ");
}

} // namespace

class PaletteSectionModelTest : public QObject {
    Q_OBJECT

private slots:
    void showsTheVisibleSectionsInOrderWithTheirBlocks_data()
    {
        QTest::addColumn<QStringList>("blocks");
        QTest::addColumn<QVariantList>("sections");
        QTest::addColumn<QString>("expected");
        const QStringList mixed{"Subtract", "Number", "Add", "Variable X", "Pi"};
        // Number is among the blocks, so only the visible flag keeps its section out, while
        // Functions is visible but has no block in the mixed list.
        QTest::newRow("hidden sections and sections without blocks have no row")
            << mixed
            << QVariantList{section("Operators"), section("Numbers", {{"visible", false}}), section("Functions")}
            << "Operators: Subtract Add";
        // The orders 2, 1, 1, -1 sort to -1, 1, 1, 2. Operators precedes Numbers only because it
        // was listed first, so the sort has to be stable.
        QTest::newRow("smaller order first, equal orders keep their list order")
            << mixed
            << QVariantList{section("Variables", {{"order", 2}}), section("Operators", {{"order", 1}}),
                            section("Numbers", {{"order", 1}}), section("Constants", {{"order", -1}})}
            << "Constants: Pi | Operators: Subtract Add | Numbers: Number | Variables: Variable X";
        // Divide is listed and leads; "Nothing" matches no block and leaves no gap. The rest come
        // as Add, Multiply, Subtract although they were handed over as Multiply, Add, Subtract.
        // Without a blockOrder, as in the rows above, the handed-over order stays.
        QTest::newRow("listed names first, the others after them by name")
            << QStringList{"Multiply", "Add", "Divide", "Subtract"}
            << QVariantList{section("Operators", {{"blockOrder", QStringList{"Divide", "Nothing"}}})}
            << "Operators: Divide Add Multiply Subtract";
        QTest::newRow("no visible section") << mixed << QVariantList{section("Operators", {{"visible", false}})}
                                            << "";
        QTest::newRow("no blocks") << QStringList{} << QVariantList{section("Operators")} << "";
    }

    void showsTheVisibleSectionsInOrderWithTheirBlocks()
    {
        QFETCH(QStringList, blocks);
        QFETCH(QVariantList, sections);
        QFETCH(QString, expected);
        PaletteSectionModel model;
        // Attached before the model is filled, so the tester also follows the signals and row
        // counts of both setters.
        QAbstractItemModelTester tester(&model);
        model.setBlockDefinitions(PaletteFixture::blocksNamed(blocks));
        model.setConfiguration(PaletteFixture::configuration(sections));
        QCOMPARE(describe(model), expected);
    }

    void theBuiltInPaletteShowsEveryBlockOnce()
    {
        PaletteSectionModel model;
        model.setBlockDefinitions(PaletteFixture::builtInBlocks());
        model.setConfiguration(PaletteFixture::builtInConfiguration());
        // Both totals follow the built-in palette: a block left out or shown twice shifts the sum
        // of 31, and a section that gains its first block or loses its last shifts the 8.
        QCOMPARE(model.rowCount(), 8);
        int blocks = 0;
        for (int row = 0; row < model.rowCount(); ++row)
            blocks += int(model.index(row).data(Role::BlocksRole).toList().size());
        QCOMPARE(blocks, 31);
    }

    // A grid without columns still shows its blocks, in one column.
    void givesEachSectionItsLayout_data()
    {
        QTest::addColumn<QVariantMap>("options");
        QTest::addColumn<QString>("layout");
        QTest::addColumn<int>("columns");
        QTest::newRow("grid of 3") << QVariantMap{{"columns", 3}} << "grid" << 3;
        // Column counts below one are raised to 1. The first three rows name no layout, so they
        // also pin "grid" as the default.
        QTest::newRow("grid of 0") << QVariantMap{{"columns", 0}} << "grid" << 1;
        QTest::newRow("grid of -2") << QVariantMap{{"columns", -2}} << "grid" << 1;
        QTest::newRow("list") << QVariantMap{{"layout", "list"}} << "list" << 1;
        QTest::newRow("row") << QVariantMap{{"layout", "horizontalScroll"}} << "horizontalScroll" << 1;
    }

    void givesEachSectionItsLayout()
    {
        QFETCH(QVariantMap, options);
        QFETCH(QString, layout);
        QFETCH(int, columns);
        PaletteSectionModel model;
        // One block is needed for row 0 to exist, since a section without blocks gets no row and
        // its roles could not be read.
        model.setBlockDefinitions(PaletteFixture::blocksNamed({"Add"}));
        model.setConfiguration(PaletteFixture::configuration({section("Operators", options)}));
        QCOMPARE(model.index(0).data(Role::LayoutRole).toString(), layout);
        QCOMPARE(model.index(0).data(Role::ColumnsRole).toInt(), columns);
    }

    // The host hands its palette on every render: only a change of what the
    // sidebar shows may rebuild the list.
    void resetsOnlyWhenTheSectionsShownChange()
    {
        PaletteSectionModel model;
        QAbstractItemModelTester tester(&model);
        const QVariantList sections{section("Operators"), section("Numbers", {{"visible", false}})};
        model.setBlockDefinitions(PaletteFixture::blocksNamed({"Add", "Subtract"}));
        model.setConfiguration(PaletteFixture::configuration(sections));
        // The spies start after the first fill, so the resets that filled the model are not
        // counted.
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        QSignalSpy definitionsChanged(&model, &PaletteSectionModel::blockDefinitionsChanged);

        model.setConfiguration(PaletteFixture::configuration(sections));
        // The list is built anew with equal content, so the model has to compare the blocks
        // themselves to stay silent.
        model.setBlockDefinitions(PaletteFixture::blocksNamed({"Add", "Subtract"}));
        QCOMPARE(definitionsChanged.count(), 0);
        // Number belongs to the hidden section: the definitions differ, which is signalled, but
        // the rows do not, so the reset count stays 0 through all three calls.
        model.setBlockDefinitions(PaletteFixture::blocksNamed({"Add", "Subtract", "Number"}));
        QCOMPARE(definitionsChanged.count(), 1);
        QCOMPARE(resets.count(), 0);

        // The same two visible blocks in another order do change what is shown, and that takes
        // exactly one reset.
        model.setBlockDefinitions(PaletteFixture::blocksNamed({"Subtract", "Add"}));
        QCOMPARE(resets.count(), 1);
        QCOMPARE(describe(model), "Operators: Subtract Add");
    }

    void locatesABlockByName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("section");
        QTest::addColumn<int>("index");
        // Numbers is row 0 and Operators row 1, holding Add at 0 and Subtract at 1. The section
        // number is thus a model row and the index a place within that row's blocks.
        QTest::newRow("second of the second section") << "Subtract" << 1 << 1;
        QTest::newRow("first section") << "Number" << 0 << 0;
        QTest::newRow("in a hidden section") << "Pi" << -1 << -1;
        QTest::newRow("no such block") << "Nothing" << -1 << -1;
    }

    void locatesABlockByName()
    {
        QFETCH(QString, name);
        QFETCH(int, section);
        QFETCH(int, index);
        PaletteSectionModel model;
        model.setBlockDefinitions(PaletteFixture::blocksNamed({"Add", "Subtract", "Number", "Pi"}));
        // The fetched int named section hides the helper function of that name, hence the
        // qualified calls.
        model.setConfiguration(PaletteFixture::configuration(
            {::quorvane::section("Numbers"), ::quorvane::section("Operators"),
             ::quorvane::section("Constants", {{"visible", false}})}));
        QCOMPARE(model.sectionOfBlock(name), section);
        QCOMPARE(model.indexOfBlock(name), index);
    }
};

} // namespace quorvane

QTEST_MAIN(quorvane::PaletteSectionModelTest)
#include "PaletteSectionModelTest.moc"
