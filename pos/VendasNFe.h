#pragma once

#include "Conexao.h"
#include "Currency.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

// What an NF-e made from sales reads of them: the company's finished sales of a period by name, and their
// items.
namespace ortaga::pos {

struct VendaNFe {
    int codigo = 0;
    QDate data;
    QString nome;
    int vendedor = 0;
    Currency desconto, total;
};

struct ItemVendaNFe {
    int item = 0;
    int produto = 0;
    Currency qtd, preco;
};

class VendasNFe {
public:
    explicit VendasNFe(Conexao& conexao) : m_conexao(conexao) {}

    // Finished sales of the company issued in the period whose NOME is LIKE `padraoNome` (escape "\"), newest
    // first.
    QList<VendaNFe> finalizadas(int empresa, const QDate& inicio, const QDate& fim,
                                const QString& padraoNome);
    // The company's finished sale `codigo`.
    std::optional<VendaNFe> finalizada(int empresa, int codigo);
    // Every item of the sale, whatever its state, in ITEM order.
    QList<ItemVendaNFe> itens(int venda);

private:
    Conexao& m_conexao;
};

} // namespace ortaga::pos
