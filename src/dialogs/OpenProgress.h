#pragma once
// The progress window of opening a ledger, including the conversion of a
// ledger in the older text format.
#include "dialogs/ProgressFrame.h"

namespace vostan {

class OpenProgress : public ProgressFrame, public OneInstance<OpenProgress> {
    Q_OBJECT
public:
    explicit OpenProgress(QWidget* parent = nullptr);

    // A hidden label under the icon that nothing reads or shows.
    QLabel* StaticText3() const { return m_hiddenCount; }

    // One more row loaded: while the window is on screen, adds one to the
    // running count and shows it on the bar; otherwise changes nothing.
    // Asking creates the window hidden when none is open, as every reference
    // to it does; the close at the end of the opening removes it.
    static void advanceWhileVisible(qint64& runningCount);

private:
    QLabel* m_hiddenCount;
};

} // namespace vostan
