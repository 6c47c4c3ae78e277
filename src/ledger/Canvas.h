#pragma once
// A plain drawing surface with a backdrop picture, used for the toolbar's
// picture buttons and badges.  A mouse-down handler that returns true claims
// the click; only then does the mouse-up handler run when the button is
// released, wherever the pointer is by then.
//
// A canvas made pressable is a button for the keyboard and for assistive
// technology as well: it takes the focus with Tab, Space or Return press it,
// and it shows as a button whose "Press" action does what a click does.
// A canvas given drop handlers takes text dragged between this program's
// windows.
#include <QPixmap>
#include <QPoint>
#include <QString>
#include <QWidget>
#include <functional>

namespace vostan {

class Canvas : public QWidget {
    Q_OBJECT
public:
    explicit Canvas(QWidget* parent = nullptr);

    void setBackdrop(const QPixmap& backdrop);
    const QPixmap& backdrop() const { return m_backdrop; }

    std::function<bool(QPoint)> MouseDown;
    std::function<void(QPoint)> MouseUp;

    // Drags of this program's text: entering (with the drag's text),
    // leaving, and the drop (with its text).  Setting DropObject before the
    // canvas is shown lets it accept such drags.
    std::function<void(const QString&)> DragEnter;
    std::function<void()> DragExit;
    std::function<void(const QString&)> DropObject;
    void acceptTextDrops();

    // Makes the canvas a button (see above); set before it is shown.
    void setPressable(bool pressable);
    bool isPressable() const { return m_pressable; }
    // A click, as the keyboard and assistive technology give it: the press
    // and, when claimed, the release.
    void press();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    QPixmap m_backdrop;
    bool m_claimed = false;
    bool m_pressable = false;
};

} // namespace vostan
