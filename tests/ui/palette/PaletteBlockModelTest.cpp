// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/palette/PaletteBlockModel.h"

#include "PaletteFixture.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QStringList>
#include <QTest>

namespace quorvane {

using testing::PaletteFixture;

namespace {

// Checks which blocks PaletteBlockModel lists for given definitions, sections and a selected
// category, and which signals it sends when these change. Each test sets up its own model with
// blocks and sections from PaletteFixture and reads the rows back through namesShown(). A
// QAbstractItemModelTester is attached before the first setter, so it also follows the changes the
// setup makes.
QStringList namesShown(const PaletteBlockModel& model)
{
    QStringList names;
    for (int row = 0; row < model.rowCount(); ++row)
        names.append(model.index(row).data(PaletteBlockModel::NameRole).toString());
    return names;
}

} // namespace

class PaletteBlockModelTest : public QObject {
    Q_OBJECT

private slots:
    void showsTheSelectedCategoryOrEveryBlock_data()
    {
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QStringList>("expected");
        // An empty selection means no category: the blocks keep the order they were given in and
        // are not grouped by section.
        QTest::newRow("none: every block as given") << "" << QStringList{"Subtract", "Number", "Add", "Pi"};
        // The section's blockOrder names only Add, so Add moves ahead of Subtract, although it was
        // given after it; Subtract, not named there, follows.
        QTest::newRow("a category: in its section's order") << "Operators" << QStringList{"Add", "Subtract"};
        QTest::newRow("a hidden category still lists its blocks") << "Constants" << QStringList{"Pi"};
        // Functions is a real category and Sums is not, yet both have to give an empty list and
        // not fall back to showing every block.
        QTest::newRow("a category without offered blocks") << "Functions" << QStringList{};
        QTest::newRow("no such category") << "Sums" << QStringList{};
    }

    void showsTheSelectedCategoryOrEveryBlock()
    {
        QFETCH(QString, selected);
        QFETCH(QStringList, expected);
        PaletteBlockModel model;
        QAbstractItemModelTester tester(&model);
        model.setBlockDefinitions(PaletteFixture::blocksNamed({"Subtract", "Number", "Add", "Pi"}));
        model.setConfiguration(PaletteFixture::configuration(
            {QVariantMap{{"category", "Operators"}, {"blockOrder", QStringList{"Add"}}},
             QVariantMap{{"category", "Constants"}, {"visible", false}}, QVariantMap{{"category", "Numbers"}}}));
        // Constants is left out because its section has visible set to false. The other two have
        // the same order value, 0, and keep the sequence in which they were given.
        QCOMPARE(model.categories(), (QStringList{"Operators", "Numbers"}));
        QCOMPARE(model.initialCategory(), "Operators");

        // Selected only now, so the categories above are checked with no selection made.
        model.setSelectedCategory(selected);
        QCOMPARE(namesShown(model), expected);
        // namesShown() walks rowCount(); this ties count() to the same number.
        QCOMPARE(model.count(), expected.size());
    }

    // What a palette given nothing, or no configuration, offers.
    void fallsBackOnTheBuiltInBlocksOnlyWhenAskedAndGivenNone_data()
    {
        QTest::addColumn<bool>("useBuiltIn");
        QTest::addColumn<QStringList>("blocks");
        QTest::addColumn<bool>("withConfiguration");
        QTest::addColumn<int>("blockCount");
        QTest::addColumn<QStringList>("categories");
        const QStringList builtInCategories{"Numbers",   "Variables", "Operators", "Structures",
                                            "Functions", "Logic",     "Colors",    "Constants"};
        // 31 is the size of the built-in set, written out, so adding a built-in block means
        // changing both rows that use it. In the next row a configuration narrows the categories
        // to Numbers, but all 31 blocks stay listed, as no category is selected.
        QTest::newRow("nothing given: the built-in blocks and sections")
            << true << QStringList{} << false << 31 << builtInCategories;
        QTest::newRow("nothing given but a configuration: the built-in blocks in it")
            << true << QStringList{} << true << 31 << QStringList{"Numbers"};
        // The fallback is switched on here, but blocks were given, so neither the built-in blocks
        // nor their sections may appear.
        QTest::newRow("blocks without a configuration: no categories")
            << true << QStringList{"Pi", "Add"} << false << 2 << QStringList{};
        QTest::newRow("nothing given, no fallback") << false << QStringList{} << false << 0 << QStringList{};
    }

    void fallsBackOnTheBuiltInBlocksOnlyWhenAskedAndGivenNone()
    {
        QFETCH(bool, useBuiltIn);
        QFETCH(QStringList, blocks);
        QFETCH(bool, withConfiguration);
        QFETCH(int, blockCount);
        QFETCH(QStringList, categories);
        PaletteBlockModel model;
        QAbstractItemModelTester tester(&model);
        model.setUseBuiltInBlocksWhenEmpty(useBuiltIn);
        // For the rows without names this passes an empty list, which has to count as being given
        // none.
        model.setBlockDefinitions(PaletteFixture::blocksNamed(blocks));
        if (withConfiguration)
            model.setConfiguration(PaletteFixture::configuration({QVariantMap{{"category", "Numbers"}}}));
        QCOMPARE(model.count(), blockCount);
        QCOMPARE(model.categories(), categories);
        // value(0) is an empty string for an empty list, so without categories the initial one has
        // to be empty too.
        QCOMPARE(model.initialCategory(), categories.value(0));
        // The built-in rows are checked by count alone; only blocks named in the row have an order
        // to compare.
        if (!blocks.isEmpty())
            QCOMPARE(namesShown(model), blocks);
    }

    void announcesOnlyWhatChanged()
    {
        PaletteBlockModel model;
        QAbstractItemModelTester tester(&model);
        model.setBlockDefinitions(PaletteFixture::blocksNamed({"Add", "Subtract", "Number"}));
        model.setConfiguration(PaletteFixture::configuration({QVariantMap{{"category", "Operators"}}}));
        // The spies are created after the setup, so its own signals are not counted.
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        QSignalSpy counts(&model, &PaletteBlockModel::countChanged);
        QSignalSpy categories(&model, &PaletteBlockModel::categoriesChanged);

        // Going from no selection to Numbers cuts three rows to one, hence one count change. The
        // list of categories does not depend on the selection, so it must stay silent.
        model.setSelectedCategory("Numbers");
        QCOMPARE(namesShown(model), QStringList{"Number"});
        QCOMPARE(counts.count(), 1);
        QCOMPARE(categories.count(), 0);

        // Other offered blocks that leave the category's as they were.
        const int resetsSoFar = int(resets.count());
        // Subtract goes and Pi comes, but the rows for Numbers are still just Number. The
        // configuration set next has the same content as before, so neither call may reset the
        // model.
        model.setBlockDefinitions(PaletteFixture::blocksNamed({"Add", "Number", "Pi"}));
        model.setConfiguration(PaletteFixture::configuration({QVariantMap{{"category", "Operators"}}}));
        QCOMPARE(resets.count(), resetsSoFar);

        // Another category with as many blocks: new rows, the same count.
        model.setSelectedCategory("Constants");
        QCOMPARE(namesShown(model), QStringList{"Pi"});
        // Counted from resetsSoFar, so the test does not fix how many resets the first selection
        // took, only that swapping Number for Pi takes exactly one more.
        QCOMPARE(resets.count(), resetsSoFar + 1);
        QCOMPARE(counts.count(), 1);
    }
};

} // namespace quorvane

QTEST_MAIN(quorvane::PaletteBlockModelTest)
#include "PaletteBlockModelTest.moc"
