#pragma once

#include <QLabel>

// A command of the sale screen's bottom panel: a label the cashier clicks (or presses its key for).
class TLabelComando : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
    // What the label's command does now (F2: 1 opens the register, 2 closes it, 0 neither).
    int Tag() const { return m_tag; }
    void definirTag(int tag) { m_tag = tag; }
signals:
    void clicado();

protected:
    void mousePressEvent(QMouseEvent* e) override;

private:
    int m_tag = 0;
};
