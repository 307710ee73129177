/*
 * Keeps three combo boxes on the same product by storing its code as the data of every row. A
 * change in one box goes to escolher, which looks that code up in all three. While the class
 * itself fills or moves the boxes, m_ligando is true and their signals are ignored, so one choice
 * does not set off another.
 */
#include "EscolhaProdutos.h"

#include <QComboBox>
#include <QSignalBlocker>

EscolhaProdutos::EscolhaProdutos(QComboBox* codigo, QComboBox* descricao, QComboBox* referencia,
                                 const QString& todosDescricao, const QString& todosReferencia,
                                 QObject* parent)
    : QObject(parent), m_codigo(codigo), m_descricao(descricao), m_referencia(referencia),
      m_todosDescricao(todosDescricao), m_todosReferencia(todosReferencia) {
    for (QComboBox* c : {m_codigo, m_descricao, m_referencia})
        connect(c, &QComboBox::currentIndexChanged, this, [this, c](int i) {
            // An index of -1 means the box has no current row, hence no code to pass on.
            if (!m_ligando && i >= 0)
                escolher(c->itemData(i).toInt());
        });
}

void EscolhaProdutos::carregar(const std::vector<ortaga::catalogo::ProdutoEscolha>& produtos) {
    m_ligando = true;
    for (QComboBox* c : {m_codigo, m_descricao, m_referencia})
        c->clear();
    m_codigo->addItem(QStringLiteral("0"), 0);
    m_descricao->addItem(m_todosDescricao, 0);
    m_referencia->addItem(m_todosReferencia, 0);
    for (const auto& p : produtos) {
        m_codigo->addItem(QString::number(p.codigo), p.codigo);
        m_descricao->addItem(p.descricao, p.codigo);
        m_referencia->addItem(p.referencia, p.codigo);
    }
    m_ligando = false;
    escolher(0);
}

int EscolhaProdutos::produto() const {
    return m_descricao->currentData().toInt();
}

void EscolhaProdutos::escolher(int codigo) {
    m_ligando = true;
    for (QComboBox* c : {m_codigo, m_descricao, m_referencia}) {
        const int i = c->findData(codigo);
        // A code missing from the list selects row 0, the row for every product.
        c->setCurrentIndex(i >= 0 ? i : 0);
    }
    m_ligando = false;
}
