#pragma once

#include "Devolucoes.h"

#include <QDate>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

// Purchase returns: the items of a finished purchase of the company sent back to the supplier. Finishing
// takes the goods out of real stock (and variants) in one transaction; no money moves.
namespace ortaga::compras {

struct DevolucaoCompra {
    int codigo = 0; // 0 until first stored
    QDate data;
    int fornecedor = 0;
    QString nomeFornecedor;
    Currency total;
    int compra = 0; // NUMERO_COMPRA
    int empresa = 0;
    QString situacao = QStringLiteral("A");
    QString observacao;
};

// The taxes the supplier's document charged on the purchase item, for the whole bought quantity.
struct ImpostosItemCompra {
    QString cst, csosn, cstIpi;
    Quantidade qtd;
    Currency baseIcms, aliqIcms, valorIcms;
    Currency baseSt, aliqSt, valorSt;
    Currency baseIpi, aliqIpi, valorIpi;
};

struct ItemDevolucaoCompra {
    int codigo = 0;
    int produto = 0;
    QString descricao, unidade;
    int itemCompra = 0;
    Quantidade qtdComprada, qtdDevolvida;
    Currency preco, total;
    ImpostosItemCompra impostos;
};

class DevolucoesCompra : public ServicoDevolucoes {
public:
    DevolucoesCompra(Conexao& conexao, const Sessao& sessao);

    // The company's returns for the list, with the supplier's name. Columns: 0 Código, 1 Nº Compra, 2 Data,
    // 3 Fornecedor, 4 Total.
    QList<DevolucaoCompra> listar(const FiltroDevolucoes& filtro);

    DevolucaoCompra nova(const QDate& hoje);
    std::optional<DevolucaoCompra> ler(int codigo);
    QList<ItemDevolucaoCompra> itens(int devolucao);
    // Stores the header (date, observation; the key is taken the first time).
    void gravar(DevolucaoCompra& d);

    // Takes the items still returnable of the company's finished purchase `numero`. Returns the refusal, or
    // empty. One transaction.
    QString importar(DevolucaoCompra& d, const QString& numero);
    // The returned quantity of a row, refused above what was bought less what the purchase's other returns
    // (open or finished) hold; the refusal, or empty. Keeps the purchase item's returned sum and the return's
    // total. One transaction.
    QString alterarQuantidade(DevolucaoCompra& d, int item, Quantidade qtd);
    void excluirItem(DevolucaoCompra& d, int item);

    // Finishes the return: "F", the goods out of stock, the rows of 0 deleted; all or nothing. Refused (Erro)
    // when it is finished already or when, with the purchase's finished returns, more than was bought would
    // go back (checked in the finishing transaction, so two terminals finishing returns of the same purchase
    // at once cannot both pass).
    void finalizar(DevolucaoCompra& d);

    // Runs after each step of the finishing (tests make it raise).
    std::function<void(const QString&)> aposEtapa;

private:
    void recalcular(DevolucaoCompra& d, int itemCompra);
    // The quantity of the purchase item in the other live returns (only the finished ones when asked).
    Quantidade devolvidoEmOutras(int itemCompra, int devolucao, bool soFinalizadas);
    Quantidade comprado(int itemCompra);
};

} // namespace ortaga::compras
