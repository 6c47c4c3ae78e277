#pragma once
// The application's named pictures.  Each is read and decoded once, on first
// use, and shared from then on; a picture that cannot be loaded comes back
// empty and is tried again at the next call.
#include <QHash>
#include <QImage>
#include <QPixmap>
#include <QString>

namespace vostan {

// A cache of pictures read by resource name from one folder (the
// application's resources, ":/pictures", unless told otherwise).
class PictureStore {
public:
    explicit PictureStore(QString root = QStringLiteral(":/pictures"));
    // The picture of that resource name; a null pixmap when it cannot be read.
    QPixmap get(const QString& resourceName);

private:
    QString m_root;
    QHash<QString, QPixmap> m_cache;
};

// The store of the application's own pictures.
PictureStore& pictures();

// A picture the ledger names by its path (the business logo, a check
// background).  Only a regular local file under 20 MB is read, decoded under
// an allocation limit, and kept: the same file, unchanged since, is not
// decoded again.  Anything else, or a file that does not decode, gives a null
// image.
QImage pictureFile(const QString& path);

// A picture from bytes read elsewhere (a page's picture fetched from the
// help site): raster formats only, decoded under an allocation limit; a null
// image for anything else.
QImage decodePicture(const QByteArray& bytes);

// One accessor per picture, named after it.
namespace Pictures {
QPixmap Vostan64();
QPixmap LedgerPad();
QPixmap saved();
QPixmap saveme();
QPixmap PersonTan();
QPixmap PersonViolet();
QPixmap PersonCanary();
QPixmap PersonGreen();
QPixmap PersonOrange();
QPixmap PersonAqua();
QPixmap PersonRose();
QPixmap PersonGrey();
QPixmap Plus();
QPixmap remove();
QPixmap SeparatorBar();
QPixmap unpaid();
QPixmap unpaidDim();
QPixmap brownfolder();
QPixmap LaserCheck();
QPixmap LaserCheckDim();
QPixmap reddot();
QPixmap copperdot();
QPixmap darkdot();
QPixmap securitylock();
// By the picture's name ("PersonTan", "SeparatorBar"); empty for an unknown
// name.
QPixmap byName(const QString& name);
} // namespace Pictures

} // namespace vostan
