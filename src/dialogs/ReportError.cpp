/*
 * Builds a one-button notice with fixed texts and, once its close is accepted, closes the open
 * windows that carry the query window's object name. The button only calls close(), so
 * closeEvent() is the single path to that follow-up, whichever way the notice is closed.
 */
#include "dialogs/ReportError.h"

#include <QApplication>
#include <QCloseEvent>
#include <QPushButton>

namespace vostan {

ReportError::ReportError(QWidget* parent)
    : MessageFrame({.headlineTop = 16,
                    .headlineHeight = 32,
                    .detailTop = 52,
                    .detailHeight = 28,
                    .headline = QStringLiteral("Nothing to report."),
                    .detail = QStringLiteral("There were no exact matches of the report "
                                             "criteria in the transactions.")},
                   parent)
{
    setObjectName(QStringLiteral("ReportError"));
    setModalKind(Qt::WindowModal);
    m_button = addButton(QStringLiteral("Delete"), QStringLiteral("OK"), kDefaultButtonPlace);
    setDefaultButton(m_button);
    setCancelButton(m_button);
    connect(m_button, &QPushButton::clicked, this, &ReportError::Delete_Action);
}

void ReportError::Delete_Action()
{
    close();
}

void ReportError::closeEvent(QCloseEvent* event)
{
    // The base class decides first: if it ignores the event, the notice stays and so does the
    // query window.
    MessageFrame::closeEvent(event);
    if (event->isAccepted())
        Event_Close();
}

void ReportError::Event_Close()
{
    // Only an open query window is closed; when there is none nothing is
    // created and nothing changes on screen.
    const auto windows = QApplication::topLevelWidgets();
    // The list is a snapshot taken before the first close, so closing a window does not disturb
    // the loop.
    for (QWidget* window : windows) {
        if (window->objectName() == QLatin1String(kQueryWindowName) && window != this)
            window->close();
    }
}

} // namespace vostan
