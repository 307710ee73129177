#pragma once

// Whether a window fits a 1366 x 768 screen with its title bar and a task bar, as the screen tests measure
// it.

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QScreen>
#include <QStringList>
#include <QTabBar>
#include <QTableView>
#include <QWidget>

namespace ortaga::test {

// A 1366 x 768 screen less a task bar and a title bar: the room a window's client area has.
inline constexpr QSize Area{1366, 768 - 40 - 30};

// The columns of the lists shown in `w` cut below their title or their widest value shown, where the
// screen's width allows them all (the needs of a list's columns add up to no more than the area's width).
inline QStringList colunasCortadas(QWidget& w) {
    QStringList r;
    for (QAbstractItemView* lista : w.findChildren<QAbstractItemView*>()) {
        auto* tabela = qobject_cast<QTableView*>(lista);
        QHeaderView* cabecalho = tabela ? tabela->horizontalHeader() : nullptr;
        if (!cabecalho || !lista->isVisibleTo(&w) || !lista->model())
            continue;
        struct Coluna {
            int indice, largura, precisa;
        };
        QList<Coluna> colunas;
        int soma = 0;
        for (int c = 0; c < lista->model()->columnCount(); ++c) {
            if (cabecalho->isSectionHidden(c) || cabecalho->sectionSize(c) <= 0)
                continue;
            // sizeHintForColumn is public in QAbstractItemView: the widest value of the rows shown.
            const int precisa = std::max(cabecalho->sectionSizeHint(c), lista->sizeHintForColumn(c));
            colunas.append({c, cabecalho->sectionSize(c), precisa});
            soma += precisa;
        }
        if (soma > Area.width() - 40)
            continue;
        const QString nome = lista->objectName().isEmpty()
                                 ? QString::fromLatin1(lista->metaObject()->className())
                                 : lista->objectName();
        for (const Coluna& c : colunas)
            if (c.largura + 2 < c.precisa)
                r << QStringLiteral("%1 coluna \"%2\" cortada (%3 de %4 px)")
                         .arg(nome, lista->model()->headerData(c.indice, Qt::Horizontal).toString(),
                              QString::number(c.largura), QString::number(c.precisa));
    }
    return r;
}

// What does not fit in the area: the window's minimum size, command buttons and command labels outside it
// (or cut) once the window is no larger than the area, and list columns cut (colunasCortadas). Controls
// inside a scroll area are reachable by scrolling and are not counted.
inline QStringList naoCabe(QWidget& w) {
    QStringList r;
    const QSize minimo = QLayout::closestAcceptableSize(&w, QSize(0, 0));
    if (minimo.width() > Area.width() || minimo.height() > Area.height())
        r << QStringLiteral("mínimo %1x%2").arg(minimo.width()).arg(minimo.height());
    w.resize(w.size().boundedTo(Area).expandedTo(minimo));
    if (w.layout())
        w.layout()->activate();
    QCoreApplication::processEvents();
    const auto rolavel = [&w](const QWidget* c) {
        for (const QWidget* p = c->parentWidget(); p && p != &w; p = p->parentWidget())
            if (qobject_cast<const QAbstractScrollArea*>(p) || qobject_cast<const QTabBar*>(p))
                return true;
        return false;
    };
    const QRect janela = QRect(QPoint(0, 0), w.size().boundedTo(Area));
    for (QWidget* c : w.findChildren<QWidget*>()) {
        const bool comandoTexto = c->inherits("TLabelComando");
        if (!(qobject_cast<QAbstractButton*>(c) || comandoTexto) || !c->isVisibleTo(&w) || rolavel(c))
            continue;
        const QRect onde(c->mapTo(&w, QPoint(0, 0)), c->size());
        const QString nome =
            c->objectName().isEmpty() ? QString::fromLatin1(c->metaObject()->className()) : c->objectName();
        if (!janela.contains(onde))
            r << nome + QStringLiteral(" fora da janela");
        if (comandoTexto) {
            const auto* l = static_cast<const QLabel*>(c);
            if (l->fontMetrics().horizontalAdvance(l->text().trimmed()) > l->contentsRect().width() + 1)
                r << nome + QStringLiteral(" cortado: ") + l->text().trimmed();
        }
    }
    return r + colunasCortadas(w);
}

// A window as the program shows it: maximised (the window manager fits it, title bar and task bar
// included) or, when shown in its own size, no larger than the area; and what does not fit inside it.
inline QStringList naoCabeComoMostrada(QWidget& w) {
    QStringList r;
    if (!w.isMaximized() && !w.isFullScreen()) {
        const QSize tamanho = w.frameGeometry().size();
        if (tamanho.width() > Area.width() || tamanho.height() > Area.height())
            r << QStringLiteral("mostrada com %1x%2").arg(tamanho.width()).arg(tamanho.height());
        if (const QScreen* tela = w.screen(); tela && w.geometry() == tela->availableGeometry())
            r << QStringLiteral("do tamanho da área livre da tela, sem lugar para a barra de título");
    }
    return r + naoCabe(w);
}

} // namespace ortaga::test
