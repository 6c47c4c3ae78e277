#pragma once
// The reports' fixed notice that nothing matched.  Shown without waiting;
// closing it also closes the query window, whose question it answers.
#include "dialogs/MessageFrame.h"

class QPushButton;

namespace vostan {

class ReportError : public MessageFrame, public OneInstance<ReportError> {
    Q_OBJECT
public:
    explicit ReportError(QWidget* parent = nullptr);

    QPushButton* Delete() const { return m_button; }

    // The object name of the query window that closing this notice closes.
    static constexpr const char* kQueryWindowName = "QueryDialog";

public slots:
    void Delete_Action();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // Runs whenever the window closes, by its button or otherwise.
    void Event_Close();

    QPushButton* m_button;
};

} // namespace vostan
