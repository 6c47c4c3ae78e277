#pragma once
// The descriptions window (title "Descriptions") in the form the main
// window needs of it: laid out hidden, made hidden on first reference,
// shown when asked, gone when closed.  Its list of remembered descriptions
// arrives with jobs and remembered descriptions.
#include <QPointer>
#include <QWidget>

namespace vostan {

class Descriptionary : public QWidget {
    Q_OBJECT
public:
    // The open descriptions window; made, hidden, when none is open.
    static Descriptionary& instance();
    static Descriptionary* current();

private:
    Descriptionary();
};

} // namespace vostan
