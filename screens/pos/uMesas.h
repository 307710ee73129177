#pragma once

#include "uListaEdicao.h"

#include <functional>
#include <optional>

class QLineEdit;

// "Mesas": the restaurant's tables. "F2 | Gerar" makes a number of free tables at once, "F3 | Alterar"
// changes a table's name, "F7 | Excluir" (button only, delete right) removes a table no sale ever carried.
class TfrmMesas : public TfrmListaEdicao {
    Q_OBJECT
public:
    explicit TfrmMesas(ortaga::Contexto& contexto, QWidget* parent = nullptr);

    void bbNovoClick() override;

    // The quantity box ("Informe a quantidade de mesas"); nothing when cancelled. Tests replace it.
    std::optional<QString> pedirQuantidade(QWidget* pai) const { return m_pedirQuantidade(pai); }
    void definirPedidoQuantidade(std::function<std::optional<QString>(QWidget*)> pedir) {
        m_pedirQuantidade = std::move(pedir);
    }

    // Its widgets.
    QLineEdit* edtCodigo() const { return m_edtCodigo; }
    QLineEdit* edtDescricao() const { return m_edtDescricao; }

private:
    std::function<std::optional<QString>(QWidget*)> m_pedirQuantidade;
    QLineEdit* m_edtCodigo = nullptr;
    QLineEdit* m_edtDescricao = nullptr;
};
