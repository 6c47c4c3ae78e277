#pragma once
// The "Check Template" window: a Letter-sized page showing the picture of
// the check stock with the eleven texts of a check lying on it.  The user
// drags each text to its place; the places are the ledger's check layout,
// loaded when the window opens and stored when it closes.  Checks print
// through it.
#include "app/Menu.h"
#include "payables/CheckPrinter.h"
#include "payables/TemplatePage.h"
#include "platform/OneInstance.h"

#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QWidget>

namespace vostan {

class CheckTemplate;

// The page: paints the check-stock picture and takes a dropped picture file.
using CheckPage = TemplatePage;

// One text of the check, dragged with the mouse.
class CheckLabel : public QLabel {
    Q_OBJECT
public:
    CheckLabel(CheckTemplate* window, CheckText text, QWidget* parent);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    CheckTemplate* m_window;
    CheckText m_text;
};

class CheckTemplate : public QWidget, public MenuHandlerHost, public OneInstance<CheckTemplate> {
    Q_OBJECT
public:
    CheckPage* Canvas1() const { return m_canvas; }
    QLabel* label(CheckText text) const { return m_labels[static_cast<int>(text)]; }
    QLabel* theDate() const { return label(CheckText::Date); }
    QLabel* payee() const { return label(CheckText::Payee); }
    QLabel* amount() const { return label(CheckText::Amount); }
    QLabel* spelledout() const { return label(CheckText::SpelledOut); }
    QLabel* Acct() const { return label(CheckText::Account); }
    QLabel* AcctTitle() const { return label(CheckText::AccountTitle); }
    QLabel* CheckAmt() const { return label(CheckText::CheckAmount); }
    QLabel* Postal() const { return label(CheckText::Postal); }
    QLabel* Label() const { return label(CheckText::Captions); }
    QLabel* Advice() const { return label(CheckText::Advice); }
    QLabel* memo() const { return label(CheckText::Memo); }

    // The position texts and the picture file, as the layout stores them.
    const QString& positionText(CheckText text) const
    {
        return m_positions[static_cast<int>(text)];
    }
    const QString& graphicpath() const { return m_graphicpath; }
    // The layout record of the window as it stands.
    QString layoutRecord() const;

    // The texts the labels hold (lines separated by carriage returns), and
    // putting the texts of a check into every label but the stub captions.
    CheckTexts texts() const;
    void setCheckTexts(const CheckTexts& texts);

    // Prints the labels' texts at their places; false when cancelled.
    bool printCheck();

    // Mouse handling of every label (positions relative to the label).
    bool label_MouseDown(CheckText text, QPoint at);
    void label_MouseDrag(CheckText text, QPoint at);
    void label_MouseUp(CheckText text);
    // A picture file dropped on the page; false when it is refused.
    bool Canvas1_DropObject(const QString& path);
    // A text dropped on the amount: shown with its words.
    void amount_DropObject(const QString& text);

    bool _FilePrint_Action();
    bool _FilePageSetup_Action();
    bool _FileClose_Action();
    void EnableMenuItems() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    friend class OneInstance<CheckTemplate>;
    // The first reach shows the window.
    static void openInstance(CheckTemplate& window) { window.show(); }

    CheckTemplate();
    void CreateControls();
    void Event_Open();
    void Event_Close();
    void moveLabel(CheckText text, QPoint topLeft);
    void storePosition(CheckText text);

    CheckPage* m_canvas = nullptr;
    std::array<CheckLabel*, kCheckTexts> m_labels{};
    std::array<QString, kCheckTexts> m_positions;
    QString m_graphicpath;
    qint64 horiz = 0;
    qint64 vert = 0;
    bool m_closed = false;
};

} // namespace vostan
