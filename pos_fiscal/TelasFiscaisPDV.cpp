#include "TelasFiscaisPDV.h"

#include "Erro.h"
#include "OrtaNFeDANFeESCPOS.h"
#include "OrtaNFeNotasFiscais.h"

#include <QHash>

namespace ortaga::pos_fiscal {

QList<ItemSemEstoque> itensSemEstoqueFiscal(Conexao& conexao, int venda) {
    Consulta c(conexao,
               QStringLiteral("SELECT VD.CODIGO, VD.ITEM, VD.ID_PRODUTO, PRO.DESCRICAO, VD.QTD, "
                              "COALESCE(PRO.QTD_FISCAL, 0) AS QTD_FISCAL, VD.PRECO, VD.TOTAL FROM "
                              "VENDAS_DETALHE VD LEFT JOIN PRODUTO PRO ON PRO.CODIGO = VD.ID_PRODUTO "
                              "WHERE VD.FKVENDA = :V AND COALESCE(PRO.QTD_FISCAL, 0) < VD.QTD AND "
                              "COALESCE(VD.CANCELADO, 'N') <> 'S' ORDER BY VD.ITEM"));
    c.bind(QStringLiteral(":V"), venda).executar();
    QList<ItemSemEstoque> r;
    while (c.proximo()) {
        ItemSemEstoque i;
        i.codigo = c.valor(QStringLiteral("CODIGO")).toInt();
        i.item = c.valor(QStringLiteral("ITEM")).toInt();
        i.produto = c.valor(QStringLiteral("ID_PRODUTO")).toInt();
        i.descricao = c.texto(QStringLiteral("DESCRICAO"));
        i.qtd = c.moeda(QStringLiteral("QTD"));
        i.qtdFiscal = c.moeda(QStringLiteral("QTD_FISCAL"));
        i.preco = c.moeda(QStringLiteral("PRECO"));
        i.total = c.moeda(QStringLiteral("TOTAL"));
        r << i;
    }
    return r;
}

int substituirSemEstoque(Conexao& conexao, int venda) {
    const QList<ItemSemEstoque> itens = itensSemEstoqueFiscal(conexao, venda);
    if (itens.isEmpty())
        return 0;
    Consulta e(conexao, QStringLiteral("SELECT FKEMPRESA FROM VENDAS_MASTER WHERE CODIGO = :V"));
    e.bind(QStringLiteral(":V"), venda).executar();
    const int empresa = e.proximo() ? e.valor(0).toInt() : 0;

    struct Candidato {
        int codigo;
        Currency saldo;
    };
    QList<Candidato> candidatos;
    Consulta p(conexao,
               QStringLiteral("SELECT CODIGO, QTD_FISCAL FROM PRODUTO WHERE EMPRESA = :E AND ATIVO = 'S' "
                              "AND COALESCE(COMPOSICAO, 'N') <> 'S' AND COALESCE(SERVICO, 'N') <> 'S' AND "
                              "QTD_FISCAL > 1 ORDER BY QTD_FISCAL DESC, CODIGO"));
    p.bind(QStringLiteral(":E"), empresa).executar();
    while (p.proximo())
        candidatos.append({p.valor(0).toInt(), p.moeda(QStringLiteral("QTD_FISCAL"))});

    Transacao tr(conexao);
    for (const ItemSemEstoque& i : itens) {
        auto it = std::find_if(candidatos.begin(), candidatos.end(), [&](const Candidato& c) {
            return c.codigo != i.produto && !(c.saldo < i.qtd);
        });
        if (it == candidatos.end())
            throw Erro(QStringLiteral("Não existem produtos com Estoque Fiscal!"));
        it->saldo = it->saldo - i.qtd;
        conexao.executar(
            QStringLiteral("UPDATE VENDAS_DETALHE SET ID_PRODUTO_SIMILAR = :P WHERE CODIGO = :C"),
            {{QStringLiteral(":P"), it->codigo}, {QStringLiteral(":C"), i.codigo}});
    }
    tr.commit();
    return int(itens.size());
}

QList<NFCeReimpressao> listarNFCeReimpressao(Conexao& conexao, int empresa, const QDate& inicio,
                                             const QDate& fim) {
    Consulta c(conexao,
               QStringLiteral("SELECT VM.CODIGO, VM.NUMERO, VM.SERIE, VM.DATA_EMISSAO, PES.RAZAO, VM.TOTAL "
                              "FROM NFCE_MASTER VM LEFT JOIN PESSOA PES ON PES.CODIGO = VM.ID_CLIENTE "
                              "WHERE VM.FKEMPRESA = :E AND VM.DATA_EMISSAO BETWEEN :D1 AND :D2 AND "
                              "VM.SITUACAO IN ('T', 'O') ORDER BY VM.NUMERO DESC, VM.SERIE"));
    c.bind(QStringLiteral(":E"), empresa)
        .bind(QStringLiteral(":D1"), inicio)
        .bind(QStringLiteral(":D2"), fim)
        .executar();
    QList<NFCeReimpressao> r;
    while (c.proximo()) {
        NFCeReimpressao n;
        n.codigo = c.valor(QStringLiteral("CODIGO")).toInt();
        n.numero = c.valor(QStringLiteral("NUMERO")).toInt();
        n.serie = c.texto(QStringLiteral("SERIE"));
        n.emissao = c.valor(QStringLiteral("DATA_EMISSAO")).toDate();
        n.cliente = c.texto(QStringLiteral("RAZAO"));
        n.total = c.moeda(QStringLiteral("TOTAL"));
        r << n;
    }
    return r;
}

void ReimprimirNFCe(Conexao& conexao, TdmNFe& dm, int empresa, int codigo, const QString& terminal) {
    Consulta c(conexao,
               QStringLiteral("SELECT XML, SITUACAO FROM NFCE_MASTER WHERE CODIGO = :C AND FKEMPRESA = :E"));
    c.bind(QStringLiteral(":C"), codigo).bind(QStringLiteral(":E"), empresa).executar();
    if (!c.proximo() || c.texto(QStringLiteral("XML")).trimmed().isEmpty())
        throw Erro(QStringLiteral("NFCe não encontrada!"));
    const QString situacao = c.texto(QStringLiteral("SITUACAO"));
    fiscal::nfe::TOrtaNFe& nfe = dm.OrtaNFe();
    nfe.NotasFiscais().Clear();
    nfe.NotasFiscais().LoadFromString(c.texto(QStringLiteral("XML")));
    if (nfe.NotasFiscais().Count() == 0)
        throw Erro(QStringLiteral("NFCe não encontrada!"));
    dm.SetTerminal(terminal);
    dm.ImpressoraBobina(QStringLiteral("NFCe"));
    fiscal::danfe::TOrtaNFeDANFeESCPOS danfe;
    danfe.PosPrinter = &dm.OrtaPosPrinter();
    danfe.SetOrtaNFE(&nfe);
    danfe.NFeCancelada = situacao == QLatin1String("C");
    const int vias = situacao == QLatin1String("O") ? 2 : 1;
    for (int via = 0; via < vias; ++via) {
        danfe.ViaConsumidor = vias == 1 || via == 0;
        danfe.ImprimirDANFE(&nfe.NotasFiscais()[0].NFe());
    }
    danfe.SetOrtaNFE(nullptr);
}

} // namespace ortaga::pos_fiscal
