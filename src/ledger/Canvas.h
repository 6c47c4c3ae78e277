#pragma once
// A plain drawing surface with a backdrop picture, used for the toolbar's
// picture buttons and badges.  A mouse-down handler that returns true claims
// the click; only then does the mouse-up handler run when the button is
// released, wherever the pointer is by then.
#include <QPixmap>
#include <QPoint>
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

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QPixmap m_backdrop;
    bool m_claimed = false;
};

} // namespace vostan
