#pragma once

#include "Devolucoes.h"
#include "DevolucoesCompra.h"
#include "Recibos.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

// Sales returns: goods a customer brings back from a finished sale of the company. Finishing puts them back
// into real stock (variants and kit components too) and, by kind, reduces the sale's receivables, pays the
// money back from the cash book, or moves no money; all in one transaction.
namespace ortaga::compras {

inline const QString kTrocaMercadoria = QStringLiteral("TROCA MERCADORIA");
inline const QString kDevolveDinheiro = QStringLiteral("DEVOLVE DINHEIRO");
inline const QString kEstornaParcela = QStringLiteral("ESTORNA PARCELA");

struct DevolucaoVenda {
    int codigo = 0; // 0 until first stored
    int venda = 0;
    int cliente = 0;
    QString nomeCliente;
    int vendedor = 0;
    QString nomeVendedor;
    int empresa = 0;
    QDate data;
    QString tipo; // TIPO_DEVOLUCAO, empty until chosen
    Currency total;
    QString observacao;
    QString situacao = QStringLiteral("A");
};

struct ItemDevolucaoVenda {
    int codigo = 0;
    int item = 0;
    int produto = 0;
    QString descricao, unidade;
    int itemVenda = 0; // FK_DEVOLUCAO_ITEM
    int grade = 0;
    Quantidade qtdVendida, qtd;
    Currency preco, total;
};

// Columns: 0 Código, 1 NºVenda, 2 Data, 3 Cliente, 4 Vendedor, 5 Tipo, 6 Total.
using FiltroDevolucoesVenda = FiltroDevolucoes;

// "ABERTO", "FECHADA", "CANCELADA" for 'A', 'F', 'C'.
QString textoSituacaoDevolucao(const QString& situacao);

// The return as the receipt printer prints it ("Bobina"), in its tag language and fitted to its `colunas`:
// the company, the return's number, date, sale, customer and kind, each item on its own lines, the total,
// the observation and the signature line. Every stored text is escaped.
QString textoDevolucaoBobina(const pos::EmpresaRecibo& empresa, const DevolucaoVenda& devolucao,
                             const QList<ItemDevolucaoVenda>& itens, int colunas);

class DevolucoesVenda : public ServicoDevolucoes {
public:
    DevolucoesVenda(Conexao& conexao, const Sessao& sessao);

    QList<DevolucaoVenda> listar(const FiltroDevolucoesVenda& filtro);
    DevolucaoVenda nova(const QDate& hoje);
    // A return of the current company.
    std::optional<DevolucaoVenda> ler(int codigo);
    // Its rows in ITEM order, with the product's description and unit.
    QList<ItemDevolucaoVenda> itens(int devolucao);
    // Stores the header (date, kind, observation; the key is taken the first time).
    void gravar(DevolucaoVenda& d);

    // Offers what is still returnable of the company's finished sale `numero`. The refusal, or empty. One
    // transaction.
    QString importar(DevolucaoVenda& d, const QString& numero);
    // Stores a row's returned quantity and unit value; keeps the sale item's returned sum and the return's
    // total. The refusal, or empty. One transaction.
    QString alterarItem(DevolucaoVenda& d, int item, Quantidade qtd, Currency preco);
    void excluirItem(DevolucaoVenda& d, int item);

    // The first refusal of finishing, or empty: no rows, no kind, no receivable, no cash or above the cash
    // left after the sale's earlier refunds.
    QString recusaFinalizar(const DevolucaoVenda& d);
    // Finishes: stock back, the money side of the kind, "F", rows of 0 deleted; all or nothing, once (a
    // second window or terminal finishing the same return is refused). "ESTORNA PARCELA" reverses the whole
    // receivable only when the whole sale is back (finished returns and this one), otherwise this return's
    // total. A cash refund asks `autorizar` (a supervisor's authorisation) unless the user is a supervisor.
    // The refusal, or empty; database errors throw.
    QString finalizar(DevolucaoVenda& d, const QDateTime& agora, const std::function<bool()>& autorizar = {});

    // The receipt printer's text of the company's return `codigo` (textoDevolucaoBobina); Erro when there is
    // none.
    QString bobina(int codigo, int colunas);

    // Runs after each step of the finishing (tests make it raise).
    std::function<void(const QString&)> aposEtapa;

private:
    void recalcular(DevolucaoVenda& d, int itemVenda);
    bool vendaDevolvidaInteira(int venda, int devolucao);
};

} // namespace ortaga::compras
