#include "Produtos.h"

#include "Numerador.h"

#include <QSqlRecord>
#include <QStringList>

namespace ortaga::catalogo {

namespace {

std::optional<Produto> primeiro(Consulta& c) {
    c.executar();
    if (!c.proximo())
        return std::nullopt;
    const QSqlRecord r = c.query().record();
    QVariantMap colunas;
    for (int i = 0; i < r.count(); ++i)
        colunas.insert(r.fieldName(i).toUpper(), c.valor(i));
    return Produto(std::move(colunas));
}

} // namespace

std::optional<Produto> Produtos::ler(int codigo) {
    Consulta c(m_conexao, QStringLiteral("SELECT * FROM PRODUTO WHERE CODIGO = :C"));
    c.bind(QStringLiteral(":C"), codigo);
    return primeiro(c);
}

std::optional<Produto> Produtos::porCodigoBarras(const QString& codigoBarras) {
    Consulta c(m_conexao,
               QStringLiteral("SELECT FIRST 1 * FROM PRODUTO WHERE CODBARRA = :B ORDER BY CODIGO"));
    c.bind(QStringLiteral(":B"), codigoBarras);
    return primeiro(c);
}

EmpresaProduto Produtos::empresa(int empresa) {
    EmpresaProduto e;
    e.codigo = empresa;
    Consulta c(
        m_conexao,
        QStringLiteral("SELECT UF, LUCRO_PADRAO, CFOP, CSOSN, CST_ICMS, ALIQ_ICMS, CFOP_EXTERNO, "
                       "CSOSN_EXTERNO, CST_EXTERNO, ALIQ_ICMS_EXTERNO, CST_ENTRADA, CST_SAIDA, CST_IPI, "
                       "ALIQ_PIS, ALIQ_COF, ALIQ_IPI FROM EMPRESA WHERE CODIGO = :C"));
    c.bind(QStringLiteral(":C"), empresa).executar();
    if (!c.proximo())
        return e;
    e.uf = c.texto(QStringLiteral("UF"));
    e.lucroPadrao = c.valor(QStringLiteral("LUCRO_PADRAO"));
    e.cfop = c.valor(QStringLiteral("CFOP"));
    e.csosn = c.valor(QStringLiteral("CSOSN"));
    e.cstIcms = c.valor(QStringLiteral("CST_ICMS"));
    e.aliqIcms = c.valor(QStringLiteral("ALIQ_ICMS"));
    e.cfopExterno = c.valor(QStringLiteral("CFOP_EXTERNO"));
    e.csosnExterno = c.valor(QStringLiteral("CSOSN_EXTERNO"));
    e.cstExterno = c.valor(QStringLiteral("CST_EXTERNO"));
    e.aliqIcmsExterno = c.valor(QStringLiteral("ALIQ_ICMS_EXTERNO"));
    e.cstEntrada = c.valor(QStringLiteral("CST_ENTRADA"));
    e.cstSaida = c.valor(QStringLiteral("CST_SAIDA"));
    e.cstIpi = c.valor(QStringLiteral("CST_IPI"));
    e.aliqPis = c.valor(QStringLiteral("ALIQ_PIS"));
    e.aliqCof = c.valor(QStringLiteral("ALIQ_COF"));
    e.aliqIpi = c.valor(QStringLiteral("ALIQ_IPI"));
    return e;
}

Produto Produtos::novo(int empresa, const QDate& hoje) {
    const auto codigo =
        static_cast<int>(proximaChave(m_conexao, QStringLiteral("PRODUTO"), QStringLiteral("CODIGO")));
    return Produto::criar(codigo, this->empresa(empresa), hoje);
}

const QSet<QString>& Produtos::colunasTabela() {
    if (m_colunas.isEmpty()) {
        Consulta c(m_conexao, QStringLiteral("SELECT FIRST 0 * FROM PRODUTO"));
        c.executar();
        const QSqlRecord r = c.query().record();
        for (int i = 0; i < r.count(); ++i)
            m_colunas.insert(r.fieldName(i).toUpper());
    }
    return m_colunas;
}

void Produtos::gravar(Produto& produto, bool novo, const QDate& hoje) {
    const QString recusa = produto.violacao();
    if (!recusa.isEmpty())
        throw Erro(recusa);

    Transacao t(m_conexao);
    QVariant precoAnterior;
    if (!novo) {
        Consulta antes(m_conexao, QStringLiteral("SELECT PR_VENDA FROM PRODUTO WHERE CODIGO = :C"));
        antes.bind(QStringLiteral(":C"), produto.codigo()).executar();
        if (antes.proximo())
            precoAnterior = antes.valor(0);
    }
    produto.prepararGravacao(hoje, novo, precoAnterior);

    Consulta uf(m_conexao, QStringLiteral("SELECT UF FROM EMPRESA WHERE CODIGO = :C"));
    uf.bind(QStringLiteral(":C"), produto.empresa()).executar();
    if (uf.proximo() && uf.texto(QStringLiteral("UF")) == QLatin1String("SC"))
        produto.atualizarDigestos();

    // Only the table's own columns are written (a record read with a join may carry others).
    const QSet<QString>& tabela = colunasTabela();
    QStringList colunas;
    Parametros valores;
    for (auto it = produto.colunas().cbegin(); it != produto.colunas().cend(); ++it) {
        if (!tabela.contains(it.key()) || it.key() == QLatin1String("CODIGO"))
            continue;
        if (novo && it.value().isNull())
            continue; // the table's default applies
        colunas << it.key();
        valores.emplace_back(QLatin1Char(':') + it.key(), it.value());
    }
    valores.emplace_back(QStringLiteral(":CODIGO"), produto.codigo());
    if (novo) {
        QStringList nomes = colunas;
        for (QString& n : nomes)
            n.prepend(QLatin1Char(':'));
        m_conexao.executar(QStringLiteral("INSERT INTO PRODUTO (CODIGO, %1) VALUES (:CODIGO, %2)")
                               .arg(colunas.join(QStringLiteral(", ")), nomes.join(QStringLiteral(", "))),
                           valores);
    } else {
        QStringList pares;
        for (const QString& c : colunas)
            pares << c + QStringLiteral(" = :") + c;
        const int linhas = m_conexao.executar(QStringLiteral("UPDATE PRODUTO SET %1 WHERE CODIGO = :CODIGO")
                                                  .arg(pares.join(QStringLiteral(", "))),
                                              valores);
        if (linhas == 0)
            throw Erro(QStringLiteral("Produto %1 não encontrado: foi excluído em outro computador?")
                           .arg(produto.codigo()));
    }
    if (!produto.temGrade())
        m_conexao.executar(QStringLiteral("DELETE FROM PRODUTO_GRADE WHERE FK_PRODUTO = :C"),
                           {{QStringLiteral(":C"), produto.codigo()}});
    t.commit();
}

} // namespace ortaga::catalogo
