/*
 * Prints sample checks to PDF and reads the pages back, by lines of text for the order of things
 * and by word boxes for exact places. The printer is given the texts and places as arrays indexed
 * by CheckText, with a page setup string, so no ledger or window takes part. A PdfPrinting object
 * has to exist before the print call, since it supplies the finished file and can act out a
 * cancelled dialog. Places are in points from the paper's top-left corner.
 */
#include "payables/CheckPrinter.h"

#include "support/PdfPrinting.h"

#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace vostan;

namespace {

// Casting a running index to CheckText relies on its values going from 0 to kCheckTexts - 1
// without a gap.
CheckPositions designPositions()
{
    CheckPositions positions;
    for (int k = 0; k < kCheckTexts; ++k)
        positions[k] = designPosition(static_cast<CheckText>(k));
    return positions;
}

// Texts not set here stay empty. The advice is among them, so "3/4/26" stands on the page once and
// a search for it can't find the wrong copy.
CheckTexts sampleTexts()
{
    CheckTexts texts;
    texts[static_cast<int>(CheckText::Date)] = QStringLiteral("3/4/26");
    texts[static_cast<int>(CheckText::Payee)] = QStringLiteral("Acme Supply");
    texts[static_cast<int>(CheckText::Amount)] = QStringLiteral("1234.56");
    texts[static_cast<int>(CheckText::SpelledOut)] =
        QStringLiteral("One thousand two hundred thirty four and 56/100");
    texts[static_cast<int>(CheckText::Postal)] = QStringLiteral("Acme Supply\r1 Main St\rBoston");
    texts[static_cast<int>(CheckText::Captions)] = voucherCaptions();
    return texts;
}

// The index of the line of the page text that holds needle; -1 when none.
int lineOf(const QStringList& lines, const QString& needle)
{
    for (int k = 0; k < lines.size(); ++k) {
        if (lines.at(k).contains(needle))
            return k;
    }
    return -1;
}

TEST(CheckPrinter, PrintsEveryTextOnOnePageInItsPlace)
{
    test::PdfPrinting printing;
    ASSERT_TRUE(printCheck(sampleTexts(), designPositions(), QString(), 0, nullptr));
    const QString text = test::pdfText(printing.lastPdf());
    // The extracted text has a form feed at the end of each page, so counting them counts the
    // pages.
    EXPECT_EQ(text.count(QLatin1Char('\f')), 1) << "one page";
    const QStringList lines = text.split(QLatin1Char('\n'));

    const int date = lineOf(lines, QStringLiteral("3/4/26"));
    // The payee's name is also the first line of the address, further down the page. The search
    // gives the first line that matches, which is the payee line.
    const int payee = lineOf(lines, QStringLiteral("Acme Supply"));
    const int words = lineOf(lines, QStringLiteral("One thousand two hundred thirty four"));
    const int street = lineOf(lines, QStringLiteral("1 Main St"));
    const int city = lineOf(lines, QStringLiteral("Boston"));
    const int memoCaption = lineOf(lines, QStringLiteral("Memo/Job:"));
    // A text that isn't found has index -1. With the date known to be on the page, the rising
    // chain below also proves that the payee, words, street, city and caption were found.
    ASSERT_GE(date, 0);
    // Top to bottom as laid out: date, payee line, words, address, stub.
    EXPECT_LT(date, payee);
    EXPECT_LT(payee, words);
    EXPECT_LT(words, street);
    // The address block prints one line under another.
    EXPECT_EQ(street + 1, city);
    EXPECT_LT(city, memoCaption);
    // Payee and amount share their line, the amount to the right.
    EXPECT_LT(lines.at(payee).indexOf(QStringLiteral("Acme Supply")),
              lines.at(payee).indexOf(QStringLiteral("1234.56")));
}

TEST(CheckPrinter, MovedTextPrintsAtItsNewPlace)
{
    test::PdfPrinting printing;
    CheckPositions positions = designPositions();
    // The date moved below the stub captions.
    positions[static_cast<int>(CheckText::Date)] = QPoint(100, 760);
    ASSERT_TRUE(printCheck(sampleTexts(), positions, QString(), 0, nullptr));
    const QStringList lines = test::pdfText(printing.lastPdf()).split(QLatin1Char('\n'));
    EXPECT_GT(lineOf(lines, QStringLiteral("3/4/26")), lineOf(lines, QStringLiteral("Memo/Job:")));
}

// The box of the first word of the page that reads word, from pdftotext
// -bbox, in points from the paper's top-left corner.
QRectF wordBox(const QString& pdf, const QString& word)
{
    QProcess process;
    // The closing "-" sends the result to standard output, where it is read below. If the tool
    // can't be run or fails, a test failure is recorded and an empty box returned.
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        ADD_FAILURE() << "pdftotext -bbox failed";
        return {};
    }
    const QString html = QString::fromUtf8(process.readAllStandardOutput());
    // The groups follow the order of the attributes: left, top, right, bottom, then the word. The
    // fifth must equal the wanted word exactly, so a longer word that contains it is passed over.
    const QRegularExpression pattern(QStringLiteral(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    for (auto it = pattern.globalMatch(html); it.hasNext();) {
        const auto match = it.next();
        if (match.captured(5) == word) {
            const QPointF topLeft(match.captured(1).toDouble(), match.captured(2).toDouble());
            const QPointF bottomRight(match.captured(3).toDouble(), match.captured(4).toDouble());
            return QRectF(topLeft, bottomRight);
        }
    }
    ADD_FAILURE() << "no word " << word.toStdString();
    return {};
}

TEST(CheckPrinter, PlacesAreMeasuredFromThePaperWhateverTheMargins)
{
    // The three setups are none, even margins and uneven ones. Places measured from the margins
    // would shift the date by tens of points in the last, far outside the 1.5 allowed.
    for (const QString& setup :
         {QString(),
          QStringLiteral("pageSetup1;size=Letter;orientation=portrait;units=pt;"
                         "margins=18,18,18,18"),
          QStringLiteral("pageSetup1;size=Letter;orientation=portrait;units=pt;"
                         "margins=72,54,36,36")}) {
        SCOPED_TRACE(setup.toStdString());
        // A new object for each setup, so that lastPdf() is the file of this round.
        test::PdfPrinting printing;
        ASSERT_TRUE(printCheck(sampleTexts(), designPositions(), setup, 0, nullptr));
        const QRectF date = wordBox(printing.lastPdf(), QStringLiteral("3/4/26"));
        // The date's first letter starts 100 points from the paper's left
        // edge, and its baseline lies 70 points from the top.
        EXPECT_NEAR(date.left(), 100.0, 1.5);
        // The box reaches from above the baseline to a little below it. If y 70 were taken as the
        // top of the text, the box would begin near 70 and the check for less than 62 would fail.
        EXPECT_GT(date.bottom(), 68.0);
        EXPECT_LT(date.bottom(), 75.0);
        EXPECT_LT(date.top(), 62.0);
    }
}

TEST(CheckPrinter, CancelledDialogPrintsNothingAndSaysSo)
{
    test::PdfPrinting printing;
    printing.setCancelled(true);
    // The false result is what lets a caller tell a cancelled print from a finished one and keep
    // the check queued.
    EXPECT_FALSE(printCheck(sampleTexts(), designPositions(), QString(), 0, nullptr));
    EXPECT_TRUE(printing.lastPdf().isEmpty());
}

} // namespace
