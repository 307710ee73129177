/*
 * Maps the amounts of an NF-e and of its items to their database columns, moves a note from one
 * state to another, and supplies the code lists its header offers. The two column tables pair a
 * column name with a pointer to member, so one loop over a table can serve reading and writing
 * alike. A state change passes two gates in turn: the move must be legal, then the row must still
 * be in the state the caller read. The lists are function-local statics, built on first call and
 * shared by reference afterwards.
 */
#include "ItemNFe.h"

namespace ortaga::nfe {

// Callers reach an amount as `i.*membro` and take its decimals from `casas`. Column and member
// names do not follow from each other (BASE_COFINS_ICMS is baseCofins, PICMSDEFERIDO is
// picmsDiferido), so this table is where the pair is defined. A new Currency member of ItemNFe is
// not covered by code that loops over the table until it has a row here; text and integer members
// have no place in it.
const std::vector<ColunaItem>& colunasValorItem() {
    static const std::vector<ColunaItem> c = {
        {"QTD", &ItemNFe::qtd, 3},
        {"PRECO", &ItemNFe::preco, 3},
        {"TOTAL", &ItemNFe::total, 3},
        {"BASE_ICMS", &ItemNFe::baseIcms, 2},
        {"ALIQ_ICMS", &ItemNFe::aliqIcms, 2},
        {"VALOR_ICMS", &ItemNFe::valorIcms, 2},
        {"BASE_COFINS_ICMS", &ItemNFe::baseCofins, 2},
        {"ALIQ_COFINS_ICMS", &ItemNFe::aliqCofins, 2},
        {"VALOR_COFINS_ICMS", &ItemNFe::valorCofins, 2},
        {"BASE_PIS_ICMS", &ItemNFe::basePis, 2},
        {"ALIQ_PIS_ICMS", &ItemNFe::aliqPis, 2},
        {"VALOR_PIS_ICMS", &ItemNFe::valorPis, 2},
        {"TRIB_MUN", &ItemNFe::tribMun, 2},
        {"TRIB_EST", &ItemNFe::tribEst, 2},
        {"TRIB_FED", &ItemNFe::tribFed, 2},
        {"TRIB_IMP", &ItemNFe::tribImp, 2},
        {"FRETE", &ItemNFe::frete, 2},
        {"SEGURO", &ItemNFe::seguro, 2},
        {"OUTROS", &ItemNFe::outros, 2},
        {"DESCONTO", &ItemNFe::desconto, 2},
        {"DESPESAS", &ItemNFe::despesas, 2},
        {"BASE_IPI", &ItemNFe::baseIpi, 2},
        {"ALIQ_IPI", &ItemNFe::aliqIpi, 2},
        {"VALOR_IPI", &ItemNFe::valorIpi, 2},
        {"BASE_ICMS_ST", &ItemNFe::baseIcmsSt, 2},
        {"ALIQ_ICMS_ST", &ItemNFe::aliqIcmsSt, 2},
        {"VALOR_ICMS_ST", &ItemNFe::valorIcmsSt, 2},
        {"VALOR_ICMS_ST_RET", &ItemNFe::valorIcmsStRet, 4},
        {"VBCUFDEST", &ItemNFe::vbcUfDest, 2},
        {"VFCP", &ItemNFe::vfcp, 2},
        {"PICMSUFDEST", &ItemNFe::picmsUfDest, 2},
        {"PICMSINTER", &ItemNFe::picmsInter, 2},
        {"PICMSINTERPART", &ItemNFe::picmsInterPart, 2},
        {"VFCPUFDEST", &ItemNFe::vfcpUfDest, 2},
        {"VICMSUFDEST", &ItemNFe::vicmsUfDest, 2},
        {"VICMSUFREMET", &ItemNFe::vicmsUfRemet, 2},
        {"BASE_DESONERACAO", &ItemNFe::baseDesoneracao, 4},
        {"ALIQ_DESONERACAO", &ItemNFe::aliqDesoneracao, 2},
        {"VICMSDESON", &ItemNFe::vicmsDeson, 2},
        {"PICMSDEFERIDO", &ItemNFe::picmsDiferido, 4},
        {"VICMSDEFERIDO", &ItemNFe::vicmsDiferido, 4},
        {"MVA", &ItemNFe::mva, 2},
        {"VBCSTRET", &ItemNFe::vbcStRet, 4},
        {"VICMSSTRET", &ItemNFe::vicmsStRet, 4},
        {"VBCSTDEST", &ItemNFe::vbcStDest, 4},
        {"VICMSSTDEST", &ItemNFe::vicmsStDest, 4},
        {"PESO_L", &ItemNFe::pesoL, 4},
        {"PESO_B", &ItemNFe::pesoB, 4},
        {"ALIQ_IBS", &ItemNFe::aliqIbs, 2},
        {"ALIQ_CBS", &ItemNFe::aliqCbs, 2},
        {"VALOR_IBS", &ItemNFe::valorIbs, 2},
        {"VALOR_CBS", &ItemNFe::valorCbs, 2},
        {"VALOR_IS", &ItemNFe::valorIs, 2},
    };
    return c;
}

// Same scheme as colunasValorItem, for the header. Decimals can differ between the two tables: the
// weights have 3 here and 4 on the item, so a sum of item weights may carry one decimal more than
// its header column.
const std::vector<ColunaNota>& colunasValorNota() {
    static const std::vector<ColunaNota> c = {
        {"SUBTOTAL", &NotaFiscal::subtotal, 2},
        {"DESPESAS", &NotaFiscal::despesas, 2},
        {"SEGURO", &NotaFiscal::seguro, 2},
        {"FRETE", &NotaFiscal::frete, 2},
        {"DESCONTO", &NotaFiscal::desconto, 2},
        {"DINHEIRO", &NotaFiscal::dinheiro, 2},
        {"TOTAL", &NotaFiscal::total, 2},
        {"BASE_IPI", &NotaFiscal::baseIpi, 2},
        {"TOTAL_IPI", &NotaFiscal::totalIpi, 2},
        {"BASEICMS", &NotaFiscal::baseIcms, 2},
        {"TOTALICMS", &NotaFiscal::totalIcms, 2},
        {"BASEICMSPIS", &NotaFiscal::basePis, 2},
        {"TOTALICMSPIS", &NotaFiscal::totalPis, 2},
        {"BASEICMSCOF", &NotaFiscal::baseCofins, 2},
        {"TOTALICMSCOFINS", &NotaFiscal::totalCofins, 2},
        {"BASE_ICMS_ST", &NotaFiscal::baseIcmsSt, 2},
        {"VALOR_ICMS_ST", &NotaFiscal::valorIcmsSt, 2},
        {"VFCPUFDEST", &NotaFiscal::vfcpUfDest, 2},
        {"VICMSUFDEST", &NotaFiscal::vicmsUfDest, 2},
        {"VICMSUFREMET", &NotaFiscal::vicmsUfRemet, 2},
        {"OUTROS", &NotaFiscal::outros, 2},
        {"PESOB", &NotaFiscal::pesoB, 3},
        {"PESOL", &NotaFiscal::pesoL, 3},
        {"TRIB_MUN", &NotaFiscal::tribMun, 2},
        {"TRIB_EST", &NotaFiscal::tribEst, 2},
        {"TRIB_FED", &NotaFiscal::tribFed, 2},
        {"TRIB_IMP", &NotaFiscal::tribImp, 2},
        {"TOTAL_DESONERACAO", &NotaFiscal::totalDesoneracao, 2},
        {"PERC_DESCONTO", &NotaFiscal::percDesconto, 3},
    };
    return c;
}

QString textoSituacao(const QString& s) {
    static const QList<OpcaoCodigo> t = {
        {situacao::Aberta, QStringLiteral("ABERTA")},
        {situacao::Transmitida, QStringLiteral("TRANSMITIDA")},
        {situacao::Cancelada, QStringLiteral("CANCELADA")},
        {situacao::Duplicidade, QStringLiteral("DUPLICIDADE")},
        {situacao::Inutilizada, QStringLiteral("INUTILIZADA")},
        {situacao::Denegada, QStringLiteral("USO DENEGADO")},
        {situacao::Contingencia, QStringLiteral("CONTINGÊNCIA")},
    };
    // A linear search is enough for seven codes. The match is exact, so a code with padding around
    // it finds nothing and yields the empty text.
    for (const OpcaoCodigo& o : t)
        if (o.codigo == s)
            return o.texto;
    return {};
}

std::optional<EstadoNFe> estadoNFe(Conexao& conexao, int codigo) {
    Consulta c(conexao, QStringLiteral("SELECT SITUACAO FROM NFE_MASTER WHERE CODIGO = :C"));
    c.bind(QStringLiteral(":C"), codigo).executar();
    if (!c.proximo())
        return std::nullopt;
    // The letter is trimmed first, since a fixed-width column would return it padded with spaces
    // and daLetra would be given "1 " instead of "1". A missing row and an unknown letter both end
    // as nullopt, so the caller cannot tell them apart.
    return EstadoNFe::daLetra(c.texto(QStringLiteral("SITUACAO")).trimmed());
}

void mudarEstadoNFe(Conexao& conexao, int codigo, EstadoNFe atual, EstadoNFe novo,
                    const MudancaSituacao& mudanca) {
    // This gate compares only the two states passed in and comes first, so an illegal move raises
    // its error before NFE_MASTER is touched.
    exigirTransicao(atual, novo,
                    QStringLiteral("A NF-e na situação %1 não pode passar à situação %2.")
                        .arg(textoSituacao(atual.letra()), textoSituacao(novo.letra())));
    // `atual` must be the state the caller based its decision on. Reading it again just before the
    // call would hide a change made by another terminal in between, which is what this second gate
    // detects.
    executarTransicao(conexao, QStringLiteral("NFE_MASTER"), codigo, atual.letra(), novo.letra(), mudanca,
                      QStringLiteral("A NF-e %1 não está mais na situação %2: outro terminal a alterou.")
                          .arg(codigo)
                          .arg(textoSituacao(atual.letra())));
}

namespace {
// The code of each text is its position, counted from 0 and without leading zeros. The order of a
// list is therefore part of the stored data: inserting or moving a text changes what rows already
// saved mean, while appending at the end does not.
QList<OpcaoCodigo> numerados(const QStringList& textos) {
    QList<OpcaoCodigo> l;
    for (int i = 0; i < textos.size(); ++i)
        l.append({QString::number(i), textos[i]});
    return l;
}
} // namespace

// DEVOLUÇÃO is the fourth text and so gets "3", the value BaseTributacao::devolucao() compares
// with. Reordering this list would break that test.
const QList<OpcaoCodigo>& finalidades() {
    static const auto l = numerados({QStringLiteral("NORMAL"), QStringLiteral("COMPLEMENTAR"),
                                     QStringLiteral("AJUSTE"), QStringLiteral("DEVOLUÇÃO")});
    return l;
}

// The stored codes are letters, so they are written out instead of going through numerados.
const QList<OpcaoCodigo>& movimentos() {
    static const QList<OpcaoCodigo> l = {{QStringLiteral("E"), QStringLiteral("ENTRADA")},
                                         {QStringLiteral("S"), QStringLiteral("SAÍDA")}};
    return l;
}

// Codes run from "0" to "3". They are text here, while NotaFiscal keeps indPag as an int, so
// matching one with the other needs a conversion.
const QList<OpcaoCodigo>& condicoesPagamento() {
    static const auto l = numerados({QStringLiteral("À VISTA"), QStringLiteral("À PRAZO"),
                                     QStringLiteral("OUTRAS"), QStringLiteral("NENHUM")});
    return l;
}

// Written out because the codes have a gap: 3 is followed by 5, and numerados would number the
// last entry 4.
const QList<OpcaoCodigo>& modalidadesFrete() {
    static const QList<OpcaoCodigo> l = {{QStringLiteral("0"), QStringLiteral("EMITENTE")},
                                         {QStringLiteral("1"), QStringLiteral("DESTINÁRIO")},
                                         {QStringLiteral("2"), QStringLiteral("TERCEIRO")},
                                         {QStringLiteral("3"), QStringLiteral("REMETENTE")},
                                         {QStringLiteral("5"), QStringLiteral("SEM FRETE")}};
    return l;
}

// DINHEIRO is "0", PIX "12" and OUTRO "17". These are positions in this list and not the tPag
// codes of the NF-e layout, where 17 is PIX.
const QList<OpcaoCodigo>& meiosPagamento() {
    static const auto l = numerados(
        {QStringLiteral("DINHEIRO"), QStringLiteral("CHEQUE"), QStringLiteral("CARTÃO CREDITO"),
         QStringLiteral("CARTÃO DEBITO"), QStringLiteral("CREDITO LOJA"), QStringLiteral("VALE ALIMENTAÇÃO"),
         QStringLiteral("VALE REFEIÇÃO"), QStringLiteral("VALE PRESENTE"), QStringLiteral("VALE COMBUSTÍVEL"),
         QStringLiteral("DUPLICATA MERCANTIL"), QStringLiteral("BOLETO BANCÁRIO"),
         QStringLiteral("DEPOSITO BANCÁRIO"), QStringLiteral("PIX"), QStringLiteral("TRANSF. BANCÁRIO"),
         QStringLiteral("PROGRAMA FIDELIDADE"), QStringLiteral("SEM PAGAMENTO"),
         QStringLiteral("REGIME ESPECIAL"), QStringLiteral("OUTRO")});
    return l;
}

// "0" is the integrated payment and "1" the one that is not.
const QList<OpcaoCodigo>& integracoesCartao() {
    static const auto l =
        numerados({QStringLiteral("Pagamento integrado com o sistema de automação da empresa "),
                   QStringLiteral("Pagamento não integrado com o sistema de automação da empresa")});
    return l;
}

// Visa is "0" and Outros "9", again by position; the NF-e layout numbers them 01 and 99. A brand
// inserted before Outros would take over its code 9.
const QList<OpcaoCodigo>& bandeirasCartao() {
    static const auto l =
        numerados({QStringLiteral("Visa"), QStringLiteral("Mastercard"), QStringLiteral("American Express"),
                   QStringLiteral("Sorocred"), QStringLiteral("Diners Club"), QStringLiteral("Elo"),
                   QStringLiteral("Hipercard"), QStringLiteral("Aura"), QStringLiteral("Cabal"),
                   QStringLiteral("Outros")});
    return l;
}

} // namespace ortaga::nfe
