/*
 * Reads and writes the record of a check's layout, makes the texts of a check from a bank-journal
 * row, and turns a print queue into drawer rows and back. A record goes through loadCheckLayout
 * into one position text per CheckText, CheckLayout::position turns such a text into a place on
 * the page, and checkLayoutRecord joins them again. No state is kept between calls; what ties the
 * functions together is the numbering of CheckText, which indexes positions and texts alike, and
 * the ";" that parts the fields of layout records and queue items.
 */
#include "payables/CheckLayout.h"

#include "core/Dates.h"
#include "core/Numbers.h"
#include "core/Text.h"
#include "payables/CheckWords.h"

#include <cmath>

namespace vostan {

namespace {

constexpr QChar kSeparator(u';');
constexpr QChar kReturn(u'\r');

int partValue(QStringView text)
{
    // The clamp comes before the cast because casting a double outside the range of int is
    // undefined; 1.0e9 still fits. Cutting toward zero makes 12.9 into 12 and -15.7 into -15.
    const double value = plainValue(text);
    if (!std::isfinite(value))
        return 0;
    return static_cast<int>(std::trunc(std::clamp(value, -1.0e9, 1.0e9)));
}

} // namespace

QPoint designPosition(CheckText text)
{
    // Indexed by the value of CheckText, so the entries must stay in the order of the enum: the
    // last one, 100,196, is the memo's.
    static const QPoint kDesign[kCheckTexts] = {
        {100, 70},  {100, 113}, {480, 113}, {100, 158}, {100, 362}, {166, 362},
        {480, 362}, {100, 416}, {100, 620}, {207, 620}, {100, 196},
    };
    return kDesign[static_cast<int>(text)];
}

QString positionText(QPoint position)
{
    return QString::number(position.x()) + QLatin1Char(',') + QString::number(position.y());
}

QPoint positionOf(QStringView text)
{
    return QPoint(partValue(field(text, 1, QLatin1Char(','))),
                  partValue(field(text, 2, QLatin1Char(','))));
}

QPoint CheckLayout::position(CheckText text) const
{
    // A place left empty would put the label at the paper's corner, over
    // whatever is printed there: it keeps its design place instead.
    const QString& stored = positions[static_cast<int>(text)];
    // The text is tested rather than the point, so a stored "0,0" is honoured as a real place.
    return stored.isEmpty() ? designPosition(text) : positionOf(stored);
}

CheckLayout loadCheckLayout(const QString& record)
{
    CheckLayout layout;
    for (int k = 0; k < kCheckTexts; ++k)
        layout.positions[k] = positionText(designPosition(static_cast<CheckText>(k)));
    if (record.isEmpty())
        return layout;
    layout.picturePath = field(record, 1, kSeparator);
    for (int k = 0; k < kCheckTexts; ++k) {
        // Field 1 is the picture, so position k is field k + 2: the date is in field 2 and the
        // memo in field 12.
        const QString stored = field(record, k + 2, kSeparator);
        // The check face is always taken as stored; the rest of the check
        // keeps its design place when the record has nothing for it.
        if (k <= static_cast<int>(CheckText::SpelledOut) || !stored.isEmpty())
            layout.positions[k] = stored;
    }
    return layout;
}

QString checkLayoutRecord(const CheckLayout& layout)
{
    // The path goes in even when it is empty, and so does each empty position; dropping one would
    // shift the later fields when the record is read back.
    QStringList fields{layout.picturePath};
    for (const QString& position : layout.positions)
        fields << position;
    return fields.join(kSeparator);
}

bool checkLayoutChanged(const QString& stored, const QString& built)
{
    return !sameText(stored, built);
}

bool pictureFitsLayout(const QString& path)
{
    return !path.contains(kSeparator);
}

QString voucherCaptions()
{
    // These six lines stand beside the six of CheckText::Advice in checkTextsOf; the order of both
    // must change together.
    return QStringList{QStringLiteral("Date:"),         QStringLiteral("Payee:"),
                       QStringLiteral("Check Amount:"), QStringLiteral("Account:"),
                       QStringLiteral("Title:"),        QStringLiteral("Memo/Job:")}
        .join(kReturn);
}

CheckTexts checkTextsOf(const JournalRow& row, const QString& currencySymbol)
{
    const QString date = row.cell(0);
    const QString payee = row.cell(1);
    const QString account = row.cell(3);
    const QString amount = row.cell(4);
    const QString title = row.cell(7);
    const QString memo = row.cell(10);
    CheckTexts texts;
    const auto put = [&texts](CheckText text, const QString& value) {
        texts[static_cast<int>(text)] = value;
    };
    put(CheckText::Date, date);
    put(CheckText::Payee, payee);
    put(CheckText::Amount, amount);
    put(CheckText::SpelledOut, spellItOut(amount));
    put(CheckText::Memo, memo);
    put(CheckText::Account, account);
    put(CheckText::AccountTitle, title);
    put(CheckText::CheckAmount, currencySymbol + amount);
    // Always three lines: an empty address cell leaves a blank line.
    put(CheckText::Postal, QStringList{payee, row.cell(11), row.cell(12)}.join(kReturn));
    put(CheckText::Captions, voucherCaptions());
    put(CheckText::Advice, QStringList{date, payee, amount, account, title, memo}.join(kReturn));
    return texts;
}

namespace {

// Two date texts of one day: equal, or read as the same date.
bool sameDay(const QString& a, const QString& b)
{
    // Equal texts match before any parsing, so two empty or unreadable dates count as the same
    // day; differing texts match only when both can be read.
    if (a == b)
        return true;
    const std::optional<QDate> first = parseDate(a);
    const std::optional<QDate> second = parseDate(b);
    return first && second && *first == *second;
}

} // namespace

int checkRowOf(const std::vector<JournalRow>& rows, const PrintQueueItem& item)
{
    for (size_t index = 0; index < rows.size(); ++index) {
        const JournalRow& row = rows[index];
        if (sameText(row.cell(2), item.reference) && sameDay(row.cell(0), item.date) &&
            sameText(row.cell(1), item.description))
            return static_cast<int>(index);
    }
    return -1;
}

bool removeDrawerItem(QStringList& queue, int row)
{
    // A queue of a placeholder and two items has size 3, so rows 0 and 1 pass and row 2 is refused
    // (3 >= 3).
    if (row < 0 || row + 1 >= queue.size())
        return false;
    queue.removeAt(row + 1);
    return true;
}

std::vector<DrawerRow> drawerRows(const QStringList& queue)
{
    std::vector<DrawerRow> rows;
    for (qsizetype position = 1; position < queue.size(); ++position) {
        const QString& item = queue.at(position);
        DrawerRow row;
        row.date = field(item, 1, kSeparator);
        row.reference = field(item, 2, kSeparator);
        // Everything after the second separator is the description.
        const qsizetype first = item.indexOf(kSeparator);
        // For "1/2/10;105;Smith; Sons" the description is "Smith; Sons". An item with fewer than
        // two separators gets an empty one.
        const qsizetype second = first < 0 ? -1 : item.indexOf(kSeparator, first + 1);
        if (second >= 0)
            row.description = item.mid(second + 1);
        rows.push_back(row);
    }
    return rows;
}

QStringList queueOfDrawer(const QString& placeholder, const std::vector<DrawerRow>& rows)
{
    QStringList queue{placeholder};
    // The description must stay last: drawerRows reads it to the end of the item, which lets a ";"
    // in it survive the round trip.
    for (const DrawerRow& row : rows)
        queue << row.date + kSeparator + row.reference + kSeparator + row.description;
    return queue;
}

} // namespace vostan
