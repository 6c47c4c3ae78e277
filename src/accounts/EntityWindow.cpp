/*
 * Edits the open ledger's company record and logo in one modal window. The constructor builds the
 * controls and ends with Event_Open, which loads them from openBooks(). Field text stays in the
 * controls until OKButton_Action joins it into a record, and only if ChangesMade is set. The logo
 * takes a shorter path: a dropped picture, a dropped file and a chosen file all end in
 * takeLogoFile, which stores the path at once, so Cancel does not take a new logo back.
 */
#include "accounts/EntityWindow.h"

#include "accounts/LedgerSettings.h"
#include "app/DocumentTypes.h"
#include "app/Pictures.h"
#include "app/Preferences.h"
#include "books/LedgerData.h"
#include "books/LedgerTransaction.h"
#include "core/FsPath.h"
#include "core/TextFiles.h"
#include "ledger/ControlClasses.h"
#include "ledger/OpenLedger.h"
#include "platform/DialogSeam.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QShortcut>

namespace vostan {

namespace {

// Empty means that no folder was set, and pictureFolder() then falls back to "Logos" under the
// preferences folder.
QString g_pictureFolder;

struct FieldPlace {
    const char* caption;
    const char* captionName;
    int captionTop;
    const char* fieldName;
    int fieldTop;
};

// The row order is also the field order of the stored record and the index into m_captions and
// m_fields. Moving a row without the others would put, say, the telephone under "Email:".
constexpr FieldPlace kFields[kEntityFieldCount] = {
    {"Name:", "StaticText1", 15, "NameField", 15},
    {"Address:", "StaticText2", 48, "AddressField", 47},
    {"City/State:", "StaticText3", 81, "CityField", 79},
    {"Telephone:", "StaticText4", 114, "PhoneField", 111},
    {"Email:", "StaticText5", 143, "EmailField", 143},
    {"Web Site:", "StaticText6", 175, "WebSiteField", 175},
};

} // namespace

void EntityWindow::setPictureFolder(const QString& folder)
{
    g_pictureFolder = folder;
}

QString EntityWindow::pictureFolder()
{
    return g_pictureFolder.isEmpty() ? preferencesFolder() + QStringLiteral("/Logos")
                                     : g_pictureFolder;
}

EntityWindow::EntityWindow(QWidget* parent) : DialogBase(parent)
{
    setObjectName(QStringLiteral("EntityWindow"));
    setWindowTitle(QStringLiteral("Ledger Info"));
    setFixedSize(kWidth, kHeight);

    for (int i = 0; i < kEntityFieldCount; ++i) {
        auto* caption = new StaticClass(QLatin1String(kFields[i].caption), this);
        caption->setObjectName(QLatin1String(kFields[i].captionName));
        caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        caption->setGeometry(154, kFields[i].captionTop, 80, 20);
        m_captions[i] = caption;
    }
    for (int i = 0; i < kEntityFieldCount; ++i) {
        auto* field = new FieldClass(this);
        field->setObjectName(QLatin1String(kFields[i].fieldName));
        field->setGeometry(241, kFields[i].fieldTop, 291, 22);
        m_captions[i]->setBuddy(field);
        field->setAccessibleName(m_captions[i]->text());
        // Any move of the caret or the selection counts as a change, but for
        // the selection a field makes of itself as it takes the focus.
        const auto changed = [this] {
            if (!m_focusArriving)
                ChangesMade = true;
        };
        // These signals also fire when code sets the text or the caret, not only when the user
        // does, so Event_Open has to reset ChangesMade after filling the fields.
        connect(field, &QLineEdit::cursorPositionChanged, this, changed);
        connect(field, &QLineEdit::selectionChanged, this, changed);
        field->installEventFilter(this);
        m_fields[i] = field;
    }
    m_okButton =
        addButton(QStringLiteral("OKButton"), QStringLiteral("OK"), QRect(282, 220, 78, 22));
    m_cancelButton = addButton(QStringLiteral("CancelButton"), QStringLiteral("Cancel"),
                               QRect(192, 220, 78, 22));
    setDefaultButton(m_okButton);
    setCancelButton(m_cancelButton);
    connect(m_okButton, &QPushButton::clicked, this, [this] { OKButton_Action(); });
    connect(m_cancelButton, &QPushButton::clicked, this, [this] { CancelButton_Action(); });

    m_well = new PictureWell(this);
    m_well->setObjectName(QStringLiteral("ImageWell1"));
    m_well->setGeometry(20, 15, 128, 128);
    m_well->setFrameShape(QFrame::StyledPanel);
    m_well->setFrameShadow(QFrame::Sunken);
    m_well->setAlignment(Qt::AlignCenter);
    m_well->setToolTip(QStringLiteral("Drop a logo image here, or click to choose one"));
    m_well->setAccessibleName(QStringLiteral("Logo"));
    m_well->setAccessibleDescription(
        QStringLiteral("Drop a logo picture here, or click it or press Space to choose a "
                       "picture file."));
    m_well->setAcceptDrops(true);
    m_well->installEventFilter(this);
    connect(m_well, &PictureWell::activated, this, &EntityWindow::chooseLogoFile);

    // File > Close closes the window as Cancel does.
    auto* closeKey = new QShortcut(QKeySequence::Close, this);
    connect(closeKey, &QShortcut::activated, this, [this] { close(); });

    // Tab runs down the six fields, then to OK, Cancel and the logo well. Each call places its
    // second widget right after its first, so the pairs are chained from front to back.
    for (int i = 0; i + 1 < kEntityFieldCount; ++i)
        setTabOrder(m_fields[i], m_fields[i + 1]);
    setTabOrder(m_fields[5], m_okButton);
    setTabOrder(m_okButton, m_cancelButton);
    setTabOrder(m_cancelButton, m_well);

    // This comes last because it writes into the fields and the well, which must exist by then.
    Event_Open();
}

void EntityWindow::Event_Open()
{
    // With no ledger open the fields and the well simply stay empty.
    if (const LedgerData* books = openBooks()) {
        if (!books->LogoFile.isEmpty())
            showLogo(books->LogoFile);
        const QString& record = books->entityData;
        if (!record.isEmpty()) {
            // entityFields returns six entries whatever the record holds, so at(i) below stays in
            // range.
            const QStringList fields = entityFields(record);
            for (int i = 0; i < kEntityFieldCount; ++i)
                m_fields[i]->setText(fields.at(i));
        }
    }
    // setText leaves the caret at the end; moving it back shows the beginning of a text longer
    // than its field.
    for (QLineEdit* field : m_fields)
        field->setCursorPosition(0);
    // Must follow the setText and setCursorPosition calls above, whose signals have just set the
    // flag. Done earlier, OK would rewrite a record nobody touched.
    ChangesMade = false;
    m_fields[0]->setFocus();
}

void EntityWindow::OKButton_Action()
{
    // An untouched window stores nothing, so the record keeps its exact text, including anything
    // after the sixth field, which entityRecord would drop.
    if (ChangesMade) {
        if (LedgerData* books = openBooks()) {
            QStringList fields;
            for (QLineEdit* field : m_fields)
                fields << field->text();
            storeRecord(*books, &LedgerData::entityData, entityRecord(fields));
        }
    }
    close();
}

void EntityWindow::CancelButton_Action()
{
    close();
}

void EntityWindow::showLogo(const QString& path)
{
    const QImage picture = pictureFile(path);
    // A picture that cannot be read empties the well, so the previous logo does not stay on show.
    if (picture.isNull()) {
        m_well->clear();
        return;
    }
    // The picture is fitted inside the frame with its proportions kept, and small ones are
    // enlarged. One twice as wide as it is high fills the width and half of that in height.
    m_well->setPixmap(QPixmap::fromImage(picture.scaled(
        m_well->contentsRect().size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

void EntityWindow::takeLogoFile(const QString& path)
{
    showLogo(path);
    if (LedgerData* books = openBooks())
        storeRecord(*books, &LedgerData::LogoFile, path);
    repaint();
}

bool EntityWindow::ImageWell1_DropObject(const QMimeData* item)
{
    // Picture data is tested before URLs, so a drop that carries both is kept as a PNG copy and
    // its URL is not used.
    if (item->hasImage()) {
        // A picture has no file of its own: it is kept as one, so that the
        // logo it shows is still there once the window has closed.
        const QImage picture = qvariant_cast<QImage>(item->imageData());
        if (picture.isNull())
            return false;
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "PNG");
        // The file name comes from the PNG bytes: dropping the same picture again arrives at the
        // same file, while a different picture gets its own name and does not overwrite an earlier
        // logo.
        const QString hash =
            QString::fromLatin1(QCryptographicHash::hash(png, QCryptographicHash::Sha1).toHex());
        const QString folder = pictureFolder();
        const QString path = folder + QStringLiteral("/logo-") + hash + QStringLiteral(".png");
        FsSaveFile file(path);
        // The steps depend on each other and stop at the first failure: the folder has to exist
        // before the file can be opened in it. The ledger's logo is untouched until commit has
        // succeeded.
        if (!QDir().mkpath(folder) || !file.open(FileReaders::Anyone) || file.write(png) < 0 ||
            !file.commit()) {
            platform::DialogSeam::instance().message(
                this, QStringLiteral("The dropped picture could not be kept as the logo."),
                file.errorString());
            return false;
        }
        takeLogoFile(path);
        return true;
    }
    // Only the first URL of a drop counts, and it must name a local file; a web link is refused.
    if (!item->hasUrls() || item->urls().isEmpty() || !item->urls().first().isLocalFile())
        return false;
    takeLogoFile(fsPathOfUrl(item->urls().first()));
    return true;
}

void EntityWindow::chooseLogoFile()
{
    const QString path = platform::DialogSeam::instance().openFileName(
        this, QStringLiteral("Choose a logo picture"), QString(),
        {QStringLiteral("Pictures (*.png *.jpg *.jpeg *.gif *.bmp *.pict *.pic *.pct)"),
         FileTypes::SpecialAny().nameFilter()});
    // An empty path means that no file was chosen, and the present logo stays.
    if (!path.isEmpty())
        takeLogoFile(path);
}

bool EntityWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Sends the focus event to the field a second time with m_focusArriving set. The nested call
    // fails this test because of the flag and goes on to the field, whose select-all then does not
    // count as a change. sendEvent returns only when the field has handled the event, so the flag
    // covers just that moment. Returning true drops the original, which would otherwise reach the
    // field twice.
    if (event->type() == QEvent::FocusIn && !m_focusArriving &&
        std::find(m_fields.begin(), m_fields.end(), watched) != m_fields.end()) {
        m_focusArriving = true;
        QCoreApplication::sendEvent(watched, event);
        m_focusArriving = false;
        return true;
    }
    if (watched == m_well) {
        switch (event->type()) {
        case QEvent::DragEnter: {
            auto* enter = static_cast<QDragEnterEvent*>(event);
            // Any URL is welcome at this stage; whether it is a usable file is decided on the
            // drop.
            if (enter->mimeData()->hasImage() || enter->mimeData()->hasUrls())
                enter->acceptProposedAction();
            return true;
        }
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            if (ImageWell1_DropObject(drop->mimeData()))
                drop->acceptProposedAction();
            return true;
        }
        default:
            break;
        }
    }
    return DialogBase::eventFilter(watched, event);
}

} // namespace vostan

namespace vostan {

void LedgerInfo_Action(QWidget* mainWindow)
{
    EntityWindow::instance().showModal(mainWindow);
}

} // namespace vostan
