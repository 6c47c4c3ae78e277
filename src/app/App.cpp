#include "app/App.h"

#include <QMainWindow>

namespace vostan {

App::App(QStringList documents, QObject* parent)
    : QObject(parent), m_documents(std::move(documents))
{
}

App::~App()
{
    delete m_mainWindow;
}

void App::start()
{
    if (!m_mainWindow) {
        m_mainWindow = new QMainWindow;
        m_mainWindow->setObjectName(QStringLiteral("LedgerWindow"));
        m_mainWindow->setWindowTitle(QStringLiteral("Untitled"));
        m_mainWindow->resize(800, 600);
    }
    m_mainWindow->show();
}

} // namespace vostan
