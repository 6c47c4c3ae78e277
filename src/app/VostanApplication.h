#pragma once
// The program's QApplication: an error that escapes an event handler ends
// that handler and is reported by the application object's last-resort
// message; the program goes on running.
#include <QApplication>

namespace vostan {

class VostanApplication : public QApplication {
    Q_OBJECT
public:
    VostanApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;

protected:
    bool event(QEvent* event) override;
};

} // namespace vostan
