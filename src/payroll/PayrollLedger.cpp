/*
 * Gives the payroll windows the open ledger's parts, the two shared dialogs and the painted bands
 * of the entry forms. The store, journal and chart calls go through books(), which asks for the
 * open ledger each time, so no ledger is remembered here. Both dialog helpers close a dialog left
 * open before they fill in a new question or message.
 */
#include "payroll/PayrollLedger.h"

#include "app/App.h"
#include "app/Pictures.h"
#include "books/ChartModel.h"
#include "books/ChartRows.h"
#include "books/PayrollModel.h"
#include "dialogs/FindMessage.h"
#include "dialogs/PayMessage.h"
#include "ledger/OpenLedger.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace vostan::payroll {

LedgerData& books()
{
    return openLedgerBooks();
}

PersonnelStore& store()
{
    return books().Personnel;
}

const PayrollRows& payJournal()
{
    return books().PayJnl;
}

QList<ChartRow> chartRows()
{
    return books().chart().rows();
}

void appendChartRow(const ChartRow& row)
{
    addAccounts(books(), {row});
}

void showMessage(QWidget* parent, const QString& headline, const QString& detail)
{
    // The close comes before instance() is fetched, so the reference below is not to a dialog that
    // is then closed.
    if (FindMessage::isOpen())
        FindMessage::instance().close();
    FindMessage& message = FindMessage::instance();
    message.StaticText1()->setText(headline);
    message.StaticText2()->setText(detail);
    message.showModal(parent);
    if (FindMessage::isOpen())
        FindMessage::instance().close();
}

QString ask(QWidget* parent, const QString& headline, const QString& detail,
            const QString& okCaption, bool keepByDefault)
{
    // Every question starts from a fresh dialog, so that a caption or an
    // answer left in a hidden one never reaches this question.
    if (PayMessage::isOpen())
        PayMessage::instance().close();
    PayMessage& question = PayMessage::instance();
    question.OKButton()->setText(okCaption);
    question.StaticText1()->setText(headline);
    question.StaticText2()->setText(detail);
    if (keepByDefault)
        question.keepByDefault();
    question.showModal(parent);
    // The dialog may have gone while it was shown; instance() is not touched then, and the empty
    // answer tells the caller that no button was read.
    if (!PayMessage::isOpen())
        return QString();
    const QString answer = question.ButtonPressed();
    question.close();
    return answer;
}

// With a height of 400 the footer starts at 375 and its rule covers 367 to 371; fills reaching
// past the bottom edge are clipped.
void paintFormBands(QPainter& painter, const QWidget& window, int headerHeight)
{
    const int width = window.width();
    const int height = window.height();
    const bool dark = window.palette().color(QPalette::Window).lightness() < 128;
    const QColor band = dark ? QColor(95, 103, 103) : QColor(178, 196, 194);
    painter.fillRect(0, height - 25, width, height, band);
    const QPixmap rule = Pictures::SeparatorBar();
    if (!rule.isNull()) {
        const QRect source(0, 0, 15, 13);
        painter.drawPixmap(QRect(0, height - 33, width, 4), rule, source);
        painter.drawPixmap(QRect(0, headerHeight, width, 4), rule, source);
    }
    painter.fillRect(0, 0, width, headerHeight, band);
}

} // namespace vostan::payroll
