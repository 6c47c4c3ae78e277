#pragma once
// The application object: one per process.  It starts the program and owns
// the main window.
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <QMainWindow>

namespace vostan {

class App : public QObject {
    Q_OBJECT
public:
    explicit App(QStringList documents = {}, QObject* parent = nullptr);
    ~App() override;

    // Shows the main window.
    void start();
    QMainWindow* mainWindow() const { return m_mainWindow; }

private:
    QStringList m_documents;
    QPointer<QMainWindow> m_mainWindow;
};

} // namespace vostan
