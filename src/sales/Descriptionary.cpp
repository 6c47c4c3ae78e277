#include "sales/Descriptionary.h"

namespace vostan {

namespace {
QPointer<Descriptionary> s_current;
}

Descriptionary& Descriptionary::instance()
{
    if (!s_current)
        s_current = new Descriptionary;
    return *s_current;
}

Descriptionary* Descriptionary::current()
{
    return s_current.data();
}

Descriptionary::Descriptionary() : QWidget(nullptr, Qt::Window)
{
    setObjectName(QStringLiteral("Descriptionary"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Descriptions"));
    resize(300, 400);
}

} // namespace vostan
