#pragma once

#include <QLabel>

// A command of the sale screen's bottom panel: a label the cashier clicks (or presses its key for).
class TLabelComando : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
    int Tag = 0;
signals:
    void clicado();

protected:
    void mousePressEvent(QMouseEvent* e) override;
};
