/*
 * Checks what becomes of data dropped on a journal: the next check number, the check row made from
 * a dragged bill, the marker words that tell drags apart, and the store whose text goes before the
 * dragged one. That store outlives a single call, so the last test has to leave it empty and
 * detached from its local string.
 */
#include "ledger/JournalDrops.h"
#include "core/Dates.h"
#include "ledger/DragData.h"

#include <QMimeData>
#include <gtest/gtest.h>

using namespace vostan;

namespace {

std::vector<JournalRow> bankRows(const QStringList& refs)
{
    std::vector<JournalRow> rows;
    for (const QString& ref : refs)
        rows.push_back(JournalRow({"3/5/21", "x", ref, "601", "1.00", "", "Bank", "T"}));
    return rows;
}

// Eight TAB-separated fields: the address is the seventh, its lines parted by carriage returns,
// and the marker is the last.
const QString kBill = QStringLiteral("3/1/21\tAcme Supply\tjob 7\t1234.50\t601\tRent\t"
                                     "1 Main St\rSpringfield\rUSA\tfrom unpaids");

} // namespace

TEST(JournalDropsTest, NextCheckNumberFollowsTheHighestNumericReference)
{
    struct Case {
        QStringList refs;
        qint64 next;
    };
    // A reference counts by the number it begins with, so "12abc" gives 13 and "105.7" gives 106.
    // Where nothing is above zero the answer is 1.
    const Case cases[] = {
        // A new ledger's first check is 1 (it used to be 0).
        {{}, 1},
        {{"Dep", "ATM", ""}, 1},
        {{"-5", "0"}, 1},
        {{"1001", "1002", "Dep"}, 1003},
        {{"105.7"}, 106},
        {{"1005", "998"}, 1006},
        // The highest number decides, not the bottom-most one (which gave 1003).
        {{"1010", "1002", "Dep"}, 1011},
        {{"12abc"}, 13},
    };
    for (const Case& c : cases)
        EXPECT_EQ(nextCheckNumber(bankRows(c.refs)), c.next) << c.refs.join(',').toStdString();
}

TEST(JournalDropsTest, BillBecomesACheckRowDatedNow)
{
    const QDateTime now(QDate(2021, 6, 15), QTime(14, 30, 5));
    const JournalRow check = billCheckRow(kBill, now, 1003);
    // The bill's own date, 3/1/21, is not used. Its job moves from the third field to column 10,
    // and the first two address lines fill columns 11 and 12; "USA" reaches none of the columns
    // compared.
    const QStringList expected{shortDate(now.date()),
                               "Acme Supply",
                               "1003",
                               "601",
                               "1234.50",
                               "",
                               "Bank",
                               "Rent",
                               secondsText(totalSeconds(now.date(), now.time())),
                               "",
                               "job 7",
                               "1 Main St",
                               "Springfield"};
    for (int column = 0; column < expected.size(); ++column)
        EXPECT_EQ(check.cell(column), expected.at(column)) << column;
    EXPECT_FALSE(check.mark());
    // The time of day is part of the seconds, so they lie above those of the date alone.
    EXPECT_GT(check.seconds(), totalSeconds(now.date()));

    const JournalRow bare = billCheckRow(u"3/1/21\tAcme\t\t5\t601\tRent\t\tfrom unpaids", now, 1);
    EXPECT_EQ(bare.cell(11), "");
    EXPECT_EQ(bare.cell(12), "");
}

TEST(JournalDropsTest, MarkersMatchWholeFieldsInAnyCase)
{
    EXPECT_TRUE(isBillText(kBill));
    EXPECT_TRUE(isBillText(u"a\tb\tc\td\te\tf\tg\tFROM UNPAIDS"));
    EXPECT_FALSE(isBillText(u"a\tb\tc\td\te\tf\tg\tfrom unpaids "));
    // The bill marker needs the fields before it, whereas the description marker is the first
    // field and may stand alone.
    EXPECT_FALSE(isBillText(u"from unpaids"));
    EXPECT_TRUE(isDescriptionText(u"FROMDESCRIPTIONS\tRent\t601"));
    EXPECT_TRUE(isDescriptionText(u"fromDescriptions"));
    EXPECT_FALSE(isDescriptionText(u" fromDescriptions\tRent"));
    EXPECT_EQ(billData(kBill), kBill.section(u'\t', 0, 6));
}

TEST(JournalDropsTest, OnlyTheProgramsOwnDragsCarryText)
{
    std::unique_ptr<QMimeData> own(makeDragData("fromDescriptions\tRent\t601"));
    EXPECT_EQ(dragText(own.get()), QString("fromDescriptions\tRent\t601"));

    // The same text without the program's own mark is refused, so the wording alone does not make
    // a drag the program's own.
    QMimeData foreign;
    foreign.setText("fromDescriptions\tRent\t601");
    EXPECT_FALSE(isOwnDrag(&foreign));
    EXPECT_EQ(dragText(&foreign), std::nullopt);
    EXPECT_EQ(dragText(nullptr), std::nullopt);

    setDropItem("earlier");
    // Reading a set item also empties the store, which is why the second call falls back to its
    // argument.
    EXPECT_EQ(droppedText("own"), "earlier");
    EXPECT_EQ(dropItem(), QString());
    EXPECT_EQ(droppedText("own"), "own");

    // The application's property serves as the store once handed in.
    QString aDropItem = "from the application";
    useDropItemStore(&aDropItem);
    EXPECT_EQ(droppedText("own"), "from the application");
    EXPECT_EQ(aDropItem, QString());
    setDropItem("set");
    EXPECT_EQ(aDropItem, "set");
    // The store points at a local string, so it must be detached before that string goes out of
    // scope.
    useDropItemStore(nullptr);
    EXPECT_EQ(dropItem(), QString());
}
