/*
 * Shows a finished chart as a read-only table and writes it to a new ledger file on request.
 * setAccounts() fills the tree, which is then the only store of the rows: accounts() reads them
 * back from the cells when "Use" writes the file. The builder is consulted just for the suggested
 * file name, and it is closed along with this window once the file exists. A cancelled or failed
 * save leaves both windows open with the chart in place.
 */
#include "accounts/Review.h"

#include "accounts/NewFile.h"
#include "accounts/StarterChart.h"
#include "app/DocumentTypes.h"
#include "core/Database.h"
#include "dialogs/DialogFonts.h"
#include "platform/DialogSeam.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>

namespace vostan {

namespace {
// The list fills the window above the buttons: 14 points from the top, 52
// from the bottom.
constexpr int kListTop = 14;
// At the minimum window height of 160 the list keeps 160 - 14 - 52 = 94 points.
constexpr int kListBottomGap = 52;
} // namespace

Review::Review(QWidget* parent) : DialogBase(parent)
{
    setObjectName(QStringLiteral("Review"));
    setWindowTitle(QStringLiteral("Review"));
    resize(kWidth, kHeight);
    setMinimumSize(kWidth, 160);

    m_accounts = new QTreeWidget(this);
    m_accounts->setObjectName(QStringLiteral("Accounts"));
    m_accounts->setAccessibleName(QStringLiteral("Chart of accounts"));
    m_accounts->setColumnCount(2);
    m_accounts->setHeaderLabels({QStringLiteral("Acct"), QStringLiteral("Title")});
    m_accounts->setRootIsDecorated(false);
    m_accounts->setItemsExpandable(false);
    m_accounts->setUniformRowHeights(true);
    m_accounts->setAllColumnsShowFocus(true);
    m_accounts->setSelectionMode(QAbstractItemView::SingleSelection);
    m_accounts->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_accounts->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_accounts->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_accounts->setFont(smallSystemFont());
    // Fixed keeps the user from dragging the column border, while resizeEvent() can still set the
    // number column's width; the title column stretches over the rest.
    m_accounts->header()->setSectionResizeMode(QHeaderView::Fixed);
    m_accounts->header()->setStretchLastSection(true);
    m_accounts->header()->setSectionsMovable(false);

    m_useButton =
        addButton(QStringLiteral("PushButton1"), QStringLiteral("Use"), QRect(54, 360, 80, 22));
    m_useButton->setToolTip(
        QStringLiteral("Click to use this chart of accounts in a new Vostan transaction file."));
    m_closeButton =
        addButton(QStringLiteral("PushButton2"), QStringLiteral("Close"), QRect(146, 360, 80, 22));
    // "Close" takes both roles, so Return as the default key does not write a file; that takes a
    // press of "Use".
    setDefaultButton(m_closeButton);
    setCancelButton(m_closeButton);
    connect(m_useButton, &QPushButton::clicked, this, [this] { PushButton1_Action(); });
    connect(m_closeButton, &QPushButton::clicked, this, [this] { PushButton2_Action(); });
    setTabOrder(m_accounts, m_useButton);
    setTabOrder(m_useButton, m_closeButton);
}

// The constructor calls resize() before m_accounts exists. Qt holds the resize event of a hidden
// widget back until it is shown, so the list is there when this first runs.
void Review::resizeEvent(QResizeEvent* event)
{
    DialogBase::resizeEvent(event);
    m_accounts->setGeometry(0, kListTop, width(), height() - kListTop - kListBottomGap);
    // A fifth of the width, or what a number needs where that is more.
    const int numberWidth = m_accounts->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 8;
    // With a viewport 280 wide a fifth is 56; if "0000" measured 60 in the font, 68 would be
    // needed and would win.
    m_accounts->setColumnWidth(0, std::max(m_accounts->viewport()->width() / 5, numberWidth));
}

void Review::setAccounts(const QList<ClassRow>& rows)
{
    // The items are collected first and handed over in one call, so the view handles a single
    // insertion. The tree owns them from then on.
    QList<QTreeWidgetItem*> items;
    items.reserve(rows.size());
    for (const ClassRow& row : rows)
        items.append(new QTreeWidgetItem({row.number, row.title}));
    m_accounts->addTopLevelItems(items);
}

// Rows come back in the order shown. The tree allows no editing, so the cells still hold what
// setAccounts() put there.
QList<ClassRow> Review::accounts() const
{
    QList<ClassRow> rows;
    for (int i = 0; i < m_accounts->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = m_accounts->topLevelItem(i);
        rows.append({item->text(0), item->text(1)});
    }
    return rows;
}

void Review::PushButton1_Action()
{
    // A null builder is allowed for and counts as not business. The flag affects only the name
    // suggested in the save dialog.
    NewFile* builder = NewFile::current();
    const bool business = builder && builder->IsBusiness;
    const QString path = platform::DialogSeam::instance().saveFileName(
        this, QStringLiteral("Save the new ledger as:"), suggestedLedgerName(business),
        {FileTypes::VostanDoc().nameFilter()});
    // A cancelled save dialog returns to the review with the chart intact.
    if (path.isEmpty())
        return;

    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        writeBuiltLedger(path, accounts());
    } catch (const DbError& error) {
        // The wait cursor is taken off on both paths, each time before a message opens, since an
        // override cursor would otherwise stay over the whole application. Returning without
        // close() lets the user try another place.
        QApplication::restoreOverrideCursor();
        platform::DialogSeam::instance().message(
            this, QStringLiteral("The new ledger could not be created."), error.message());
        return;
    }
    QApplication::restoreOverrideCursor();

    const QFileInfo file(path);
    // completeBaseName() drops only the last suffix, so "Home.v2" followed by the document suffix
    // is shown as "Home.v2". A name that does not match the document type is shown whole, so a
    // plain "Home.v2" is not cut to "Home".
    const QString displayName =
        FileTypes::VostanDoc().matches(file.fileName()) ? file.completeBaseName() : file.fileName();
    platform::DialogSeam::instance().message(this, builtLedgerMessage(displayName), QString());
    // Closed after the message, which uses this window as its parent. Closing the builder deletes
    // it, and the chart then remains in the new file.
    close();
    if (builder)
        builder->close();
}

void Review::PushButton2_Action()
{
    close();
}

} // namespace vostan
