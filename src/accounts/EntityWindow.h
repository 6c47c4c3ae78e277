#pragma once
// "Ledger Info": the company record of the open ledger (name, address, city
// and state, telephone, e-mail, web site) and its logo.  OK writes the
// record into the main window when a field was touched; a logo dropped on
// the well becomes the ledger's logo at once.  Nothing reaches the file
// before the next save.
#include "app/PictureWell.h"
#include "dialogs/DialogBase.h"

#include <array>

class QLabel;
class QLineEdit;
class QMimeData;
class QPushButton;

namespace vostan {

class EntityWindow : public DialogBase, public OneInstance<EntityWindow> {
    Q_OBJECT
public:
    explicit EntityWindow(QWidget* parent = nullptr);

    static constexpr int kWidth = 552;
    static constexpr int kHeight = 260;

    // True once the caret or the selection of a field moved after opening.
    bool ChangesMade = false;

    QLabel* StaticText(int n) const { return m_captions.at(n - 1); } // 1 to 6
    QLineEdit* NameField() const { return m_fields[0]; }
    QLineEdit* AddressField() const { return m_fields[1]; }
    QLineEdit* CityField() const { return m_fields[2]; }
    QLineEdit* PhoneField() const { return m_fields[3]; }
    QLineEdit* EmailField() const { return m_fields[4]; }
    QLineEdit* WebSiteField() const { return m_fields[5]; }
    QPushButton* OKButton() const { return m_okButton; }
    QPushButton* CancelButton() const { return m_cancelButton; }
    QLabel* ImageWell1() const { return m_well; }

    // Fills the fields and the well from the open ledger's books.
    void Event_Open();
    void OKButton_Action();
    void CancelButton_Action();
    // A dropped file becomes the logo; a dropped picture is kept as a file
    // of its own and becomes the logo likewise.  Returns whether the drop was
    // taken.
    bool ImageWell1_DropObject(const QMimeData* item);
    // The well from the keyboard: a picture file chosen in the open dialog
    // becomes the logo as a dropped file does.
    void chooseLogoFile();

    // Where dropped pictures are kept (tests point it elsewhere).
    static void setPictureFolder(const QString& folder);
    static QString pictureFolder();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showLogo(const QString& path);
    void takeLogoFile(const QString& path);

    std::array<QLabel*, 6> m_captions{};
    std::array<QLineEdit*, 6> m_fields{};
    QPushButton* m_okButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
    PictureWell* m_well = nullptr;
    bool m_focusArriving = false;
};

// Ledger > Info, the main window's command: shows the ledger information
// window modally over the main window.
void LedgerInfo_Action(QWidget* mainWindow);

} // namespace vostan
