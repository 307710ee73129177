#pragma once

#include "Conexao.h"
#include "Currency.h"
#include "Sessao.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace ortaga::financeiro {

// The amount in Brazilian Portuguese words ("um mil, duzentos e trinta e quatro reais e cinquenta e seis
// centavos"); the currency is singular only for an integer part of exactly one. A value whose integer part
// has 16 or more digits gives "Erro: valor superior a 999 trilhões.". A negative value reads "menos ...".
QString valorPorExtenso(Currency valor);

// A receipt (RECIBO).
struct Recibo {
    int codigo = 0;
    int empresa = 0;
    QDate emissao;
    QString nominal;
    QString referente1;
    QString referente2;
    Currency valor;
    QString situacao = QStringLiteral("A");
    // The amount in words, upper case, at most 200 characters.
    QString extenso() const;
};

// List filter: the sort column (0 "Código", 1 "Data", 2 "Nominal", 3 "Valor"), the search text, the period
// (used only while the sort column is 1) and the direction.
struct FiltroRecibos {
    int coluna = 0;
    QString texto;
    QDate inicio;
    QDate fim;
    bool descendente = false;
    bool pesquisaPorParte = false; // the company searches anywhere in the name
};

// The company as the printed receipt heads it.
struct EmpresaRecibo {
    QString fantasia;
    QString endereco;
    QString numero;
    QString bairro;
    QString cidade;
    QString uf;
    QString fone;
};

// The receipt in the receipt printer's tag language, every outside text escaped ("Recibo.txt").
QString textoReciboBobina(const Recibo& recibo, const EmpresaRecibo& empresa, const QDate& hoje);

// Receipts of one company.
class Recibos {
public:
    Recibos(Conexao& conexao, int empresa);
    // For the session's company, read at each call (`sessao` must outlive the object).
    Recibos(Conexao& conexao, const Sessao& sessao);

    QList<Recibo> listar(const FiltroRecibos& filtro);
    std::optional<Recibo> ler(int codigo);
    // A new receipt with its key (not saved).
    Recibo novo(const QDate& hoje);
    // The message that stops a save; empty when the receipt can be saved.
    static QString validar(const Recibo& recibo);
    // Saves the receipt (insert or update); throws Erro with validar()'s message.
    void gravar(const Recibo& recibo);
    EmpresaRecibo empresa();
    bool pesquisaPorParte();

private:
    int empresaAtual() const { return m_sessao ? m_sessao->empresa : m_empresa; }

    Conexao& m_conexao;
    const Sessao* m_sessao = nullptr;
    int m_empresa = 0;
};

} // namespace ortaga::financeiro
