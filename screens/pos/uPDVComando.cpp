/*
 * Emits clicado() when an enabled label is pressed with the left button.
 */
#include "uPDVComando.h"

#include <QMouseEvent>

void TLabelComando::mousePressEvent(QMouseEvent* e) {
    if (isEnabled() && e->button() == Qt::LeftButton)
        emit clicado();
    QLabel::mousePressEvent(e);
}
