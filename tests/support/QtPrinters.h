/*
 * GoogleTest finds PrintTo by argument-dependent lookup, so the overloads stand in Qt's own
 * namespace, which is global unless Qt was built with one.
 */
#pragma once
// Readable failure output for Qt strings in GoogleTest assertions.
#include <QString>
#include <QStringList>
#include <ostream>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QStringList& list, std::ostream* out)
{
    *out << '[';
    // A separator goes before each entry but the first: a, b prints as ["a", "b"].
    for (qsizetype i = 0; i < list.size(); ++i)
        *out << (i ? ", \"" : "\"") << list[i].toStdString() << '"';
    *out << ']';
}
inline std::ostream& operator<<(std::ostream& out, const QString& text)
{
    return out << text.toStdString();
}
QT_END_NAMESPACE
