#include "core/TextFiles.h"

#include <QFile>
#include <QStringEncoder>

namespace vostan {

QByteArray encodeSysDefault(const QString& text)
{
    QStringEncoder encoder(QStringConverter::System);
    return encoder.encode(text);
}

bool writeTextLines(const QString& path, const QStringList& lines, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    for (const QString& line : lines) {
        QByteArray bytes = encodeSysDefault(line);
        bytes.append('\n');
        if (file.write(bytes) != bytes.size()) {
            if (error)
                *error = file.errorString();
            return false;
        }
    }
    if (!file.flush()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    file.close();
    return true;
}

} // namespace vostan
