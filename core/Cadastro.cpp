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

} // namespace

QString textoCampo(const QVariantMap& linha, const QString& coluna) {
    const QVariant v = linha.value(coluna);
    return v.isNull() ? QString() : v.toString().trimmed();
}

CadastroRegistros::CadastroRegistros(Conexao& conexao, const Sessao& sessao, Definicao definicao)
    : m_conexao(conexao), m_sessao(sessao), m_def(std::move(definicao)) {
    exigirIdentificador(m_def.tabela);
    exigirIdentificador(m_def.chave);
    for (const QString& c : m_def.colunas)
        exigirIdentificador(c);
    if (m_def.sql.isEmpty())
        m_def.sql = QStringLiteral("SELECT * FROM %1 /*where*/ /*ordem*/").arg(m_def.tabela);
}

bool CadastroRegistros::pesquisaPorParte() {
    return Empresas(m_conexao).campo(m_sessao.empresa, QStringLiteral("PESQUISA_POR_PARTE")) ==
           QLatin1String("S");
}

QStringList CadastroRegistros::colunas() {
    if (m_colunas.isEmpty())
        consultar({}, true, QVariant()); // no key is null: only the list's columns come back
    return m_colunas;
}

QList<Registro> CadastroRegistros::consultar(const PedidoLista& pedido, bool porChave,
                                             const QVariant& chave) {
    FiltroSql filtro(m_def.ordenaveis);
    if (porChave)
        filtro.igual(m_def.chave, chave);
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

    const QSqlRecord campos = c.query().record();
    QStringList lidas;
    for (int i = 0; i < campos.count(); ++i)
        lidas << campos.fieldName(i).toUpper();
    if (m_colunas.isEmpty()) {
        m_colunas = lidas;
        for (const QString& coluna : m_def.colunas)
            if (!m_colunas.contains(coluna.toUpper()))
                m_colunas << coluna.toUpper();
    }
    QList<Registro> r;
    while (c.proximo()) {
        Registro linha(m_colunas);
        for (int i = 0; i < lidas.size(); ++i)
            linha.definir(lidas[i], c.valor(i));
        r << linha;
    }
    return r;
}

QList<Registro> CadastroRegistros::listarRegistros(const PedidoLista& pedido) {
    return consultar(pedido, false, QVariant());
}

Registro CadastroRegistros::novoRegistro() {
    Registro linha = registroVazio();
    preencherNovo(linha);
    if (m_def.chaveNumerada)
        linha.definir(m_def.chave, proximaChave(m_conexao, m_def.tabela, m_def.chave));
    return linha;
}

Registro CadastroRegistros::lerRegistro(const QVariant& chave) {
    const QList<Registro> r = consultar({}, true, chave);
    return r.isEmpty() ? registroVazio() : r.first();
}

QVariant CadastroRegistros::gravarRegistro(const Registro& dados, const QVariant& chaveOriginal) {
    const bool inserindo = chaveOriginal.isNull();
    Registro linha = dados;
    validarRegistro(linha, inserindo);
    const QString chave = m_def.chave.toUpper();
    if (inserindo && m_def.chaveNumerada && linha.valor(chave).isNull())
        linha.definir(chave, proximaChave(m_conexao, m_def.tabela, m_def.chave));

    QStringList colunasGravadas;
    Parametros valores;
    for (const QString& coluna : m_def.colunas) {
        const QString nome = coluna.toUpper();
        if (!linha.contem(nome))
            continue;
        colunasGravadas << nome;
        valores.emplace_back(QStringLiteral(":C%1").arg(colunasGravadas.size()), linha.valor(nome));
    }
    QString sql;
    if (inserindo) {
        QStringList marcas;
        for (const auto& v : valores)
            marcas << v.first;
        sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(m_def.tabela, colunasGravadas.join(QLatin1String(", ")),
                       marcas.join(QLatin1String(", ")));
    } else {
        QStringList atribuicoes;
        for (int i = 0; i < colunasGravadas.size(); ++i)
            atribuicoes << colunasGravadas[i] + QLatin1String(" = ") + valores[i].first;
        sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3 = :CHAVE")
                  .arg(m_def.tabela, atribuicoes.join(QLatin1String(", ")), m_def.chave);
        valores.emplace_back(QStringLiteral(":CHAVE"), chaveOriginal);
    }
    if (m_conexao.executar(sql, valores) == 0 && !inserindo)
        throw Erro(QStringLiteral("O registro não foi gravado: ele foi excluído por outro usuário."));
    return linha.valor(chave);
}

void CadastroRegistros::excluir(const QVariant& chave) {
    verificarExclusao(chave);
    m_conexao.executar(QStringLiteral("DELETE FROM %1 WHERE %2 = :CHAVE").arg(m_def.tabela, m_def.chave),
                       {{QStringLiteral(":CHAVE"), chave}});
}

Registro CadastroRegistros::registroCom(const QVariantMap& valores) {
    Registro r = registroVazio();
    for (auto i = valores.cbegin(); i != valores.cend(); ++i)
        r.definir(i.key(), i.value());
    return r;
}

bool CadastroRegistros::existe(const QString& sql, const QVariant& chave) {
    Consulta c(m_conexao, sql);
    c.bind(QStringLiteral(":CHAVE"), chave).executar();
    return c.proximo();
}

} // namespace ortaga
