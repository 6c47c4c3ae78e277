#pragma once
// The ways a user changes a control's state, so one window test can run the
// same choice through each of them: a window must act on the state it shows,
// whichever way it came.
#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include <string>

namespace vostan::test {

enum class Route {
    Click,     // the mouse
    Keyboard,  // the space bar on the focused control, arrow keys in a pop-up
    Assistive, // a screen reader's "Toggle" action (QAccessibleActionInterface)
    Code,      // setChecked / setCurrentIndex from the program itself
};

inline const Route kEveryRoute[] = {Route::Click, Route::Keyboard, Route::Assistive, Route::Code};

inline std::string routeName(Route route)
{
    switch (route) {
    case Route::Click:
        return "click";
    case Route::Keyboard:
        return "keyboard";
    case Route::Assistive:
        return "assistive toggle";
    case Route::Code:
        return "setChecked";
    }
    return {};
}

// Brings a check box or radio button to `on` by the given route; a button
// already in that state is left alone, as a user would leave it.
inline void setState(QAbstractButton& button, bool on, Route route)
{
    if (button.isChecked() == on)
        return;
    switch (route) {
    case Route::Click: {
        // A choice is clicked on its box: the place a layout gives it can be
        // wider than its caption, and a click past the caption does nothing.
        const bool choice =
            qobject_cast<QCheckBox*>(&button) || qobject_cast<QRadioButton*>(&button);
        const QPoint at = choice ? QPoint(8, button.height() / 2) : button.rect().center();
        QTest::mouseClick(&button, Qt::LeftButton, {}, at);
        break;
    }
    case Route::Keyboard:
        button.setFocus();
        QTest::keyClick(&button, Qt::Key_Space);
        break;
    case Route::Assistive:
        if (QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&button))
            if (QAccessibleActionInterface* actions = face->actionInterface())
                actions->doAction(QAccessibleActionInterface::toggleAction());
        break;
    case Route::Code:
        button.setChecked(on);
        break;
    }
}

inline void choose(QAbstractButton& button, Route route)
{
    setState(button, true, route);
}

// Makes row `index` the pop-up's current one by the given route (the
// assistive route sets the index, as a screen reader's selection does).
inline void pick(QComboBox& combo, int index, Route route)
{
    switch (route) {
    case Route::Click:
        combo.setCurrentIndex(index);
        emit combo.activated(index);
        break;
    case Route::Keyboard: {
        // The steps are counted first: a pop-up that acts on a choice and
        // resets itself must not be stepped again.
        combo.setFocus();
        const int steps = index - combo.currentIndex();
        for (int i = 0; i < steps; ++i)
            QTest::keyClick(&combo, Qt::Key_Down);
        for (int i = 0; i < -steps; ++i)
            QTest::keyClick(&combo, Qt::Key_Up);
        break;
    }
    case Route::Assistive:
    case Route::Code:
        combo.setCurrentIndex(index);
        break;
    }
}

// Puts text in a field by typing it (click and keyboard routes) or setting
// it (assistive and code routes: a screen reader's editable-text interface
// replaces the text without key events).
inline void enterText(QLineEdit& edit, const QString& text, Route route)
{
    if (route == Route::Click || route == Route::Keyboard) {
        edit.setFocus();
        edit.selectAll();
        if (text.isEmpty())
            QTest::keyClick(&edit, Qt::Key_Backspace);
        else
            QTest::keyClicks(&edit, text);
    } else {
        edit.setText(text);
    }
}

} // namespace vostan::test
