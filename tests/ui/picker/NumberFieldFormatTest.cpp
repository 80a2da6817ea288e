// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/picker/NumberFieldFormat.h"

#include <QTest>

#include <limits>

namespace quorvane {

// Checks both directions of NumberFieldFormat: text writes a double in a locale's notation, and
// parse reads such text back or returns no value. Two table-driven tests pin each direction by
// itself, and the last one chains them to show that nothing is lost between writing and reading.
// The two are not mirror images, since parse accepts forms such as group separators that text does
// not write.
class NumberFieldFormatTest : public QObject {
    Q_OBJECT

private slots:
    void showsTheLocalesNotation_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("text");
        QTest::newRow("fraction, English") << 2.5 << "en_US" << "2.5";
        QTest::newRow("fraction, Czech") << 2.5 << "cs_CZ" << "2,5";
        QTest::newRow("whole") << 7.0 << "cs_CZ" << "7";
        QTest::newRow("negative") << -0.25 << "en_US" << "-0.25";
        // The sign of zero is dropped, so the field does not show "-0".
        QTest::newRow("negative zero") << -0.0 << "en_US" << "0";
        QTest::newRow("no group separators") << 12345.5 << "en_US" << "12345.5";
        QTest::newRow("tiny, exponent form") << 0.00001 << "cs_CZ" << "1e-05";
        // The shortest digits that still give the same double are written, not the longer exact
        // expansion of the stored binary value.
        QTest::newRow("shortest round trip") << 0.1 << "en_US" << "0.1";
    }

    void showsTheLocalesNotation()
    {
        QFETCH(double, value);
        QFETCH(QString, locale);
        QFETCH(QString, text);
        QCOMPARE(NumberFieldFormat::text(value, QLocale(locale)), text);
    }

    void readsOnlyFiniteNumbers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<bool>("isNumber");
        QTest::addColumn<double>("value");
        QTest::newRow("fraction, English") << "2.5" << "en_US" << true << 2.5;
        QTest::newRow("fraction, Czech") << "2,5" << "cs_CZ" << true << 2.5;
        QTest::newRow("negative") << "-4" << "en_US" << true << -4.0;
        QTest::newRow("blanks around") << "  7 " << "en_US" << true << 7.0;
        QTest::newRow("group separator") << "1,000" << "en_US" << true << 1000.0;
        QTest::newRow("exponent form") << "1e-05" << "en_US" << true << 0.00001;
        QTest::newRow("very large") << "1e300" << "en_US" << true << 1e300;
        // From here on isNumber is false, and the 0.0 only fills the column; it is not compared.
        QTest::newRow("empty") << "" << "en_US" << false << 0.0;
        QTest::newRow("only blanks") << "   " << "en_US" << false << 0.0;
        QTest::newRow("letters") << "abc" << "en_US" << false << 0.0;
        QTest::newRow("number then letters") << "3x" << "en_US" << false << 0.0;
        // The point is refused rather than skipped or taken as a decimal mark, so the same text is
        // 2.5 in one locale and no number in another.
        QTest::newRow("English point in Czech") << "2.5" << "cs_CZ" << false << 0.0;
        QTest::newRow("two decimal points") << "1.2.3" << "en_US" << false << 0.0;
        // The largest double is about 1.8e308; a larger value is turned down instead of becoming
        // infinity.
        QTest::newRow("beyond the double range") << "1e999" << "en_US" << false << 0.0;
        QTest::newRow("infinity") << "inf" << "en_US" << false << 0.0;
        QTest::newRow("nan") << "nan" << "en_US" << false << 0.0;
    }

    void readsOnlyFiniteNumbers()
    {
        QFETCH(QString, text);
        QFETCH(QString, locale);
        QFETCH(bool, isNumber);
        QFETCH(double, value);
        const std::optional<double> read = NumberFieldFormat::parse(text, QLocale(locale));
        // A failed QCOMPARE leaves the function, so the dereference below is reached only when a
        // value is there.
        QCOMPARE(read.has_value(), isNumber);
        if (isNumber)
            QCOMPARE(*read, value);
    }

    // What the field shows reads back as the same number, whatever the
    // locale's marks (Swedish writes a comma and a true minus sign).
    void shownTextReadsBack()
    {
        // Picked for the hard ends of the range: 1/3 has no finite decimal form, 5e-324 is the
        // smallest positive double, and max is the largest.
        const double values[] = {0.0, 2.5, -2.5, 0.1, 1.0 / 3.0, 1e-7, -123456789.25, 1e20, 5e-324,
                                 std::numeric_limits<double>::max()};
        for (const char* name : {"en_US", "cs_CZ", "de_DE", "sv_SE"}) {
            const QLocale locale(QString::fromLatin1(name));
            for (const double value : values) {
                const QString text = NumberFieldFormat::text(value, locale);
                const std::optional<double> read = NumberFieldFormat::parse(text, locale);
                // Compared with ==, since QCOMPARE lets doubles differ slightly and would hide a
                // lost last digit. The message names locale and text because these loops have no
                // data rows to identify a failure.
                QVERIFY2(read && *read == value, qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(name), text)));
            }
        }
    }
};

} // namespace quorvane

QTEST_APPLESS_MAIN(quorvane::NumberFieldFormatTest)
#include "NumberFieldFormatTest.moc"
