#include "Cadastro.h"

#include "Empresas.h"
#include "FiltroSql.h"
#include "Numerador.h"

#include <QSqlRecord>

namespace ortaga {

namespace {

bool contem(const QStringList& lista, const QString& nome) {
    return lista.contains(nome, Qt::CaseInsensitive);
}

QList<QVariantMap> linhas(Consulta& c) {
    QList<QVariantMap> r;
    const QSqlRecord registro = c.query().record();
    while (c.proximo()) {
        QVariantMap linha;
        for (int i = 0; i < registro.count(); ++i)
            linha.insert(registro.fieldName(i).toUpper(), c.valor(i));
        r << linha;
    }
    return r;
}

} // namespace

QString textoCampo(const QVariantMap& linha, const QString& coluna) {
    const QVariant v = linha.value(coluna);
    return v.isNull() ? QString() : v.toString().trimmed();
}

CadastroTabela::CadastroTabela(Conexao& conexao, const Sessao& sessao, Definicao definicao)
    : m_conexao(conexao), m_sessao(sessao), m_def(std::move(definicao)) {
    exigirIdentificador(m_def.tabela);
    exigirIdentificador(m_def.chave);
    for (const QString& c : m_def.colunas)
        exigirIdentificador(c);
    if (m_def.sql.isEmpty())
        m_def.sql = QStringLiteral("SELECT * FROM %1 /*where*/ /*ordem*/").arg(m_def.tabela);
}

bool CadastroTabela::pesquisaPorParte() {
    return Empresas(m_conexao).campo(m_sessao.empresa, QStringLiteral("PESQUISA_POR_PARTE")) ==
           QLatin1String("S");
}

QList<QVariantMap> CadastroTabela::listar(const PedidoLista& pedido) {
    FiltroSql filtro(m_def.ordenaveis);
    for (const CondicaoLista& c : pedido.condicoes) {
        if (!contem(m_def.filtraveis, c.coluna))
            throw Erro(QStringLiteral("Coluna de pesquisa não permitida: \"%1\"").arg(c.coluna));
        switch (c.tipo) {
        case CondicaoLista::Tipo::Igual:
            filtro.igual(c.coluna, c.valor);
            break;
        case CondicaoLista::Tipo::Numero: {
            bool ok = false;
            const qlonglong n = c.valor.toString().trimmed().toLongLong(&ok);
            if (!ok)
                return {}; // no key is made of anything but digits
            filtro.igual(c.coluna, n);
            break;
        }
        case CondicaoLista::Tipo::Inicio:
            filtro.texto(c.coluna, c.valor.toString(), FiltroSql::Busca::Inicio);
            break;
        case CondicaoLista::Tipo::Pesquisa:
            filtro.texto(c.coluna, c.valor.toString(),
                         pesquisaPorParte() ? FiltroSql::Busca::QualquerParte : FiltroSql::Busca::Inicio);
            break;
        }
    }
    if (!pedido.ordem.isEmpty())
        filtro.ordenar(pedido.ordem, pedido.decrescente);
    Consulta c(m_conexao);
    filtro.preparar(c, m_def.sql);
    c.executar();
    return linhas(c);
}

QVariantMap CadastroTabela::novo() {
    QVariantMap linha = valoresPadrao();
    if (m_def.chaveNumerada)
        linha.insert(m_def.chave.toUpper(), proximaChave(m_conexao, m_def.tabela, m_def.chave));
    return linha;
}

QVariantMap CadastroTabela::ler(const QVariant& chave) {
    FiltroSql filtro;
    filtro.igual(m_def.chave, chave);
    Consulta c(m_conexao);
    filtro.preparar(c, m_def.sql);
    c.executar();
    const QList<QVariantMap> r = linhas(c);
    return r.isEmpty() ? QVariantMap() : r.first();
}

QVariant CadastroTabela::gravar(const QVariantMap& dados, const QVariant& chaveOriginal) {
    const bool inserindo = chaveOriginal.isNull();
    QVariantMap linha = dados;
    validar(linha, inserindo);
    const QString chave = m_def.chave.toUpper();
    if (inserindo && m_def.chaveNumerada && linha.value(chave).isNull())
        linha.insert(chave, proximaChave(m_conexao, m_def.tabela, m_def.chave));

    QStringList colunas;
    Parametros valores;
    for (const QString& coluna : m_def.colunas) {
        const QString nome = coluna.toUpper();
        if (!linha.contains(nome))
            continue;
        colunas << nome;
        valores.emplace_back(QStringLiteral(":C%1").arg(colunas.size()), linha.value(nome));
    }
    QString sql;
    if (inserindo) {
        QStringList marcas;
        for (const auto& v : valores)
            marcas << v.first;
        sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(m_def.tabela, colunas.join(QLatin1String(", ")), marcas.join(QLatin1String(", ")));
    } else {
        QStringList atribuicoes;
        for (int i = 0; i < colunas.size(); ++i)
            atribuicoes << colunas[i] + QLatin1String(" = ") + valores[i].first;
        sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3 = :CHAVE")
                  .arg(m_def.tabela, atribuicoes.join(QLatin1String(", ")), m_def.chave);
        valores.emplace_back(QStringLiteral(":CHAVE"), chaveOriginal);
    }
    if (m_conexao.executar(sql, valores) == 0 && !inserindo)
        throw Erro(QStringLiteral("O registro não foi gravado: ele foi excluído por outro usuário."));
    return linha.value(chave);
}

void CadastroTabela::excluir(const QVariant& chave) {
    verificarExclusao(chave);
    m_conexao.executar(QStringLiteral("DELETE FROM %1 WHERE %2 = :CHAVE").arg(m_def.tabela, m_def.chave),
                       {{QStringLiteral(":CHAVE"), chave}});
}

bool CadastroTabela::existe(const QString& sql, const QVariant& chave) {
    Consulta c(m_conexao, sql);
    c.bind(QStringLiteral(":CHAVE"), chave).executar();
    return c.proximo();
}

} // namespace ortaga
