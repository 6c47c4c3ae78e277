/*
 * A filter on the whole application catches tooltip events on the viewports of item views, finds
 * the cell under the pointer and asks cutText whether its text fits. Text too wide is shown and
 * the event ends there; in every other case the event goes on to its usual handling.
 */
#include "platform/CutTextTips.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QStyle>
#include <QToolTip>

namespace vostan::platform {
namespace {

class CutTextTipsFilter final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::ToolTip || !watched->isWidgetType())
            return QObject::eventFilter(watched, event);
        auto* view = qobject_cast<QAbstractItemView*>(watched->parent());
        // indexAt expects viewport coordinates, which the event's position has only when the
        // viewport itself received it.
        if (!view || view->viewport() != watched)
            return QObject::eventFilter(watched, event);
        auto* help = static_cast<QHelpEvent*>(event);
        const QModelIndex index = view->indexAt(help->pos());
        if (!index.isValid() || index.data(Qt::ToolTipRole).isValid())
            return QObject::eventFilter(watched, event);
        const QString text = cutText(*view, index);
        if (text.isEmpty())
            return QObject::eventFilter(watched, event);
        // Given the cell's rectangle, the tip hides once the pointer leaves that cell.
        QToolTip::showText(help->globalPos(), text, view->viewport(), view->visualRect(index));
        return true;
    }
};

} // namespace

QString cutText(const QAbstractItemView& view, const QModelIndex& index)
{
    const QString text = index.data(Qt::DisplayRole).toString();
    if (text.isEmpty())
        return {};
    const QVariant font = index.data(Qt::FontRole);
    const QFontMetrics metrics(font.canConvert<QFont>() ? font.value<QFont>() : view.font());
    // The margins a cell keeps either side of its text.
    const int margins =
        2 * (view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1);
    // With a focus margin of 2, margins is 2 * (2 + 1) = 6, so a 100-pixel cell has room for 94; a
    // 16-pixel check box takes 16 + 6 more, leaving 72.
    int room = view.visualRect(index).width() - margins;
    if (index.data(Qt::CheckStateRole).isValid())
        room -= view.style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, &view) + margins;
    int widest = 0;
    // Measured line by line, since the widest line alone decides whether the text is cut.
    for (const QString& line : text.split(u'\n'))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest > room ? text : QString();
}

void installCutTextTips()
{
    static CutTextTipsFilter* filter = nullptr;
    // A call made before the application object exists leaves filter null, so a later call can
    // still install it.
    if (filter || !qApp)
        return;
    filter = new CutTextTipsFilter(qApp);
    qApp->installEventFilter(filter);
}

} // namespace vostan::platform
