/*
 * Adds a hidden label to the progress frame and moves the bar as rows are counted, leaving the
 * caller's count alone while the window is off screen.
 */
#include "dialogs/OpenProgress.h"

#include <QLabel>

namespace vostan {

OpenProgress::OpenProgress(QWidget* parent) : ProgressFrame(parent)
{
    setObjectName(QStringLiteral("OpenProgress"));
    setModalKind(Qt::ApplicationModal);

    m_hiddenCount = new QLabel(QStringLiteral("0"), this);
    m_hiddenCount->setObjectName(QStringLiteral("StaticText3"));
    m_hiddenCount->setGeometry(24, 93, 64, 20);
    m_hiddenCount->setAlignment(Qt::AlignCenter);
    QFont font = m_hiddenCount->font();
    font.setPixelSize(11);
    m_hiddenCount->setFont(font);
    m_hiddenCount->hide();

    Event_Open();
}

void OpenProgress::advanceWhileVisible(qint64& runningCount)
{
    OpenProgress& window = instance();
    if (!window.isVisible())
        return;
    ++runningCount;
    // The bar clamps the count: with a maximum of 100, 150 shows as full. redrawBar then skips
    // draws less than 50 ms apart, except on reaching the end.
    window.setValue(runningCount);
    window.redrawBar();
}

} // namespace vostan
