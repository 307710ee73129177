#include "AuxiliaresPessoas.h"

#include "ArquivoIni.h"

#include <QDir>

namespace ortaga::pessoas {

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
const QString ColunasDestinatario =
    QStringLiteral("SELECT CODIGO, RAZAO, CNPJ, UF, EMAIL1, ISENTO, REGIME_TRIBUTARIO FROM PESSOA ");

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

int GetVersaoTabForn(const QString& pastaPrograma) {
    const ArquivoIni ini(QDir(pastaPrograma).filePath(QStringLiteral("fornecedorLocal.ini")));
    bool ok = false;
    const int versao =
        ini.ler(QStringLiteral("version"), QStringLiteral("number")).remove(QLatin1Char('.')).toInt(&ok);
    return ok ? versao : 0;
}

} // namespace ortaga::pessoas
