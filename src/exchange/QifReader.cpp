#include "exchange/QifReader.h"

#include "core/Dates.h"
#include "core/Numbers.h"
#include "core/Text.h"

#include <cmath>
#include <optional>

namespace vostan {
namespace {

const QString kAmountMask = QStringLiteral("#######0.00");

QChar codeOf(const QString& line)
{
    return line.isEmpty() ? QChar() : line.front().toUpper();
}

// A QIF amount, read as a typed amount is ("-1,234.50" included).
std::optional<double> qifAmount(const QString& text)
{
    return readTypedAmount(text.trimmed());
}

// The date of a "D" line as the date reader takes it.  Quicken pads the
// month and the day with blanks and writes a year from 2000 on after an
// apostrophe, padded too ("1/ 5'22" for 1/5/2022, "6/ 1' 3" for 6/1/2003):
// such a text is read with its blanks taken out and its year written whole
// after the separator its month and day have.  Any other text is read as it
// is.
QString qifDateText(const QString& text)
{
    QString date;
    for (QChar c : text.trimmed()) {
        if (c == u' ')
            continue;
        if ((c < u'0' || c > u'9') && c != u'/' && c != u'-' && c != u'.' && c != u'\'')
            return text;
        date.append(c);
    }
    const qsizetype apostrophe = date.indexOf(u'\'');
    if (apostrophe < 0)
        return date;
    const QString monthAndDay = date.first(apostrophe);
    const QString year = date.sliced(apostrophe + 1);
    QChar separator;
    for (QChar c : monthAndDay) {
        if (c < u'0' || c > u'9') {
            if (!separator.isNull())
                return text;
            separator = c;
        }
    }
    if (separator.isNull() || year.isEmpty() || year.size() == 3 || year.size() > 4 ||
        year.contains(u'\''))
        return text;
    return monthAndDay + separator +
           (year.size() < 4 ? QString::number(2000 + year.toInt()) : year);
}

QString shown(const QString& text)
{
    return text.size() > 24 ? text.first(23) + QChar(0x2026) : text;
}

} // namespace

QString qifReference(QStringView number)
{
    qsizetype start = 0;
    while (start < number.size() && number[start] == u'0')
        ++start;
    const QString rest = number.mid(start).toString();
    if (sameText(rest, u"Debit"))
        return QStringLiteral("Bnk");
    if (sameText(rest, u"Credit"))
        return QStringLiteral("Dep");
    return rest;
}

QifRead readQif(QStringView text, const QList<QStringList>& existing)
{
    QifRead result;
    QString all = text.toString();
    all.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    all.replace(u'\r', u'\n');
    const QStringList lines = all.split(u'\n');

    qsizetype i = 0;
    while (i < lines.size() && !sameText(lines[i], u"!Type:Bank"))
        ++i;
    if (i >= lines.size()) {
        result.error = QStringLiteral("This file holds no bank register (no \"!Type:Bank\" line).");
        return result;
    }
    ++i;

    QList<QStringList> table = existing;
    const qsizetype first = table.size();
    const auto addRow = [&table]() -> QStringList& {
        table.append(QStringList(kQifColumns));
        return table.last();
    };
    addRow();
    bool payment = false;
    int splits = 0;
    // What the item read so far has: a "D" line, an amount.
    bool dated = false;
    bool amounted = false;
    const auto refuse = [&result](const QString& message) {
        result.error = message;
        result.rows.clear();
        return result;
    };
    // An item that ends must have a date and an amount: a row without them
    // can never be posted, so it is not staged either.
    const auto itemProblem = [&](qsizetype lineNumber) -> QString {
        if (!dated)
            return QStringLiteral("Line %1: the item that ends here has no date.").arg(lineNumber);
        if (!amounted)
            return QStringLiteral("Line %1: the item that ends here has no amount.")
                .arg(lineNumber);
        return {};
    };

    // Whether a line of the current item has been read.
    bool begun = false;
    // An item ends at its "^", or at the end of the file: the last item of
    // a file whose closing "^" is missing is taken as it stands, whole.
    const auto endItem = [&] {
        QStringList& row = table.last();
        dated = false;
        amounted = false;
        begun = false;
        row[6] = QStringLiteral("Bank");
        if (row[2].isEmpty())
            row[2] = payment ? QStringLiteral("Bnk") : QStringLiteral("Dep");
        payment = false;
        if (splits > 0) {
            table.removeAt(table.size() - 1 - splits);
            splits = 0;
        }
    };

    // An "!Account" header (a file of several accounts names each before
    // its register) opens a block of the account's own fields up to its
    // "^": its "T" is the account's type ("TCCard"), its "N" its name, and
    // none of them is a field of an item.
    bool accountBlock = false;
    while (i < lines.size()) {
        const qsizetype lineNumber = i + 1;
        const QString line = lines[i++];
        const QChar code = codeOf(line);
        if (sameText(line.trimmed(), u"!Account")) {
            accountBlock = true;
            continue;
        }
        if (accountBlock) {
            accountBlock = code != u'^' && code != u'!';
            if (code != u'!')
                continue;
        }
        const QString rest = line.mid(1);
        QStringList& row = table.last();
        if (QStringView(u"DTNPMLS").contains(code))
            begun = true;
        if (code == u'^') {
            if (const QString problem = itemProblem(lineNumber); !problem.isEmpty())
                return refuse(problem);
            endItem();
            addRow();
        } else if (code == u'D') {
            // A "D" line without its text gives the item no date.
            dated = !rest.trimmed().isEmpty();
            if (const std::optional<QDate> date = parseDate(qifDateText(rest))) {
                row[0] = shownDate(*date);
                row[8] = secondsText(*date);
            } else {
                row[0] = QStringLiteral("glitch");
            }
        } else if (code == u'T') {
            const std::optional<double> read = qifAmount(rest);
            if (!read)
                return refuse(
                    QStringLiteral("Line %1: the amount \"%2\" does not read as an amount.")
                        .arg(lineNumber)
                        .arg(shown(rest)));
            amounted = true;
            const double amount = *read;
            if (amount < 0) {
                payment = true;
                row[4] = formatMask(-amount, kAmountMask);
            } else {
                row[5] = formatMask(amount, kAmountMask);
            }
        } else if (code == u'N') {
            row[2] = qifReference(rest);
        } else if (code == u'P' || code == u'M') {
            row[1] = rest;
        } else if (code == u'L') {
            for (const QStringList& earlier : table) {
                if (sameText(earlier[1], row[1])) {
                    const QString account = earlier[3];
                    const QString title = earlier[7];
                    row[3] = account;
                    row[7] = title;
                    break;
                }
            }
        } else if (code == u'S') {
            ++splits;
            const QStringList above = row;
            QStringList& split = addRow();
            for (int cell : {0, 1, 2, 8})
                split[cell] = above[cell];
            split[6] = QStringLiteral("Bank");
            // A split memo may come first; a split amount keeps its own
            // sign.  Any other line is read as a line of its own, so that an
            // "^" right after a split still ends the item.
            if (i < lines.size() && codeOf(lines[i]) == u'E')
                ++i;
            if (i < lines.size() && codeOf(lines[i]) == u'$') {
                const qsizetype amountLine = i + 1;
                QString amount = lines[i++].mid(1).trimmed();
                if (amount.startsWith(u'='))
                    amount.remove(0, 1);
                const std::optional<double> value = qifAmount(amount);
                if (!value)
                    return refuse(
                        QStringLiteral("Line %1: the split amount \"%2\" does not read as an "
                                       "amount.")
                            .arg(amountLine)
                            .arg(shown(amount)));
                amounted = true;
                split[*value < 0 ? 4 : 5] = formatMask(std::abs(*value), kAmountMask);
            }
        }
    }
    if (!begun) {
        table.removeLast(); // the row made for an item that never came
    } else {
        // An unfinished last item without its date or amount is refused.
        if (const QString problem = itemProblem(lines.size()); !problem.isEmpty())
            return refuse(problem);
        endItem();
    }
    result.rows = table.mid(first);
    return result;
}

} // namespace vostan
