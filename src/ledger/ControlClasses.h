#pragma once
// The controls the dialogs and forms are built from.  They add nothing to
// the standard controls except that every text field takes the
// application's control font when its window opens.
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <functional>

namespace vostan {

class ButtonClass : public QPushButton {
    Q_OBJECT
public:
    explicit ButtonClass(const QString& caption = {}, QWidget* parent = nullptr);
};

// A single-line text field.
class FieldClass : public QLineEdit {
    Q_OBJECT
public:
    explicit FieldClass(QWidget* parent = nullptr);

    // Where the fields read the application's control font name (`App.df`);
    // until the application sets it they read the empty name, the system
    // font.
    static void setFontSource(std::function<QString()> source);
    static QString controlFontName();
    // Gives a text control the control font name; an empty name leaves the
    // system font.  Only the family changes, never the size or style.
    static void applyControlFont(QWidget& field);

    void Event_Open();

protected:
    bool event(QEvent* event) override;

private:
    bool m_opened = false;
};

// A multi-line text field (the address boxes), with the same font rule.
class FieldAreaClass : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit FieldAreaClass(QWidget* parent = nullptr);
    void Event_Open();

protected:
    bool event(QEvent* event) override;

private:
    bool m_opened = false;
};

class StaticClass : public QLabel {
    Q_OBJECT
public:
    explicit StaticClass(const QString& text = {}, QWidget* parent = nullptr);
};

// A one-line label whose text, when wider than the label, is cut at its end
// with an ellipsis and shows whole in its tip.  A plain label clips by its
// alignment: a right-aligned amount would lose its front and read as a
// different figure, and a name or title from the books would end mid-word
// with no way to read the rest.  text() stays the whole text.
class ValueLabel : public StaticClass {
    Q_OBJECT
public:
    explicit ValueLabel(const QString& text = {}, QWidget* parent = nullptr);

    // The text as drawn: the whole text, or its start and an ellipsis.
    QString shownText() const;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

class GroupClass : public QGroupBox {
    Q_OBJECT
public:
    explicit GroupClass(const QString& caption = {}, QWidget* parent = nullptr);
};

class RadioClass : public QRadioButton {
    Q_OBJECT
public:
    explicit RadioClass(const QString& caption = {}, QWidget* parent = nullptr);
};

} // namespace vostan
