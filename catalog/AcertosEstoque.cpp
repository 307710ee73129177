/*
 * Lists, records, undoes and corrects stock adjustments, kept as ACERTA_ESTOQUE rows beside the
 * balance held on the product. The mode chooses real or fiscal stock, and with it both the
 * quantity column and the type letter passed to the stock service. Saving and deleting change the
 * balance and the row inside one Transacao that is committed last; zeroing does the same for many
 * products with its own UPDATE. The product look-ups return a key, and saving loads that product
 * afresh before checking the entry against its balance.
 */
#include "AcertosEstoque.h"

#include "Cadastro.h"
#include "CatalogoInterno.h"
#include "DMEstoque.h"
#include "Numerador.h"

namespace ortaga::catalogo {

namespace {

// gravar and excluir both pass this letter to AtualizaEstoque, so the same mode must be used for
// both or the undo would address the other stock.
QString tipoEstoque(ModoAcerto modo) {
    return modo == ModoAcerto::Real ? QStringLiteral("R") : QStringLiteral("F");
}

// Used as SQL text in listar and as a result column name in excluir, so both strings must be exact
// column names of ACERTA_ESTOQUE.
QString colunaQuantidade(ModoAcerto modo) {
    return modo == ModoAcerto::Real ? QStringLiteral("QTD_A") : QStringLiteral("QTD_F");
}

} // namespace

// The row is only the log of a change: the caller moves the balance itself. The key is drawn
// before the INSERT, so it can be returned without reading the row back.
int inserirAcerto(Conexao& conexao, int produto, const QDate& data, const QString& es, Quantidade qtdA,
                  Quantidade qtdF, const QVariant& transacao, const QVariant& fabrica) {
    const auto codigo =
        static_cast<int>(proximaChave(conexao, QStringLiteral("ACERTA_ESTOQUE"), QStringLiteral("CODIGO")));
    conexao.executar(
        QStringLiteral(
            "INSERT INTO ACERTA_ESTOQUE (CODIGO, FKPRODUTO, DATA, E_S, QTD_F, QTD_A, TRANSACAO, FK_FABRICA) "
            "VALUES (:C, :P, :D, :ES, :QF, :QA, :T, :F)"),
        {{QStringLiteral(":C"), codigo},
         {QStringLiteral(":P"), produto},
         {QStringLiteral(":D"), data},
         {QStringLiteral(":ES"), es},
         {QStringLiteral(":QF"), qtdF.toString()},
         {QStringLiteral(":QA"), qtdA.toString()},
         {QStringLiteral(":T"), transacao},
         {QStringLiteral(":F"), fabrica}});
    return codigo;
}

// A company without a row, or with a value other than "S", counts as not blocking. proximo() has
// to come first, because the column is read only when there is a row.
bool bloqueiaEstoqueNegativo(Conexao& conexao, int empresa) {
    Consulta c(conexao, QStringLiteral("SELECT BLOQUEAR_ESTOQUE_NEGATIVO FROM EMPRESA WHERE CODIGO = :E"));
    c.bind(QStringLiteral(":E"), empresa).executar();
    return c.proximo() && c.texto(QStringLiteral("BLOQUEAR_ESTOQUE_NEGATIVO")) == QLatin1String("S");
}

AcertosEstoque::AcertosEstoque(Conexao& conexao, const Sessao& sessao)
    : m_conexao(conexao), m_sessao(sessao) {}

// Real and fiscal entries share one table and are told apart by their quantities: gravar fills the
// mode's column and leaves zero in the other, and the "> 0" condition drops the rows of the other
// mode. Only column names and fixed text are spliced into the statement; what the user typed is
// bound.
QList<LinhaAcerto> AcertosEstoque::listar(ModoAcerto modo, const QDate& inicio, const QDate& fim, int coluna,
                                          const QString& texto, bool decrescente) {
    const QString qtd = QStringLiteral("A.") + colunaQuantidade(modo);
    QString filtro;
    // These two are bound on every call. A branch that puts :T into the filter must add its value
    // here too, as the whole list is bound at once.
    Parametros valores{{QStringLiteral(":I"), inicio}, {QStringLiteral(":F"), fim}};
    const QString busca = texto.trimmed();
    if (!busca.isEmpty()) {
        if (coluna == 1) {
            bool numero = false;
            const qlonglong codigo = busca.toLongLong(&numero);
            // Text that is not a whole number matches no product code, so "12a" gives an empty
            // list rather than an unfiltered one.
            if (!numero)
                return {};
            filtro = QStringLiteral(" AND A.FKPRODUTO = :T");
            valores.emplace_back(QStringLiteral(":T"), codigo);
        } else if (coluna == 2) {
            Consulta e(m_conexao, QStringLiteral("SELECT PESQUISA_POR_PARTE FROM EMPRESA WHERE CODIGO = :E"));
            e.bind(QStringLiteral(":E"), m_sessao.empresa).executar();
            const bool parte =
                e.proximo() && e.texto(QStringLiteral("PESQUISA_POR_PARTE")) == QLatin1String("S");
            filtro = QStringLiteral(" AND P.DESCRICAO LIKE :T");
            // With "cabo" the pattern is "cabo%", or "%cabo%" when the company searches by part.
            // The text goes in as typed, outer spaces included; the trimmed copy only decides
            // whether there is a filter.
            valores.emplace_back(QStringLiteral(":T"),
                                 (parte ? QStringLiteral("%") : QString()) + texto + QStringLiteral("%"));
        } else if (coluna == 3) {
            const auto minimo = Quantidade::parse(busca);
            if (!minimo)
                return {};
            filtro = QStringLiteral(" AND %1 >= :T").arg(qtd);
            valores.emplace_back(QStringLiteral(":T"), minimo->toString());
        }
    }
    // The positions follow the numbering of `coluna` used by the filters above, so the two must
    // change together.
    const QString ordens[] = {QStringLiteral("A.DATA"), QStringLiteral("A.FKPRODUTO"),
                              QStringLiteral("P.DESCRICAO"), qtd};
    // A column outside 0 to 3 falls back to the date instead of reading past the array.
    const QString ordem = ordens[coluna >= 0 && coluna <= 3 ? coluna : 0] +
                          (decrescente ? QStringLiteral(" DESC") : QStringLiteral(" ASC"));
    // The left join keeps entries whose product is gone, though a description filter drops them,
    // since a null description matches no LIKE. A.CODIGO breaks ties in ascending order whatever
    // the direction of the main column.
    Consulta c(
        m_conexao,
        QStringLiteral("SELECT A.CODIGO, A.FKPRODUTO, A.DATA, A.E_S, A.QTD_A, A.QTD_F, P.DESCRICAO FROM "
                       "ACERTA_ESTOQUE A LEFT JOIN PRODUTO P ON P.CODIGO = A.FKPRODUTO WHERE A.DATA "
                       "BETWEEN :I AND :F AND %1 > 0%2 ORDER BY %3, A.CODIGO")
            .arg(qtd, filtro, ordem));
    c.bind(valores).executar();
    QList<LinhaAcerto> linhas;
    while (c.proximo())
        linhas << LinhaAcerto{static_cast<int>(c.inteiro(QStringLiteral("CODIGO"))),
                              static_cast<int>(c.inteiro(QStringLiteral("FKPRODUTO"))),
                              c.valor(QStringLiteral("DATA")).toDate(),
                              c.texto(QStringLiteral("E_S")),
                              quantidadeDe(c.valor(QStringLiteral("QTD_A"))),
                              quantidadeDe(c.valor(QStringLiteral("QTD_F"))),
                              c.texto(QStringLiteral("DESCRICAO"))};
    return linhas;
}

// An empty result sets an unknown code apart from a product with zero stock; gravar builds its
// first check on that.
std::optional<ProdutoAcerto> AcertosEstoque::produto(int codigo) {
    Consulta c(m_conexao,
               QStringLiteral("SELECT CODIGO, DESCRICAO, QTD_ATUAL, QTD_FISCAL, GRADE, CODBARRA, REFERENCIA "
                              "FROM PRODUTO WHERE CODIGO = :C"));
    c.bind(QStringLiteral(":C"), codigo).executar();
    if (!c.proximo())
        return std::nullopt;
    return ProdutoAcerto{codigo,
                         c.texto(QStringLiteral("DESCRICAO")),
                         quantidadeDe(c.valor(QStringLiteral("QTD_ATUAL"))),
                         quantidadeDe(c.valor(QStringLiteral("QTD_FISCAL"))),
                         c.texto(QStringLiteral("GRADE")) == QLatin1String("S"),
                         c.texto(QStringLiteral("CODBARRA")).trimmed(),
                         c.texto(QStringLiteral("REFERENCIA")).trimmed()};
}

// Only the code and the description are filled. The balances and the other fields keep their
// defaults, so use produto() for anything that depends on them.
QList<ProdutoAcerto> AcertosEstoque::produtos() {
    Consulta c(m_conexao, QStringLiteral("SELECT CODIGO, DESCRICAO FROM PRODUTO ORDER BY DESCRICAO"));
    c.executar();
    QList<ProdutoAcerto> r;
    while (c.proximo())
        r.append(
            {static_cast<int>(c.inteiro(QStringLiteral("CODIGO"))), c.texto(QStringLiteral("DESCRICAO"))});
    return r;
}

// The statement must select a column named CODIGO and take its single parameter as :V. Zero can
// stand for "none" because gravar refuses codes that are not positive.
int AcertosEstoque::primeiro(const QString& sql, const QVariant& valor) {
    Consulta c(m_conexao, sql);
    c.bind(QStringLiteral(":V"), valor).executar();
    return c.proximo() ? static_cast<int>(c.inteiro(QStringLiteral("CODIGO"))) : 0;
}

int AcertosEstoque::porCodigoBarras(const QString& texto) {
    // A prefix, so that no character typed acts as a wildcard.
    return primeiro(QStringLiteral("SELECT FIRST 1 CODIGO FROM PRODUTO WHERE CODBARRA STARTING WITH :V "
                                   "ORDER BY DESCRICAO, CODIGO"),
                    texto.trimmed());
}

// The text is compared untrimmed, and among products sharing a reference the lowest code wins.
int AcertosEstoque::porReferencia(const QString& texto) {
    return primeiro(
        QStringLiteral("SELECT FIRST 1 CODIGO FROM PRODUTO WHERE REFERENCIA = :V ORDER BY CODIGO"), texto);
}

// "ORDER BY 1" means the first selected column, so moving CODIGO in the select list would change
// the order.
QList<LinhaGrade> AcertosEstoque::grade(int produto) {
    Consulta c(m_conexao, QStringLiteral("SELECT CODIGO, DESCRICAO, QTD, PRECO FROM PRODUTO_GRADE WHERE "
                                         "FK_PRODUTO = :P ORDER BY 1"));
    c.bind(QStringLiteral(":P"), produto).executar();
    QList<LinhaGrade> r;
    while (c.proximo())
        r.append({static_cast<int>(c.inteiro(QStringLiteral("CODIGO"))), c.texto(QStringLiteral("DESCRICAO")),
                  quantidadeDe(c.valor(QStringLiteral("QTD"))), c.moeda(QStringLiteral("PRECO"))});
    return r;
}

// All checks run before the transaction opens, so a refused entry writes nothing. Their order
// decides which field is reported when several are wrong.
int AcertosEstoque::gravar(ModoAcerto modo, const NovoAcerto& acerto, const QList<LinhaGrade>* grade,
                           const QDate& hoje) {
    const auto p = acerto.produto > 0 ? produto(acerto.produto) : std::nullopt;
    if (!p)
        throw ErroCampo(QStringLiteral("FKPRODUTO"), QStringLiteral("Informe o produto!"));
    if (acerto.es != Entrada && acerto.es != Saida)
        throw ErroCampo(QStringLiteral("E_S"), QStringLiteral("Informe tipo de movimentação!"));
    if (acerto.quantidade.isZero())
        throw ErroCampo(QStringLiteral("QTD"),
                        QStringLiteral("Quantidade inválida: informe um número maior que zero!"));
    // Only the balance of the chosen mode limits an exit: with 5 in stock, taking 5 passes and
    // leaves zero, while taking 6 is refused.
    const Quantidade atual = modo == ModoAcerto::Real ? p->real : p->fiscal;
    if (acerto.es == Saida && acerto.quantidade > atual)
        throw ErroCampo(QStringLiteral("QTD"),
                        QStringLiteral("Quantidade de saída não pode ser maior que estoque atual!"));
    // Variants belong to real stock only; a fiscal entry ignores the panel even when one is
    // passed.
    const bool comGrade = modo == ModoAcerto::Real && grade;
    if (comGrade && bloqueiaEstoqueNegativo(m_conexao, m_sessao.empresa)) {
        const Quantidade depois =
            acerto.es == Entrada ? atual + acerto.quantidade : atual - acerto.quantidade;
        Quantidade soma;
        // Unchanged variants are added too, so the list must hold the product's whole grid. With
        // 10 in stock and an exit of 3, the variants must already add up to 7.
        for (const LinhaGrade& g : *grade)
            soma += g.qtd;
        if (depois != soma)
            throw ErroCampo(QStringLiteral("QTD"),
                            QStringLiteral("Quantidade em Grade é Diferente de Estoque Atual!!"),
                            Mensagens::Tipo::Erro);
    }

    // The commit is reached only after the variants, the balance and the log row have all been
    // written without an exception.
    Transacao t(m_conexao);
    if (comGrade)
        for (const LinhaGrade& g : *grade)
            if (g.alterada && g.codigo > 0)
                m_conexao.executar(QStringLiteral("UPDATE PRODUTO_GRADE SET DESCRICAO = :D, QTD = :Q WHERE "
                                                  "CODIGO = :C AND FK_PRODUTO = :P"),
                                   {{QStringLiteral(":D"), g.descricao},
                                    {QStringLiteral(":Q"), g.qtd.toString()},
                                    {QStringLiteral(":C"), g.codigo},
                                    {QStringLiteral(":P"), acerto.produto}});
    TDMEstoque(m_conexao, m_sessao)
        .AtualizaEstoque(acerto.produto, acerto.quantidade, {}, acerto.es, tipoEstoque(modo));
    const bool real = modo == ModoAcerto::Real;
    // A real entry of 5 stores QTD_A 5 and QTD_F 0, a fiscal one the reverse; listar and excluir
    // rely on this split.
    const int codigo =
        inserirAcerto(m_conexao, acerto.produto, hoje, acerto.es, real ? acerto.quantidade : Quantidade(),
                      real ? Quantidade() : acerto.quantidade);
    t.commit();
    return codigo;
}

// The mode must be the one the entry was saved with, since the quantity to undo is read from that
// mode's column and the other one holds zero. An unknown code returns without touching anything.
void AcertosEstoque::excluir(ModoAcerto modo, int codigo) {
    Transacao t(m_conexao);
    Consulta c(m_conexao,
               QStringLiteral("SELECT FKPRODUTO, E_S, QTD_A, QTD_F FROM ACERTA_ESTOQUE WHERE CODIGO = :C"));
    c.bind(QStringLiteral(":C"), codigo).executar();
    if (!c.proximo())
        return;
    const int produto = static_cast<int>(c.inteiro(QStringLiteral("FKPRODUTO")));
    const QString es = c.texto(QStringLiteral("E_S"));
    const Quantidade quantidade = quantidadeDe(c.valor(colunaQuantidade(modo)));
    // The movement is undone by repeating it in the opposite direction: an "E" of 5 is reversed by
    // an "S" of 5.
    const QString volta = es == Entrada ? Saida : es == Saida ? Entrada : QString();
    TDMEstoque(m_conexao, m_sessao).AtualizaEstoque(produto, quantidade, {}, volta, tipoEstoque(modo));
    m_conexao.executar(QStringLiteral("DELETE FROM ACERTA_ESTOQUE WHERE CODIGO = :C"),
                       {{QStringLiteral(":C"), codigo}});
    t.commit();
}

int AcertosEstoque::zerarNegativos(const QDate& hoje, const std::function<void(int, int)>& progresso) {
    Transacao t(m_conexao);
    struct Negativo {
        int produto;
        Quantidade qtd;
    };
    // The products are collected before the first update, so the loop does not read from a query
    // over the column it is changing, and the total for the progress is known from the start.
    QList<Negativo> negativos;
    {
        Consulta c(
            m_conexao,
            QStringLiteral("SELECT CODIGO, QTD_ATUAL FROM PRODUTO WHERE QTD_ATUAL < 0 ORDER BY CODIGO"));
        c.executar();
        while (c.proximo())
            negativos.append({static_cast<int>(c.inteiro(QStringLiteral("CODIGO"))),
                              quantidadeDe(c.valor(QStringLiteral("QTD_ATUAL")))});
    }
    int feitos = 0;
    for (const Negativo& n : negativos) {
        // The change is relative: a movement of another computer in between is kept, and the entry logs
        // exactly what this one added.
        const Quantidade falta = -n.qtd;
        // A product at -4 gets 4 added and an "E" entry with QTD_A 4. This writes the balance
        // directly rather than through the stock service, and fiscal stock stays as it is.
        m_conexao.executar(QStringLiteral("UPDATE PRODUTO SET QTD_ATUAL = QTD_ATUAL + :Q WHERE CODIGO = :P"),
                           {{QStringLiteral(":Q"), falta.toString()}, {QStringLiteral(":P"), n.produto}});
        inserirAcerto(m_conexao, n.produto, hoje, Entrada, falta, Quantidade());
        // Called while the transaction is still open: an exception from the callback skips the
        // commit for the whole run, not just for this product.
        if (progresso)
            progresso(++feitos, static_cast<int>(negativos.size()));
    }
    t.commit();
    return static_cast<int>(negativos.size());
}

} // namespace ortaga::catalogo
