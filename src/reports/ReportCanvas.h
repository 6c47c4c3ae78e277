#pragma once
// The small picture at the top left of the report windows: the ledger-pad
// backdrop with the business logo drawn over it (the logo's top-left
// 128 x 128 region scaled into the whole canvas), read afresh at every paint.
#include <QWidget>
#include <functional>

namespace vostan {

class ReportCanvas : public QWidget {
    Q_OBJECT
public:
    explicit ReportCanvas(QWidget* parent = nullptr);

    // The logo file to draw; empty for none.  Asked at every paint.
    std::function<QString()> logoFile;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace vostan
