#pragma once
// The page of a print template window (checks, paychecks): a Letter-sized
// sheet that paints the picture of the check stock behind the template's
// labels and takes a picture file dropped from the desktop.
#include <QImage>
#include <QWidget>

#include <functional>

namespace vostan {

class TemplatePage : public QWidget {
    Q_OBJECT
public:
    // onDrop gets the local path of a dropped file and tells whether it was
    // taken.
    TemplatePage(QWidget* window, const QString& accessibleName,
                 std::function<bool(const QString&)> onDrop);
    void setPicture(const QImage& picture);
    // Lays out the window the page belongs to: the application's menus
    // across the top and the page below them, the window as large as the
    // page, scrolling it when the screen is smaller.
    void layOutWindow();
    const QImage& picture() const { return m_picture; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    std::function<bool(const QString&)> m_onDrop;
    QImage m_picture;
};

} // namespace vostan
