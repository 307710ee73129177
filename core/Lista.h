#pragma once

#include <QList>
#include <QString>
#include <QVariant>

namespace ortaga {

// A row of a pick list: the key and the text shown.
struct ItemLista {
    QVariant codigo;
    QString texto;
};
using Lista = QList<ItemLista>;

} // namespace ortaga
