#pragma once
// Helpers shared by the tests: temporary folders for ledger files.
#include <QPalette>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace vostan::test {

// A temporary folder that lives as long as the object; path(name) gives a
// file path inside it.
class TempFolder {
public:
    TempFolder();
    QString path(const QString& fileName) const;
    QString root() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
};

// Paths in the folder that name pictures no reader may wait on: a FIFO
// called "logo.png", and a drawing whose image names that FIFO.
QStringList picturesThatBlock(const TempFolder& folder);

// The colours a dark desktop theme gives: light text on dark grey windows.
QPalette darkPalette();

} // namespace vostan::test
