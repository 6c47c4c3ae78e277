#pragma once
// Texts of the books as captions.
#include <QString>

namespace vostan {

// A text the user gave the books (a sales tax rate, an employee's name, a
// window's title) as the caption of a menu item, button or tab: each "&"
// doubled, so that it shows as written ("NH M&R") and never becomes an
// access key.
inline QString asCaption(const QString& text)
{
    QString caption = text;
    caption.replace(u'&', QStringLiteral("&&"));
    return caption;
}

// The text a caption made by asCaption shows: the books' own text again.
inline QString captionText(const QString& caption)
{
    QString text = caption;
    text.replace(QStringLiteral("&&"), QStringLiteral("&"));
    return text;
}

} // namespace vostan
