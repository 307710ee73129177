/*
 * Edits one customer row of PESSOA through a dataset whose hooks supply the defaults and the key.
 * Opening either puts an existing row in edit or inserts a new one, and saving checks that row,
 * posts it and commits on the shared connection. Opening has to come first, because saving does
 * nothing unless the dataset is in edit or insert.
 */
#include "CadastroRapido.h"

#include "Numerador.h"

#include <QDate>

namespace ortaga::pessoas {

CadastroRapido::CadastroRapido(Conexao& conexao, const Sessao& sessao)
    : qryPessoa(conexao, QStringLiteral("qryPessoa"),
                QStringLiteral("SELECT * FROM PESSOA WHERE CODIGO = :CODIGO ORDER BY CODIGO"), QStringLiteral("PESSOA"),
                {QStringLiteral("CODIGO")}),
      m_conexao(conexao), m_sessao(sessao), m_pessoas(conexao) {
    // Runs for each inserted row. State, city and company come from the session's company, and
    // ISENTO starts as "2", a non-contributor.
    qryPessoa.aoNovoRegistro = [this](ConjuntoDados& d) {
        const EmpresaPessoas e = m_pessoas.empresa(m_sessao.empresa);
        const std::pair<const char*, QVariant> padroes[] = {
            {"TIPO", Fisica},
            {"CNPJ", CpfVazio},
            {"IE", QStringLiteral("")},
            {"EMPRESA", e.codigo},
            {"CODIGO", proximaChave(m_conexao, QStringLiteral("PESSOA"), QStringLiteral("CODIGO"))},
            {"ATIVO", QStringLiteral("S")},
            {"CLI", QStringLiteral("S")},
            {"LIMITE", 0},
            {"SALARIO", 0},
            {"ISENTO", QStringLiteral("2")},
            {"UF", e.uf},
            {"CODMUN", e.codMun},
            {"MUNICIPIO", e.cidade},
            {"DT_CADASTRO", QDate::currentDate()},
        };
        for (const auto& [coluna, valor] : padroes)
            d.definir(QLatin1String(coluna), valor);
        for (const char* c : {"FORN", "FAB", "FUN", "ADM", "CCF", "SPC", "TRAN", "FATURA", "CHEQUE"})
            d.definir(QLatin1String(c), QStringLiteral("N"));
    };
    // The key set at insert is only provisional; it is drawn again just before posting, and an
    // edited row keeps its own.
    qryPessoa.antesPostar = [this](ConjuntoDados& d) {
        if (d.estado() == ConjuntoDados::Estado::Inserindo)
            d.definir(QStringLiteral("CODIGO"), proximaChave(m_conexao, QStringLiteral("PESSOA"), QStringLiteral("CODIGO")));
    };
}

void CadastroRapido::abrir(const QVariant& codigo, const QString& celular) {
    // A null code is bound as -1, so the search finds nobody and the insert below follows.
    qryPessoa.parametro(QStringLiteral("CODIGO"), codigo.isNull() ? QVariant(-1) : codigo);
    qryPessoa.reabrir();
    if (!qryPessoa.vazio()) {
        qryPessoa.editar();
        return;
    }
    qryPessoa.inserir();
    QString digitos;
    for (QChar c : celular)
        if (c.isDigit())
            digitos += c;
    // "(11) 98765-4321" is kept as "11987654321"; anything past 14 digits is cut.
    qryPessoa.definir(QStringLiteral("CELULAR1"), digitos.left(14));
}

Verificacao CadastroRapido::gravar(const Confirmar& confirmar) {
    if (qryPessoa.estado() != ConjuntoDados::Estado::Editando && qryPessoa.estado() != ConjuntoDados::Estado::Inserindo)
        return {};
    // The check comes before any change, so a refused row stays open as typed.
    const Verificacao v = m_pessoas.verificarRapida(qryPessoa.linha(), confirmar);
    if (!v.ok())
        return v;
    // FANTASIA is required: a nickname never typed takes the name rather than failing in the database.
    if (qryPessoa.texto(QStringLiteral("FANTASIA")).trimmed().isEmpty())
        qryPessoa.definir(QStringLiteral("FANTASIA"), qryPessoa.texto(QStringLiteral("RAZAO")).left(50));
    qryPessoa.postar();
    m_conexao.commit();
    return v;
}

} // namespace ortaga::pessoas
