#pragma once
// The "PayCheck Template" window: a Letter-sized page with the four texts
// of the check face over the picture of the check stock, and two identical
// pay-advice stubs below.  The user drags the texts into place (a stub
// moves as a whole, up and down only); the places are the ledger's layout,
// loaded when the window opens and stored when it closes.  Paychecks print
// through it: the printer fills the labels, prints and closes the window.
#include "app/Menu.h"
#include "payables/TemplatePage.h"
#include "payroll/PaycheckLayout.h"
#include "platform/OneInstance.h"

#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QWidget>

namespace vostan {

class PayCheck;

// The page: paints the check-stock picture and takes a dropped picture file.
using PaycheckPage = TemplatePage;

// One label of the page.  Labels 0 to 29 are the stub labels in the order of
// the layout record, 30 to 33 the check face in FaceText order.
class PayCheckField : public QLabel {
    Q_OBJECT
public:
    PayCheckField(PayCheck* window, int index, QWidget* parent);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    PayCheck* m_window;
    int m_index;
};

// Brings up the PayCheck Template window (the Template buttons of the
// check drawer and the Paychecks to Print window).
void showPaycheckTemplate();

class PayCheck : public QWidget, public MenuHandlerHost, public OneInstance<PayCheck> {
    Q_OBJECT
public:
    static constexpr int kFaceBase = kStubPositions;
    static constexpr int kLabels = kStubPositions + kFaceTexts;

    PaycheckPage* Canvas1() const { return m_canvas; }
    // Label `index` (see PayCheckField), and labels by their names
    // ("Employer", "YTDNet1", "theDate"...); nullptr for an unknown name.
    QLabel* label(int index) const { return m_labels[index]; }
    QLabel* control(const QString& name) const;
    QLabel* stubLabel(int field) const { return m_labels[field]; }
    QLabel* face(FaceText text) const { return m_labels[kFaceBase + static_cast<int>(text)]; }
    QLabel* theDate() const { return face(FaceText::Date); }
    QLabel* payee() const { return face(FaceText::Payee); }
    QLabel* amount() const { return face(FaceText::Amount); }
    QLabel* spelledout() const { return face(FaceText::SpelledOut); }

    // The position texts and the picture file, as the layout stores them.
    const QString& stubPosition(int field) const { return m_stubPositions[field]; }
    const QString& facePosition(FaceText text) const
    {
        return m_facePositions[static_cast<int>(text)];
    }
    const QString& graphicpath() const { return m_graphicpath; }

    // The texts of one paycheck: the check face, and the stub texts in
    // record order (stub 1's fifteen), which both stubs show.  The net-pay
    // captions keep their own text.  The words line is made from the amount.
    void setPaycheckTexts(const QString& date, const QString& payeeText, const QString& net,
                          const std::array<QString, kStubLabels>& stubTexts);
    // A label's text as printed (lines separated by carriage returns).
    QString labelText(int index) const;

    // Prints one page of every label's text at its place; false when the
    // print dialog was cancelled.
    bool printCheck();

    // The amount in words, as checks write it.
    QString spellitout(const QString& amount) const;
    QString ones(const QString& digit) const;
    QString teens(const QString& number) const;
    QString tens(const QString& digit) const;

    // Moves stub 1 or stub 2 to a new top, recording its positions.
    void moveAdvice(qint64 top);
    void moveAdvice1(qint64 top);

    // Mouse handling of every label (positions relative to the label).
    bool label_MouseDown(int index, QPoint at);
    void label_MouseDrag(int index, QPoint at);
    void label_MouseUp(int index);
    // A picture file dropped on the page; false when it is refused.
    bool Canvas1_DropObject(const QString& path);

    bool _FilePrint_Action();
    bool _FilePageSetup_Action();
    bool _FileClose_Action();
    void EnableMenuItems() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    friend class OneInstance<PayCheck>;
    // The first reach shows the window.
    static void openInstance(PayCheck& window) { window.show(); }

    PayCheck();
    void CreateControls();
    void Event_Open();
    void Event_Close();
    void placeStub(int stub);

    PaycheckPage* m_canvas = nullptr;
    std::array<PayCheckField*, kLabels> m_labels{};
    std::array<QString, kFaceTexts> m_facePositions;
    std::array<QString, kStubPositions> m_stubPositions;
    QString m_graphicpath;
    qint64 horiz = 0;
    qint64 vert = 0;
    bool m_closed = false;
};

} // namespace vostan
