/*
 * Computes the row digests of fiscal receipts and keeps the daily payment accumulators with
 * theirs. The functions that build field texts turn a row into an ordered list, and
 * digestoRegistro reduces that list to the value stored in HASH; digestoConfere repeats the step
 * to compare. GerarRegistroJ1 reads a receipt's header and items, then writes their digests
 * together. Payments come either from the receipt's sale, through acumular, or from the caller,
 * through AcumularPagamentos; both paths end in acumularLista, which updates or inserts
 * accumulator rows in one transaction. Failures in the database work are logged and raised again
 * with the support line.
 */
#include "RegistrosPAF.h"

#include "DigestoRegistro.h"
#include "DocumentosNFCe.h"
#include "Erro.h"
#include "FechaVenda.h"
#include "FormatoNumero.h"
#include "GravaLog.h"
#include "Numerador.h"
#include "PosFiscalInterno.h"
#include "Sessao.h"

namespace ortaga::pos_fiscal {

namespace {

const QString kSuportePAF = QStringLiteral("\r\nEntre em contato com o suporte técnico!");

// A value that gives no number counts as not positive, like zero and negatives, so a null discount
// sets no flag in camposJ1.
bool positivo(const QVariant& v) {
    const auto n = numeroExato(v);
    return n && n->raw > 0;
}

// Reads a null column as 0, so a null NUMERO enters the digest as "0" and a null FK_VENDA looks
// for the payments of sale 0.
int inteiroDe(const Consulta& c, const char* coluna) {
    return c.nulo(QLatin1String(coluna)) ? 0 : c.valor(QLatin1String(coluna)).toInt();
}

} // namespace

// Only "T" carries the rate; another ST is returned trimmed and the rate is ignored.
QString totalizadorParcial(const QString& st, const QVariant& aliquota) {
    const QString s = st.trimmed();
    if (s != QLatin1String("T"))
        return s;
    // The fewest decimals that keep the value, then without the separator: 18.0000 is 18, 12.5000 is 125.
    QString texto = numeroExato(aliquota).value_or(NumeroExato{}).toString();
    // Zeros are cut only after a decimal point: without this test a rate held as 20 would lose its
    // own zero and give "T2". With it, 20.00 loses two zeros, then the point, and gives "T20".
    if (texto.contains(QLatin1Char('.'))) {
        while (texto.endsWith(QLatin1Char('0')))
            texto.chop(1);
        if (texto.endsWith(QLatin1Char('.')))
            texto.chop(1);
    }
    texto.remove(QLatin1Char('.'));
    texto.remove(QLatin1Char('-'));
    return QStringLiteral("T") + texto;
}

// The position of each text is part of the digest: moving, adding or dropping one changes the
// result for rows already stored. Absent flags stay in the list as empty texts for the same
// reason. When discount and surcharge are both positive, both "V" flags are set but the single
// letter is "D", because the discount is tested first.
QStringList camposJ1(const MestreJ1& m) {
    const bool desconto = positivo(m.desconto);
    const bool acrescimo = positivo(m.acrescimo);
    // A stored emission type wins over the status. Only when it is null or was never set does the
    // status decide: 9 for an off-line receipt, 1 for the others.
    const int tipoEmissao = m.tipoEmissao.isNull() || !m.tipoEmissao.isValid()
                                ? (EstadoNFCe::daLetra(m.situacao) == EstadoNFCe::Contingencia ? 9 : 1)
                                : m.tipoEmissao.toInt();
    return {dataDigesto(m.emissao),
            numeroDigesto(m.subtotal),
            numeroDigesto(m.desconto),
            desconto ? QStringLiteral("V") : QString(),
            numeroDigesto(m.acrescimo),
            acrescimo ? QStringLiteral("V") : QString(),
            numeroDigesto(m.total),
            EstadoNFCe::daLetra(m.situacao) == EstadoNFCe::Cancelado ? QStringLiteral("S")
                                                                     : QStringLiteral("N"),
            desconto ? QStringLiteral("D") : (acrescimo ? QStringLiteral("A") : QString()),
            m.nomeCliente.trimmed(),
            algarismos(m.cpfNota),
            QString::number(m.numero),
            m.serie,
            m.chave,
            QStringLiteral("1"),
            QString::number(tipoEmissao)};
}

// An item's digest also covers the header's date, number, series and key. Changing one of these in
// NFCE_MASTER therefore makes the item digests stale as well as the header's, and GerarRegistroJ1
// has to run again.
QStringList camposJ2(const MestreJ1& m, const ItemJ2& i) {
    return {dataDigesto(m.emissao),
            QString::number(i.item),
            QString::number(i.produto),
            i.descricao.trimmed(),
            numeroDigesto(i.qtd),
            i.unidade.trimmed(),
            numeroDigesto(i.preco),
            numeroDigesto(i.desconto),
            numeroDigesto(i.acrescimo),
            numeroDigesto(i.total),
            totalizadorParcial(i.st, i.aliquota),
            QString::number(i.nDecimal),
            QString::number(i.precoNDecimal),
            QString::number(m.numero),
            m.serie,
            m.chave,
            QStringLiteral("1")};
}

QStringList camposPagamentoAcum(const QDate& dia, const QString& meio, int tipoDoc, const QVariant& valor) {
    return {dataDigesto(dia), meio.trimmed(), QString::number(tipoDoc), numeroDigesto(valor)};
}

// `aparar` strips surrounding blanks from the stored text only; the computed digest is compared as
// it comes. Without it, a value read back with padding would not match.
bool digestoConfere(const QStringList& campos, const QString& gravado, bool aparar) {
    return digestoRegistro(campos) == (aparar ? gravado.trimmed() : gravado);
}

// Amounts stay as the QVariant the query returned, so the digest helpers see the value as read,
// null included. A receipt that does not exist raises an error instead of giving an empty header
// that would still produce a digest.
MestreJ1 lerMestreJ1(const Conexao& conexao, int recibo) {
    Consulta c(conexao, QStringLiteral("SELECT DATA_EMISSAO, SUBTOTAL, DESCONTO, ACRESCIMO, TOTAL, SITUACAO, "
                                       "NOME_CLIENTE, CPF_NOTA, NUMERO, SERIE, CHAVE, TIPO_EMISSAO FROM "
                                       "NFCE_MASTER WHERE CODIGO = :C"));
    c.bind(QStringLiteral(":C"), recibo).executar();
    if (!c.proximo())
        throw Erro(QStringLiteral("Cupom fiscal %1 não encontrado.").arg(recibo));
    MestreJ1 m;
    m.emissao = c.valor(QStringLiteral("DATA_EMISSAO")).toDate();
    m.subtotal = c.valor(QStringLiteral("SUBTOTAL"));
    m.desconto = c.valor(QStringLiteral("DESCONTO"));
    m.acrescimo = c.valor(QStringLiteral("ACRESCIMO"));
    m.total = c.valor(QStringLiteral("TOTAL"));
    m.situacao = c.texto(QStringLiteral("SITUACAO"));
    m.nomeCliente = c.texto(QStringLiteral("NOME_CLIENTE"));
    m.cpfNota = c.texto(QStringLiteral("CPF_NOTA"));
    m.numero = inteiroDe(c, "NUMERO");
    m.serie = c.texto(QStringLiteral("SERIE"));
    m.chave = c.texto(QStringLiteral("CHAVE"));
    // Left unset when the column is null: camposJ1 then derives the type from the status. Storing
    // 0 here would put "0" in the digest instead.
    if (!c.nulo(QStringLiteral("TIPO_EMISSAO")))
        m.tipoEmissao = c.valor(QStringLiteral("TIPO_EMISSAO")).toInt();
    return m;
}

// CODIGO breaks ties between items that share an ITEM number, which makes the order repeatable.
// GerarRegistroJ1 depends on that order. A receipt without items gives an empty list.
QList<ItemJ2> lerItensJ2(const Conexao& conexao, int recibo) {
    Consulta c(conexao,
               QStringLiteral("SELECT CODIGO, ITEM, ID_PRODUTO, DESCRICAO_PROD, QTD, UNIDADE, PRECO, "
                              "VDESCONTO, VACRESCIMO, TOTAL, ST, ALIQ_ICMS, N_DECIMAL, PRECO_NDECIMAL "
                              "FROM NFCE_DETALHE WHERE FKVENDA = :C ORDER BY ITEM, CODIGO"));
    c.bind(QStringLiteral(":C"), recibo).executar();
    QList<ItemJ2> r;
    while (c.proximo()) {
        ItemJ2 i;
        i.item = inteiroDe(c, "ITEM");
        i.produto = inteiroDe(c, "ID_PRODUTO");
        i.descricao = c.texto(QStringLiteral("DESCRICAO_PROD"));
        i.unidade = c.texto(QStringLiteral("UNIDADE"));
        i.st = c.texto(QStringLiteral("ST"));
        i.qtd = c.valor(QStringLiteral("QTD"));
        i.preco = c.valor(QStringLiteral("PRECO"));
        i.desconto = c.valor(QStringLiteral("VDESCONTO"));
        i.acrescimo = c.valor(QStringLiteral("VACRESCIMO"));
        i.total = c.valor(QStringLiteral("TOTAL"));
        i.aliquota = c.valor(QStringLiteral("ALIQ_ICMS"));
        i.nDecimal = inteiroDe(c, "N_DECIMAL");
        i.precoNDecimal = inteiroDe(c, "PRECO_NDECIMAL");
        r << i;
    }
    return r;
}

// Reading comes before the transaction, which holds only the updates. The commit follows the last
// item, so an error on one row skips it for the header too.
void GerarRegistroJ1(Conexao& conexao, int recibo) {
    try {
        const MestreJ1 m = lerMestreJ1(conexao, recibo);
        // ItemJ2 does not carry the row's CODIGO, so the keys are read apart and matched by
        // position. Filter and ORDER BY must stay equal to those of lerItensJ2; changing one alone
        // would write digests on the wrong rows.
        Consulta codigos(conexao, QStringLiteral("SELECT CODIGO FROM NFCE_DETALHE WHERE FKVENDA = :C "
                                                 "ORDER BY ITEM, CODIGO"));
        codigos.bind(QStringLiteral(":C"), recibo).executar();
        QList<int> linhas;
        while (codigos.proximo())
            linhas << codigos.valor(0).toInt();
        const QList<ItemJ2> itens = lerItensJ2(conexao, recibo);
        Transacao tr(conexao);
        conexao.executar(
            QStringLiteral("UPDATE NFCE_MASTER SET HASH = :H WHERE CODIGO = :C"),
            {{QStringLiteral(":H"), digestoRegistro(camposJ1(m))}, {QStringLiteral(":C"), recibo}});
        // Position i is the same row in both lists. The double bound keeps the index inside the
        // shorter one.
        for (int i = 0; i < itens.size() && i < linhas.size(); ++i)
            conexao.executar(QStringLiteral("UPDATE NFCE_DETALHE SET HASH = :H WHERE CODIGO = :C"),
                             {{QStringLiteral(":H"), digestoRegistro(camposJ2(m, itens[i]))},
                              {QStringLiteral(":C"), linhas[i]}});
        tr.commit();
    } catch (const std::exception& e) {
        GravaLog(QStringLiteral("Erro -291: ") + mensagemDe(e));
        throw Erro(QStringLiteral("Erro: ") + mensagemDe(e) + kSuportePAF);
    }
}

namespace {

// The payments to accumulate and the company and day that, with the means and the document type,
// select their PAGAMENTO_ACUM row.
struct ReciboPagamentos {
    int empresa = 0;
    QDate dia;
    QList<pos::LinhaPagamento> pagamentos;
};

// The day is the receipt's DATA_EMISSAO, not the current date, so a reversal made on a later day
// still reaches the row that received the payments. Payment lines of zero or less are left out.
ReciboPagamentos lerPagamentos(Conexao& conexao, int recibo) {
    Consulta c(conexao,
               QStringLiteral("SELECT FKEMPRESA, FK_VENDA, DATA_EMISSAO FROM NFCE_MASTER WHERE CODIGO = :C"));
    c.bind(QStringLiteral(":C"), recibo).executar();
    if (!c.proximo())
        throw Erro(QStringLiteral("Cupom fiscal %1 não encontrado.").arg(recibo));
    ReciboPagamentos r;
    r.empresa = inteiroDe(c, "FKEMPRESA");
    r.dia = c.valor(QStringLiteral("DATA_EMISSAO")).toDate();
    const int venda = inteiroDe(c, "FK_VENDA");
    const Sessao sessao;
    for (const pos::LinhaPagamento& p : pos::FechaVenda(conexao, sessao).linhas(venda))
        if (p.valor > Currency())
            r.pagamentos << p;
    return r;
}

// Adds `valor` (negative: subtracts) to the accumulator of the day, means and type, and writes its digest
// from the value it ends with. The increment is done by the database on the locked row, so a second
// terminal waits for this one instead of writing over it. False when there is no row (nothing changed).
bool somarAcumulador(Conexao& conexao, const ReciboPagamentos& r, const QString& meio, int tipoDoc,
                     Currency valor) {
    // The same four values select the row in the UPDATE and in the SELECT that follows. The amount
    // goes into a copy, since the SELECT has no :V parameter.
    const Parametros chave{{QStringLiteral(":D"), r.dia},
                           {QStringLiteral(":M"), meio},
                           {QStringLiteral(":T"), tipoDoc},
                           {QStringLiteral(":E"), r.empresa}};
    Parametros soma = chave;
    soma.emplace_back(QStringLiteral(":V"), valor.toString());
    const int linhas = conexao.executar(
        QStringLiteral("UPDATE PAGAMENTO_ACUM SET VALOR_ACUM = COALESCE(VALOR_ACUM, 0) + "
                       "CAST(:V AS NUMERIC(18,2)) WHERE DT_MOV = :D AND MEIO_PAGAMENTO = :M AND "
                       "TIPO_DOC = :T AND FKEMPRESA = :E"),
        soma);
    if (linhas == 0)
        return false;
    // Read after the update so that the digest covers the sum the database stored: with 100.00 in
    // the row and 25.00 added, it is computed from 125.00. Computing it from a value read earlier
    // could miss another terminal's addition.
    Consulta c(conexao,
               QStringLiteral("SELECT CODIGO, DT_MOV, MEIO_PAGAMENTO, VALOR_ACUM FROM PAGAMENTO_ACUM "
                              "WHERE DT_MOV = :D AND MEIO_PAGAMENTO = :M AND TIPO_DOC = :T AND "
                              "FKEMPRESA = :E"));
    c.bind(chave).executar();
    while (c.proximo())
        conexao.executar(QStringLiteral("UPDATE PAGAMENTO_ACUM SET HASH = :H WHERE CODIGO = :C"),
                         {{QStringLiteral(":H"), digestoRegistro(camposPagamentoAcum(
                                                     c.valor(QStringLiteral("DT_MOV")).toDate(),
                                                     c.texto(QStringLiteral("MEIO_PAGAMENTO")), tipoDoc,
                                                     c.valor(QStringLiteral("VALOR_ACUM"))))},
                          {QStringLiteral(":C"), c.valor(QStringLiteral("CODIGO"))}});
    return true;
}

// Payments are applied one by one, so repeated means add up. With no row for the day, 30.00 and
// 20.00 in the same means insert a row with 30.00, then the second finds it and leaves 50.00. The
// commit comes after the last payment.
void acumularLista(Conexao& conexao, const ReciboPagamentos& r, int tipoDoc, bool estorno) {
    try {
        Transacao tr(conexao);
        for (const pos::LinhaPagamento& p : r.pagamentos) {
            const QString meio = p.descricao.trimmed();
            // The result is ignored on purpose: a reversal without a row has nothing to subtract
            // from, and falling through to the insert would create a row holding the reversed
            // payment as if it had been received.
            if (estorno) {
                somarAcumulador(conexao, r, meio, tipoDoc, Currency() - p.valor);
                continue;
            }
            if (somarAcumulador(conexao, r, meio, tipoDoc, p.valor))
                continue;
            const qint64 codigo =
                proximaChave(conexao, QStringLiteral("PAGAMENTO_ACUM"), QStringLiteral("CODIGO"));
            // The inner try catches only database errors of the insert. The addition is then tried
            // again as an update; if there is still no row, the cause was something else and the
            // insert's error goes on to the outer handler.
            try {
                conexao.executar(
                    QStringLiteral("INSERT INTO PAGAMENTO_ACUM (CODIGO, MEIO_PAGAMENTO, DT_MOV, TIPO_DOC, "
                                   "VALOR_ACUM, HASH, FKEMPRESA) VALUES (:C, :M, :D, :T, :V, :H, :E)"),
                    {{QStringLiteral(":C"), codigo},
                     {QStringLiteral(":M"), meio},
                     {QStringLiteral(":D"), r.dia},
                     {QStringLiteral(":T"), tipoDoc},
                     {QStringLiteral(":V"), p.valor.toString()},
                     {QStringLiteral(":H"),
                      digestoRegistro(camposPagamentoAcum(r.dia, meio, tipoDoc, p.valor.toString()))},
                     {QStringLiteral(":E"), r.empresa}});
            } catch (const ErroBanco&) {
                // Another terminal created the day's row meanwhile (the unique index refused this one).
                if (!somarAcumulador(conexao, r, meio, tipoDoc, p.valor))
                    throw;
            }
        }
        tr.commit();
    } catch (const std::exception& e) {
        GravaLog(QStringLiteral("Erro -290: ") + mensagemDe(e));
        throw Erro(QStringLiteral("Erro: ") + mensagemDe(e) + kSuportePAF);
    }
}

// Only the reading is guarded here. acumularLista has its own handler, and calling it inside this
// try would log its error twice and repeat the prefix and the support line in the message.
void acumular(Conexao& conexao, int recibo, int tipoDoc, bool estorno) {
    ReciboPagamentos r;
    try {
        r = lerPagamentos(conexao, recibo);
    } catch (const std::exception& e) {
        GravaLog(QStringLiteral("Erro -290: ") + mensagemDe(e));
        throw Erro(QStringLiteral("Erro: ") + mensagemDe(e) + kSuportePAF);
    }
    acumularLista(conexao, r, tipoDoc, estorno);
}

} // namespace

void GerarPagamentoAcum(Conexao& conexao, int recibo, int tipoDoc) {
    acumular(conexao, recibo, tipoDoc, false);
}

void EstornarPagamentoAcum(Conexao& conexao, int recibo, int tipoDoc) {
    acumular(conexao, recibo, tipoDoc, true);
}

// Amounts are given as positive values in both directions and `estorno` makes them subtract. A
// negative amount does not act as a reversal: it is skipped, like zero and a blank means of
// payment.
void AcumularPagamentos(Conexao& conexao, int empresa, const QDate& dia,
                        const QList<PagamentoAcumulado>& pagamentos, int tipoDoc, bool estorno) {
    ReciboPagamentos r;
    r.empresa = empresa;
    r.dia = dia;
    for (const PagamentoAcumulado& p : pagamentos) {
        if (p.valor <= Currency() || p.meio.trimmed().isEmpty())
            continue;
        // Only these two fields are filled because acumularLista reads no others.
        pos::LinhaPagamento l;
        l.descricao = p.meio;
        l.valor = p.valor;
        r.pagamentos << l;
    }
    acumularLista(conexao, r, tipoDoc, estorno);
}

} // namespace ortaga::pos_fiscal
