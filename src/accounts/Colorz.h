#pragma once
// The colours sheet of the preferences window: "Transaction coloring:" On
// or Off, and one colour swatch for each of the nine account classes.  OK
// hides the sheet with its choices for the preferences window's Save;
// Cancel closes it and its choices are gone.
#include "accounts/LedgerSettings.h"
#include "dialogs/DialogBase.h"

#include <QAbstractButton>
#include <array>

class QLabel;
class QPushButton;
class QRadioButton;

namespace vostan {

// One colour swatch: a grey outline and the colour inside.  A click (the
// release, wherever it happens), Space or an assistive press opens the
// colour picker: it is a button to every route.
class ColourSwatch : public QAbstractButton {
    Q_OBJECT
public:
    ColourSwatch(QColor* colour, QWidget* parent);

signals:
    void picked();

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override;

private:
    void pick();
    QColor* m_colour;
};

class Colorz : public DialogBase, public OneInstance<Colorz> {
    Q_OBJECT
public:
    explicit Colorz(QWidget* parent = nullptr);

    static constexpr int kWidth = 380;
    static constexpr int kHeight = 285;

    // The colours of account classes 1 to 9.
    ClassColourSet colorFor;

    ColourSwatch* aColor(int n) const { return m_swatches.at(n - 1); } // 1 to 9
    QLabel* StaticText(int n) const { return m_labels.at(n - 1); }     // 1 to 11
    QRadioButton* RadioButton1() const { return m_on; }
    QRadioButton* RadioButton2() const { return m_off; }
    QPushButton* OKbtn() const { return m_okButton; }
    QPushButton* CancelBtn() const { return m_cancelButton; }

    // "On" when the application's colouring is on.
    void Event_Open();
    // Marks the preferences window changed and hides the sheet.
    void OKbtn_Action();
    // Closes the sheet; its picks are gone.
    void CancelBtn_Action();

private:
    std::array<ColourSwatch*, kClassColourCount> m_swatches{};
    std::array<QLabel*, 11> m_labels{};
    QRadioButton* m_on = nullptr;
    QRadioButton* m_off = nullptr;
    QPushButton* m_okButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
};

} // namespace vostan
