#pragma once
// The main window's export of the whole ledger in the older text format.
#include <QString>

class QWidget;

namespace vostan {

struct LedgerData;

// The books written into a text file of the older format: the user picks
// the file (name suggested in the ledger's folder) and agrees to the clear
// text; windowSettings is the main window's settings record the file
// carries.  The chooser, the questions and any failure open over window.
void SaveAsVostan2(LedgerData& books, const QString& windowSettings, QWidget& window,
                   const QString& name);

} // namespace vostan
