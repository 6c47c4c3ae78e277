/*
 * Checks how stored paycheck layouts are read, adjusted and written back. openPaycheckLayout turns
 * two semicolon-separated records into positions held twice: as points for placing labels and as
 * the original texts for writing the records again. The tests keep these two forms apart, since a
 * point may be corrected or defaulted while its text stays as stored. moveAdvice is the exception
 * that changes both together, for one stub at a time.
 */
#include "payroll/PaycheckLayout.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace vostan {
namespace {

// Thirty "left,top" fields: indexes 0 to 14 place the first stub and 15 to 29 the second. Indexes
// 12 to 14 and 27 to 29 are the net pay blocks.
const char* const kDesignRecord =
    "20,280;411,280;20,316;411,316;20,337;75,337;145,337;190,337;260,337;360,337;446,337;"
    "521,337;360,429;446,429;521,429;19,527;410,527;19,563;410,563;19,584;74,584;144,584;"
    "189,584;259,584;360,584;445,584;520,584;360,676;445,676;520,676";

// Both records are empty here, as for books that never stored a layout.
TEST(PaycheckLayoutRecord, EmptyRecordsGiveTheDesignPlacesAndWriteThemBack)
{
    const PaycheckLayout layout = openPaycheckLayout(QString(), QString());
    EXPECT_TRUE(layout.picturePath.isEmpty());
    EXPECT_EQ(layout.faceAt[0], QPoint(100, 70));
    EXPECT_EQ(layout.stubAt[0], QPoint(20, 280));
    EXPECT_EQ(layout.stubAt[29], QPoint(520, 676));
    EXPECT_EQ(paycheckLayoutRecord(layout.stubPositions), QString::fromLatin1(kDesignRecord));
    // The check record has twelve fields: the picture path, four face positions and seven more
    // that stay empty here because the old record passed in is empty.
    EXPECT_EQ(paycheckCheckRecord(layout.picturePath, layout.facePositions, QString()),
              QStringLiteral(";100,70;100,113;480,113;100,157;;;;;;;"));
}

TEST(PaycheckLayoutRecord, StoredRecordsRoundTripAndCarryTheCheckTemplatesOwnFields)
{
    // The seven fields from "1,2" on are not held in the layout. They survive only because the old
    // record is passed to paycheckCheckRecord again.
    const QString check = QStringLiteral("/pics/stock.png;90,60;95,110;470,110;95,150;1,2;3,4;"
                                         "5,6;7,8;9,10;11,12;13,14");
    const PaycheckLayout layout = openPaycheckLayout(check, QString::fromLatin1(kDesignRecord));
    EXPECT_EQ(layout.picturePath, QStringLiteral("/pics/stock.png"));
    EXPECT_EQ(layout.faceAt[3], QPoint(95, 150));
    EXPECT_EQ(paycheckCheckRecord(layout.picturePath, layout.facePositions, check), check);
    EXPECT_EQ(paycheckLayoutRecord(layout.stubPositions), QString::fromLatin1(kDesignRecord));
    // Fields past the twelfth are not kept.
    EXPECT_EQ(paycheckCheckRecord(layout.picturePath, layout.facePositions, check + ";extra"),
              check);
}

TEST(PaycheckLayoutRecord, PositionFieldsAreReadByTheirLeadingNumbers)
{
    QStringList fields = QString::fromLatin1(kDesignRecord).split(u';');
    // Fractions are cut, not rounded: 20.9 gives 20 and 280.9 gives 280.
    fields[0] = QStringLiteral("20.9,280.9");
    // Without a comma the number is the left, and the top becomes 0.
    fields[1] = QStringLiteral("120");
    const PaycheckLayout layout = openPaycheckLayout(QString(), fields.join(u';'));
    EXPECT_EQ(layout.stubAt[0], QPoint(20, 280));
    EXPECT_EQ(layout.stubAt[1], QPoint(120, 0));
    // The texts go back as they were read.
    EXPECT_EQ(layout.stubPositions[0], QStringLiteral("20.9,280.9"));
}

TEST(PaycheckLayoutRecord, NetPayCaptionLeftOf360BringsItsBlockBack)
{
    QStringList fields = QString::fromLatin1(kDesignRecord).split(u';');
    // One unit left of the limit of 360, which is enough to reset all three net pay labels to
    // their lefts and to a top of 420.
    fields[12] = QStringLiteral("359,429");
    PaycheckLayout layout = openPaycheckLayout(QString(), fields.join(u';'));
    EXPECT_EQ(layout.stubAt[12], QPoint(360, 420));
    EXPECT_EQ(layout.stubAt[13], QPoint(446, 420));
    EXPECT_EQ(layout.stubAt[14], QPoint(521, 420));
    // The correction reaches only the points; the stored text is still the one read.
    EXPECT_EQ(layout.stubPositions[12], QStringLiteral("359,429"));
    // At 360 nothing moves; stub 2 is not touched by stub 1's adjustment.
    EXPECT_EQ(layout.stubAt[27], QPoint(360, 676));
    fields[12] = QStringLiteral("360,429");
    layout = openPaycheckLayout(QString(), fields.join(u';'));
    EXPECT_EQ(layout.stubAt[13], QPoint(446, 429));
}

// A missing or empty field gave its label the paper's corner, where the
// stub printed over the check face; it keeps the design place, and the
// record is written back with the field empty.
TEST(PaycheckLayoutRecord, ShortOrSeparatorOnlyRecordsKeepTheMissingLabelsAtTheirDesignPlaces)
{
    // Cuts the record after the first stub, so that the whole second stub is missing.
    QStringList fields = QString::fromLatin1(kDesignRecord).split(u';').mid(0, 15);
    PaycheckLayout layout = openPaycheckLayout(QString(), fields.join(u';'));
    EXPECT_EQ(layout.stubAt[15], QPoint(19, 527));
    EXPECT_EQ(layout.stubAt[27], QPoint(360, 676));
    EXPECT_EQ(layout.stubAt[29], QPoint(520, 676));
    EXPECT_TRUE(layout.stubPositions[15].isEmpty());
    const QString written = paycheckLayoutRecord(layout.stubPositions);
    EXPECT_EQ(written.count(u';'), 29);
    // The 15 fields kept hold 14 separators; 15 more bring the total to the 29 that thirty fields
    // need.
    EXPECT_EQ(written, fields.join(u';') + QString(15, u';'));

    layout = openPaycheckLayout(QStringLiteral(";;;"), QStringLiteral(";;"));
    EXPECT_EQ(layout.faceAt[0], QPoint(100, 70));
    EXPECT_EQ(layout.faceAt[3], QPoint(100, 157));
    EXPECT_EQ(layout.stubAt[0], QPoint(20, 280));
    EXPECT_EQ(layout.stubAt[12], QPoint(360, 429));
    // Eleven separators make twelve empty fields, so the design places are not written into the
    // record.
    EXPECT_EQ(paycheckCheckRecord(layout.picturePath, layout.facePositions, QStringLiteral(";;;")),
              QStringLiteral(";;;;;;;;;;;"));
}

// Only the new top is given. The rows below follow at 36, 57 and 149 under it, and the lefts are
// kept.
TEST(PaycheckAdviceStub, MovesAsAWholeToFixedRowOffsets)
{
    PaycheckLayout layout = openPaycheckLayout(QString(), QString());
    // A copy taken before the move, to show that moving the first stub leaves the second one's
    // texts untouched.
    const auto stub2Before = layout.stubPositions;
    moveAdvice(0, 300, layout.stubAt, layout.stubPositions);
    EXPECT_EQ(layout.stubPositions[0], QStringLiteral("20,300"));
    EXPECT_EQ(layout.stubPositions[1], QStringLiteral("411,300"));
    EXPECT_EQ(layout.stubPositions[2], QStringLiteral("20,336"));
    EXPECT_EQ(layout.stubPositions[4], QStringLiteral("20,357"));
    // The net pay row: 300 plus 149 is 449.
    EXPECT_EQ(layout.stubPositions[12], QStringLiteral("360,449"));
    EXPECT_EQ(layout.stubPositions[14], QStringLiteral("521,449"));
    for (int k = 15; k < kStubPositions; ++k)
        EXPECT_EQ(layout.stubPositions[k], stub2Before[k]) << k;

    // A top above the paper's edge is accepted, and the rows keep their distances: -10 plus 36 is
    // 26, plus 57 is 47, plus 149 is 139.
    moveAdvice(0, -10, layout.stubAt, layout.stubPositions);
    EXPECT_EQ(layout.stubPositions[0], QStringLiteral("20,-10"));
    EXPECT_EQ(layout.stubAt[3].y(), 26);
    EXPECT_EQ(layout.stubAt[11].y(), 47);
    EXPECT_EQ(layout.stubAt[13].y(), 139);

    // On the design layout stub 2 stays where it is.
    moveAdvice(1, 527, layout.stubAt, layout.stubPositions);
    EXPECT_EQ(layout.stubPositions[15], QStringLiteral("19,527"));
    // 527 plus 149 is 676, the design place, so both stubs use the same row distances.
    EXPECT_EQ(layout.stubPositions[29], QStringLiteral("520,676"));
    EXPECT_EQ(layout.stubPositions[0], QStringLiteral("20,-10"));
}

TEST(PaycheckAdviceStub, LabelsOffTheirRowsAreBroughtBackKeepingTheirLefts)
{
    QStringList fields = QString::fromLatin1(kDesignRecord).split(u';');
    // This label belongs to the row at 337 but is stored 13 units too low and 5 to the right.
    // Moving the stub to its own top mends the row and keeps the left of 80.
    fields[5] = QStringLiteral("80,350");
    PaycheckLayout layout = openPaycheckLayout(QString(), fields.join(u';'));
    moveAdvice(0, 280, layout.stubAt, layout.stubPositions);
    EXPECT_EQ(layout.stubPositions[5], QStringLiteral("80,337"));
}

} // namespace
} // namespace vostan
