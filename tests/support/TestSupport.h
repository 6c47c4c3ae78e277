#pragma once
// Helpers shared by the tests: temporary folders for ledger files.
#include <QString>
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

} // namespace vostan::test
