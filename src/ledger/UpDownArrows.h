#pragma once
// A pair of small arrows, one above the other: Up and Down are raised when
// the user presses them.
#include <QString>
#include <QWidget>

class QToolButton;

namespace vostan {

class UpDownArrows : public QWidget {
    Q_OBJECT
public:
    explicit UpDownArrows(QWidget* parent = nullptr);

    QToolButton* upButton() const { return m_up; }
    // What a screen reader calls the two arrows ("Next year" and "Previous
    // year", "Larger text" and "Smaller text").
    void setButtonNames(const QString& up, const QString& down);
    QToolButton* downButton() const { return m_down; }

signals:
    void Up();
    void Down();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QToolButton* m_up;
    QToolButton* m_down;
};

} // namespace vostan
