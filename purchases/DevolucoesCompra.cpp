#include "DevolucoesCompra.h"

#include "DMEstoque.h"
#include "Numerador.h"

namespace ortaga::compras {

namespace {

Quantidade qtd(const Consulta& c, const char* coluna) {
    const QVariant v = c.valor(QLatin1String(coluna));
    return v.isNull() ? Quantidade() : Quantidade::parse(v.toString()).value_or(Quantidade());
}

DevolucaoCompra lerCabecalho(const Consulta& c) {
    DevolucaoCompra d;
    d.codigo = static_cast<int>(c.inteiro(QStringLiteral("CODIGO")));
    d.data = c.valor(QStringLiteral("DATA")).toDate();
    d.fornecedor = static_cast<int>(c.inteiro(QStringLiteral("FK_FORNECEDOR")));
    d.nomeFornecedor = c.texto(QStringLiteral("RAZAO"));
    d.total = c.moeda(QStringLiteral("TOTAL"));
    d.compra = static_cast<int>(c.inteiro(QStringLiteral("NUMERO_COMPRA")));
    d.empresa = static_cast<int>(c.inteiro(QStringLiteral("FK_EMPRESA")));
    d.situacao = c.texto(QStringLiteral("SITUACAO"));
    d.observacao = c.texto(QStringLiteral("OBSERVACAO"));
    return d;
}

const QString kSelect =
    QStringLiteral("SELECT D.CODIGO, D.DATA, D.FK_FORNECEDOR, D.TOTAL, D.NUMERO_COMPRA, D.FK_EMPRESA, "
                   "D.SITUACAO, D.OBSERVACAO, "
                   "P.RAZAO FROM DEVOLUCA_COMPRA_M D LEFT JOIN PESSOA P ON P.CODIGO = D.FK_FORNECEDOR ");

} // namespace

QString recusaPeriodo(const QDate& inicio, const QDate& fim, const QDate& hoje) {
    if (!inicio.isValid() || !fim.isValid())
        return QStringLiteral("Intervalo de datas inválido!");
    if (inicio > fim)
        return QStringLiteral("Data final não pode ser menor que a inicial!");
    if (fim > hoje)
        return QStringLiteral("Data final não pode ser maior que a data atual!");
    return QString();
}

DevolucoesCompra::DevolucoesCompra(Conexao& conexao, const Sessao& sessao)
    : m_conexao(conexao), m_sessao(sessao) {}

QList<DevolucaoCompra> DevolucoesCompra::listar(const FiltroDevolucoes& f) {
    QString sql = kSelect + QStringLiteral("WHERE D.FK_EMPRESA = :E AND D.DATA BETWEEN :D1 AND :D2");
    Parametros p{{QStringLiteral(":E"), m_sessao.empresa},
                 {QStringLiteral(":D1"), f.inicio},
                 {QStringLiteral(":D2"), f.fim}};
    const QString texto = f.texto.trimmed();
    if (!texto.isEmpty()) {
        bool porParte = false;
        Consulta e(m_conexao, QStringLiteral("SELECT PESQUISA_POR_PARTE FROM EMPRESA WHERE CODIGO = :E"));
        e.bind(QStringLiteral(":E"), m_sessao.empresa).executar();
        porParte = e.proximo() && e.texto(QStringLiteral("PESQUISA_POR_PARTE")) == QLatin1String("S");
        switch (f.coluna) {
        case 0:
        case 1:
            sql += f.coluna == 0 ? QStringLiteral(" AND D.CODIGO = :T")
                                 : QStringLiteral(" AND D.NUMERO_COMPRA = :T");
            p.emplace_back(QStringLiteral(":T"), texto.toLongLong());
            break;
        case 3:
            sql += QStringLiteral(" AND P.RAZAO LIKE :T");
            p.emplace_back(QStringLiteral(":T"),
                           (porParte ? QStringLiteral("%") : QString()) + texto + QStringLiteral("%"));
            break;
        case 4:
            sql += QStringLiteral(" AND D.TOTAL >= :T");
            p.emplace_back(QStringLiteral(":T"), Currency::parse(texto).value_or(Currency()).toString(2));
            break;
        default:
            break;
        }
    }
    if (f.aba == FiltroDevolucoes::Aba::Aberta)
        sql += QStringLiteral(" AND D.SITUACAO = 'A'");
    else if (f.aba == FiltroDevolucoes::Aba::Fechada)
        sql += QStringLiteral(" AND D.SITUACAO = 'F'");
    static const char* const ordem[] = {"D.CODIGO", "D.NUMERO_COMPRA", "D.DATA", "P.RAZAO", "D.TOTAL"};
    sql += QStringLiteral(" ORDER BY %1 %2")
               .arg(QLatin1String(ordem[std::clamp(f.coluna, 0, 4)]),
                    f.decrescente ? QStringLiteral("DESC") : QStringLiteral("ASC"));
    Consulta c(m_conexao, sql);
    c.bind(p).executar();
    QList<DevolucaoCompra> r;
    while (c.proximo())
        r << lerCabecalho(c);
    return r;
}

DevolucaoCompra DevolucoesCompra::nova(const QDate& hoje) {
    DevolucaoCompra d;
    d.data = hoje;
    d.empresa = m_sessao.empresa;
    return d;
}

std::optional<DevolucaoCompra> DevolucoesCompra::ler(int codigo) {
    Consulta c(m_conexao, kSelect + QStringLiteral("WHERE D.CODIGO = :C AND D.FK_EMPRESA = :E"));
    c.bind(QStringLiteral(":C"), codigo).bind(QStringLiteral(":E"), m_sessao.empresa).executar();
    if (!c.proximo())
        return std::nullopt;
    return lerCabecalho(c);
}

QList<ItemDevolucaoCompra> DevolucoesCompra::itens(int devolucao) {
    // The product's description and unit come with the purchase item they were bought as.
    Consulta c(m_conexao,
               QStringLiteral("SELECT D.CODIGO, D.ID_PRODUTO, D.FK_COMPRA_ITEM, D.QTD_COMPRADA, "
                              "D.QTD_DEVOLVIDA, D.PRECO, D.TOTAL, I.DESCRICAO, I.UNIDADE FROM "
                              "DEVOLUCAO_COMPRA_D D LEFT JOIN COMPRA_ITENS I ON I.ID = D.FK_COMPRA_ITEM "
                              "WHERE D.FK_DEVOLUCAO_COMPRA_M = :D ORDER BY D.CODIGO"));
    c.bind(QStringLiteral(":D"), devolucao).executar();
    QList<ItemDevolucaoCompra> r;
    while (c.proximo()) {
        ItemDevolucaoCompra i;
        i.codigo = static_cast<int>(c.inteiro(QStringLiteral("CODIGO")));
        i.produto = static_cast<int>(c.inteiro(QStringLiteral("ID_PRODUTO")));
        i.itemCompra = static_cast<int>(c.inteiro(QStringLiteral("FK_COMPRA_ITEM")));
        i.qtdComprada = qtd(c, "QTD_COMPRADA");
        i.qtdDevolvida = qtd(c, "QTD_DEVOLVIDA");
        i.preco = c.moeda(QStringLiteral("PRECO"));
        i.total = c.moeda(QStringLiteral("TOTAL"));
        i.descricao = c.texto(QStringLiteral("DESCRICAO"));
        i.unidade = c.texto(QStringLiteral("UNIDADE"));
        r << i;
    }
    return r;
}

void DevolucoesCompra::gravar(DevolucaoCompra& d) {
    const bool nova = d.codigo == 0;
    if (nova)
        d.codigo = static_cast<int>(
            proximaChave(m_conexao, QStringLiteral("DEVOLUCA_COMPRA_M"), QStringLiteral("CODIGO")));
    m_conexao.executar(
        QStringLiteral("UPDATE OR INSERT INTO DEVOLUCA_COMPRA_M (CODIGO, DATA, FK_FORNECEDOR, TOTAL, "
                       "NUMERO_COMPRA, FK_EMPRESA, SITUACAO, OBSERVACAO) VALUES (:C, :DATA, :F, :T, "
                       ":N, :E, :S, :O) MATCHING (CODIGO)"),
        {{QStringLiteral(":C"), d.codigo},
         {QStringLiteral(":DATA"), d.data},
         {QStringLiteral(":F"),
          d.fornecedor > 0 ? QVariant(d.fornecedor) : QVariant(QMetaType::fromType<int>())},
         {QStringLiteral(":T"), d.total.toString(2)},
         {QStringLiteral(":N"), d.compra > 0 ? QVariant(d.compra) : QVariant(QMetaType::fromType<int>())},
         {QStringLiteral(":E"), d.empresa},
         {QStringLiteral(":S"), d.situacao},
         {QStringLiteral(":O"), d.observacao.toUpper().left(100)}});
}

QString DevolucoesCompra::importar(DevolucaoCompra& d, const QString& numero) {
    const QString n = numero.trimmed();
    if (n.isEmpty())
        return QStringLiteral("Digite o número da compra!");
    bool ok = false;
    const int compra = n.toInt(&ok);
    // Only a finished purchase of this company.
    Consulta c(m_conexao,
               QStringLiteral("SELECT FORNECEDOR, EMPRESA FROM COMPRA WHERE ID = :ID AND STATUS = 'F' AND "
                              "EMPRESA = :E"));
    c.bind(QStringLiteral(":ID"), ok ? compra : -1).bind(QStringLiteral(":E"), m_sessao.empresa).executar();
    if (!ok || !c.proximo())
        return QStringLiteral("Compra não encontrada ou não está finalizada!");
    const int fornecedor = static_cast<int>(c.inteiro(QStringLiteral("FORNECEDOR")));
    Consulta itens(m_conexao,
                   QStringLiteral("SELECT ID, FK_PRODUTO, QTD, COALESCE(QTD_DEVOLVIDA, 0) AS DEV, "
                                  "VL_UNITARIO FROM COMPRA_ITENS WHERE FK_COMPRA = :ID ORDER BY ITEM"));
    itens.bind(QStringLiteral(":ID"), compra).executar();
    struct Linha {
        int id, produto;
        Quantidade restante;
        Currency preco;
    };
    QList<Linha> linhas;
    // This return's own rows hold quantities that go back to 0 on a new import.
    QHash<int, Quantidade> destaDevolucao;
    for (const ItemDevolucaoCompra& i : this->itens(d.codigo))
        destaDevolucao.insert(i.itemCompra, i.qtdDevolvida);
    Quantidade soma;
    while (itens.proximo()) {
        const int id = static_cast<int>(itens.inteiro(QStringLiteral("ID")));
        const Quantidade restante = qtd(itens, "QTD") - qtd(itens, "DEV") + destaDevolucao.value(id);
        soma += restante;
        if (restante > Quantidade())
            linhas << Linha{id, static_cast<int>(itens.inteiro(QStringLiteral("FK_PRODUTO"))), restante,
                            itens.moeda(QStringLiteral("VL_UNITARIO"))};
    }
    if (soma <= Quantidade())
        return QStringLiteral("Compra já foi devolvida integralmente!");
    Transacao t(m_conexao);
    d.fornecedor = fornecedor;
    d.empresa = m_sessao.empresa;
    d.compra = compra;
    gravar(d);
    for (const Linha& l : linhas) {
        Consulta e(m_conexao,
                   QStringLiteral("SELECT CODIGO FROM DEVOLUCAO_COMPRA_D WHERE FK_DEVOLUCAO_COMPRA_M = :D "
                                  "AND FK_COMPRA_ITEM = :I"));
        e.bind(QStringLiteral(":D"), d.codigo).bind(QStringLiteral(":I"), l.id).executar();
        const int codigo =
            e.proximo() ? static_cast<int>(e.inteiro(QStringLiteral("CODIGO")))
                        : static_cast<int>(proximaChave(m_conexao, QStringLiteral("DEVOLUCAO_COMPRA_D"),
                                                        QStringLiteral("CODIGO")));
        m_conexao.executar(
            QStringLiteral("UPDATE OR INSERT INTO DEVOLUCAO_COMPRA_D (CODIGO, FK_DEVOLUCAO_COMPRA_M, "
                           "ID_PRODUTO, FK_COMPRA_ITEM, QTD_COMPRADA, QTD_DEVOLVIDA, PRECO, TOTAL) "
                           "VALUES (:C, :D, :P, :I, :Q, 0, :PRECO, 0) MATCHING (CODIGO)"),
            {{QStringLiteral(":C"), codigo},
             {QStringLiteral(":D"), d.codigo},
             {QStringLiteral(":P"), l.produto},
             {QStringLiteral(":I"), l.id},
             {QStringLiteral(":Q"), l.restante.toString(3)},
             {QStringLiteral(":PRECO"), l.preco.toString(2)}});
        recalcular(d, l.id);
    }
    t.commit();
    return QString();
}

void DevolucoesCompra::recalcular(DevolucaoCompra& d, int itemCompra) {
    // The purchase item's returned quantity is the sum over every return's rows, open and finished.
    if (itemCompra > 0)
        m_conexao.executar(
            QStringLiteral("UPDATE COMPRA_ITENS SET QTD_DEVOLVIDA = (SELECT COALESCE(SUM(QTD_DEVOLVIDA), "
                           "0) FROM DEVOLUCAO_COMPRA_D WHERE FK_COMPRA_ITEM = :I) WHERE ID = :I"),
            {{QStringLiteral(":I"), itemCompra}});
    Consulta s(m_conexao, QStringLiteral("SELECT COALESCE(SUM(TOTAL), 0) FROM DEVOLUCAO_COMPRA_D WHERE "
                                         "FK_DEVOLUCAO_COMPRA_M = :D"));
    s.bind(QStringLiteral(":D"), d.codigo).executar();
    s.proximo();
    d.total = paraMoeda(s.valor(0));
    m_conexao.executar(QStringLiteral("UPDATE DEVOLUCA_COMPRA_M SET TOTAL = :T WHERE CODIGO = :D"),
                       {{QStringLiteral(":T"), d.total.toString(2)}, {QStringLiteral(":D"), d.codigo}});
}

QString DevolucoesCompra::alterarQuantidade(DevolucaoCompra& d, int item, Quantidade q) {
    for (const ItemDevolucaoCompra& i : itens(d.codigo)) {
        if (i.codigo != item)
            continue;
        if (q < Quantidade())
            return QStringLiteral("Quantidade inválida!");
        if (q > i.qtdComprada)
            return QStringLiteral("Quantidade devolvida não pode ser miaor que a quantidade comprada");
        Transacao t(m_conexao);
        const Currency total = produto<Currency>(q, i.preco, Rounding::HalfAwayFromZero).rounded(2);
        m_conexao.executar(
            QStringLiteral("UPDATE DEVOLUCAO_COMPRA_D SET QTD_DEVOLVIDA = :Q, TOTAL = :T WHERE CODIGO = :C"),
            {{QStringLiteral(":Q"), q.toString(3)},
             {QStringLiteral(":T"), total.toString(2)},
             {QStringLiteral(":C"), item}});
        recalcular(d, i.itemCompra);
        t.commit();
        return QString();
    }
    return QStringLiteral("Item não encontrado!");
}

void DevolucoesCompra::excluirItem(DevolucaoCompra& d, int item) {
    int itemCompra = 0;
    for (const ItemDevolucaoCompra& i : itens(d.codigo))
        if (i.codigo == item)
            itemCompra = i.itemCompra;
    Transacao t(m_conexao);
    m_conexao.executar(
        QStringLiteral("DELETE FROM DEVOLUCAO_COMPRA_D WHERE CODIGO = :C AND FK_DEVOLUCAO_COMPRA_M = :D"),
        {{QStringLiteral(":C"), item}, {QStringLiteral(":D"), d.codigo}});
    recalcular(d, itemCompra);
    t.commit();
}

void DevolucoesCompra::finalizar(DevolucaoCompra& d) {
    if (d.codigo == 0 || itens(d.codigo).isEmpty())
        throw Erro(QStringLiteral("Informe os itens da devolução!"));
    if (d.situacao == QLatin1String("F"))
        throw Erro(QStringLiteral("Devolução finalizada não pode ser alterada!"));
    const auto etapa = [this](const char* e) {
        if (aposEtapa)
            aposEtapa(QLatin1String(e));
    };
    DevolucaoCompra final = d;
    final.situacao = QStringLiteral("F");
    Transacao t(m_conexao);
    gravar(final);
    etapa("situacao");
    catalogo::TDMEstoque estoque(m_conexao, m_sessao);
    estoque.EstoqueDevCompra(d.codigo);
    etapa("estoque");
    estoque.EstoqueGradeDevCompra(d.codigo);
    estoque.ApagaDevolucao_Grade(d.codigo);
    m_conexao.executar(
        QStringLiteral(
            "DELETE FROM DEVOLUCAO_COMPRA_D WHERE FK_DEVOLUCAO_COMPRA_M = :D AND QTD_DEVOLVIDA = 0"),
        {{QStringLiteral(":D"), d.codigo}});
    etapa("itens");
    t.commit();
    d = final;
}

} // namespace ortaga::compras
