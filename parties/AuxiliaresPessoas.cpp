/*
 * Looks up people and carriers for the rest of the program and returns them as plain values. Each
 * query runs on m_conexao with its values bound as parameters, and nothing here writes to the
 * database. Searches by code report a missing row as an empty optional, or as an empty string
 * where a single column is asked for. Apart from the database, one function reads a version number
 * from an ini file in the program folder.
 */
#include "AuxiliaresPessoas.h"

#include "ArquivoIni.h"

#include <QDir>

namespace ortaga::pessoas {

// Runs a query that must take its code as :C and returns the first column of the first row. A
// missing person and an empty column both give an empty string, so callers cannot tell them apart.
QString AuxiliaresPessoas::coluna(const QString& sql, int codigo) {
    Consulta c(m_conexao, sql);
    c.bind(QStringLiteral(":C"), codigo).executar();
    return c.proximo() ? c.valor(0).toString() : QString();
}

QString AuxiliaresPessoas::PegaNomePessoa(int codigo) {
    return coluna(QStringLiteral("SELECT RAZAO FROM PESSOA WHERE CODIGO = :C"), codigo);
}

QString AuxiliaresPessoas::buscaemailPessoa(int codigo) {
    return coluna(QStringLiteral("SELECT EMAIL1 FROM PESSOA WHERE CODIGO = :C"), codigo);
}

namespace {
// The trailing space matters, because callers append their WHERE straight after it. The column
// names have to match those that lerDestinatario reads.
const QString ColunasDestinatario =
    QStringLiteral("SELECT CODIGO, RAZAO, CNPJ, UF, EMAIL1, ISENTO, REGIME_TRIBUTARIO FROM PESSOA ");

// Expects the query to be on a row already, so proximo must have returned true. The values are
// matched to the fields of Destinatario by position, and reordering either side would swap texts
// without a compiler error.
Destinatario lerDestinatario(const Consulta& c) {
    return {static_cast<int>(c.inteiro(QStringLiteral("CODIGO"))),
            c.texto(QStringLiteral("RAZAO")),
            c.texto(QStringLiteral("CNPJ")),
            c.texto(QStringLiteral("UF")),
            c.texto(QStringLiteral("EMAIL1")),
            c.texto(QStringLiteral("ISENTO")),
            c.texto(QStringLiteral("REGIME_TRIBUTARIO"))};
}
} // namespace

// The patterns go into LIKE as they come, so the caller adds any wildcards. The two are joined by
// OR: a "%" in one of them matches whatever the other says. The parentheses keep the customer or
// supplier condition applied to both.
QList<Destinatario> AuxiliaresPessoas::pesquisarDestinatarios(const QString& padraoNome,
                                                              const QString& padraoCnpj) {
    Consulta c(m_conexao,
               ColunasDestinatario +
                   QStringLiteral("WHERE (CLI = 'S' OR FORN = 'S') AND (RAZAO LIKE :RAZAO OR CNPJ LIKE "
                                  ":CNPJ) ORDER BY RAZAO"));
    c.bind(QStringLiteral(":RAZAO"), padraoNome).bind(QStringLiteral(":CNPJ"), padraoCnpj).executar();
    QList<Destinatario> l;
    while (c.proximo())
        l.append(lerDestinatario(c));
    return l;
}

std::optional<Destinatario> AuxiliaresPessoas::destinatario(int codigo) {
    Consulta c(m_conexao, ColunasDestinatario + QStringLiteral("WHERE CODIGO = :C"));
    c.bind(QStringLiteral(":C"), codigo).executar();
    if (!c.proximo())
        return std::nullopt;
    return lerDestinatario(c);
}

std::optional<DestinatarioDocumento> AuxiliaresPessoas::destinatarioDocumento(int codigo) {
    Consulta c(m_conexao,
               QStringLiteral("SELECT CODIGO, CNPJ, RAZAO, IE, ISENTO, EMAIL1, WHATSAPP, FONE1, FONE2, "
                              "CELULAR1, CELULAR2, CEP, ENDERECO, NUMERO, BAIRRO, MUNICIPIO, UF, "
                              "CODMUN FROM PESSOA WHERE CODIGO = :C"));
    c.bind(QStringLiteral(":C"), codigo).executar();
    if (!c.proximo())
        return std::nullopt;
    DestinatarioDocumento d;
    d.codigo = static_cast<int>(c.inteiro(QStringLiteral("CODIGO")));
    // The order here must follow the SELECT, since entry k receives column k + 1 and column 0 is
    // CODIGO. So cnpj (k = 0) takes column 1, isento (k = 3) column 4 and uf (k = 15) column 16.
    QString* campos[] = {&d.cnpj,   &d.razao,  &d.ie,        &d.isento,   &d.email, &d.whatsapp,
                         &d.fone1,  &d.fone2,  &d.celular1,  &d.celular2, &d.cep,   &d.endereco,
                         &d.numero, &d.bairro, &d.municipio, &d.uf};
    // The limit is the number of pointers above. A new text column needs its place in the SELECT,
    // its pointer at the same position and a higher limit here.
    for (int k = 0; k < 16; ++k)
        *campos[k] = c.valor(k + 1).toString().trimmed();
    // CODMUN is a number and comes after the texts, so it is read by name outside the loop.
    d.codMun = static_cast<int>(c.inteiro(QStringLiteral("CODMUN")));
    return d;
}

std::optional<TransportadoraDocumento> AuxiliaresPessoas::transportadoraDocumento(int codigo) {
    Consulta c(m_conexao, QStringLiteral("SELECT CODIGO, CNPJ, NOME, IE, PESSOA, ENDERECO, CIDADE, UF FROM "
                                         "TRANSPORTADORA WHERE CODIGO = :C"));
    c.bind(QStringLiteral(":C"), codigo).executar();
    if (!c.proximo())
        return std::nullopt;
    // Filled by position as well: the order of these values has to stay that of the fields in
    // TransportadoraDocumento.
    return TransportadoraDocumento{static_cast<int>(c.inteiro(QStringLiteral("CODIGO"))),
                                   c.texto(QStringLiteral("CNPJ")),
                                   c.texto(QStringLiteral("NOME")),
                                   c.texto(QStringLiteral("IE")),
                                   c.texto(QStringLiteral("PESSOA")),
                                   c.texto(QStringLiteral("ENDERECO")),
                                   c.texto(QStringLiteral("CIDADE")),
                                   c.texto(QStringLiteral("UF"))};
}

QList<Transportadora> AuxiliaresPessoas::transportadoras() {
    Consulta c(m_conexao,
               QStringLiteral("SELECT CODIGO, NOME, PLACA, UFPLACA, RNTC FROM TRANSPORTADORA ORDER BY NOME"));
    c.executar();
    QList<Transportadora> l;
    while (c.proximo())
        l.append({static_cast<int>(c.inteiro(QStringLiteral("CODIGO"))), c.texto(QStringLiteral("NOME")),
                  c.texto(QStringLiteral("PLACA")), c.texto(QStringLiteral("UFPLACA")),
                  c.texto(QStringLiteral("RNTC"))});
    return l;
}

// Gives 0 when the version text is empty or not a number, so a caller cannot distinguish that from
// a stored version 0.
int GetVersaoTabForn(const QString& pastaPrograma) {
    const ArquivoIni ini(QDir(pastaPrograma).filePath(QStringLiteral("fornecedorLocal.ini")));
    bool ok = false;
    // The dots are removed before converting, so "1.2.3" becomes 123. The parts keep no fixed
    // width: "1.10" and "1.1.0" both become 110, and "2.0" gives 20, which is less than either.
    const int versao =
        ini.ler(QStringLiteral("version"), QStringLiteral("number")).remove(QLatin1Char('.')).toInt(&ok);
    return ok ? versao : 0;
}

} // namespace ortaga::pessoas
