/*
 * Edits the ledger's sales tax rates in a two-column list with a name and a rate field. The
 * constructor fills the list from the open books; Add, Replace, Delete and Clear then touch only
 * the widgets, and PushButton1_Action writes all rows back in one ledger transaction. The list's
 * selection steers the rest: selecting a row loads the fields and turns Add into Replace, and
 * dropping the selection empties them again. Because setting a field's text fires the text
 * handlers, which enable buttons, the button states are set after the texts.
 */
#include "sales/SalesTaxes.h"
#include "dialogs/DialogFonts.h"

#include "books/LedgerTransaction.h"
#include "books/OpenBooks.h"
#include "core/Text.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace vostan {

SalesTaxes::SalesTaxes()
{
    setObjectName(QStringLiteral("SalesTaxes"));
    setWindowTitle(QStringLiteral("Sales Tax Rates"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(248, 295);

    m_rates = new QTreeWidget(this);
    m_rates->setObjectName(QStringLiteral("RatesList"));
    m_rates->setAccessibleName(QStringLiteral("Sales tax rates"));
    m_rates->setGeometry(20, 99, 208, 144);
    m_rates->setColumnCount(2);
    m_rates->setHeaderLabels({QStringLiteral("Name/Code"), QStringLiteral("Rate")});
    m_rates->setRootIsDecorated(false);
    m_rates->setSelectionMode(QAbstractItemView::SingleSelection);
    m_rates->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_rates->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_rates->header()->setStretchLastSection(true);
    // Whole-number arithmetic gives 124 of the 208 points of width; the stretched last section
    // takes what is left for the rate.
    m_rates->setColumnWidth(0, 208 * 60 / 100);

    QFont small = font();
    small = smallerFont(small);
    m_nameLabel = new QLabel(QStringLiteral("Name/Code:"), this);
    m_nameLabel->setObjectName(QStringLiteral("Label2"));
    m_nameLabel->setGeometry(20, 15, 90, 18);
    m_nameLabel->setFont(small);
    m_rateLabel = new QLabel(QStringLiteral("Tax Rate:"), this);
    m_rateLabel->setObjectName(QStringLiteral("Label3"));
    m_rateLabel->setGeometry(122, 14, 88, 20);
    m_rateLabel->setFont(small);
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("NameRate"));
    m_name->setGeometry(20, 36, 90, 22);
    m_nameLabel->setBuddy(m_name);
    m_name->setAccessibleName(QStringLiteral("Name/Code:"));
    m_rate = new QLineEdit(this);
    m_rate->setObjectName(QStringLiteral("TaxRate"));
    m_rate->setGeometry(122, 36, 90, 22);
    m_rate->setAlignment(Qt::AlignRight);
    m_rateLabel->setBuddy(m_rate);
    m_rate->setAccessibleName(QStringLiteral("Tax Rate:"));
    m_percent = new QLabel(QStringLiteral("%"), this);
    m_percent->setObjectName(QStringLiteral("Label1"));
    m_percent->setGeometry(216, 36, 12, 20);

    // The three editing buttons start disabled, since both fields are empty and no row is
    // selected.
    const auto bevel = [&](const char* name, const QString& caption, const QRect& place) {
        QPushButton* button = addButton(QString::fromLatin1(name), caption, place);
        button->setFont(small);
        button->setEnabled(false);
        return button;
    };
    m_clear = bevel("ClearBtn", QStringLiteral("Clear"), QRect(38, 68, 50, 18));
    m_delete = bevel("DeleteBtn", QStringLiteral("Delete"), QRect(100, 68, 50, 18));
    m_add = bevel("AddBtn", QStringLiteral("Add"), QRect(162, 68, 50, 18));
    m_close =
        addButton(QStringLiteral("PushButton1"), QStringLiteral("Close"), QRect(95, 255, 60, 20));
    setCancelButton(m_close);

    // Each call places the second widget after the first, so the pairs have to be chained in this
    // order.
    setTabOrder(m_rates, m_name);
    setTabOrder(m_name, m_rate);
    setTabOrder(m_rate, m_clear);
    setTabOrder(m_clear, m_delete);
    setTabOrder(m_delete, m_add);
    setTabOrder(m_add, m_close);

    // The list is filled before the signals are connected, so loading it runs none of the
    // handlers.
    RatesList_Open();
    connect(m_rates, &QTreeWidget::itemSelectionChanged, this, &SalesTaxes::RatesList_Change);
    connect(m_name, &QLineEdit::textChanged, this, &SalesTaxes::NameRate_TextChange);
    connect(m_rate, &QLineEdit::textChanged, this, &SalesTaxes::TaxRate_TextChange);
    connect(m_add, &QPushButton::clicked, this, &SalesTaxes::AddBtn_Action);
    connect(m_delete, &QPushButton::clicked, this, &SalesTaxes::DeleteBtn_Action);
    connect(m_clear, &QPushButton::clicked, this, &SalesTaxes::ClearBtn_Action);
    connect(m_close, &QPushButton::clicked, this, &SalesTaxes::PushButton1_Action);
    m_name->setFocus();
}

void SalesTaxes::RatesList_Open()
{
    const LedgerData* books = openBooks();
    // Without open books the list simply stays empty.
    if (!books)
        return;
    for (const QString& entry : books->SalesTaxRates) {
        const NamedTaxRate rate = NamedTaxRate::parse(entry);
        m_rates->addTopLevelItem(new QTreeWidgetItem(QStringList{rate.name, rate.rate}));
    }
}

void SalesTaxes::setBevelButtons(bool enabled)
{
    m_clear->setEnabled(enabled);
    m_delete->setEnabled(enabled);
    m_add->setEnabled(enabled);
}

void SalesTaxes::clearSelection()
{
    m_rates->clearSelection();
    // Clearing the selection leaves the current item as it was, so that is dropped separately.
    m_rates->setCurrentItem(nullptr);
}

void SalesTaxes::RatesList_Change()
{
    const QList<QTreeWidgetItem*> selected = m_rates->selectedItems();
    if (!selected.isEmpty()) {
        m_name->setText(selected.first()->text(0));
        m_rate->setText(selected.first()->text(1));
        m_add->setText(QStringLiteral("Replace"));
        // Comes after the two setText calls, whose signals run the text handlers. Delete is
        // enabled only here, where a row is selected.
        setBevelButtons(true);
    } else {
        m_name->clear();
        m_rate->clear();
        m_add->setText(QStringLiteral("Add"));
        setBevelButtons(false);
    }
    m_name->setFocus();
}

void SalesTaxes::NameRate_TextChange()
{
    // Clear is of use as soon as either field holds text, while Add is switched on only when both
    // do. Delete depends on the selection and is left alone.
    m_clear->setEnabled(!m_name->text().isEmpty() || !m_rate->text().isEmpty());
    if (!m_name->text().isEmpty() && !m_rate->text().isEmpty())
        m_add->setEnabled(true);
}

void SalesTaxes::AddBtn_Action()
{
    const QList<QTreeWidgetItem*> selected = m_rates->selectedItems();
    // A selected row is overwritten in place and keeps its position; otherwise a new row goes to
    // the end of the list.
    QTreeWidgetItem* target = selected.isEmpty() ? nullptr : selected.first();
    if (!target) {
        target = new QTreeWidgetItem;
        m_rates->addTopLevelItem(target);
    }
    // The texts must be copied before clearSelection(), because losing a selection runs
    // RatesList_Change, which empties both fields.
    target->setText(0, m_name->text());
    target->setText(1, m_rate->text());
    setBevelButtons(false);
    clearSelection();
    // With no row selected clearSelection() changes nothing and RatesList_Change does not run, so
    // the fields are emptied here as well. Emptying the name while the rate still has text enables
    // Clear again, hence the button call at the end.
    m_name->clear();
    m_rate->clear();
    setBevelButtons(false);
}

void SalesTaxes::DeleteBtn_Action()
{
    const QList<QTreeWidgetItem*> selected = m_rates->selectedItems();
    // Deleting the item also takes its row out of the tree. In single selection mode the view can
    // then select a neighbouring row, which would load the fields again; the clearing below undoes
    // that.
    if (!selected.isEmpty())
        delete selected.first();
    m_name->clear();
    m_rate->clear();
    setBevelButtons(false);
    clearSelection();
}

void SalesTaxes::ClearBtn_Action()
{
    // Only the entry fields and the selection are reset; the rows stay as they are.
    m_name->clear();
    m_rate->clear();
    setBevelButtons(false);
    clearSelection();
}

void SalesTaxes::PushButton1_Action()
{
    if (LedgerData* books = openBooks()) {
        QStringList rates;
        for (int row = 0; row < m_rates->topLevelItemCount(); ++row) {
            const QTreeWidgetItem* item = m_rates->topLevelItem(row);
            rates.append(item->text(0) + u'-' + item->text(1));
        }
        // Changed rates are unsaved work like any other: the ledger shows
        // it, and closing or reverting asks about it.
        const QStringList& before = books->SalesTaxRates;
        // Compares position by position, so the same rates in another order count as changed.
        // Names and rates are compared as text: "5" and "5.0" differ.
        const auto sameRates = [&] {
            if (rates.size() != before.size())
                return false;
            for (qsizetype i = 0; i < rates.size(); ++i) {
                const NamedTaxRate a = NamedTaxRate::parse(rates[i]);
                const NamedTaxRate b = NamedTaxRate::parse(before[i]);
                if (a.name != b.name || a.rate != b.rate)
                    return false;
            }
            return true;
        };
        // A name stored without its hyphen comes back with one: the same
        // rate, so the new spelling alone is kept without marking the
        // ledger changed.
        const bool respelled = sameRates();
        // The comparison had to be finished by now: `before` refers to the ledger's own list,
        // which this transaction replaces.
        LedgerTransaction change(*books);
        change.putRecord(&LedgerData::SalesTaxRates, rates);
        if (respelled)
            change.keepMarkAsFound();
        change.commit();
    }
    // Runs without open books too; the dialog then closes with nothing stored.
    close();
}

} // namespace vostan
