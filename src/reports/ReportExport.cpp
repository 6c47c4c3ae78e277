/*
 * Turns report cells, which hold display text, into clipboard text and export lines. On the
 * clipboard path, cells of the amount columns go through a fixed-format function to figureValue,
 * which strips the decoration, and on to leadingLocaleValue, which reads the number. Other cells
 * keep their text. The export path skips all this and only joins cells. Numbers are read by the
 * default QLocale, so the same cell can read differently under another locale.
 */
#include "reports/ReportExport.h"

#include "core/Dates.h"
#include "core/Numbers.h"

#include <QLocale>

namespace vostan {

// Unwanted characters are dropped, not replaced: "Rent: 5/2024" becomes "Rent 52024". A text made
// only of such characters gives an empty name.
QString exportFileName(const QString& name)
{
    QString safe;
    safe.reserve(name.size());
    for (const QChar c : name) {
        if (c.category() == QChar::Other_Control || QStringView(u"/\\<>:\"|?*").contains(c))
            continue;
        safe.append(c);
    }
    return safe;
}

double leadingLocaleValue(QStringView text)
{
    const QLocale locale;
    const QString group = locale.groupSeparator();
    const QString point = locale.decimalPoint();
    qsizetype i = 0;
    while (i < text.size() && text[i].isSpace())
        ++i;
    const qsizetype start = i;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        ++i;
    bool digits = false;
    bool seenPoint = false;
    // Moves only past digits, so a trailing separator or point stays outside the number: with
    // comma grouping, "1,234, net" is cut to "1,234".
    qsizetype end = i;
    while (i < text.size()) {
        if (text[i].isDigit()) {
            digits = true;
            end = ++i;
        } else if (!seenPoint && !group.isEmpty() && text.mid(i).startsWith(group) && digits) {
            // Reached only after a digit and before the decimal point; with comma grouping, ",5"
            // therefore stops the scan at once and gives 0.
            i += group.size();
        } else if (!seenPoint && text.mid(i).startsWith(point)) {
            seenPoint = true;
            i += point.size();
        } else {
            break;
        }
    }
    if (!digits)
        return 0;
    QString number = text.mid(start, end - start).toString();
    // A grouping separator that ends the number is no part of it.
    bool ok = false;
    double value = locale.toDouble(number, &ok);
    if (!ok) {
        // The locale rejects separators in the wrong place, such as "1,23" with comma grouping;
        // without them the second try reads 123.
        number.remove(group);
        value = locale.toDouble(number, &ok);
    }
    return ok ? value : localeValue(number);
}

namespace {

// Steps shared by both forms: the value of a figure, its parentheses and
// currency symbol taken off and a percentage turned into a fraction.
double figureValue(const QString& cell, const QString& currency)
{
    const bool negative = cell.startsWith(u'(');
    // Parentheses come off before the currency symbol because they stand outside it: "($1,234.56)"
    // becomes "$1,234.56", then "1,234.56", and is negated at the end. The last character is cut
    // without a look, so a cell that opens with a parenthesis must also close with one.
    QString text = cell;
    if (negative)
        text = text.chopped(1).mid(1);
    if (!currency.isEmpty() && text.startsWith(currency))
        text = text.mid(currency.size());
    double value = leadingLocaleValue(text);
    if (negative)
        value = -value;
    // The scan has stopped at the percent sign, so "45.20%" arrives as 45.2 and leaves as 0.452.
    if (cell.contains(u'%'))
        value /= 100;
    return value;
}

QString zeroForm(const QString& cell, const QString& currency)
{
    // A value of 0 means either a true zero or text without a number, so the cell's own form
    // decides: "(0.00)" becomes a space, while "0.00" and "Total" stand.
    if (cell.isEmpty() || cell.startsWith(u'(') ||
        (!currency.isEmpty() && cell.startsWith(currency)))
        return QStringLiteral(" ");
    return cell;
}

QString asStands(const QString& cell)
{
    return cell.isEmpty() ? QStringLiteral(" ") : cell;
}

} // namespace

QString statementFixedFormat(const QString& cell, const QString& currency)
{
    const double value = figureValue(cell, currency);
    if (value == 0)
        return zeroForm(cell, currency);
    // A date begins with digits and so has a value: "3/15/2024" would read as 3 and be copied as
    // "3.00" without this test.
    if (parseDate(cell))
        return cell;
    return formatMask(value, u"##############0.00;-##############0.00");
}

QString reportFixedFormat(const QString& cell, const QString& currency)
{
    const double value = figureValue(cell, currency);
    // No date test is made on this path, so amountColumns should name columns of figures only.
    if (value == 0)
        return zeroForm(cell, currency);
    return plainText(value);
}

QString statementCopyText(const ReportRows& rows, const QList<int>& amountColumns,
                          const QString& currency)
{
    QStringList lines;
    lines.reserve(rows.size());
    for (const QStringList& row : rows) {
        QStringList cells;
        for (int column = 0; column < 5; ++column) {
            const QString cell = cellOf(row, column);
            cells << (amountColumns.contains(column) ? statementFixedFormat(cell, currency)
                                                     : asStands(cell));
        }
        lines << cells.join(u'\t');
    }
    return lines.join(u'\r');
}

QString reportCopyText(const ReportRows& rows, const QList<int>& amountColumns,
                       const QString& currency)
{
    QStringList lines;
    lines.reserve(rows.size());
    for (const QStringList& row : rows) {
        // Taken outside the loop, so an empty first cell stays empty where later ones become a
        // space, and listing column 0 in amountColumns has no effect.
        QStringList cells{cellOf(row, 0)};
        for (int column = 1; column <= 8; ++column) {
            const QString cell = cellOf(row, column);
            cells << (amountColumns.contains(column) ? reportFixedFormat(cell, currency)
                                                     : asStands(cell));
        }
        lines << cells.join(u'\t');
    }
    return lines.join(u'\r');
}

QStringList exportLines(const ReportRows& rows, int columns)
{
    QStringList lines;
    lines.reserve(rows.size());
    for (const QStringList& row : rows) {
        QStringList cells;
        // Empty cells keep their place: "a", "" and "c" give two tabs between a and c.
        for (int column = 0; column < columns; ++column)
            cells << cellOf(row, column);
        lines << cells.join(u'\t');
    }
    return lines;
}

} // namespace vostan
