#pragma once

#include "Conexao.h"
#include "Currency.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

namespace ortaga::financeiro {

// One instalment of an NF-e (a CRECEBER row tied by FK_NFE).
struct ParcelaNFe {
    int codigo = 0;
    QString doc;
    QDate vencimento;
    Currency valor;
    Currency recebido;
};

// What an NF-e's instalments are made of: due date and value; DOC and history come from the NF-e's number.
struct NovaParcelaNFe {
    QDate vencimento;
    Currency valor;
};

// The receivables and the cash-book row of an NF-e: its instalments made and remade while it is open, read
// for its screen. Each change is one transaction, joined to the caller's when one is open.
class ReceberNFe {
public:
    explicit ReceberNFe(Conexao& conexao) : m_conexao(conexao) {}

    // The NF-e's instalments, by DOC.
    QList<ParcelaNFe> parcelas(int nfe);
    // Whether the NF-e already has its cash-book row.
    bool temCaixa(int nfe);
    // Ties every receivable of the sale to the NF-e.
    void vincularVenda(int venda, int nfe);
    // Whether a sale left receivables of its own.
    bool vendaTemTitulos(int venda);
    // Replaces the NF-e's instalments with `novas` ("<numero>/001" ..., "REF. NFe Nº<numero>", open, wallet
    // titles of the store-credit method). Throws ortaga::Erro, changing nothing, when one of the old ones
    // was already (partly) received.
    void substituir(int nfe, int empresa, int cliente, int numero, const QList<NovaParcelaNFe>& novas,
                    const QDate& hoje);
    // Due date and value typed for an open instalment; what is still open follows the value.
    void alterar(int codigo, const QDate& vencimento, Currency valor);

    // The NF-e's cash-book row ("CC", its cash part, the company's general cash, sales account and cash
    // method), made once: false when the NF-e already has one. Made also for a cash part of 0.
    bool lancarCaixa(int nfe, int empresa, int numero, const QString& destinatario, Currency dinheiro,
                     int usuario, const QDateTime& agora);

    // A cancelled NF-e's titles: those with nothing received are deleted, the others stay as they are (their
    // money is settled in finance). Returns how many stayed.
    int excluirAbertas(int nfe);
    // A cancelled NF-e's cash-book row that moved no money (its cash part was 0) is removed.
    void excluirCaixaSemValor(int nfe);

private:
    Conexao& m_conexao;
};

} // namespace ortaga::financeiro
