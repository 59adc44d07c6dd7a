// What the boxes numbers are typed into take as a digit: every character
// of Unicode category Nd, and nothing else.

#include "decimaldigits.h"

#include <QTest>

using namespace quorbel;

class TestDecimalDigits : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void asciiDigits_data();
    void asciiDigits();
};

void TestDecimalDigits::asciiDigits_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("ascii");

    const auto row = [](const char *name, const char *text, const char *ascii) {
        QTest::newRow(name) << QString::fromUtf8(text) << QString::fromUtf8(ascii);
    };
    // The zero and the nine of each script: a table off by one shows at an end.
    row("ASCII", "0123456789", "0123456789");
    row("Arabic-Indic", "٠٩", "09");
    row("Extended Arabic-Indic", "۰۱۲۳۴۵۶۷۸۹", "0123456789");
    row("Devanagari", "०१२३४५६७८९", "0123456789");
    row("Bengali", "০৯", "09");
    row("Thai", "๐๙", "09");
    row("Myanmar", "၀၉", "09");
    row("full-width", "０９", "09");
    // Beyond the first plane, as surrogate pairs.
    row("mathematical bold", "𝟎𝟗", "09");
    row("Adlam", "𞥐𞥙", "09");

    // Characters with a digit value that are no decimal digits.
    row("superscript one", "¹", "¹");
    row("circled one", "①", "①");
    row("Roman numeral twelve", "Ⅻ", "Ⅻ");
    row("vulgar fraction", "½", "½");
    // Letters and signs of the same scripts.
    row("Devanagari letter and danda", "क।", "क।");
    row("Arabic percent and decimal separator", "٪٫", "٪٫");
    row("Thai letter", "ก", "ก");
    row("full-width letter", "ａ", "ａ");

    // A number keeps its other characters where they stand.
    row("a fraction", "١.٥", "1.5");
    row("a signed number with blanks", " -۳ ", " -3 ");
    row("digits among letters", "x٣y𝟒z", "x3y4z");
    // Half of a pair, as a broken text may hold, is kept and ends nothing.
    const QChar high(0xD835);
    const QChar low(0xDFCE);
    QTest::newRow("unpaired surrogates")
        << (high + QStringLiteral("٣") + low) << (high + QStringLiteral("3") + low);
}

void TestDecimalDigits::asciiDigits()
{
    QFETCH(QString, text);
    QFETCH(QString, ascii);

    QCOMPARE(withAsciiDigits(text), ascii);
}

QTEST_APPLESS_MAIN(TestDecimalDigits)
#include "tst_decimaldigits.moc"
