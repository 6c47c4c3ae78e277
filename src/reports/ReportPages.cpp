/*
 * Lays out each printed report as a list of positioned items without touching a printer. Each
 * layout function makes a PageWriter for its font, writes its heading lines, then goes once
 * through the rows, moving the writer's y down, starting a new page when y reaches the bottom, and
 * placing the cells at fixed columns. The finished document is taken from the writer at the end.
 * Items are painted in the order they were added, so a band has to come before the texts that
 * stand on it. separateTexts works on a page already laid out and keeps neighbouring texts on one
 * baseline from overlapping.
 */
#include "reports/ReportPages.h"

#include "reports/PageWriter.h"

#include "books/JournalModel.h"
#include "core/FsPath.h"
#include "core/Journal.h"
#include "core/Text.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

namespace vostan {
namespace {

// The band colour of odd rows that are not totals; they too get a band item, just a white one.
const QColor kWhite(255, 255, 255);

} // namespace

// ---------------------------------------------------------------------------
// Statement

PrintDocument statementPages(const StatementPrint& input, const PageMetrics& metrics)
{
    PageWriter page(metrics, QStringLiteral("Times"));
    // Left and top are measured from the paper's corner, not the printable area's. With pageLeft
    // and pageTop at -18, left is 36 and top is 18. The right-hand positions, such as 375 and 540,
    // are fixed, so a change of pageLeft moves the left columns but not these.
    const double left = metrics.pageLeft + 54;
    const double second = left + 60;
    const double top = metrics.pageTop + 36;
    const double bottom = page.bottom();
    const bool receivables = sameText(input.theReport, u"Receivables");
    const bool salesTax = sameText(input.theReport, u"Sales Tax Report");

    page.y = std::floor(top + page.lineHeight());
    page.text(left, input.entity);
    page.down();
    page.text(left, input.caption);

    struct Heading {
        const char* first;
        const char* debit;
        const char* credit;
        const char* balance;
    };
    // Stays empty for any other report kind; the sales tax report then gets its own two headings
    // below, and the rest print only the rule.
    std::optional<Heading> heading;
    if (sameText(input.theReport, u"Trial Balance"))
        heading = Heading{"Account", "Debits", "Credits", "Balance"};
    else if (receivables)
        heading = Heading{"Customer", "Invoices", "Payments", "Balance"};
    else if (sameText(input.theReport, u"Payables"))
        heading = Heading{"Vendor", "Purchases", "Payments", "Balance"};
    if (heading) {
        page.down();
        page.text(second, QString::fromLatin1(heading->first));
        // These three headings sit five points left of the positions the figures use below (380,
        // 460, 540). Moving a column means changing both places.
        page.rightText(375, QString::fromLatin1(heading->debit), false);
        page.rightText(455, QString::fromLatin1(heading->credit), false);
        page.rightText(535, QString::fromLatin1(heading->balance), false);
    } else if (salesTax) {
        page.rightText(460, QStringLiteral("Amount"), false);
        page.rightText(540, QStringLiteral("Tax"), false);
    }
    page.rule(left, 540);

    QString previousFirst;
    for (qsizetype i = 0; i < input.rows.size(); ++i) {
        const QStringList& row = input.rows[i];
        const QString first = cellOf(row, 0);
        const QString second1 = cellOf(row, 1);
        // A run of rows with an empty first cell gets a rule above its first row only: the second
        // empty cell equals the previous one. An empty cell in the very first row gets none from
        // this test, because previousFirst starts empty.
        bool ruleAbove = !sameText(first, previousFirst) && first.isEmpty();
        if (receivables && sameText(second1, u"Totals:"))
            ruleAbove = true;
        // The sales tax report adds a rule above its total lines, but a total directly after
        // "Total Sales:" gets none from this test, so the pair stays together. The check for
        // "Summary" comes last because it overrides the earlier ones: the row right under that
        // title is never ruled off from it.
        if (salesTax) {
            const bool afterTotalSales =
                i > 0 && sameText(cellOf(input.rows[i - 1], 1), u"Total Sales:");
            if ((sameText(second1, u"Total Sales:") || sameText(second1, u"Total Purchases:")) &&
                !afterTotalSales)
                ruleAbove = true;
            if (i > 0 && sameText(cellOf(input.rows[i - 1], 0), u"Summary"))
                ruleAbove = false;
        }
        // Drawn before the move down and the page check, so when this row starts a new page the
        // rule stays on the old one, under the row before it.
        if (ruleAbove)
            page.rule(left, 540);
        previousFirst = first;

        page.down();
        // Checked after the move down and before any cell is placed, so a row is never split
        // between pages. The new page repeats the business name and caption but not the column
        // headings, and its first row stands two line heights below the rule.
        if (page.y >= bottom) {
            page.newPage();
            page.y = std::floor(top + page.lineHeight());
            page.text(left, input.entity);
            page.down();
            page.text(left, input.caption);
            page.rule(left, 540);
            page.y = std::floor(page.y + 2 * page.lineHeight());
        }
        page.text(left, first);
        page.text(second, second1);
        page.rightText(380, cellOf(row, 2), true);
        page.rightText(460, cellOf(row, 3), true);
        page.rightText(540, cellOf(row, 4), true);
    }
    page.rule(left, 540);
    page.rule(left, 540);
    return page.take();
}

// ---------------------------------------------------------------------------
// Lines kept apart

namespace {

// A date or a figure: printed whole, whatever stands beside it.
bool isValueText(const QString& text)
{
    // The first form takes digits with spaces and / . , : $ ( ) + - % and needs at least one
    // digit, as in "12/31/2024" or "$ (1,250.00)"; a lone "-" or an empty text does not match. The
    // second takes dates with a three-letter month, such as "5 Jan 2024". A text like "Invoice 12"
    // matches neither and may be cut.
    static const QRegularExpression value(QStringLiteral(
        R"(^[\d\s/.,:$()+\-%]*\d[\d\s/.,:$()+\-%]*$|^\d{1,2}[ .-][A-Za-z]{3}[ .-]\d{2,4}$)"));
    return value.match(text.trimmed()).hasMatch();
}

// The text cut to width with "…" at its end; empty when not even that fits.
QString elided(const QString& text, double width,
               const std::function<double(const QString&)>& textWidth)
{
    const QString mark(QChar(0x2026));
    // Starts one character short, since the caller has already found the whole text too wide, and
    // drops one more each time until text and mark fit together. Trimming avoids a space before
    // the mark. A zero or negative width ends in the empty text.
    for (qsizetype keep = text.size() - 1; keep > 0; --keep) {
        const QString shorter = text.left(keep).trimmed() + mark;
        if (textWidth(shorter) <= width)
            return shorter;
    }
    return {};
}

} // namespace

void separateTexts(PrintPage& page, const std::function<double(const QString&)>& textWidth)
{
    if (!textWidth)
        return;
    // A gap of a space's width keeps two texts apart as words.
    const double gap = std::max(2.0, textWidth(QStringLiteral(" ")));
    // Texts belong to one line only when their y values are exactly equal. The pointers lead into
    // page.items, so nothing may be added to or removed from that vector until the loop over the
    // lines is finished; the erase at the end makes them invalid.
    std::map<double, std::vector<PrintItem*>> lines;
    for (PrintItem& item : page.items) {
        // The kind has to be checked because a picture item keeps its file name in text.
        if (item.kind == PrintItem::Kind::Text && !item.text.isEmpty())
            lines[item.y].push_back(&item);
    }
    for (auto& [baseline, texts] : lines) {
        std::stable_sort(texts.begin(), texts.end(),
                         [](const PrintItem* a, const PrintItem* b) { return a->x < b->x; });
        for (size_t i = 0; i + 1 < texts.size(); ++i) {
            PrintItem& left = *texts[i];
            PrintItem& right = *texts[i + 1];
            // With a gap of 3, a left text at 100 that is 60 wide ends at 160, so a neighbour at
            // 150 is too close. If the left text is a figure, the neighbour moves to 163;
            // otherwise the left text is cut to 150 - 3 - 100 = 47 points. A moved neighbour
            // becomes the left text of the next pair and is measured from its new place, which is
            // why the pairs are taken from left to right.
            const double end = left.x + textWidth(left.text);
            if (end + gap <= right.x)
                continue;
            if (isValueText(left.text)) {
                // The text beside a whole date or figure starts after it; the
                // next pair cuts it short where the column after it begins.
                right.x = end + gap;
                continue;
            }
            left.text = elided(left.text, right.x - gap - left.x, textWidth);
        }
    }
    // Texts cut to nothing are left out.
    page.items.erase(std::remove_if(page.items.begin(), page.items.end(),
                                    [](const PrintItem& item) {
                                        // This also drops text items that were empty before any
                                        // cutting.
                                        return item.kind == PrintItem::Kind::Text &&
                                               item.text.isEmpty();
                                    }),
                     page.items.end());
}

// ---------------------------------------------------------------------------
// Transaction report

PrintDocument transactionPages(const TransactionPrint& input, const PageMetrics& metrics)
{
    PageWriter page(metrics, QStringLiteral("Helvetica Neue"));
    const double left = metrics.pageLeft + 54;
    const double top = metrics.pageTop + 36;
    const double bottom = page.bottom();

    // Run for the first page and again after each page break, so every page has the same heading
    // block. It sets y from top itself and therefore does not depend on where the last page ended;
    // the row that follows still needs its own move down.
    auto header = [&] {
        page.y = std::floor(top + page.lineHeight());
        page.text(left, input.entity);
        page.down();
        page.text(left, input.criterion);
        page.down();
        page.text(left, QStringLiteral("Date"));
        page.text(left + 50, QStringLiteral("Description"));
        page.text(left + 230, QStringLiteral("Ref"));
        page.text(left + 290, QStringLiteral("Acct"));
        page.rightText(409, QStringLiteral("Debit"), false);
        page.rightText(481, QStringLiteral("Credit"), false);
        page.text(506, QStringLiteral("Jnl"));
        page.rule(left, 558);
    };

    // The group marker starts as a text no date cell holds.
    QString marker = QStringLiteral("byOther");
    header();
    for (qsizetype i = 0; i < input.rows.size(); ++i) {
        const QStringList& row = input.rows[i];
        const QString first = cellOf(row, 0);
        if (sameText(first, marker))
            page.rule(left, 558);
        page.down();
        if (page.y >= bottom) {
            page.newPage();
            header();
            page.down();
        }
        // Stripes follow the row's index in the report, not its place on the page, so the
        // alternation carries on across a page break. The total colour replaces the stripe on
        // lines whose description contains either phrase, in any case.
        QColor color = i % 2 == 0 ? kStripeColor : kWhite;
        const QString description = cellOf(row, 1);
        if (description.contains(u"Totals for", Qt::CaseInsensitive) ||
            description.contains(u"Total Debits", Qt::CaseInsensitive))
            color = kTotalColor;
        page.band(left, 558, color);
        page.text(left, first);
        page.text(left + 50, description);
        page.text(left + 230, cellOf(row, 2));
        page.text(left + 290, cellOf(row, 3));
        page.rightText(414, cellOf(row, 4), true);
        page.rightText(486, cellOf(row, 5), true);
        // The journal word and the last cell share the space at the right edge: cell 7 is printed
        // only when cell 6 is empty.
        if (!cellOf(row, 6).isEmpty())
            page.text(506, cellOf(row, 6));
        else
            page.rightText(558, cellOf(row, 7), true);

        if (sameText(first, marker))
            page.rule(left, 558);
        // A row with an empty first cell sets the marker to "new". The row after it gets a rule
        // below, and its first cell becomes the marker, so later rows with the same text are ruled
        // above and below. The empty-cell test must stay after this one: the row that sets "new"
        // would otherwise use it up itself.
        if (sameText(marker, u"new")) {
            page.rule(left, 558);
            marker = first;
        }
        if (first.isEmpty())
            marker = QStringLiteral("new");
    }
    page.rule(left, 558);
    page.y = std::floor(page.y + page.lineHeight() + 3);
    page.band(left, 558, kTotalColor);
    page.text(left + 60, QStringLiteral("Balance:"));
    page.rightText(558, input.balance, true);
    page.rule(left, 558);
    page.rule(left, 558);
    return page.take();
}

// ---------------------------------------------------------------------------
// Customer statement of account

namespace {

// One row of a customer's or a vendor's account detail, a line below the
// last.  A row that reaches the page bottom starts a new page headed by the
// business name, the customer's or vendor's name and a rule, two lines above
// the row; the column headings are not repeated.
void accountDetailRow(PageWriter& page, const QStringList& row, double left, double top,
                      const QString& entity, const QString& name)
{
    page.down();
    if (page.y >= page.bottom()) {
        page.newPage();
        page.y = std::floor(top + page.lineHeight());
        page.text(left, entity);
        page.down();
        page.text(left, name);
        page.rule(left, 540);
        page.y = std::floor(page.y + 2 * page.lineHeight());
    }
    page.text(left, cellOf(row, 0));
    page.text(left + 60, cellOf(row, 1));
    page.text(left + 180, cellOf(row, 2));
    // Cell 3 is not printed: the row's figures are in cells 4 to 6.
    page.rightText(380, cellOf(row, 4), true);
    page.rightText(460, cellOf(row, 5), true);
    page.rightText(540, cellOf(row, 6), true);
}

} // namespace

MailingAddress customerAddress(const JournalModel& sales, const QString& customer)
{
    const std::vector<JournalRow>& rows = sales.rows();
    // Searches from the last row upwards, so the latest listed address wins. If rows 0 and 2 both
    // name the customer but row 2 has no street, the address comes from row 0. Street and city are
    // taken from the same row, and the city may be empty.
    for (size_t i = rows.size(); i-- > 0;) {
        if (sameText(rows[i].cell(Col::Description), customer) && !rows[i].cell(12).isEmpty())
            return {rows[i].cell(12), rows[i].cell(13)};
    }
    return {};
}

PrintDocument receivablesPages(const ReceivablesPrint& input, const PageMetrics& metrics)
{
    PageWriter page(metrics, QStringLiteral("Times"));
    const double left = metrics.pageLeft + 72;
    const double top = metrics.pageTop + 36;
    const bool receivables = sameText(input.theReport, u"Receivables");

    // Only the mail layout moves y to the top margin for its letterhead; the plain layout counts
    // its first lines from 0.
    page.y = 0;
    if (input.mailAsStatement) {
        if (!input.logoFile.isEmpty() && fsIsFile(input.logoFile))
            page.picture(412, top, input.logoFile);
        page.y = std::floor(top + page.lineHeight());
        page.text(left, input.entity);
        page.down();
        // The business record is TAB-separated; fields 2 to 4 fill the letterhead lines under the
        // name.
        page.text(left, field(input.entityData, 2, kTab));
        page.down();
        page.text(left, field(input.entityData, 3, kTab));
        page.down();
        page.text(left, QStringLiteral("Phone:") + field(input.entityData, 4, kTab));
    }
    page.down(2);
    page.text(left, input.today);
    if (input.mailAsStatement) {
        page.down(3);
        page.text(left, QStringLiteral("Statement of Account"));
        page.down(3);
        page.text(left, input.customer);
        page.down();
        page.text(left, input.street);
        page.down();
        page.text(left, input.city);
        page.down(2);
    } else {
        page.down();
        page.text(left, input.customer);
    }
    page.down();
    if (receivables) {
        page.down();
        page.text(left, QStringLiteral("Date"));
        page.text(left + 60, QStringLiteral("Journal"));
        page.text(left + 180, QStringLiteral("Ref"));
        page.rightText(375, QStringLiteral("Invoices"), false);
        page.rightText(455, QStringLiteral("Payments"), false);
        page.rightText(535, QStringLiteral("Balance"), false);
    }
    page.rule(left, 540);

    QString previousDate;
    for (const QStringList& row : input.rows) {
        const QString date = cellOf(row, 0);
        // Rules off the first row of a run without dates, as in the statement. For "Receivables" a
        // "Totals:" row is ruled as well, even inside such a run.
        bool ruleAbove = false;
        if (!sameText(date, previousDate))
            ruleAbove = date.isEmpty();
        if (receivables && sameText(cellOf(row, 1), u"Totals:"))
            ruleAbove = true;
        if (ruleAbove)
            page.rule(left, 540);
        previousDate = date;

        accountDetailRow(page, row, left, top, input.entity, input.customer);
    }
    page.rule(left, 540);
    page.rule(left, 540);
    return page.take();
}

// ---------------------------------------------------------------------------
// Vendor account detail

PrintDocument payablesPages(const PayablesPrint& input, const PageMetrics& metrics)
{
    PageWriter page(metrics, QStringLiteral("Times"));
    const double left = metrics.pageLeft + 72;
    const double top = metrics.pageTop + 36;

    page.y = 0;
    page.down(3);
    page.text(left, QStringLiteral("Account Detail"));
    page.down();
    page.text(left, input.today);
    page.down();
    page.text(left, input.vendor);
    page.down(2);
    page.text(left + 60, QStringLiteral("Vendor"));
    page.rightText(375, QStringLiteral("Purchases"), false);
    page.rightText(455, QStringLiteral("Payments"), false);
    page.rightText(535, QStringLiteral("Balance"), false);
    page.rule(left, 540);

    QString rememberedDate;
    bool pendingRule = false;
    for (const QStringList& row : input.rows) {
        const QString date = cellOf(row, 0);
        // The flag changes only when the date text does. For the dates "1/5", "", "" the second
        // row sets it and draws the rule, while the third equals the remembered text and finds it
        // already cleared.
        if (date != rememberedDate)
            pendingRule = date.isEmpty();
        if (pendingRule) {
            page.rule(left, 540);
            pendingRule = false;
        }
        rememberedDate = date;

        accountDetailRow(page, row, left, top, input.entity, input.vendor);
    }
    page.rule(left, 540);
    page.rule(left, 540);
    return page.take();
}

// ---------------------------------------------------------------------------
// Inventory volume detail

PrintDocument inventoryPages(const InventoryPrint& input, const PageMetrics& metrics)
{
    PageWriter page(metrics, QStringLiteral("Helvetica Neue"));
    const double left = metrics.pageLeft + 54;
    const double top = metrics.pageTop + 36;
    const double bottom = page.bottom();
    double ruleLine = 0;

    auto header = [&] {
        page.y = std::floor(top + page.lineHeight());
        page.text(left, input.entity);
        page.down();
        page.text(left, input.criterion);
        page.down();
        page.text(left, QStringLiteral("Source"));
        page.text(left + 100, QStringLiteral("Description"));
        page.text(left + 244, QStringLiteral("Acct"));
        page.rightText(361, QStringLiteral("Qty Sold"), false);
        page.rightText(421, QStringLiteral("Qty Purch"), false);
        page.rightText(481, QStringLiteral("Income"), false);
        page.rightText(553, QStringLiteral("Cost"), false);
        page.rule(left, 558);
        // Remembers where the heading block ended, so that the first row of a later page stands
        // one line height below it, as on the first page.
        ruleLine = page.y;
    };

    header();
    for (qsizetype i = 0; i < input.rows.size(); ++i) {
        const QStringList& row = input.rows[i];
        page.down();
        if (page.y >= bottom) {
            page.newPage();
            header();
            page.y = std::floor(ruleLine + page.lineHeight());
        }
        const QString description = cellOf(row, 1);
        QColor color = i % 2 == 0 ? kStripeColor : kWhite;
        if (description.contains(u"Totals for", Qt::CaseInsensitive) ||
            description.contains(u"Total Debits", Qt::CaseInsensitive))
            color = kTotalColor;
        page.band(left, 558, color);
        page.text(left, cellOf(row, 0));
        page.text(left + 100, description);
        page.text(left + 244, cellOf(row, 2));
        // As in the transaction report, the figures are placed five points right of their
        // headings: 361 goes with 366, and 553 with 558.
        page.rightText(366, cellOf(row, 3), false);
        page.rightText(426, cellOf(row, 4), false);
        page.rightText(486, cellOf(row, 5), false);
        page.rightText(558, cellOf(row, 6), false);
    }
    // The printout ends with its last row: nothing is shown afterwards.
    return page.take();
}

} // namespace vostan
