/*
 * Builds the year-end form at fixed positions and keeps its three account controls in step. The
 * account number field decides: picking a title writes the number into it, and its change handler
 * looks the number up, fills in the title and sets OK. m_resetting marks index changes the code
 * makes itself, so that they are not taken for the user's choice. Both buttons record their name
 * in ButtonPressed and then hide the dialog, which leaves its fields readable. Each lookup fetches
 * the chart anew from the open books.
 */
#include "ledger/CloseYearDialog.h"

#include "app/Pictures.h"
#include "books/LedgerData.h"
#include "dialogs/DialogFonts.h"
#include "ledger/ControlClasses.h"
#include "ledger/OpenLedger.h"
#include "ledger/YearEnd.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace vostan {

namespace {

// Hands out a reference in every case: with no books open it is a shared empty chart, which being
// static outlives the call. Callers therefore need no null check.
const ChartStore& openChart()
{
    static const ChartStore none;
    LedgerData* books = openBooks();
    if (!books)
        return none;
    // A chart parked by its window is taken back, so that every account
    // of the ledger can be chosen.
    books->chart();
    // Must be read after the chart() call above, which is made for its effect on this member; its
    // result is not used.
    return books->Chart;
}

QString invoiceAccounts()
{
    const LedgerData* books = openBooks();
    return books ? books->InvoiceAccts : QString();
}

} // namespace

CloseYearDialog::CloseYearDialog()
{
    setObjectName(QStringLiteral("CloseYearDialog"));
    setWindowTitle(QStringLiteral("Year End"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
    setModalKind(Qt::WindowModal);
    setFixedSize(503, 309);

    m_canvas1 = new QLabel(this);
    m_canvas1->setObjectName(QStringLiteral("Canvas1"));
    m_canvas1->setGeometry(24, 17, 64, 64);
    m_canvas1->setPixmap(Pictures::Vostan64());
    m_canvas1->setFocusPolicy(Qt::NoFocus);

    m_staticText1 = new StaticClass(
        QStringLiteral("Close all entries and prepare a new year transaction file:"), this);
    m_staticText1->setObjectName(QStringLiteral("StaticText1"));
    m_staticText1->setGeometry(107, 16, 376, 22);
    m_staticText1->setWordWrap(true);

    m_okButton = addButton(QStringLiteral("OKButton"), QStringLiteral("OK"), {403, 269, 78, 20});
    m_cancel = addButton(QStringLiteral("Cancel"), QStringLiteral("Cancel"), {310, 269, 78, 20});
    setDefaultButton(m_okButton);
    setCancelButton(m_cancel);

    // The text marks its paragraphs with carriage returns, which are turned into line feeds, the
    // line break a plain-text label understands.
    m_staticText2 = new StaticClass(
        QStringLiteral("All entries prior to the new year date that have cleared the bank will be "
                       "removed, new account balances will be forwarded, and you will be prompted "
                       "to save the file.\r\rClosing and preparing a new year transaction file is "
                       "best done the first day of the new year.  You may wish to print a bank "
                       "reconcilement and trial balance from ths transaction file before "
                       "continuing.")
            .replace(QLatin1Char('\r'), QLatin1Char('\n')),
        this);
    m_staticText2->setObjectName(QStringLiteral("StaticText2"));
    m_staticText2->setGeometry(107, 153, 376, 104);
    m_staticText2->setWordWrap(true);
    m_staticText2->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    m_editField1 = new FieldClass(this);
    m_editField1->setObjectName(QStringLiteral("EditField1"));
    m_editField1->setGeometry(310, 90, 80, 22);

    m_staticText3 = new StaticClass(QStringLiteral("Beginning date of new year:"), this);
    m_staticText3->setObjectName(QStringLiteral("StaticText3"));
    m_staticText3->setGeometry(107, 91, 182, 20);
    m_staticText3->setBuddy(m_editField1);

    m_staticText4 = new StaticClass(QStringLiteral("Closing account:"), this);
    m_staticText4->setObjectName(QStringLiteral("StaticText4"));
    m_staticText4->setGeometry(107, 121, 110, 20);

    m_acctSelect = new QComboBox(this);
    m_acctSelect->setObjectName(QStringLiteral("AcctSelect"));
    m_acctSelect->setGeometry(438, 120, 45, 20);
    // This entry stays for good: loadAccountSelector() removes only what follows it, and
    // AcctSelect_Change() reads index 0 as "nothing chosen".
    m_acctSelect->addItem(QStringLiteral("-"));
    m_acctSelect->setAccessibleName(QStringLiteral("Choose the closing account"));
    QFont small = m_acctSelect->font();
    small.setPixelSize(12);
    m_acctSelect->setFont(small);

    m_titleField = new FieldClass(this);
    m_titleField->setObjectName(QStringLiteral("TitleField"));
    m_titleField->setGeometry(280, 119, 155, 22);
    // The title is only a readout of the chart. The user changes it by way of the number or the
    // pop-up.
    m_titleField->setReadOnly(true);
    m_titleField->setAccessibleName(QStringLiteral("Closing account title"));

    m_accountField = new FieldClass(this);
    m_accountField->setObjectName(QStringLiteral("AccountField"));
    m_accountField->setGeometry(218, 119, 60, 22);
    m_staticText4->setBuddy(m_accountField);

    m_staticText5 = new StaticClass(
        QStringLiteral("Enter the beginning date of the new year, and select your capital account "
                       "(corporations select retained earnings)."),
        this);
    m_staticText5->setObjectName(QStringLiteral("StaticText5"));
    m_staticText5->setGeometry(107, 50, 376, 28);
    m_staticText5->setWordWrap(true);

    // The tab order follows the order the controls are made in.
    setTabOrder(m_okButton, m_cancel);
    setTabOrder(m_cancel, m_editField1);
    setTabOrder(m_editField1, m_acctSelect);
    setTabOrder(m_acctSelect, m_titleField);
    setTabOrder(m_titleField, m_accountField);

    connect(m_acctSelect, &QComboBox::currentIndexChanged, this,
            &CloseYearDialog::AcctSelect_Change);
    connect(m_accountField, &QLineEdit::textChanged, this,
            &CloseYearDialog::AccountField_TextChange);
    connect(m_okButton, &QPushButton::clicked, this, &CloseYearDialog::OKButton_Action);
    connect(m_cancel, &QPushButton::clicked, this, &CloseYearDialog::Cancel_Action);

    loadAccountSelector();
    // Called by hand because no text change has happened yet: it gives the title and OK the state
    // that the still empty number field calls for.
    AccountField_TextChange();
    // The two explanations in the control font, small (sizes are pixels on
    // the layout's scale).
    QFont note = controlFont(9);
    note.setPixelSize(9);
    m_staticText2->setFont(note);
    m_staticText5->setFont(note);
}

// Rebuilds the titles behind the "-" entry and can be called again at any time, since the old
// titles go first. The flag is up throughout, so no index change made here reaches the fields.
void CloseYearDialog::loadAccountSelector()
{
    m_resetting = true;
    // Removes from the end, so the remaining indexes do not shift: with four entries it takes 3,
    // then 2, then 1, and stops at "-".
    while (m_acctSelect->count() > 1)
        m_acctSelect->removeItem(m_acctSelect->count() - 1);
    m_acctSelect->addItems(capitalAccountTitles(openChart(), invoiceAccounts()));
    m_acctSelect->setCurrentIndex(0);
    m_resetting = false;
}

// Uses the pop-up as a picker that holds no state: the choice is copied into the fields and the
// pop-up returns to "-". Because of that return, picking the same title twice running is again a
// change of index and is handled again.
void CloseYearDialog::AcctSelect_Change()
{
    // Choosing "-", or the pop-up going back to it, keeps the account chosen
    // before.
    if (m_resetting || m_acctSelect->currentIndex() <= 0)
        return;
    if (const ChartRow* row = chartRowWithTitle(openChart(), m_acctSelect->currentText())) {
        // A number that differs from the present text runs AccountField_TextChange() before this
        // call returns, and that sets OK. The title is written afterwards, from the row that was
        // picked.
        m_accountField->setText(row->account);
        m_titleField->setText(row->title);
    }
    m_resetting = true;
    m_acctSelect->setCurrentIndex(0);
    m_resetting = false;
}

void CloseYearDialog::AccountField_TextChange()
{
    // A typed number counts as much as a title chosen from the pop-up: the
    // title follows the number, and OK waits for a number of the chart.
    const ChartRow* row = closingAccountRow(openChart(), m_accountField->text());
    // With no matching row the title is cleared in the same pass that disables OK, so the title of
    // an earlier number does not linger while the user types.
    m_titleField->setText(row ? row->title : QString());
    m_okButton->setEnabled(row != nullptr);
}

void CloseYearDialog::OKButton_Action()
{
    // Looked up again because this public method can also be called without the button, whose
    // disabled state would not stop it. Without a match the dialog stays open and ButtonPressed
    // keeps its value.
    if (!closingAccountRow(openChart(), m_accountField->text()))
        return;
    ButtonPressed = QStringLiteral("OK");
    hide();
}

// Leaves the fields as they are, so a caller has to look at ButtonPressed before using them.
void CloseYearDialog::Cancel_Action()
{
    ButtonPressed = QStringLiteral("Cancel");
    hide();
}

} // namespace vostan
