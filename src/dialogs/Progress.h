#pragma once
// The progress window of the journal sorts, the reports, the closing entry
// of the year-end close and the export in the older text format.
#include "dialogs/ProgressFrame.h"

namespace vostan {

class Progress : public ProgressFrame, public OneInstance<Progress> {
    Q_OBJECT
public:
    explicit Progress(QWidget* parent = nullptr);
};

} // namespace vostan
