/*
 * A follower object, owned by the button and filtering its events, sets the icon once when made
 * and again on each palette or style change. It picks between the glyph as drawn and a copy that
 * tintedGlyph paints in the button's text colour.
 */
#include "platform/GlyphIcons.h"

#include "platform/ReadableIndicators.h"

#include <QAbstractButton>
#include <QEvent>
#include <QPainter>

namespace vostan::platform {
namespace {

constexpr const char* kName = "glyphFollower";

// Keeps a button's glyph in step with its palette.
class GlyphFollower final : public QObject {
public:
    GlyphFollower(QAbstractButton* button, const QPixmap& glyph) : QObject(button), m_glyph(glyph)
    {
        button->installEventFilter(this);
        apply(button);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
            apply(static_cast<QAbstractButton*>(watched));
        return QObject::eventFilter(watched, event);
    }

private:
    void apply(QAbstractButton* button) const
    {
        const QPalette& palette = button->palette();
        button->setIcon(isDarkPalette(palette)
                            ? tintedGlyph(m_glyph, palette.color(QPalette::ButtonText))
                            : QIcon(m_glyph));
    }

    // Kept untinted, so that a return to a light palette shows the original again.
    QPixmap m_glyph;
};

} // namespace

QIcon tintedGlyph(const QPixmap& glyph, const QColor& colour)
{
    QPixmap tinted(glyph.size());
    // Without this, a 32-pixel glyph of ratio 2 would cover only 16 pixels of the copy.
    tinted.setDevicePixelRatio(glyph.devicePixelRatio());
    tinted.fill(Qt::transparent);
    QPainter painter(&tinted);
    painter.drawPixmap(0, 0, glyph);
    // SourceIn takes the colour from the fill and scales it by the alpha already there, so soft
    // edges stay soft.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(tinted.rect(), colour);
    painter.end();
    return QIcon(tinted);
}

void showGlyph(QAbstractButton* button, const QPixmap& glyph)
{
    delete button->findChild<QObject*>(QLatin1String(kName), Qt::FindDirectChildrenOnly);
    new GlyphFollower(button, glyph);
}

} // namespace vostan::platform
