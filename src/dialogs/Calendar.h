#pragma once
// The month-grid date picker.  It always opens on the current month; the
// shown month and year live only in the texts of TheMonth and TheYear.  The
// shown day (today, or the first of a month the arrows moved to) is the
// grid's current cell, selected, with the keyboard focus: the arrow keys
// move from it and Return or Space takes the current day.
// Clicking a day records it as short-date text and closes the window;
// Cancel, the close button or a click on an empty cell close it without
// recording anything.
#include "dialogs/DialogBase.h"

#include <QDate>
#include <QString>

class QLabel;
class QPushButton;
class QTableWidget;
class QToolButton;

namespace vostan {

class Calendar : public DialogBase {
    Q_OBJECT
public:
    // handedIn is the date field's text: what the picker gives back when no
    // day is picked.  It is never read as a date.
    explicit Calendar(const QString& handedIn = QString(), QWidget* parent = nullptr);

    QWidget* UpDownArrows1() const { return m_arrows; }
    QToolButton* UpArrow() const { return m_up; }
    QToolButton* DownArrow() const { return m_down; }
    QLabel* TheMonth() const { return m_month; }
    QLabel* TheYear() const { return m_year; }
    QTableWidget* CalendarBox() const { return m_grid; }
    QPushButton* BevelButton1() const { return m_cancel; }

    // The picked day as short-date text, or the handed-in text.
    QString DateClicked() const { return m_dateClicked; }

    // Fills the labels and the grid for the month that contains date.
    void loadCalendar(const QDate& date);
    static QString getMonth(int month);
    static int monthNumber(const QString& name);

public slots:
    void UpDownArrows1_Up();
    void UpDownArrows1_Down();
    void CalendarBox_CellClick(int row, int column);
    void BevelButton1_Action();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CalendarBox_Open();
    void Event_Open();
    void createCells();
    void showMonth(int year, int month);

    QWidget* m_arrows;
    QToolButton* m_up;
    QToolButton* m_down;
    QLabel* m_month;
    QLabel* m_year;
    QTableWidget* m_grid;
    QPushButton* m_cancel;
    QString m_dateClicked;
};

// Shows the date picker modally over parent (by default the active window)
// and returns the picked day as short-date text, or dateText unchanged when
// no day was picked.  The date buttons of the entry forms put the result into
// their date field.
QString showCalendar(const QString& dateText, QWidget* parent = nullptr);

} // namespace vostan
