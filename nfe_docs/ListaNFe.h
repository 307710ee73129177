#pragma once

#include "Conexao.h"
#include "Currency.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

namespace ortaga::nfe {

// Columns of the NF-e list, in order; the sort column picks the search condition and the ordering.
enum class ColunaNFe {
    Serie,
    Numero,
    Emissao,
    Saida,
    Cnpj,
    Cliente,
    Chave,
    Protocolo,
    Total,
    CStat,
    XMotivo,
    Xml
};
QString tituloColunaNFe(ColunaNFe c); // "Série", "Número" ...

// What the list shows: one status, one environment, an emission period and the search on the sort column.
struct FiltroNFe {
    int empresa = 0;
    int ambiente = 0; // 0 production, 1 homologation
    QDate inicio, fim;
    QString situacao = QStringLiteral("1");
    ColunaNFe coluna = ColunaNFe::Numero;
    bool descendente = true;
    QString texto;         // typed search, always a value of the statement
    bool porParte = false; // EMPRESA.PESQUISA_POR_PARTE: match anywhere in the text
};

// One NF-e of the list, with its customer.
struct LinhaNFe {
    int codigo = 0;
    QString serie;
    int numero = 0;
    QDate emissao, saida;
    QString cnpj, razao, email, whatsapp;
    QString chave, protocolo;
    Currency total;
    int cstat = 0;
    QString xmotivo, arquivo, situacao, erroValidacao;
};

// The NF-e list of a company and the commands on its rows that need no tax authority: the duplicate.
class ListaNFe {
public:
    explicit ListaNFe(Conexao& conexao) : m_conexao(conexao) {}

    QList<LinhaNFe> listar(const FiltroNFe& filtro);
    // A new open NF-e copied from `codigo` with its items: a new number in its series, today's dates, no key,
    // XML, protocol, cancellation, sale link, import mark or cash part (the copy is a new document, not the
    // sale's). One transaction; returns the copy's CODIGO.
    int duplicar(int codigo, const QDateTime& agora);

    // The message refusing to open an NF-e in the entry screen; empty for "1", "4" and "7".
    static QString recusaAlterar(const QString& situacao);

private:
    Conexao& m_conexao;
};

// "999.999.999-99" for 11 digits, "99.999.999/9999-99" for 14, the text otherwise.
QString formatarDocumento(const QString& documento);

} // namespace ortaga::nfe
