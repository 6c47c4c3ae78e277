#pragma once
// Reading a ledger written in the older tab-delimited text format: journal
// lines first, then sections that each begin with a marker line ("ENTITY" …
// "UNPAIDS").  The reader walks the file once and hands every row it finds
// to a handler, so that a large file is never held in memory; TextLedger
// collects them for whoever wants the whole record.
#include "core/Journal.h"

#include <QByteArray>
#include <QDate>
#include <QIODevice>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>

namespace vostan {

// The section markers, in the order the reader tests them.
namespace TextMarker {
inline constexpr char16_t Entity[] = u"ENTITY";
inline constexpr char16_t EntityLogo[] = u"ENTITYLOGO";
inline constexpr char16_t Chart[] = u"CHART";
inline constexpr char16_t PayPrefs[] = u"PAYPREFS";
inline constexpr char16_t PayrollTaxes[] = u"PAYROLLTAXES";
inline constexpr char16_t Employees[] = u"EMPLOYEES";
inline constexpr char16_t Payroll[] = u"PAYROLL";
inline constexpr char16_t PayExpAccts[] = u"PAYEXPACCTS";
inline constexpr char16_t InvoiceAccounts[] = u"INVOICEACCOUNTS";
inline constexpr char16_t PurchaseAccounts[] = u"PURCHASEACCOUNTS";
inline constexpr char16_t SalesPrices[] = u"SALESPRICES";
inline constexpr char16_t WindowSet[] = u"WINDOWSET";
inline constexpr char16_t JobList[] = u"JOBLIST";
inline constexpr char16_t Descriptionary[] = u"DESCRIPTIONARY";
inline constexpr char16_t Queries[] = u"QUERIES";
inline constexpr char16_t Unpaids[] = u"UNPAIDS";
} // namespace TextMarker

// The format has no escape of its own for a TAB or a line end inside a
// text.  The writer puts the control pictures in their place ("\u2409" for
// a TAB inside one cell, "\u240A" for a line feed, "\u240D" for a carriage
// return) and the reader turns them back, so that such a text reads back as
// it was written.  A record whose own fields are TAB-separated keeps its
// TABs.
inline constexpr char16_t kTabPicture = u'\u2409';
inline constexpr char16_t kLineFeedPicture = u'\u240A';
inline constexpr char16_t kReturnPicture = u'\u240D';
// A cell: TAB, LF and CR replaced by their pictures.
QString textLedgerCell(QStringView text);
// A whole record: LF and CR replaced, TABs kept.
QString textLedgerRecord(QStringView text);

// Whether the line's first TAB-separated field is the marker, ignoring case.
bool isMarkerLine(QStringView line, QStringView marker);

// Lines of a text file, one at a time.  Lines end at LF (a CR before it is
// dropped); a file without any LF whose lines end at CR alone is split at CR.
// A CR inside a LF-ended line stays (unpaid bills keep the lines of their
// mailing address that way).  Each line is read as UTF-8 when it is valid
// UTF-8, otherwise as Latin-1, so that no byte is lost.
class TextLines {
public:
    explicit TextLines(QIODevice& device);
    bool atEnd();
    QByteArray readRawLine();
    QString readLine() { return decodeLine(readRawLine()); }
    // The number of lines read so far (the last one read is that line).
    qint64 lineNumber() const { return m_lineNumber; }

    static QString decodeLine(const QByteArray& bytes);

private:
    bool fill();

    QIODevice& m_device;
    QByteArray m_buffer;
    qsizetype m_position = 0;
    char m_delimiter = 0; // chosen on the first fill
    qint64 m_lineNumber = 0;
};

// Whether the first lines of a file (line ends removed) are those of the
// older text format: each non-empty line before an "ENTITY" marker is a
// journal line of at least eight TAB-separated fields, and there is some
// sign of the format: an "ENTITY" marker, or a journal line whose field 7 is
// "true" or "false".  Empty lines carry no sign either way.
bool isTextLedgerStart(const QStringList& firstLines);

// One journal line as it lands in the new ledger.
struct TextJournalRow {
    qint64 line = 0;       // line number in the file, from 1
    JournalKind journal{}; // Cash, Sales, Purchases, Retail or General
    QString dateText;      // field 1 as written
    std::optional<QDate> date;
    QString description;
    QString ref;
    QString acct;
    double debit = 0;
    double credit = 0;
    bool clr = false;
    QString jnl;
    QString title;
    double taxableSales = 0;
    QString jobNumber;
    // The journal word of the price-list update after the insert; empty for
    // none.
    QString productJournal;
};

struct TextChartRow {
    QString account;
    QString title;
    bool taxable = false;
    double budget = 0;
};

// One pay entry: fields 1 to 20 of a "PAYROLL" line.
struct TextPayrollRow {
    qint64 line = 0;
    QString dateText;
    std::optional<QDate> date;
    QString employee;
    QString ref;
    QString acct;
    // Gross … Net (fields 5 to 12), then RegHours … Bonus (fields 14 to 20).
    std::array<double, 8> amounts{};
    QString payEndText;
    std::optional<QDate> payEnd;
    std::array<double, 7> earnings{};
    // Other1, OtherPay1, Other2, OtherPay2, ExemptPay, FamExempt (fields 21
    // to 26) as written; empty in older files.
    std::array<QString, 6> others{};
};

// The single-record sections and the list sections kept whole.
enum class TextRecord {
    Entity,
    EntityLogo,
    PayPrefs,
    PayrollTaxes,
    PayExpAccts,
    PayAccruals,
    InvoiceAccounts,
    PurchaseAccounts,
    WindowSettings,
    Job,
    Unpaid,
};

// Something the reader wants the user to know about a line.
struct TextLedgerNote {
    qint64 line = 0;
    QString text;
};

class TextLedgerHandler {
public:
    virtual ~TextLedgerHandler() = default;
    virtual void journalRow(const TextJournalRow& row) = 0;
    virtual void record(TextRecord kind, const QString& text) = 0;
    virtual void chartRow(const TextChartRow& row) = 0;
    // Employee, Address … ERphone, Family, AddWH, TwoJobs, Dependents,
    // OtherIncome, OtherDeductions: seventeen texts (older files carry
    // twelve; the others read empty).
    virtual void employee(const QStringList& fields) = 0;
    virtual void payrollRow(const TextPayrollRow& row) = 0;
    virtual void query(const QString& text, const QString& field) = 0;
    virtual void note(const TextLedgerNote& note) = 0;
};

// Reads the whole file from lines into handler.  progress, when given, is
// called with the number of lines read so far.
void readTextLedger(TextLines& lines, TextLedgerHandler& handler,
                    const std::function<void(qint64 linesRead)>& progress = {});

// Counts of the counting pass: all lines, and the items the progress window
// names (journal lines and pay-entry lines).
struct TextLedgerCounts {
    qint64 lines = 0;
    qint64 items = 0;
};
TextLedgerCounts countTextLedger(TextLines& lines);

// The whole older-format ledger in memory, collected by a handler.
struct TextLedger {
    QList<TextJournalRow> journalRows;
    QList<QPair<TextRecord, QString>> records; // in file order
    QList<TextChartRow> chart;
    QList<QStringList> employees;
    QList<TextPayrollRow> payroll;
    QList<QPair<QString, QString>> queries;
    QList<TextLedgerNote> notes;

    // The texts of one kind of record, in file order.
    QStringList recordTexts(TextRecord kind) const;
};
TextLedger readTextLedger(QIODevice& device);

} // namespace vostan
