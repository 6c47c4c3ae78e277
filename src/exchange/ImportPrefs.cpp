/*
 * Builds the fixed-size import dialog: five radio buttons for the format and two buttons that end
 * it. A click on either of the two stores a word in ButtonPressed and then hides the dialog, so
 * the caller can still ask format() for the choice afterwards. The position of a radio button in
 * m_buttons is what links it to an ImportFormat value.
 */
#include "exchange/ImportPrefs.h"

#include "reports/PeriodControls.h"

#include <QButtonGroup>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace vostan {

ImportPrefs::ImportPrefs(QWidget* parent) : DialogBase(parent)
{
    setObjectName(QStringLiteral("ImportPrefs"));
    setWindowTitle(QStringLiteral("Import"));
    setModalKind(Qt::ApplicationModal);
    setFixedSize(336, 224);
    ledgerPadCanvas(this, {24, 14, 46, 46});

    m_caption = new QLabel(QStringLiteral("Import Data File:"), this);
    m_caption->setObjectName(QStringLiteral("StaticText1"));
    m_caption->setGeometry(82, 27, 114, 20);

    struct Choice {
        const char* caption;
        QRect place;
    };
    // The order must stay that of ImportFormat, because format() casts the index: CSV stands at
    // index 3, and ImportFormat::Csv is 3.
    const Choice choices[] = {{"Vostan", {87, 72, 100, 20}},
                              {"SQL", {199, 72, 50, 20}},
                              {"Text", {87, 104, 100, 20}},
                              {"CSV", {199, 104, 50, 20}},
                              {"QIF", {87, 136, 50, 20}}};
    auto* group = new QButtonGroup(this);
    for (int i = 0; i < 5; ++i) {
        m_buttons[i] = new QRadioButton(QLatin1String(choices[i].caption), this);
        m_buttons[i]->setObjectName(QStringLiteral("RadioButton%1").arg(i + 1));
        m_buttons[i]->setGeometry(choices[i].place);
        group->addButton(m_buttons[i]);
    }
    // One button is on from the start, and the exclusive group lets the user move the mark but not
    // remove it.
    m_buttons[0]->setChecked(true);

    auto* separator = new QFrame(this);
    separator->setObjectName(QStringLiteral("Separator1"));
    separator->setFrameShape(QFrame::HLine);
    separator->setGeometry(24, 168, 292, 4);

    m_abort = addButton(QStringLiteral("AbortButton"), QStringLiteral("Cancel"), {95, 184, 69, 20});
    setCancelButton(m_abort);
    m_import =
        addButton(QStringLiteral("ImportButton"), QStringLiteral("Import"), {176, 184, 69, 20});
    setDefaultButton(m_import);
    connect(m_import, &QPushButton::clicked, this, &ImportPrefs::ImportButton_Action);
    connect(m_abort, &QPushButton::clicked, this, &ImportPrefs::AbortButton_Action);

    // Each call places its second widget after its first, so the chain is built from front to
    // back.
    setTabOrder(m_buttons[0], m_buttons[1]);
    for (int i = 1; i < 4; ++i)
        setTabOrder(m_buttons[i], m_buttons[i + 1]);
    setTabOrder(m_buttons[4], m_abort);
    setTabOrder(m_abort, m_import);
}

ImportFormat ImportPrefs::format() const
{
    for (int i = 0; i < 5; ++i)
        if (m_buttons[i]->isChecked())
            return static_cast<ImportFormat>(i);
    return ImportFormat::Ledger;
}

void ImportPrefs::ImportButton_Action()
{
    // FileImport_Action compares this word and takes a different one as a cancel, so the two must
    // agree.
    ButtonPressed = QStringLiteral("Import");
    hide();
}

void ImportPrefs::AbortButton_Action()
{
    ButtonPressed = QStringLiteral("Abort");
    hide();
}

} // namespace vostan
