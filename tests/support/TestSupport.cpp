#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <stdexcept>

#include <sys/stat.h>

namespace vostan::test {

TempFolder::TempFolder()
{
    if (!m_dir.isValid())
        throw std::runtime_error("cannot create a temporary folder");
}

QString TempFolder::path(const QString& fileName) const
{
    return QDir(m_dir.path()).filePath(fileName);
}

QStringList picturesThatBlock(const TempFolder& folder)
{
    const QString fifo = folder.path(QStringLiteral("logo.png"));
    if (::mkfifo(QFile::encodeName(fifo).constData(), 0600) != 0)
        throw std::runtime_error("cannot make a FIFO");
    const QString drawing = folder.path(QStringLiteral("drawing.svg"));
    QFile file(drawing);
    if (!file.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot write a drawing");
    // Drawn, the drawing is red: a reader that takes it shows something.
    file.write(QStringLiteral("<svg xmlns='http://www.w3.org/2000/svg' "
                              "xmlns:xlink='http://www.w3.org/1999/xlink' width='10' height='10'>"
                              "<rect width='10' height='10' fill='red'/>"
                              "<image xlink:href='%1' width='10' height='10'/>"
                              "<image xlink:href='file://%1' width='10' height='10'/></svg>")
                   .arg(fifo)
                   .toUtf8());
    return {fifo, drawing};
}

} // namespace vostan::test
