#pragma once
// The ledger's check layout: where each text of a printed check sits on the
// page, and the picture of the blank check stock shown behind the texts
// while the layout is edited.  Kept as one record of twelve fields joined by
// ";": the picture's path, then one "left,top" position per check text.
#include "core/Journal.h"
#include "core/Text.h"

#include <QPoint>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

namespace vostan {

// The eleven texts of a check, in the order of their positions in the
// record.
enum class CheckText {
    Date,         // theDate
    Payee,        // payee
    Amount,       // amount
    SpelledOut,   // spelledout
    Account,      // Acct
    AccountTitle, // AcctTitle
    CheckAmount,  // CheckAmt
    Postal,       // Postal
    Captions,     // Label
    Advice,       // Advice
    Memo,         // memo
};
inline constexpr int kCheckTexts = 11;

// Where each text sits on a fresh template (page units, 72 to the inch).
QPoint designPosition(CheckText text);

// A position as the record writes it: "100,70", "-15,40".
QString positionText(QPoint position);
// The position a position text places its label at: each part's leading
// number cut toward zero, 0 when a part does not begin with a number
// ("12.9,30" → 12,30; "120" → 120,0).
QPoint positionOf(QStringView text);

// The record read for a template window: the picture path and the position
// text of each check text.
struct CheckLayout {
    QString picturePath;
    std::array<QString, kCheckTexts> positions;

    // Where a text's label stands: its stored position, or its design
    // place when the record holds nothing for it.
    QPoint position(CheckText text) const;
};

// The layout a template opens with.  An empty record gives no picture and the
// design positions.  Otherwise the date, payee, amount and words positions are
// taken as stored (an empty or missing one stays empty, written back so, while
// its label keeps its design place); the other seven fall back to their
// design positions when empty or missing.
// Fields after the twelfth are not read.
CheckLayout loadCheckLayout(const QString& record);
// The record of a layout: always twelve fields.
QString checkLayoutRecord(const CheckLayout& layout);
// Whether a closing template changes the ledger's record: the records
// compared without regard to letter case.
bool checkLayoutChanged(const QString& stored, const QString& built);
// Whether a picture path fits the record (a ";" in it would split it).
bool pictureFitsLayout(const QString& path);

// The texts printed on a check, in CheckText order.
using CheckTexts = std::array<QString, kCheckTexts>;
// The fixed captions of the voucher stub, one a line.
QString voucherCaptions();
// The texts of the check of a bank-journal row: its date, payee, amount,
// the amount in words, the distribution line (with the currency symbol in
// front of its amount), the mailing address and the voucher stub.  Lines
// are separated by carriage returns.
CheckTexts checkTextsOf(const JournalRow& row, const QString& currencySymbol);

// The first bank row of a queued check: the row with the item's date,
// reference and payee (reference and payee without regard to case), so
// that a reference used again, or a check changed after it was queued,
// never prints another payee's check; -1 when none matches.
int checkRowOf(const std::vector<JournalRow>& rows, const PrintQueueItem& item);

// Takes the item shown in drawer row `row` (queue position row + 1) out of
// a print queue; the placeholder at position 0 is never taken.  False when
// the queue has no such item.
bool removeDrawerItem(QStringList& queue, int row);

// The rows a check drawer shows for a print queue (date, reference,
// description of positions 1 to n), and the queue rewritten from them.  A
// description holding ";" is kept whole rather than cut at it.
struct DrawerRow {
    QString date;
    QString reference;
    QString description;
};
std::vector<DrawerRow> drawerRows(const QStringList& queue);
QStringList queueOfDrawer(const QString& placeholder, const std::vector<DrawerRow>& rows);

} // namespace vostan
