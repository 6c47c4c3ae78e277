/*
 * Turns stored check layouts into label places and back, fills a check's texts from a bank row,
 * and matches queued checks to their rows. A layout record is a picture path and eleven "x,y"
 * places joined by semicolons. It is read by loadCheckLayout and written by checkLayoutRecord, and
 * checkLayoutChanged compares the old and new strings to tell whether there is something to store.
 * The later tests work on JournalRow cells and on a plain string list used as the print queue. No
 * window or App is needed, since these functions take values and return values.
 */
#include "payables/CheckLayout.h"

#include <gtest/gtest.h>

using namespace vostan;

namespace {

// The record starts with a semicolon because its picture path is empty. The places follow in the
// order date, payee, amount, words, account, title, check amount, address, captions, advice and
// memo, so the memo comes last although it stands high on the check.
const QString kDesignRecord = QStringLiteral(
    ";100,70;100,113;480,113;100,158;100,362;166,362;480,362;100,416;100,620;207,620;100,196");

TEST(CheckLayoutRecord, EmptyRecordGivesTheDesignPositionsAndWritesThemBack)
{
    const CheckLayout layout = loadCheckLayout(QString());
    EXPECT_TRUE(layout.picturePath.isEmpty());
    EXPECT_EQ(layout.position(CheckText::Date), QPoint(100, 70));
    EXPECT_EQ(layout.position(CheckText::Advice), QPoint(207, 620));
    EXPECT_EQ(checkLayoutRecord(layout), kDesignRecord);
    // Closing a template that opened on no record stores the design layout.
    EXPECT_TRUE(checkLayoutChanged(QString(), checkLayoutRecord(layout)));
}

TEST(CheckLayoutRecord, StoredRecordRoundTripsUnchanged)
{
    // The places cover the ways a number can be odd: a fraction is cut off (12.9 gives 12), a lone
    // "120" is x with y at 0, "abc" gives 0,0, and negative values are accepted.
    const QString record = QStringLiteral("/home/me/Check Stock.pict;12.9,30;120;abc;-15,40;"
                                          "1,2;3,4;5,6;7,8;9,10;11,12;13,14");
    const CheckLayout layout = loadCheckLayout(record);
    EXPECT_EQ(layout.picturePath, QStringLiteral("/home/me/Check Stock.pict"));
    EXPECT_EQ(layout.position(CheckText::Date), QPoint(12, 30));
    EXPECT_EQ(layout.position(CheckText::Payee), QPoint(120, 0));
    EXPECT_EQ(layout.position(CheckText::Amount), QPoint(0, 0));
    EXPECT_EQ(layout.position(CheckText::SpelledOut), QPoint(-15, 40));
    EXPECT_EQ(layout.position(CheckText::Memo), QPoint(13, 14));
    // Malformed positions go back as they were stored.
    EXPECT_EQ(checkLayoutRecord(layout), record);
    EXPECT_FALSE(checkLayoutChanged(record, checkLayoutRecord(layout)));
    // The comparison ignores letter case, so a path that differs in case alone doesn't count as a
    // new layout.
    EXPECT_FALSE(checkLayoutChanged(
        record, QString(record).replace(QStringLiteral("Check"), QStringLiteral("CHECK"))));
}

TEST(CheckLayoutRecord, ShortAndLongRecordsAreWrittenWithTwelveFields)
{
    // Two positions only: the face's missing ones stay empty and their labels
    // keep their design places; the rest of the check keeps its design places.
    const QString shortRecord = QStringLiteral("pic;10,20;30,40");
    const CheckLayout layout = loadCheckLayout(shortRecord);
    EXPECT_EQ(layout.position(CheckText::Amount), QPoint(480, 113));
    EXPECT_EQ(layout.position(CheckText::SpelledOut), QPoint(100, 158));
    EXPECT_EQ(layout.position(CheckText::Account), QPoint(100, 362));
    // The two empty fields stand for the amount and the words. With the path, two given places and
    // seven design places they make twelve fields.
    EXPECT_EQ(checkLayoutRecord(layout),
              QStringLiteral("pic;10,20;30,40;;;100,362;166,362;480,362;100,416;100,620;"
                             "207,620;100,196"));

    // Prefixing "pic" to the design record gives a full twelve fields, so ";1,1" is a thirteenth.
    // It is dropped on writing, and the record therefore counts as changed.
    const QString longRecord = QStringLiteral("pic") + kDesignRecord + QStringLiteral(";1,1");
    const QString written = checkLayoutRecord(loadCheckLayout(longRecord));
    EXPECT_EQ(written, QStringLiteral("pic") + kDesignRecord);
    EXPECT_TRUE(checkLayoutChanged(longRecord, written));
}

TEST(CheckLayoutRecord, PositionTextsAndPicturePaths)
{
    EXPECT_EQ(positionText(QPoint(-15, 40)), QStringLiteral("-15,40"));
    // Fractions are cut toward zero and not rounded down: -3.7 gives -3, not -4.
    EXPECT_EQ(positionOf(u"-3.7,8.9"), QPoint(-3, 8));
    EXPECT_TRUE(pictureFitsLayout(QStringLiteral("/tmp/stock.png")));
    // A semicolon in the path would split it into two fields and shift all the places after it, so
    // such a picture is refused.
    EXPECT_FALSE(pictureFitsLayout(QStringLiteral("/tmp/a;b.png")));
}

// The payee and date are fixed, and the last test relies on that: its items must differ from a row
// in a chosen part alone. Cells 10 to 12 are the job and the two address lines.
JournalRow bankRow(const QString& ref, const QString& amount)
{
    QStringList cells{QStringLiteral("3/4/26"),
                      QStringLiteral("Acme Supply"),
                      ref,
                      QStringLiteral("5100"),
                      amount,
                      QString(),
                      QStringLiteral("Bank"),
                      QStringLiteral("Supplies"),
                      QString(),
                      QString(),
                      QStringLiteral("Job 7"),
                      QStringLiteral("1 Main St"),
                      QStringLiteral("Springfield")};
    return JournalRow(cells);
}

TEST(CheckTexts, FillEveryTextOfTheCheckFromTheBankRow)
{
    const CheckTexts texts = checkTextsOf(bankRow(QStringLiteral("104"), QStringLiteral("1234.56")),
                                          QStringLiteral("$ "));
    // The texts are an array indexed by the CheckText value, hence the cast.
    const auto at = [&texts](CheckText text) { return texts[static_cast<int>(text)]; };
    EXPECT_EQ(at(CheckText::Date), QStringLiteral("3/4/26"));
    EXPECT_EQ(at(CheckText::Payee), QStringLiteral("Acme Supply"));
    EXPECT_EQ(at(CheckText::Amount), QStringLiteral("1234.56"));
    EXPECT_EQ(at(CheckText::SpelledOut),
              QStringLiteral("One thousand two hundred thirty four and 56/100"));
    EXPECT_EQ(at(CheckText::Memo), QStringLiteral("Job 7"));
    EXPECT_EQ(at(CheckText::Account), QStringLiteral("5100"));
    EXPECT_EQ(at(CheckText::AccountTitle), QStringLiteral("Supplies"));
    EXPECT_EQ(at(CheckText::CheckAmount), QStringLiteral("$ 1234.56"));
    // Lines within one text are parted by a carriage return, not a newline. The captions and the
    // advice both have six lines in the same order, so each value stands beside its caption when
    // the two blocks are placed side by side.
    EXPECT_EQ(at(CheckText::Postal), QStringLiteral("Acme Supply\r1 Main St\rSpringfield"));
    EXPECT_EQ(at(CheckText::Captions),
              QStringLiteral("Date:\rPayee:\rCheck Amount:\rAccount:\rTitle:\rMemo/Job:"));
    EXPECT_EQ(at(CheckText::Advice),
              QStringLiteral("3/4/26\rAcme Supply\r1234.56\r5100\rSupplies\rJob 7"));

    // A deposit row has no amount: no words and the symbol alone.
    const CheckTexts deposit =
        checkTextsOf(bankRow(QStringLiteral("Dep"), QString()), QStringLiteral("$ "));
    EXPECT_EQ(deposit[static_cast<int>(CheckText::SpelledOut)], QString());
    EXPECT_EQ(deposit[static_cast<int>(CheckText::CheckAmount)], QStringLiteral("$ "));
}

TEST(CheckQueue, FindsTheFirstRowOfTheReferenceAndTakesTheDrawerItem)
{
    // Reference 104 is there twice on purpose. The lookup must give index 1, the first of the two.
    const std::vector<JournalRow> rows{bankRow(QStringLiteral("Dep"), QString()),
                                       bankRow(QStringLiteral("104"), QStringLiteral("5.00")),
                                       bankRow(QStringLiteral("104"), QStringLiteral("6.00"))};
    const auto item = [](const char* date, const char* ref, const char* payee) {
        return PrintQueueItem{QString::fromUtf8(date), QString::fromUtf8(ref),
                              QString::fromUtf8(payee)};
    };
    EXPECT_EQ(checkRowOf(rows, item("3/4/26", "104", "Acme Supply")), 1);
    // Reference and payee are compared without regard to case, so "dep" finds "Dep".
    EXPECT_EQ(checkRowOf(rows, item("3/4/26", "dep", "acme supply")), 0);
    EXPECT_EQ(checkRowOf(rows, item("3/4/26", "105", "Acme Supply")), -1);
    // A reference used again for another payee or date is not that check
    // (it used to print whatever row carried the reference).
    EXPECT_EQ(checkRowOf(rows, item("3/4/26", "104", "Other Payee")), -1);
    EXPECT_EQ(checkRowOf(rows, item("3/5/26", "104", "Acme Supply")), -1);
    // The same day written otherwise is the same check.
    EXPECT_EQ(checkRowOf(rows, item("03/04/2026", "104", "Acme Supply")), 1);

    QStringList queue{QString(), QStringLiteral("a;1;A"), QStringLiteral("b;2;B"),
                      QStringLiteral("c;3;C")};
    // The drawer index skips the queue's leading entry: index 1 removes position 2, "b;2;B".
    EXPECT_TRUE(removeDrawerItem(queue, 1));
    EXPECT_EQ(queue, (QStringList{QString(), QStringLiteral("a;1;A"), QStringLiteral("c;3;C")}));
    // Two checks are left, at drawer indexes 0 and 1. Index 2 is past the end and -1 is no
    // selection; both return false and leave the list alone.
    EXPECT_FALSE(removeDrawerItem(queue, 2));
    EXPECT_FALSE(removeDrawerItem(queue, -1));
    EXPECT_EQ(queue.size(), 3);
}

} // namespace
