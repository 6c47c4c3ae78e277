#pragma once
// What every small window of the program shares: Return presses the default
// button and Escape the cancel button, modal showing through the dialog seam,
// showing without waiting, and the one instance of a window class that
// closing ends.
#include "platform/OneInstance.h"

#include <QDialog>

#include <functional>

class QAbstractButton;
class QPushButton;

namespace vostan {

// Runs handler when the button (a radio button of a choice) becomes chosen,
// whichever way: a click, the keyboard, an assistive tool's toggle or code;
// and again when the chosen button is clicked once more, which changes
// nothing and so emits no toggle.
void onChosen(QAbstractButton* button, std::function<void()> handler);

class DialogBase : public QDialog {
    Q_OBJECT
public:
    explicit DialogBase(QWidget* parent = nullptr);

    // Runs the window modally through the dialog seam and returns when it is
    // hidden or closed.  With a parent the window is shown within it (a sheet
    // on that window); without one it blocks the whole application.
    int showModal(QWidget* parent = nullptr);

    // Shows the window and returns at once: the caller goes on while the
    // window stays up until one of its buttons closes it.
    void showWithoutWaiting(QWidget* parent = nullptr);

protected:
    // The modality the window takes when it is shown modally: window-modal
    // for sheets, application-modal for movable modal windows.
    void setModalKind(Qt::WindowModality kind) { m_modalKind = kind; }

    // A push button at its layout place.  Return never presses a button by
    // focus alone: only the default button answers it.
    QPushButton* addButton(const QString& name, const QString& caption, const QRect& place);
    void setDefaultButton(QPushButton* button);
    void setCancelButton(QPushButton* button);

    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void adoptParent(QWidget* parent);
    // Takes the window off the screen before it is shown again in another
    // way (modal, or over another window).
    void hideForShowing();

    Qt::WindowModality m_modalKind = Qt::WindowModal;
};

} // namespace vostan
