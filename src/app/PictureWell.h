#pragma once
// A well that shows a picture and takes one: a picture file dropped on it,
// or one chosen after a click, a double-click or Space on it.
// Assistive technology sees a button whose press opens the chooser.
#include <QLabel>

namespace vostan {

class PictureWell : public QLabel {
    Q_OBJECT
public:
    explicit PictureWell(QWidget* parent = nullptr);

    // As a click does: asks for a picture to choose.
    void activate() { emit activated(); }

signals:
    void activated();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace vostan
