#include "exchange/JournalLines.h"

#include "core/Dates.h"
#include "core/Numbers.h"
#include "core/Text.h"
#include "exchange/ImportText.h"

#include <QHash>
#include <QStringDecoder>

#include <cmath>
#include <optional>

#include <cstring>
#include <utility>

namespace vostan {

// ---------------------------------------------------------------------------
// Writing

namespace {

bool keepsMark(JournalKind kind)
{
    return kind == JournalKind::Cash || kind == JournalKind::Sales || kind == JournalKind::Folios;
}

bool lineBreakOrTab(char c)
{
    return c == '\t' || c == '\n' || c == '\r';
}

// A value with its TABs and line breaks as blanks.
void appendFlat(QByteArray& out, QByteArrayView value)
{
    qsizetype start = 0;
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (lineBreakOrTab(value[i])) {
            out.append(value.sliced(start, i - start));
            out.append(' ');
            start = i + 1;
        }
    }
    out.append(value.sliced(start));
}

// A value with each `quote` doubled and its TABs and line breaks as blanks.
void appendQuoted(QByteArray& out, QByteArrayView value, char quote)
{
    out.append(quote);
    qsizetype start = 0;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const char c = value[i];
        if (c == quote || lineBreakOrTab(c)) {
            out.append(value.sliced(start, i - start));
            if (c == quote) {
                out.append(quote);
                out.append(quote);
            } else {
                out.append(' ');
            }
            start = i + 1;
        }
    }
    out.append(value.sliced(start));
    out.append(quote);
}

void appendCsvValue(QByteArray& out, QByteArrayView value)
{
    bool quote = false;
    for (const char c : value) {
        if (c == ',' || c == '"') {
            quote = true;
            break;
        }
    }
    if (quote)
        appendQuoted(out, value, '"');
    else
        appendFlat(out, value);
}

} // namespace

LineWriter::LineWriter(const LineStyle& style) : m_format(style.format)
{
    if (m_format == LineFormat::Sql) {
        const QByteArray table = style.table.toUtf8();
        m_journalHead = "INSERT INTO " + table + " VALUES (0, ";
        m_payrollHead = "INSERT INTO " + table + " VALUES (0,";
        m_separator = style.spaceAfterComma ? QByteArray(", ") : QByteArray(",");
    }
}

void LineWriter::appendLine(QByteArray& out, const QByteArrayView* values, int count,
                            QByteArrayView sqlHead, QByteArrayView sqlSeparator) const
{
    switch (m_format) {
    case LineFormat::Tab:
        for (int i = 0; i < count; ++i) {
            if (i > 0)
                out.append('\t');
            appendFlat(out, values[i]);
        }
        break;
    case LineFormat::Csv:
        for (int i = 0; i < count; ++i) {
            if (i > 0)
                out.append(',');
            appendCsvValue(out, values[i]);
        }
        break;
    case LineFormat::Sql:
        out.append(sqlHead);
        for (int i = 0; i < count; ++i) {
            if (i > 0)
                out.append(sqlSeparator);
            appendQuoted(out, values[i], '\'');
        }
        out.append(");");
        break;
    }
    out.append('\n');
}

void LineWriter::appendJournalLine(QByteArray& out, const JournalRow& row, JournalKind kind,
                                   std::optional<QByteArrayView> word) const
{
    std::array<QByteArrayView, 12> cells;
    row.utf8Cells(cells);
    const bool invoice = kind == JournalKind::Sales;
    const QByteArrayView mark = !keepsMark(kind) ? QByteArrayView()
                                : row.mark()     ? QByteArrayView("true")
                                                 : QByteArrayView("false");
    const std::array<QByteArrayView, 12> values{cells[Col::Date],
                                                cells[Col::Description],
                                                cells[Col::Ref],
                                                cells[Col::Acct],
                                                cells[Col::Debit],
                                                cells[Col::Credit],
                                                mark,
                                                word ? *word : cells[Col::Jnl],
                                                cells[Col::Title],
                                                cells[Col::TaxableSales],
                                                cells[Col::JobNumber],
                                                cells[11]};
    appendLine(out, values.data(), invoice ? 12 : 11, m_journalHead, m_separator);
}

void LineWriter::appendPayrollLine(QByteArray& out, const QStringList& row) const
{
    std::array<QByteArray, kPayrollExportFields> texts;
    std::array<QByteArrayView, kPayrollExportFields> values;
    for (int i = 0; i < kPayrollExportFields; ++i) {
        texts[i] = row.value(i).toUtf8();
        values[i] = texts[i];
    }
    appendLine(out, values.data(), kPayrollExportFields, m_payrollHead, ", ");
}

QString journalLine(const JournalRow& row, JournalKind kind, const LineStyle& style)
{
    QByteArray out;
    LineWriter(style).appendJournalLine(out, row, kind);
    out.chop(1);
    return QString::fromUtf8(out);
}

QString payrollLine(const QStringList& row, const LineStyle& style)
{
    QByteArray out;
    LineWriter(style).appendPayrollLine(out, row);
    out.chop(1);
    return QString::fromUtf8(out);
}

// ---------------------------------------------------------------------------
// Routing

JournalKind journalOfLine(QByteArrayView journalWord, QByteArrayView description)
{
    if (sameTextUtf8(journalWord, u"Bank"))
        return JournalKind::Cash;
    if (sameTextUtf8(journalWord, u"Sales"))
        return JournalKind::Sales;
    if (sameTextUtf8(journalWord, u"Folios"))
        return JournalKind::Folios;
    if (sameTextUtf8(journalWord, u"Purchases"))
        return JournalKind::Purchases;
    if (sameTextUtf8(journalWord, u"Cash"))
        return sameTextUtf8(description, u"Deposit") ? JournalKind::Cash : JournalKind::Retail;
    return JournalKind::General;
}

size_t LineImport::rowCount() const
{
    size_t count = 0;
    for (const std::vector<JournalRow>& journal : rows)
        count += journal.size();
    return count;
}

// ---------------------------------------------------------------------------
// Reading

namespace {

// Fields of a journal line, counted from 1.
constexpr int kDateField = 1;
constexpr int kDescriptionField = 2;
constexpr int kAccountField = 4;
constexpr int kMarkField = 7;
constexpr int kWordField = 8;
constexpr int kFolioDateField = 12;
// A line must reach its journal word; an invoice line may add its folio date.
constexpr int kFewestFields = kWordField;
constexpr int kMostFields = kFolioDateField;
// The bytes that tell a file in UTF-16 from one of eight-bit text.
constexpr qsizetype kEncodingHead = 512;
// The fields a line is read into; more are counted, not kept.
constexpr int kKeptFields = 24;

const char* const kFieldNames[] = {"date",  "description",   "reference",  "account",
                                   "debit", "credit",        "mark",       "journal word",
                                   "title", "taxable sales", "job number", "folio date"};

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

QByteArrayView trimmed(QByteArrayView text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && isBlank(text[start]))
        ++start;
    while (end > start && isBlank(text[end - 1]))
        --end;
    return text.sliced(start, end - start);
}

// A value as a message shows it: its beginning when it is long.
QString shownValue(QByteArrayView value)
{
    const QString text = QString::fromUtf8(value);
    return text.size() > 24 ? text.first(23) + QChar(0x2026) : text;
}

// A line's mark, as truth values are read from other programs' ledgers:
// "true", "yes" or a number other than zero is set; "false", "no", zero or
// nothing is not (case and blanks aside).  Anything else is no mark.
std::optional<bool> markOf(QByteArrayView field)
{
    const QByteArrayView text = trimmed(field);
    if (text.isEmpty() || sameTextUtf8(text, u"false") || sameTextUtf8(text, u"no"))
        return false;
    if (sameTextUtf8(text, u"true") || sameTextUtf8(text, u"yes"))
        return true;
    bool number = false;
    const double value = QString::fromUtf8(text).toDouble(&number);
    if (number && std::isfinite(value))
        return value != 0.0;
    return std::nullopt;
}

// An amount written the way the program writes one: an optional minus,
// at most thirteen digits, and up to two decimals.  Such a text is kept as
// it is; it reads as the same figure in every locale.
bool plainAmount(QByteArrayView text)
{
    qsizetype i = 0;
    if (i < text.size() && text[i] == '-')
        ++i;
    const qsizetype digitsStart = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9')
        ++i;
    const qsizetype digits = i - digitsStart;
    if (digits == 0 || digits > 13)
        return false;
    if (i == text.size())
        return true;
    if (text[i] != '.')
        return false;
    ++i;
    const qsizetype decimalsStart = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9')
        ++i;
    const qsizetype decimals = i - decimalsStart;
    return i == text.size() && decimals >= 1 && decimals <= 2;
}

// One line's fields: views into the line, or into the scratch buffer for a
// field that had to be unquoted or had its TABs made blanks.
class LineFields {
public:
    void clear()
    {
        m_count = 0;
        m_scratch.clear();
        m_inScratch.fill(false);
        m_blankBeyondKept = true;
    }
    int count() const { return m_count; }
    // Whether every field past the kept ones is empty or blanks: a line
    // whose text stands only there is no blank line.
    bool blankBeyondKept() const { return m_blankBeyondKept; }
    // Field n counted from 1; empty past the last.
    QByteArrayView operator[](int n) const
    {
        if (n < 1 || n > m_count || n > kKeptFields)
            return {};
        const Span& span = m_spans[n - 1];
        return m_inScratch[n - 1] ? QByteArrayView(m_scratch).sliced(span.start, span.size)
                                  : QByteArrayView(span.line + span.start, span.size);
    }
    void addView(const char* line, qsizetype start, qsizetype size)
    {
        if (m_count < kKeptFields)
            m_spans[m_count] = {line, start, size};
        else
            noteBeyondKept(QByteArrayView(line + start, size));
        ++m_count;
    }
    // A field built in the scratch buffer: begin, append its bytes, end.
    qsizetype beginScratch() const { return m_scratch.size(); }
    void appendScratch(char c) { m_scratch.append(c == '\t' ? ' ' : c); }
    void appendScratch(QByteArrayView bytes)
    {
        for (const char c : bytes)
            appendScratch(c);
    }
    void endScratch(qsizetype start)
    {
        if (m_count < kKeptFields) {
            m_spans[m_count] = {nullptr, start, m_scratch.size() - start};
            m_inScratch[m_count] = true;
        } else {
            noteBeyondKept(QByteArrayView(m_scratch).sliced(start));
        }
        ++m_count;
    }
    // A field taken from the line, its TABs made blanks.
    void addFlat(const char* line, qsizetype start, qsizetype size)
    {
        const QByteArrayView bytes(line + start, size);
        if (!bytes.contains('\t')) {
            addView(line, start, size);
            return;
        }
        const qsizetype at = beginScratch();
        appendScratch(bytes);
        endScratch(at);
    }

private:
    void noteBeyondKept(QByteArrayView field)
    {
        if (!trimmed(field).isEmpty())
            m_blankBeyondKept = false;
    }

    struct Span {
        const char* line = nullptr;
        qsizetype start = 0;
        qsizetype size = 0;
    };
    std::array<Span, kKeptFields> m_spans{};
    std::array<bool, kKeptFields> m_inScratch{};
    QByteArray m_scratch;
    int m_count = 0;
    bool m_blankBeyondKept = true;
};

// Case-insensitive ASCII keyword at i, moving past it and the blanks before.
bool takeWord(QByteArrayView text, qsizetype& i, QByteArrayView word)
{
    while (i < text.size() && isBlank(text[i]))
        ++i;
    if (text.size() - i < word.size())
        return false;
    for (qsizetype k = 0; k < word.size(); ++k) {
        char c = text[i + k];
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        if (c != word[k])
            return false;
    }
    i += word.size();
    return true;
}

void skipBlanks(QByteArrayView text, qsizetype& i)
{
    while (i < text.size() && isBlank(text[i]))
        ++i;
}

bool sameAsciiWord(QByteArrayView text, QByteArrayView word)
{
    if (text.size() != word.size())
        return false;
    qsizetype i = 0;
    return takeWord(text, i, word);
}

// The values of an INSERT statement into fields (the id, the first value,
// included); false when the line is no such statement.
bool readInsert(QByteArrayView statement, LineFields& fields)
{
    fields.clear();
    qsizetype i = 0;
    if (!takeWord(statement, i, "INSERT") || !takeWord(statement, i, "INTO"))
        return false;
    skipBlanks(statement, i);
    // The table name plays no part: the journal word routes the line.
    if (i < statement.size() && (statement[i] == '"' || statement[i] == '`')) {
        const char quote = statement[i++];
        while (i < statement.size() && statement[i] != quote)
            ++i;
        if (i >= statement.size())
            return false;
        ++i;
    } else {
        const qsizetype start = i;
        while (i < statement.size() &&
               (std::isalnum(static_cast<unsigned char>(statement[i])) || statement[i] == '_' ||
                static_cast<unsigned char>(statement[i]) >= 0x80))
            ++i;
        if (i == start)
            return false;
    }
    if (!takeWord(statement, i, "VALUES"))
        return false;
    skipBlanks(statement, i);
    if (i >= statement.size() || statement[i] != '(')
        return false;
    ++i;
    for (;;) {
        skipBlanks(statement, i);
        if (i >= statement.size())
            return false;
        if (statement[i] == '\'') {
            ++i;
            const qsizetype at = fields.beginScratch();
            for (;;) {
                if (i >= statement.size())
                    return false; // a literal that does not end on its line
                const char c = statement[i];
                if (c == '\'') {
                    if (i + 1 < statement.size() && statement[i + 1] == '\'') {
                        fields.appendScratch('\'');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                fields.appendScratch(c);
                ++i;
            }
            fields.endScratch(at);
        } else {
            // A number or NULL.
            const qsizetype start = i;
            while (i < statement.size() && statement[i] != ',' && statement[i] != ')')
                ++i;
            const QByteArrayView value = trimmed(statement.sliced(start, i - start));
            if (value.isEmpty())
                return false;
            if (sameAsciiWord(value, "NULL")) {
                fields.addView(statement.data(), start, 0);
            } else {
                const char first = value.front();
                if (!((first >= '0' && first <= '9') || first == '-' || first == '+' ||
                      first == '.'))
                    return false;
                fields.addView(value.data(), 0, value.size());
            }
        }
        skipBlanks(statement, i);
        if (i >= statement.size())
            return false;
        if (statement[i] == ',') {
            ++i;
            continue;
        }
        if (statement[i] == ')') {
            ++i;
            break;
        }
        return false;
    }
    skipBlanks(statement, i);
    if (i < statement.size() && statement[i] == ';')
        ++i;
    skipBlanks(statement, i);
    return i == statement.size();
}

} // namespace

bool parseInsertValues(QByteArrayView statement, std::vector<QByteArray>& values)
{
    values.clear();
    LineFields fields;
    if (!readInsert(statement, fields) || fields.count() > kKeptFields)
        return false;
    for (int n = 1; n <= fields.count(); ++n)
        values.push_back(fields[n].toByteArray());
    return true;
}

struct JournalLineReader::State {
    LineFormat format;
    LineImport result;
    // The line not yet ended when the last piece was fed.
    QByteArray carry;
    qsizetype lineNumber = 0;
    char lastEnding = 0;
    bool sawStatement = false;
    bool sawJournalLine = false;
    LineFields fields;
    // The seconds text of each distinct date text met (empty: no date).
    QHash<QByteArray, QByteArray> dates;
    // The amounts of this line rewritten as plain numbers.
    std::array<QByteArray, 3> rewritten;
    // A line that is not UTF-8, read as Windows-1252.
    QByteArray utf8;
    // The first bytes, until there are enough of them to tell a file in
    // UTF-16 from one of eight-bit text; then the decoder of a UTF-16 file.
    bool encodingKnown = false;
    QByteArray head;
    std::optional<QStringDecoder> utf16;

    bool refuse(const QString& message)
    {
        result.error = message;
        for (std::vector<JournalRow>& journal : result.rows)
            std::vector<JournalRow>().swap(journal);
        return false;
    }
    bool refuseField(int n, const QString& what)
    {
        return refuse(QStringLiteral("Line %1, field %2 (%3): %4")
                          .arg(lineNumber)
                          .arg(n)
                          .arg(QLatin1String(kFieldNames[n - 1]), what));
    }

    // Tells the file's encoding from its first bytes and reads them.
    bool readHead();
    // Reads a piece of the file as it is stored.
    bool feedStored(QByteArrayView piece);
    // Reads a piece of eight-bit or UTF-8 text.
    bool feedLines(QByteArrayView piece);
    // A line and the character that ended it (NUL for the end of the file).
    bool readLine(QByteArrayView line, char ending);
    bool splitCsv(QByteArrayView line);
    bool takeRow();
    const QByteArray& secondsOf(QByteArrayView dateText);
};

JournalLineReader::JournalLineReader(LineFormat format) : m(std::make_unique<State>())
{
    m->format = format;
}

JournalLineReader::~JournalLineReader() = default;

bool JournalLineReader::feed(QByteArrayView piece)
{
    if (!m->result.ok())
        return false;
    if (m->encodingKnown)
        return m->feedStored(piece);
    m->head.append(piece);
    return m->head.size() < kEncodingHead || m->readHead();
}

bool JournalLineReader::State::readHead()
{
    encodingKnown = true;
    if (const std::optional<QStringConverter::Encoding> encoding = utf16Encoding(head))
        utf16.emplace(*encoding);
    const QByteArray bytes = std::exchange(head, QByteArray());
    return feedStored(bytes);
}

bool JournalLineReader::State::feedStored(QByteArrayView piece)
{
    if (!utf16)
        return feedLines(piece);
    // A character split between two pieces is kept by the decoder until
    // the next one; its byte-order mark is left out.
    const QString text = utf16->decode(piece);
    return feedLines(text.toUtf8());
}

bool JournalLineReader::State::feedLines(QByteArrayView piece)
{
    const char* data = piece.data();
    const qsizetype size = piece.size();
    qsizetype start = 0;
    while (start < size) {
        // Lines end at a CR or an LF; the LF of a CR LF pair is an empty
        // line that readLine passes over without counting it.
        qsizetype end = start;
        while (end < size && data[end] != '\n' && data[end] != '\r')
            ++end;
        if (end == size)
            break;
        bool read;
        if (!carry.isEmpty()) {
            carry.append(piece.sliced(start, end - start));
            read = readLine(carry, data[end]);
            carry.clear();
        } else {
            read = readLine(piece.sliced(start, end - start), data[end]);
        }
        if (!read)
            return false;
        start = end + 1;
    }
    carry.append(piece.sliced(start));
    return true;
}

LineImport JournalLineReader::finish()
{
    if (m->result.ok() && !m->encodingKnown)
        m->readHead();
    if (m->result.ok() && !m->carry.isEmpty())
        m->readLine(m->carry, '\0');
    m->carry.clear();
    if (m->result.ok() && m->result.rowCount() == 0) {
        if (m->format == LineFormat::Sql && !m->sawStatement)
            m->refuse(QStringLiteral("The file holds no INSERT statements."));
        else
            m->refuse(QStringLiteral("The file holds no journal lines."));
    }
    return std::move(m->result);
}

LineImport readJournalLines(QByteArrayView bytes, LineFormat format)
{
    JournalLineReader reader(format);
    reader.feed(bytes);
    return reader.finish();
}

const QByteArray& JournalLineReader::State::secondsOf(QByteArrayView dateText)
{
    const auto found = dates.constFind(QByteArray::fromRawData(dateText.data(), dateText.size()));
    if (found != dates.constEnd())
        return *found;
    QByteArray seconds;
    if (const std::optional<QDate> date = parseDate(QString::fromUtf8(dateText)))
        seconds = secondsText(*date).toLatin1();
    return *dates.insert(dateText.toByteArray(), seconds);
}

bool JournalLineReader::State::splitCsv(QByteArrayView line)
{
    fields.clear();
    const char* data = line.data();
    const qsizetype size = line.size();
    qsizetype i = 0;
    for (;;) {
        const int n = fields.count() + 1;
        // A field whose text begins with a quotation mark, blanks before it
        // allowed, is quoted: a quote further into a field is text.
        qsizetype open = i;
        while (open < size && isBlank(data[open]))
            ++open;
        if (open < size && data[open] == '"') {
            i = open + 1;
            const qsizetype at = fields.beginScratch();
            for (;;) {
                if (i >= size)
                    return refuse(
                        QStringLiteral("Line %1, field %2: the quotation mark that opens it is "
                                       "not closed on that line.")
                            .arg(lineNumber)
                            .arg(n));
                if (data[i] == '"') {
                    if (i + 1 < size && data[i + 1] == '"') {
                        fields.appendScratch('"');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                fields.appendScratch(data[i++]);
            }
            fields.endScratch(at);
            while (i < size && isBlank(data[i]))
                ++i;
            if (i < size && data[i] != ',')
                return refuse(
                    QStringLiteral("Line %1, field %2: text follows its closing quotation mark.")
                        .arg(lineNumber)
                        .arg(n));
        } else {
            const qsizetype start = i;
            while (i < size && data[i] != ',')
                ++i;
            fields.addFlat(data, start, i - start);
        }
        if (i >= size)
            return true;
        ++i; // the comma; a line ending in one ends with an empty field
        if (i == size) {
            fields.addView(data, size, 0);
            return true;
        }
    }
}

bool JournalLineReader::State::readLine(QByteArrayView line, char ending)
{
    const bool secondHalfOfCrLf = lastEnding == '\r' && ending == '\n' && line.isEmpty();
    lastEnding = ending;
    if (secondHalfOfCrLf)
        return true;
    ++lineNumber;
    if (lineNumber == 1) {
        if (line.startsWith("SQLite format 3"))
            return refuse(QStringLiteral("This file is a database, not text: import another "
                                         "ledger as \"Vostan\"."));
        if (line.startsWith("\xEF\xBB\xBF"))
            line = line.sliced(3);
    }
    if (const QString problem = textLineProblem(line); !problem.isEmpty())
        return refuse(QStringLiteral("Line %1 %2").arg(lineNumber).arg(problem));
    // The fields are read from the line's UTF-8, which lasts until the row
    // has been taken.
    if (!validUtf8(line)) {
        result.windows1252.add(lineNumber);
        utf8 = windows1252ToUtf8(line);
        line = utf8;
    }
    switch (format) {
    case LineFormat::Tab: {
        fields.clear();
        qsizetype start = 0;
        for (;;) {
            const qsizetype tab = line.indexOf('\t', start);
            if (tab < 0) {
                fields.addView(line.data(), start, line.size() - start);
                break;
            }
            fields.addView(line.data(), start, tab - start);
            start = tab + 1;
        }
        break;
    }
    case LineFormat::Csv:
        if (!splitCsv(line))
            return false;
        break;
    case LineFormat::Sql: {
        qsizetype i = 0;
        // Other statements, comments and blank lines are passed over.
        if (!takeWord(line, i, "INSERT"))
            return true;
        sawStatement = true;
        if (!readInsert(line, fields))
            return refuse(QStringLiteral("Line %1 is not an INSERT statement that can be read.")
                              .arg(lineNumber));
        break;
    }
    }
    return takeRow();
}

bool JournalLineReader::State::takeRow()
{
    // SQL values begin with the row id, which is not a field of the line.
    const int skip = format == LineFormat::Sql ? 1 : 0;
    const int count = fields.count() - skip;
    const auto at = [this, skip](int n) { return fields[n + skip]; };

    bool blank = fields.blankBeyondKept();
    for (int n = 1; n <= std::min(count, kKeptFields - skip) && blank; ++n)
        blank = trimmed(at(n)).isEmpty();
    if (blank)
        return true;
    const QByteArrayView first = trimmed(at(kDateField));
    if (sameAsciiWord(first, "DATE") || sameAsciiWord(first, "TRANSDATE"))
        return true;

    if (count == kPayrollExportFields)
        return refuse(QStringLiteral("Line %1 has %2 fields, as a line of a payroll export has: "
                                     "only journal lines can be imported.")
                          .arg(lineNumber)
                          .arg(count));
    if (count < kFewestFields || count > kMostFields) {
        // A QIF register begins with its "!Type:" or "!Account" line.
        if (!sawJournalLine && first.startsWith('!'))
            return refuse(QStringLiteral("Line %1 begins a QIF file, not a journal line: import "
                                         "the file as \"QIF\".")
                              .arg(lineNumber));
        return refuse(QStringLiteral("Line %1 has %2; a journal line has %3 to %4.")
                          .arg(lineNumber)
                          .arg(count == 1 ? QStringLiteral("1 field")
                                          : QStringLiteral("%1 fields").arg(count))
                          .arg(kFewestFields)
                          .arg(kMostFields));
    }

    const QByteArray& seconds = secondsOf(first);
    if (seconds.isEmpty())
        return refuseField(kDateField,
                           QStringLiteral("\"%1\" is not a date.").arg(shownValue(first)));

    // Debit, credit and taxable sales: empty, or an amount that reads.
    constexpr int kAmountFields[] = {5, 6, 10};
    std::array<QByteArrayView, 3> amounts;
    for (int k = 0; k < 3; ++k) {
        const QByteArrayView text = at(kAmountFields[k]);
        if (trimmed(text).isEmpty() || plainAmount(text)) {
            amounts[k] = trimmed(text);
            continue;
        }
        const std::optional<double> value = readTypedAmount(QString::fromUtf8(text));
        if (!value)
            return refuseField(kAmountFields[k],
                               QStringLiteral("\"%1\" is not an amount.").arg(shownValue(text)));
        rewritten[k] = formatMask(*value, u"###########0.00;-###########0.00").toLatin1();
        amounts[k] = rewritten[k];
    }

    const JournalKind kind = journalOfLine(at(kWordField), at(kDescriptionField));
    if (count == kFolioDateField && kind != JournalKind::Sales && !at(kFolioDateField).isEmpty())
        return refuse(QStringLiteral("Line %1 has %2 fields; only an invoice line has a twelfth, "
                                     "its folio date.")
                          .arg(lineNumber)
                          .arg(count));

    const std::optional<bool> mark = markOf(at(kMarkField));
    if (!mark)
        return refuseField(
            kMarkField,
            QStringLiteral("\"%1\" is neither true nor false.").arg(shownValue(at(kMarkField))));
    // An account padded with blanks is the account it names, never a new one.
    const QByteArrayView account = trimmed(at(kAccountField));
    std::array<QByteArrayView, 14> cells{
        first, at(2),   at(3),      account, amounts[0], amounts[1], at(kWordField),
        at(9), seconds, amounts[2], at(11),  {},         {},         {}};
    if (kind == JournalKind::Sales)
        cells[11] = at(kFolioDateField);
    result.journal(kind).push_back(
        JournalRow::fromUtf8(cells.data(), listColumnCount(kind), *mark));
    sawJournalLine = true;
    return true;
}

} // namespace vostan
