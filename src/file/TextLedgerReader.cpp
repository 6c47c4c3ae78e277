/*
 * Turns the bytes of a tab-delimited ledger into typed rows, whole-line records and notes about
 * lines that could not be used. TextLines cuts the device into decoded lines, Walker decides from
 * its place in the file what each line is, and a TextLedgerHandler receives the result; Collector
 * is the handler that stores it all in a TextLedger. Walker goes forward only, and the line that
 * ended one section is kept as the current line, against which the following sections are tested.
 * A counting pass and a check of a file's first lines use the same marker test without building
 * rows.
 */
#include "file/TextLedgerReader.h"

#include "core/Dates.h"
#include "core/Numbers.h"
#include "core/Text.h"

#include <initializer_list>

namespace vostan {

namespace {

// Bytes asked for in one read: 1 << 20 is 1,048,576. It does not limit the length of a line, as
// the buffer grows until a line end is found.
constexpr qint64 kChunk = 1 << 20;

using Markers = std::initializer_list<const char16_t*>;

// An empty marker list matches nothing, which is how the last section is made to run to the end of
// the file.
bool isAnyMarker(QStringView line, Markers markers)
{
    for (const char16_t* marker : markers)
        if (isMarkerLine(line, marker))
            return true;
    return false;
}

// True also for a line of nothing but TABs or spaces, unlike isEmpty(), which running() uses for
// its stop.
bool isBlank(QStringView line)
{
    return line.trimmed().isEmpty();
}

// The TAB picture is turned back only after the field has been cut out. Done on the whole line, it
// would add a separator and shift each later field by one.
QString fieldOf(const QString& line, int n)
{
    QString text = field(line, n, kTab);
    text.replace(QChar(kTabPicture), QChar(u'\t'));
    return text;
}

// Walks the journal lines and the sections in their order, passing every
// row on as soon as its line has been read.
class Walker {
public:
    Walker(TextLines& lines, TextLedgerHandler& handler,
           const std::function<void(qint64)>& progress)
        : m_lines(lines), m_handler(handler), m_progress(progress)
    {
    }

    // The order matters: journalLines() leaves the "ENTITY" line as the current line, sections()
    // starts from it, and leftOver() looks at whatever line no section took.
    void run()
    {
        journalLines();
        sections();
        leftOver();
    }

private:
    // Progress is reported after the read, so the number passed includes the line being returned.
    // Blank lines are returned as well; an empty optional means the end of the file only.
    std::optional<QString> nextLine()
    {
        if (m_lines.atEnd())
            return std::nullopt;
        QString line = m_lines.readLine();
        if (m_progress)
            m_progress(m_lines.lineNumber());
        return line;
    }

    // A fixed read of a record section: past the end of the file it reads
    // an empty record.
    QString recordLine() { return nextLine().value_or(QString()); }

    // The line a record section ends with becomes the current line; past the
    // end of the file there is none.
    void takeCurrent()
    {
        m_current = nextLine();
        m_currentLine = m_lines.lineNumber();
    }

    // False when there is no current line, so once the file has run out all the remaining section
    // tests fail and nothing more is read.
    bool at(const char16_t* marker) const { return m_current && isMarkerLine(*m_current, marker); }

    void note(qint64 line, const QString& text) { m_handler.note({line, text}); }

    void journalLines()
    {
        while (std::optional<QString> line = nextLine()) {
            if (isMarkerLine(*line, TextMarker::Entity)) {
                m_current = line;
                m_currentLine = m_lines.lineNumber();
                return;
            }
            journalLine(*line, m_lines.lineNumber());
        }
        // A file without sections: its last line was a journal line.
        m_current.reset();
    }

    // A blank line gives neither a row nor a note. For a row without a readable date the handler
    // gets the note first and then the row itself.
    void journalLine(const QString& line, qint64 number)
    {
        if (isBlank(line))
            return;
        TextJournalRow row;
        row.line = number;
        row.dateText = fieldOf(line, 1);
        row.date = parseDate(row.dateText);
        row.description = fieldOf(line, 2);
        row.ref = fieldOf(line, 3);
        row.acct = fieldOf(line, 4);
        row.debit = readAmount(fieldOf(line, 5));
        row.credit = readAmount(fieldOf(line, 6));
        row.clr = sameText(fieldOf(line, 7), u"true");
        const QString word = fieldOf(line, 8);
        row.title = fieldOf(line, 9);
        row.taxableSales = readAmount(fieldOf(line, 10));
        row.jobNumber = fieldOf(line, 11);

        // In this format "Cash" is the bank journal and "Receipts" the cash
        // receipts; any word but the four is a general journal word.
        if (sameText(word, u"Cash")) {
            row.journal = JournalKind::Cash;
            row.jnl = QStringLiteral("Bank");
        } else if (sameText(word, u"Sales")) {
            row.journal = JournalKind::Sales;
            row.jnl = word;
            row.productJournal = word;
        } else if (sameText(word, u"Purchases")) {
            row.journal = JournalKind::Purchases;
            row.jnl = word;
            row.productJournal = word;
        } else if (sameText(word, u"Receipts")) {
            // A receipt described as "Deposit" goes to the Cash journal and any other to Retail,
            // but both keep "Cash" as their journal word and for the price-list update.
            row.journal =
                sameText(row.description, u"Deposit") ? JournalKind::Cash : JournalKind::Retail;
            row.jnl = QStringLiteral("Cash");
            row.productJournal = QStringLiteral("Cash");
        } else {
            row.journal = JournalKind::General;
            row.jnl = word;
        }

        // A row is never lost for its date: it keeps the text as written and
        // the user is told.
        if (!row.date)
            note(number, unreadDateText(row.dateText));
        m_handler.journalRow(row);
    }

    static QString unreadDateText(const QString& text)
    {
        if (isBlank(text))
            return QStringLiteral("The row has no date; it was kept without one.");
        return QStringLiteral("The date \"%1\" could not be read; the row was kept with "
                              "that text as its date.")
            .arg(text);
    }

    // Reads and drops lines up to the marker; at the end of the file there is
    // no current line.
    void skipTo(const char16_t* marker)
    {
        qint64 first = 0;
        qint64 last = 0;
        m_current.reset();
        while (std::optional<QString> line = nextLine()) {
            if (isMarkerLine(*line, marker)) {
                m_current = line;
                m_currentLine = m_lines.lineNumber();
                break;
            }
            if (isBlank(*line))
                continue;
            if (first == 0)
                first = m_lines.lineNumber();
            last = m_lines.lineNumber();
        }
        if (first != 0)
            note(first, linesNotConvertedText(first, last));
    }

    // A section that runs to one of its end markers (or, when stopAtBlank,
    // to an empty line); take is given every other line.  At the end of the
    // file there is no current line.
    template <typename Take> void running(Markers endMarkers, bool stopAtBlank, Take take)
    {
        // Cleared first, so that running out of lines leaves no current line and not the marker
        // this section began with. The line that ends the section is kept for the next test and is
        // not given to take.
        m_current.reset();
        while (std::optional<QString> line = nextLine()) {
            // Only a truly empty line stops the section here; one holding just TABs still goes to
            // take.
            if (isAnyMarker(*line, endMarkers) || (stopAtBlank && line->isEmpty())) {
                m_current = line;
                m_currentLine = m_lines.lineNumber();
                return;
            }
            take(*line, m_lines.lineNumber());
        }
    }

    // The tests stand in file order and each is tried once. A missing section is simply passed by:
    // if the chart ends at "INVOICEACCOUNTS", the payroll tests fail on that line and reading goes
    // on at the invoice accounts. A marker that turns up after its test has been made is not
    // recognised and ends up in leftOver().
    void sections()
    {
        using namespace TextMarker;
        if (at(Entity)) {
            // Records are handed on as whole lines. TAB pictures inside them stay as they are,
            // because only fieldOf() turns those back.
            m_handler.record(TextRecord::Entity, recordLine());
            skipTo(EntityLogo);
        }
        if (at(EntityLogo)) {
            m_handler.record(TextRecord::EntityLogo, recordLine());
            skipTo(Chart);
        }
        if (at(Chart)) {
            // Sales prices end the chart too: their lines are no accounts.
            running({WindowSet, PayPrefs, InvoiceAccounts, PurchaseAccounts, SalesPrices}, false,
                    [this](const QString& line, qint64) {
                        if (isBlank(line))
                            return;
                        m_handler.chartRow({fieldOf(line, 1), fieldOf(line, 2),
                                            sameText(fieldOf(line, 3), u"true"),
                                            readAmount(fieldOf(line, 4))});
                    });
        }
        if (at(PayPrefs)) {
            m_handler.record(TextRecord::PayPrefs, recordLine());
            takeCurrent();
        }
        if (at(PayrollTaxes)) {
            // The tables run to the next section: files of this format carry
            // seven or nine of them, and a fixed count would lose every
            // section after them.
            running({Employees, Payroll, PayExpAccts, InvoiceAccounts, PurchaseAccounts,
                     SalesPrices, WindowSet, JobList, Descriptionary, Queries, Unpaids},
                    false, [this](const QString& line, qint64) {
                        // Blank lines are handed on as records here, whereas the chart, employee
                        // and job sections drop them.
                        m_handler.record(TextRecord::PayrollTaxes, line);
                    });
        }
        if (at(Employees)) {
            running({Payroll}, false, [this](const QString& line, qint64) {
                if (isBlank(line))
                    return;
                // Employee … ERphone, the family-member code of field 12 and
                // the withholding fields after it.
                QStringList fields;
                // Always seventeen texts, however short the line is, so a field's place in the
                // list stays fixed.
                for (int n = 1; n <= 17; ++n)
                    fields.append(fieldOf(line, n));
                m_handler.employee(fields);
            });
        }
        if (at(Payroll)) {
            // An empty line ends this section and becomes the current line. It matches no later
            // marker, so whatever follows it is left to leftOver().
            running({PayExpAccts}, true,
                    [this](const QString& line, qint64 number) { payrollLine(line, number); });
        }
        if (at(PayExpAccts)) {
            // Three lines are read by position whatever they hold: the accounts, the marker and
            // the accruals. The line after them becomes the current one.
            m_handler.record(TextRecord::PayExpAccts, recordLine());
            recordLine(); // the "PAYROLLACCRUALS" marker, whatever it holds
            m_handler.record(TextRecord::PayAccruals, recordLine());
            takeCurrent();
        }
        if (at(InvoiceAccounts)) {
            m_handler.record(TextRecord::InvoiceAccounts, recordLine());
            takeCurrent();
        }
        if (at(PurchaseAccounts)) {
            m_handler.record(TextRecord::PurchaseAccounts, recordLine());
            takeCurrent();
        }
        // The price lines are read past without a row or a note; the section is walked only to
        // reach the marker after it.
        if (at(SalesPrices))
            running({WindowSet}, true, [](const QString&, qint64) {});
        if (at(WindowSet)) {
            m_handler.record(TextRecord::WindowSettings, recordLine());
            takeCurrent();
        }
        if (at(JobList)) {
            running({Descriptionary}, false, [this](const QString& line, qint64) {
                if (!isBlank(line))
                    m_handler.record(TextRecord::Job, line);
            });
        }
        if (at(Descriptionary))
            running({Queries}, false, [](const QString&, qint64) {});
        if (at(Queries)) {
            running({Unpaids}, false, [this](const QString& line, qint64) {
                if (!isBlank(line))
                    m_handler.query(fieldOf(line, 1), fieldOf(line, 2));
            });
        }
        if (at(Unpaids)) {
            // With no end marker this takes everything to the end of the file, leaving no current
            // line and so nothing for leftOver() to report.
            running({}, false, [this](const QString& line, qint64) {
                if (!isBlank(line))
                    m_handler.record(TextRecord::Unpaid, line);
            });
        }
    }

    void payrollLine(const QString& line, qint64 number)
    {
        if (isBlank(line)) // only TABs or blanks: no pay entry
            return;
        TextPayrollRow row;
        row.line = number;
        row.dateText = fieldOf(line, 1);
        row.date = parseDate(row.dateText);
        row.employee = fieldOf(line, 2);
        row.ref = fieldOf(line, 3);
        row.acct = fieldOf(line, 4);
        // Eight amounts from fields 5 to 12; field 13 is the period end, and the seven earnings
        // follow from field 14 to 20 and the six other texts from 21 to 26. Changing one count
        // means moving the start of the groups after it.
        for (int i = 0; i < 8; ++i)
            row.amounts[i] = readAmount(fieldOf(line, 5 + i));
        row.payEndText = fieldOf(line, 13);
        row.payEnd = parseDate(row.payEndText);
        for (int i = 0; i < 7; ++i)
            row.earnings[i] = readAmount(fieldOf(line, 14 + i));
        for (int i = 0; i < 6; ++i)
            row.others[i] = fieldOf(line, 21 + i);
        if (!row.date)
            note(number, unreadDateText(row.dateText));
        // An empty period end is accepted silently, while an empty pay date above is noted; only
        // text that cannot be read as a date is reported here.
        if (!row.payEnd && !isBlank(row.payEndText))
            note(number, QStringLiteral("The pay period end \"%1\" could not be read; it was "
                                        "kept as written.")
                             .arg(row.payEndText));
        m_handler.payrollRow(row);
    }

    static QString linesNotConvertedText(qint64 first, qint64 last)
    {
        if (first == last)
            return QStringLiteral("Line %1 was not converted.").arg(first);
        return QStringLiteral("Lines %1 to %2 were not converted.").arg(first).arg(last);
    }

    // A line that is not where the next section begins ends the reading;
    // what follows it is reported rather than passed over in silence.
    void leftOver()
    {
        if (!m_current)
            return;
        const qint64 first = m_currentLine;
        qint64 last = isBlank(*m_current) ? 0 : first;
        while (std::optional<QString> line = nextLine())
            if (!isBlank(*line))
                last = m_lines.lineNumber();
        if (last == 0)
            return;
        note(
            first,
            linesNotConvertedText(first, last) +
                QStringLiteral(" Line %1 is not where a section of the ledger begins.").arg(first));
    }

    TextLines& m_lines;
    TextLedgerHandler& m_handler;
    // A reference to the caller's function, which may be a temporary default argument. The walker
    // must not outlive the call to readTextLedger() that made it.
    const std::function<void(qint64)>& m_progress;
    // The line that ended the last section, normally the next marker; empty when the file has run
    // out.
    std::optional<QString> m_current;
    // Belongs to m_current and has a meaning only while that is set.
    qint64 m_currentLine = 0;
};

// Appends each item as it arrives, so every list keeps file order. The ledger is held by reference
// and must outlive the collector.
class Collector : public TextLedgerHandler {
public:
    explicit Collector(TextLedger& ledger) : m_ledger(ledger) {}
    void journalRow(const TextJournalRow& row) override { m_ledger.journalRows.append(row); }
    void record(TextRecord kind, const QString& text) override
    {
        m_ledger.records.append({kind, text});
    }
    void chartRow(const TextChartRow& row) override { m_ledger.chart.append(row); }
    void employee(const QStringList& fields) override { m_ledger.employees.append(fields); }
    void payrollRow(const TextPayrollRow& row) override { m_ledger.payroll.append(row); }
    void query(const QString& text, const QString& field) override
    {
        m_ledger.queries.append({text, field});
    }
    void note(const TextLedgerNote& note) override { m_ledger.notes.append(note); }

private:
    TextLedger& m_ledger;
};

} // namespace

// The whole first field is compared, not its beginning, so "ENTITYLOGO" is not taken for "ENTITY"
// nor "PAYROLLTAXES" for "PAYROLL".
bool isMarkerLine(QStringView line, QStringView marker)
{
    const qsizetype tab = line.indexOf(kTab);
    return sameText(tab < 0 ? line : line.left(tab), marker);
}

TextLines::TextLines(QIODevice& device) : m_device(device) {}

// Drops the bytes already consumed and appends the next chunk. The unread part then starts at
// index 0, so an index into the buffer taken before the call no longer holds afterwards, even when
// the result is false. A failed read looks the same as the end of the data.
bool TextLines::fill()
{
    if (m_position > 0) {
        m_buffer.remove(0, m_position);
        m_position = 0;
    }
    const QByteArray more = m_device.read(kChunk);
    if (more.isEmpty())
        return false;
    m_buffer.append(more);
    // Chosen once, from the first chunk read, and kept for the rest of the file.
    if (m_delimiter == 0) {
        // Lines end at LF; only a file whose start holds CR and no LF at all
        // ends them at CR.
        if (m_buffer.contains('\n') || !m_buffer.contains('\r'))
            m_delimiter = '\n';
        else
            m_delimiter = '\r';
    }
    return true;
}

// May read from the device and move the buffer, so it is more than a query. A line end at the very
// end of the file does not start another, empty line: "a" and LF are one line.
bool TextLines::atEnd()
{
    if (m_position < m_buffer.size())
        return false;
    return !fill();
}

QByteArray TextLines::readRawLine()
{
    if (atEnd())
        return {};
    qsizetype end = m_buffer.indexOf(m_delimiter, m_position);
    while (end < 0) {
        // Counted from m_position because fill() moves the unread part to the front. With position
        // 100 and 150 bytes buffered, 50 have been searched; after the fill the position is 0 and
        // the search goes on at 50, not over the same bytes again.
        const qsizetype searched = m_buffer.size() - m_position;
        if (!fill()) {
            // The last line has no line end. The size must be taken after fill(), which has
            // shortened the buffer even though it added nothing.
            end = m_buffer.size();
            break;
        }
        end = m_buffer.indexOf(m_delimiter, m_position + searched);
    }
    QByteArray line = m_buffer.mid(m_position, end - m_position);
    // Steps over the line end if there is one; a last line without it leaves the position at the
    // end of the buffer.
    m_position = end < m_buffer.size() ? end + 1 : end;
    if (m_delimiter == '\n' && line.endsWith('\r'))
        line.chop(1);
    // A byte-order mark would hide the first line's date or marker.
    if (m_lineNumber == 0 && line.startsWith("\xEF\xBB\xBF"))
        line.remove(0, 3);
    // Counted only after the byte-order mark test, which knows the first line by a count of 0. A
    // call at the end of the file returns before this and counts nothing.
    ++m_lineNumber;
    return line;
}

// The choice of encoding is made for each line, so one file may mix both. The line is already cut
// when the LF and CR pictures are turned back, so they cannot split it again; the TAB picture is
// left for fieldOf(). Latin-1 has no such pictures, so that branch needs no replacing.
QString TextLines::decodeLine(const QByteArray& bytes)
{
    if (!QByteArrayView(bytes).isValidUtf8())
        return QString::fromLatin1(bytes);
    QString line = QString::fromUtf8(bytes);
    line.replace(QChar(kLineFeedPicture), QChar(u'\n'));
    line.replace(QChar(kReturnPicture), QChar(u'\r'));
    return line;
}

QString textLedgerCell(QStringView text)
{
    QString cell = textLedgerRecord(text);
    cell.replace(QChar(u'\t'), QChar(kTabPicture));
    return cell;
}

QString textLedgerRecord(QStringView text)
{
    QString record = text.toString();
    record.replace(QChar(u'\n'), QChar(kLineFeedPicture));
    record.replace(QChar(u'\r'), QChar(kReturnPicture));
    return record;
}

// One line that is neither blank, nor the marker, nor wide enough refuses the file, even after a
// line that gave the sign. The marker is tested before the field count, since a bare "ENTITY" has
// a single field and would fail it. No lines, or only blank ones, give false.
bool isTextLedgerStart(const QStringList& firstLines)
{
    bool sign = false;
    for (const QString& line : firstLines) {
        if (isBlank(line))
            continue;
        if (isMarkerLine(line, TextMarker::Entity))
            return true;
        if (fieldCount(line, kTab) < 8)
            return false;
        const QString cleared = field(line, 7, kTab);
        if (sameText(cleared, u"true") || sameText(cleared, u"false"))
            sign = true;
    }
    return sign;
}

void readTextLedger(TextLines& lines, TextLedgerHandler& handler,
                    const std::function<void(qint64 linesRead)>& progress)
{
    Walker(lines, handler, progress).run();
}

// Reads lines to the end, so reading the rows afterwards takes a new TextLines on a device set
// back to its start. Three journal lines and two pay entries give five items; the marker lines are
// not items, but blank lines within the two counted stretches are.
TextLedgerCounts countTextLedger(TextLines& lines)
{
    // The items are the journal lines and the pay entries between the
    // "PAYROLL" and "PAYEXPACCTS" markers.
    enum class Stretch { Journal, ToPayroll, Payroll, Rest };
    Stretch stretch = Stretch::Journal;
    TextLedgerCounts counts;
    while (!lines.atEnd()) {
        const QString line = lines.readLine();
        ++counts.lines;
        switch (stretch) {
        case Stretch::Journal:
            if (isMarkerLine(line, TextMarker::Entity))
                stretch = Stretch::ToPayroll;
            else
                ++counts.items;
            break;
        case Stretch::ToPayroll:
            if (isMarkerLine(line, TextMarker::Payroll))
                stretch = Stretch::Payroll;
            break;
        case Stretch::Payroll:
            if (isMarkerLine(line, TextMarker::PayExpAccts))
                stretch = Stretch::Rest;
            else
                ++counts.items;
            break;
        // No more items can come, but the loop goes on because counts.lines covers the whole file.
        case Stretch::Rest:
            break;
        }
    }
    return counts;
}

QStringList TextLedger::recordTexts(TextRecord kind) const
{
    QStringList texts;
    for (const auto& record : records)
        if (record.first == kind)
            texts.append(record.second);
    return texts;
}

// Reads from the device's present position, so it must be open and stand at the start of the
// ledger. Problems in the lines come back as notes in the result.
TextLedger readTextLedger(QIODevice& device)
{
    TextLedger ledger;
    Collector collector(ledger);
    TextLines lines(device);
    readTextLedger(lines, collector);
    return ledger;
}

} // namespace vostan
