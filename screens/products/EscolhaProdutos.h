#pragma once

#include "FerramentasEstoque.h"

#include <QObject>

#include <vector>

class QComboBox;

// The three linked product choosers of the stock report windows: by code, by description and by reference,
// each with a first row of code 0 ("every product"). Choosing in one sets the other two.
class EscolhaProdutos : public QObject {
    Q_OBJECT
public:
    EscolhaProdutos(QComboBox* codigo, QComboBox* descricao, QComboBox* referencia,
                    const QString& todosDescricao, const QString& todosReferencia, QObject* parent = nullptr);

    void carregar(const std::vector<ortaga::catalogo::ProdutoEscolha>& produtos);
    // The chosen product's code (0: every product).
    int produto() const;
    void escolher(int codigo);

private:
    QComboBox* m_codigo;
    QComboBox* m_descricao;
    QComboBox* m_referencia;
    QString m_todosDescricao, m_todosReferencia;
    bool m_ligando = false;
};
