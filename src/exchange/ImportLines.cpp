/*
 * Turns the text of a journal file into tab-separated lines, each tagged with the journal it goes
 * to. readJournalLines works in two passes: the first cuts the text into records of fields, with
 * parseInsertValues taking SQL statements apart; the second skips blank and heading records,
 * checks the date, builds the line and asks routeJournalLine for its journal. The first record
 * that fails ends the work with an error and no lines. Nothing is kept between calls.
 */
#include "exchange/ImportLines.h"

#include "core/Dates.h"
#include "core/Text.h"
#include "ledger/JournalLine.h"

namespace vostan {
namespace {

// A record without fields counts as blank too, and so does the single empty field left after a
// final line end.
bool blank(const QStringList& fields)
{
    for (const QString& field : fields)
        if (!field.trimmed().isEmpty())
            return false;
    return true;
}

bool heading(const QString& firstField)
{
    return sameText(firstField.trimmed(), u"Date") || sameText(firstField.trimmed(), u"TransDate");
}

QStringList textLines(QStringView text)
{
    QString all = text.toString();
    // CR LF has to become LF before lone CRs do. The other way round, one CR LF would give two
    // line ends, and the line numbers in messages would run too high.
    all.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    all.replace(u'\r', u'\n');
    return all.split(u'\n');
}

void skipSpaces(QStringView text, qsizetype& i)
{
    while (i < text.size() && text[i].isSpace())
        ++i;
}

// Moves i past the word only when it matches, but the spaces before it are consumed either way.
// Near the end of the text mid() gives a shorter piece, which then does not match.
bool takeWord(QStringView text, qsizetype& i, QStringView word)
{
    skipSpaces(text, i);
    if (text.mid(i, word.size()).compare(word, Qt::CaseInsensitive) != 0)
        return false;
    i += word.size();
    return true;
}

} // namespace

JournalKind routeJournalLine(QStringView line, bool knowsFolios)
{
    const QString word = field(line, 8, kTab);
    if (sameText(word, u"Bank"))
        return JournalKind::Cash;
    if (sameText(word, u"Sales"))
        return JournalKind::Sales;
    if (knowsFolios && sameText(word, u"Folios"))
        return JournalKind::Folios;
    if (sameText(word, u"Purchases"))
        return JournalKind::Purchases;
    if (sameText(word, u"Cash"))
        return sameText(field(line, 2, kTab), u"Deposit") ? JournalKind::Cash : JournalKind::Retail;
    return JournalKind::General;
}

// A single index i runs through the statement, and each step leaves it just behind what it took.
// INSERT INTO x VALUES (7, 'O''Brien', NULL); gives three values: 7, O'Brien and an empty string.
// On false, values may still hold those read before the fault.
bool parseInsertValues(QStringView statement, QStringList& values)
{
    values.clear();
    qsizetype i = 0;
    if (!takeWord(statement, i, u"INSERT") || !takeWord(statement, i, u"INTO"))
        return false;
    skipSpaces(statement, i);
    // The table name: an identifier, possibly quoted; it plays no part.
    if (i < statement.size() && (statement[i] == u'"' || statement[i] == u'`')) {
        const QChar quote = statement[i++];
        while (i < statement.size() && statement[i] != quote)
            ++i;
        if (i >= statement.size())
            return false;
        ++i;
    } else {
        const qsizetype start = i;
        while (i < statement.size() && (statement[i].isLetterOrNumber() || statement[i] == u'_'))
            ++i;
        if (i == start)
            return false;
    }
    if (!takeWord(statement, i, u"VALUES"))
        return false;
    skipSpaces(statement, i);
    if (i >= statement.size() || statement[i] != u'(')
        return false;
    ++i;
    for (;;) {
        skipSpaces(statement, i);
        if (i >= statement.size())
            return false;
        QString value;
        if (statement[i] == u'\'') {
            ++i;
            for (;;) {
                if (i >= statement.size())
                    return false; // an unterminated literal
                if (statement[i] == u'\'') {
                    // Two apostrophes stand for one, so the next character decides whether the
                    // literal ends here. The bound is tested first because this apostrophe may be
                    // the last character.
                    if (i + 1 < statement.size() && statement[i + 1] == u'\'') {
                        value += u'\'';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                value += statement[i++];
            }
        } else {
            // A number or NULL.
            const qsizetype start = i;
            while (i < statement.size() && statement[i] != u',' && statement[i] != u')')
                ++i;
            value = statement.mid(start, i - start).trimmed().toString();
            // Nothing before the comma or bracket, as in (1,,2), (1,) or (), refuses the
            // statement. An empty field has to be written as '' or NULL.
            if (value.isEmpty())
                return false;
            if (sameText(value, u"NULL"))
                value.clear();
            else if (!(value.front().isDigit() || value.front() == u'-' || value.front() == u'+' ||
                       value.front() == u'.'))
                return false;
        }
        values.append(value);
        skipSpaces(statement, i);
        if (i >= statement.size())
            return false;
        if (statement[i] == u',') {
            ++i;
            continue;
        }
        if (statement[i] == u')') {
            ++i;
            break;
        }
        return false;
    }
    skipSpaces(statement, i);
    if (i < statement.size() && statement[i] == u';')
        ++i;
    skipSpaces(statement, i);
    // Text left after the one optional semicolon, such as a second statement on the same line,
    // makes the statement unreadable instead of being dropped silently.
    return i == statement.size();
}

LineImport readJournalLines(QStringView text, LineFormat format)
{
    LineImport result;
    QList<QStringList> records;
    QList<int> numbers; // the line number of each record, for messages
    if (format == LineFormat::Csv) {
        records = readCsvRecords(text);
        for (int i = 0; i < records.size(); ++i)
            numbers.append(i + 1);
    } else {
        const QStringList lines = textLines(text);
        for (int i = 0; i < lines.size(); ++i) {
            const QString& line = lines[i];
            if (format == LineFormat::Tab) {
                records.append(line.split(kTab));
            } else {
                if (!line.trimmed().startsWith(u"INSERT", Qt::CaseInsensitive))
                    continue;
                QStringList values;
                if (!parseInsertValues(line, values)) {
                    result.error =
                        QStringLiteral("Line %1 is not an INSERT statement that can be read.")
                            .arg(i + 1);
                    return result;
                }
                // The first value is the row id.
                records.append(values.mid(1));
            }
            numbers.append(i + 1);
        }
    }

    // In CSV and SQL text a line with the word "Folios" therefore goes to the general journal.
    const bool knowsFolios = format == LineFormat::Tab;
    for (int i = 0; i < records.size(); ++i) {
        const QStringList& fields = records[i];
        // An SQL statement with nothing but a row id has become an empty record and is passed over
        // here as blank.
        if (blank(fields) || heading(fields.value(0)))
            continue;
        QString line;
        if (format == LineFormat::Csv) {
            line = csvJournalLine(fields);
        } else if (format == LineFormat::Sql) {
            // A TAB inside a value would split it into two fields.
            QStringList values = fields;
            for (QString& value : values)
                value.replace(kTab, u' ');
            line = values.join(kTab);
        } else {
            line = fields.join(kTab);
        }
        if (!parseDate(fields.value(0))) {
            result.error = QStringLiteral("Line %1 does not begin with a date: \"%2\".")
                               .arg(numbers[i])
                               .arg(fields.value(0).left(40));
            // The lines before this one are already collected; they are dropped so that an error
            // never comes with lines.
            result.lines.clear();
            return result;
        }
        result.lines.append({routeJournalLine(line, knowsFolios), line});
    }
    return result;
}

} // namespace vostan
