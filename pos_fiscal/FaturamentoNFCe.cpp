/*
 * Gathers sales orders and budgets in a batch kept per user in NFCE_DOCUMENTOS, then turns the
 * batch into one NFC-e receipt. Every document passes through the same check when it is added and
 * again when the receipt is generated, because its state may change in between. Generation first
 * commits the numbered header with its access key, then appends the items source by source, and
 * updates the taxes last. A refused source becomes a warning as long as another one is usable.
 */
#include "FaturamentoNFCe.h"

#include "Erro.h"
#include "EstadosVenda.h"
#include "GravaLog.h"
#include "Numerador.h"
#include "Orcamentos.h"
#include "OrtaDFeUtil.h"
#include "ReciboFiscal.h"

#include <QDateTime>

namespace ortaga::pos_fiscal {

FaturamentoNFCe::FaturamentoNFCe(Conexao& conexao, const Sessao& sessao, QString terminal)
    : m_conexao(conexao), m_sessao(sessao), m_terminal(std::move(terminal)) {}

// Empties the batch of the session's user; the rows of other users stay.
void FaturamentoNFCe::abrirLote() {
    m_conexao.executar(QStringLiteral("DELETE FROM NFCE_DOCUMENTOS WHERE ID_USUARIO = :U"),
                       {{QStringLiteral(":U"), m_sessao.usuario}});
}

QList<DocumentoLote> FaturamentoNFCe::lote() {
    // Ordering by CODIGO fixes the sequence in which gerar writes the sources' items to the
    // receipt.
    Consulta c(m_conexao,
               QStringLiteral("SELECT * FROM NFCE_DOCUMENTOS WHERE ID_USUARIO = :U ORDER BY CODIGO"));
    c.bind(QStringLiteral(":U"), m_sessao.usuario).executar();
    QList<DocumentoLote> r;
    while (c.proximo())
        r << DocumentoLote{c.valor(QStringLiteral("CODIGO")).toInt(), c.texto(QStringLiteral("TIPO")),
                           c.valor(QStringLiteral("NUMERO")).toInt(), c.moeda(QStringLiteral("SUBTOTAL")),
                           c.moeda(QStringLiteral("DESCONTO")),       c.moeda(QStringLiteral("ACRESCIMO")),
                           c.moeda(QStringLiteral("TOTAL"))};
    return r;
}

// Text that is not a number converts to 0, which fonte refuses as not found. Since fonte runs
// before the duplicate test, a document that can no longer be invoiced raises even when it is
// already in the batch.
void FaturamentoNFCe::adicionar(const QString& numeroTexto, bool orcamento) {
    const DocumentoLote d = fonte(numeroTexto.trimmed().toInt(), orcamento);
    // A repeat is ignored silently. Type and number are compared together, so order 15 and budget
    // 15 can both be in the batch.
    for (const DocumentoLote& x : lote())
        if (x.numero == d.numero && x.tipo == d.tipo)
            return;
    const qint64 codigo =
        proximaChave(m_conexao, QStringLiteral("NFCE_DOCUMENTOS"), QStringLiteral("CODIGO"));
    m_conexao.executar(
        QStringLiteral("INSERT INTO NFCE_DOCUMENTOS (CODIGO, TIPO, NUMERO, SUBTOTAL, DESCONTO, "
                       "ACRESCIMO, TOTAL, ID_USUARIO) VALUES (:C, :T, :N, :S, :D, :A, :TO, :U)"),
        {{QStringLiteral(":C"), codigo},
         {QStringLiteral(":T"), d.tipo},
         {QStringLiteral(":N"), d.numero},
         {QStringLiteral(":S"), d.subtotal.toString(4)},
         {QStringLiteral(":D"), d.desconto.toString(4)},
         {QStringLiteral(":A"), d.acrescimo.toString(4)},
         {QStringLiteral(":TO"), d.total.toString(4)},
         {QStringLiteral(":U"), m_sessao.usuario}});
}

// Reads the document's amounts and raises Erro when it may not be invoiced. gerar calls it for
// that check alone and discards the result.
DocumentoLote FaturamentoNFCe::fonte(int numero, bool orcamento) {
    DocumentoLote d;
    d.numero = numero;
    // Only documents of the session's company are invoiced by it.
    if (orcamento) {
        const auto o = orcamentos::Orcamentos(m_conexao, m_sessao.empresa).abrir(numero);
        if (!o || numero <= 0 || o->FKEMPRESA != m_sessao.empresa)
            throw Erro(QStringLiteral("Orçamento não foi localizado!"));
        // Trimmed so that padding blanks in the stored letter do not defeat the comparison.
        if (o->SITUACAO.trimmed() == QLatin1String("C"))
            throw Erro(QStringLiteral("Orçamento %1 está cancelado e não pode ser faturado!").arg(numero));
        if (o->SITUACAO.trimmed() == QLatin1String("I"))
            throw Erro(QStringLiteral("Orçamento %1 já foi faturado!").arg(numero));
        d.tipo = QStringLiteral("ORCAMENTO");
        d.subtotal = o->TOTAL;
        d.desconto = o->DESCONTO;
        d.total = o->TOTAL;
    } else {
        const auto v = ReciboFiscal(m_conexao).lerVendaFonte(numero);
        if (!v || numero <= 0 || v->empresa != m_sessao.empresa)
            throw Erro(QStringLiteral("Pedido não foi localizado!"));
        if (pos::SituacaoVenda::daLetra(v->situacao) == pos::SituacaoVenda::Valor::Cancelada)
            throw Erro(QStringLiteral("Pedido %1 está cancelado e não pode ser faturado!").arg(numero));
        // An order counts as invoiced only through a receipt in "T" or "O" that holds a key;
        // receipts in other situations do not block it.
        Consulta n(m_conexao, QStringLiteral("SELECT FIRST 1 NUMERO FROM NFCE_MASTER WHERE FK_VENDA = :V AND "
                                             "SITUACAO IN ('T', 'O') AND CHAVE IS NOT NULL ORDER BY CODIGO"));
        n.bind(QStringLiteral(":V"), numero).executar();
        if (n.proximo())
            throw Erro(QStringLiteral("Pedido %1 já foi faturado na NFC-e nº %2!")
                           .arg(numero)
                           .arg(n.valor(0).toInt()));
        // The lookup is supplied from outside. Left unset, it counts as 0, meaning no NF-e, and
        // the test passes.
        if (const int nfe = notaFiscalDaVenda ? notaFiscalDaVenda(numero) : 0)
            throw Erro(QStringLiteral("Pedido %1 já foi faturado na NF-e nº %2!").arg(numero).arg(nfe));
        d.tipo = QStringLiteral("PEDIDO");
        d.subtotal = v->subtotal;
        d.desconto = v->desconto;
        d.acrescimo = v->acrescimo;
        d.total = v->total;
    }
    return d;
}

// The user is part of the condition, so a code from another user's batch deletes nothing.
void FaturamentoNFCe::excluir(int codigo) {
    m_conexao.executar(QStringLiteral("DELETE FROM NFCE_DOCUMENTOS WHERE CODIGO = :C AND ID_USUARIO = :U"),
                       {{QStringLiteral(":C"), codigo}, {QStringLiteral(":U"), m_sessao.usuario}});
}

// Builds the receipt and returns its code with the warnings. It raises only before the header is
// written if no document is usable; after that, an Erro while adding a source's items becomes a
// warning.
ResultadoLote FaturamentoNFCe::gerar() {
    QList<DocumentoLote> documentos;
    QStringList recusados;
    for (const DocumentoLote& d : lote()) {
        // Cancelled or invoiced since it was added: left out, with its reason.
        try {
            fonte(d.numero, d.tipo == QLatin1String("ORCAMENTO"));
            documentos << d;
        } catch (const Erro& e) {
            recusados << e.mensagem();
        }
    }
    // An empty batch gets the general message; a batch refused in full gets each document's reason
    // on its own line.
    if (documentos.isEmpty())
        throw Erro(recusados.isEmpty() ? QStringLiteral("Nenhum documento para importar!")
                                       : recusados.join(QStringLiteral("\r\n")));
    ReciboFiscal recibos(m_conexao);
    const ConfigRecibo config = recibos.lerConfig(m_sessao.empresa, m_terminal);
    Consulta e(m_conexao,
               QStringLiteral("SELECT CNPJ, ID_UF, ID_CAIXA_GERAL FROM EMPRESA WHERE CODIGO = :E"));
    e.bind(QStringLiteral(":E"), m_sessao.empresa).executar();
    e.proximo();
    // The access key takes the CNPJ without punctuation, so only digits are kept: "12.345/0"
    // becomes "123450".
    QString cnpj;
    for (QChar ch : e.texto(QStringLiteral("CNPJ")))
        if (ch.isDigit())
            cnpj += ch;
    const int uf = e.valor(QStringLiteral("ID_UF")).toInt();
    const QVariant caixa = e.valor(QStringLiteral("ID_CAIXA_GERAL"));
    Consulta p(m_conexao, QStringLiteral("SELECT CLIENTE_PADRAO FROM VENDAS_PARAMETROS WHERE EMPRESA = :E"));
    p.bind(QStringLiteral(":E"), m_sessao.empresa).executar();
    // Without a parameter row the customer stays a null value and is stored as such.
    const QVariant cliente = p.proximo() ? p.valor(0) : QVariant();

    // Taken once, so that the date inside the access key and the dates in the receipt's row cannot
    // differ around midnight.
    const QDateTime agora = QDateTime::currentDateTime();
    ResultadoLote r;
    r.avisos = recusados;
    {
        // The starting-number switch, the number and the header row are committed together.
        Transacao tr(m_conexao);
        qint64 candidato = 0;
        if (config.usarNumeroInicial) {
            bool ok = false;
            candidato = config.numeracaoInicial.trimmed().toLongLong(&ok);
            if (!ok)
                candidato = 1;
            // The configured starting number is used for one receipt only; switching it off here
            // makes the next one continue from the series.
            m_conexao.executar(
                QStringLiteral("UPDATE VENDAS_TERMINAIS SET USAR_NUMERO_INICIAL = 'N' WHERE NOME = :N"),
                {{QStringLiteral(":N"), m_terminal}});
        } else {
            // With 120 as the series' highest number the candidate is 121. A result of 0 means the
            // series has none yet, so the configured start is used; text that is not a number
            // gives 0 and is raised to 1 below.
            const qint64 n = maiorNumeroDaSerie(m_conexao, config.serie, m_sessao.empresa);
            candidato = n != 0 ? n + 1 : config.numeracaoInicial.trimmed().toLongLong();
        }
        if (candidato < 1)
            candidato = 1;
        // The number returned, not the candidate, goes into both the key and the row. The
        // reservation is scoped by series and company, as in "SERIE=1;EMPRESA=2".
        const qint64 numero = reservarNumero(
            m_conexao, QStringLiteral("NFCE_MASTER"), QStringLiteral("NUMERO"),
            QStringLiteral("SERIE=%1;EMPRESA=%2").arg(config.serie).arg(m_sessao.empresa), candidato);
        // This code is part of the access key and is also stored, padded to eight digits: 1234 is
        // written as "00001234".
        const int cnf = fiscal::OrtaDFeUtil::GerarCodigoDFe(int(numero), 8);
        // The key of the document it will be: the list shows it under "Gravados" and F5 sends it.
        const QString chave = fiscal::OrtaDFeUtil::GerarChaveAcesso(uf, agora, cnpj, config.serie.toInt(),
                                                                    int(numero), 1, cnf, 65);
        r.recibo = int(proximaChave(m_conexao, QStringLiteral("NFCE_MASTER"), QStringLiteral("CODIGO")));
        m_conexao.executar(
            QStringLiteral(
                "INSERT INTO NFCE_MASTER (CODIGO, SERIE, NUMERO, CNF, CHAVE, MODELO, SITUACAO, FKEMPRESA, "
                "ID_EMITENTE, DATA_EMISSAO, DATA_SAIDA, HORA_EMISSAO, ID_CLIENTE, FK_USUARIO, FK_CAIXA, "
                "FK_VENDEDOR, TIPO_DESCONTO, SUBTOTAL, DINHEIRO, TROCO, DESCONTO, OUTROS, TOTAL, "
                "AMBIENTE) VALUES (:C, :S, :N, :CNF, :K, '65', 'G', :E, :E2, :D, :D2, :H, :CL, :U, "
                ":CX, 1, 'D', :SUB, 0, 0, 0, 0, 0, :A)"),
            {{QStringLiteral(":C"), r.recibo},
             {QStringLiteral(":S"), config.serie},
             {QStringLiteral(":N"), numero},
             {QStringLiteral(":CNF"), QStringLiteral("%1").arg(cnf, 8, 10, QLatin1Char('0'))},
             {QStringLiteral(":K"), chave},
             {QStringLiteral(":E"), m_sessao.empresa},
             {QStringLiteral(":E2"), m_sessao.empresa},
             {QStringLiteral(":D"), agora.date()},
             {QStringLiteral(":D2"), agora.date()},
             {QStringLiteral(":H"), agora.time()},
             {QStringLiteral(":CL"), cliente},
             {QStringLiteral(":U"), m_sessao.usuario},
             {QStringLiteral(":CX"), caixa},
             {QStringLiteral(":SUB"), documentos.first().total.toString(2)},
             {QStringLiteral(":A"), config.ambiente}});
        tr.commit();
    }
    // The item counter runs on across all sources, so the receipt has one continuous numbering.
    int item = 1;
    for (const DocumentoLote& d : documentos) {
        QList<ItemFonte> itens;
        if (d.tipo == QLatin1String("ORCAMENTO")) {
            // Budget quantities are converted to Currency, with halves rounded away from zero.
            for (const orcamentos::ItemOrcamento& i :
                 orcamentos::Orcamentos(m_conexao, m_sessao.empresa).itens(d.numero))
                itens << ItemFonte{i.FK_PRODUTO, i.QTD.to<Currency>(Rounding::HalfAwayFromZero),
                                   i.PRECO,      i.TOTAL,
                                   i.DESCONTO,   Currency()};
        } else if (const auto v = recibos.lerVendaFonte(d.numero)) {
            itens = v->itens;
        }
        try {
            item = recibos.AcrescentaItens(r.recibo, item, itens, m_sessao.empresa, m_terminal);
        } catch (const Erro& falha) {
            // The rest of this source is left out; the next one goes on.
            GravaLog(QStringLiteral("Erro -299: ") + falha.mensagem());
            r.avisos << falha.mensagem();
            // The failed call returned no next number, so it is read from the rows present: if the
            // highest stored item is 4, the next source starts at 5.
            Consulta n(
                m_conexao,
                QStringLiteral("SELECT COALESCE(MAX(ITEM), 0) + 1 FROM NFCE_DETALHE WHERE FKVENDA = :C"));
            n.bind(QStringLiteral(":C"), r.recibo).executar();
            item = n.proximo() ? n.valor(0).toInt() : item;
        }
    }
    // Runs once, after the last source, so that it covers the items of them all.
    recibos.AtualizaImpostosNFCe(r.recibo, m_sessao.empresa, m_terminal);
    return r;
}

} // namespace ortaga::pos_fiscal
