/*
 * Stores an NFC-e issued elsewhere as one NFCE_MASTER row plus one NFCE_DETALHE row per item, and
 * answers whether an access key is already stored. The header's key is drawn first because the
 * item rows point to it through FKVENDA, and header and items are written under one transaction.
 * Amounts are taken as the document states them, with nothing recalculated. The write does not
 * look the access key up itself, so a caller that wants no duplicate asks existeNFCeComChave
 * first.
 */
#include "ImportacaoNFCe.h"

#include "Numerador.h"

namespace ortaga::pos_fiscal {

namespace {

// Amounts are bound as text with 2 decimal places: 12.5 goes out as 12.50.
QVariant dinheiro(Currency v) {
    return v.toString(2);
}

// Rates keep 4 places, so that 1.6525 is not cut to the 2 places that dinheiro gives.
QVariant aliquota(Currency v) {
    return v.toString(4);
}

} // namespace

bool existeNFCeComChave(const Conexao& conexao, const QString& chave) {
    // One match is enough, since only existence counts. The key is compared as it stands, so it
    // must come in the same form as the stored ones.
    Consulta c(conexao, QStringLiteral("SELECT FIRST 1 CODIGO FROM NFCE_MASTER WHERE CHAVE = :K"));
    c.bind(QStringLiteral(":K"), chave).executar();
    return c.proximo();
}

int gravarNFCeImportada(Conexao& conexao, const DocumentoImportado& d) {
    // The commit is reached only after the last item is inserted; an exception on any row leaves
    // the function before it.
    Transacao t(conexao);
    const int codigo =
        static_cast<int>(proximaChave(conexao, QStringLiteral("NFCE_MASTER"), QStringLiteral("CODIGO")));
    // The fixed values sit among the bound ones, so a new column must keep both lists in step.
    // DATA_SAIDA takes the emission date too, as the record has two times but one date. Texts with
    // a left(n) are cut to n characters, while the access key and the XML go in whole.
    conexao.executar(
        QStringLiteral(
            "INSERT INTO NFCE_MASTER (CODIGO, SITUACAO, FKEMPRESA, FK_CAIXA, FK_USUARIO, FK_VENDEDOR, "
            "ID_EMITENTE, ID_CLIENTE, ABERTO, FLAG, DATA_EMISSAO, DATA_SAIDA, HORA_EMISSAO, HORA_SAIDA, "
            "NUMERO, MODELO, SERIE, CHAVE, PROTOCOLO, SUBTOTAL, DESCONTO, TOTAL, BASEICMS, TOTALICMS, "
            "TOTALICMSPIS, TOTALICMSCOFINS, XML, AMBIENTE) VALUES (:C, 'T', :E, 1, :U, 1, 1, :CL, 'N', 'N', "
            ":D, "
            ":D2, :H, :H2, :N, :M, :S, :K, :P, :SUB, :DESC, :TOT, :BC, :ICMS, :PIS, :COF, :XML, :A)"),
        {{QStringLiteral(":C"), codigo},
         {QStringLiteral(":E"), d.empresa},
         {QStringLiteral(":U"), d.usuario},
         {QStringLiteral(":CL"), d.cliente},
         {QStringLiteral(":D"), d.emissao},
         {QStringLiteral(":D2"), d.emissao},
         {QStringLiteral(":H"), d.horaEmissao},
         {QStringLiteral(":H2"), d.horaSaida},
         {QStringLiteral(":N"), d.numero},
         {QStringLiteral(":M"), d.modelo.left(10)},
         {QStringLiteral(":S"), d.serie.left(10)},
         {QStringLiteral(":K"), d.chave},
         {QStringLiteral(":P"), d.protocolo.left(20)},
         {QStringLiteral(":SUB"), dinheiro(d.subtotal)},
         {QStringLiteral(":DESC"), dinheiro(d.desconto)},
         {QStringLiteral(":TOT"), dinheiro(d.total)},
         {QStringLiteral(":BC"), dinheiro(d.baseIcms)},
         {QStringLiteral(":ICMS"), dinheiro(d.totalIcms)},
         {QStringLiteral(":PIS"), dinheiro(d.totalPis)},
         {QStringLiteral(":COF"), dinheiro(d.totalCofins)},
         {QStringLiteral(":XML"), d.xml},
         {QStringLiteral(":A"), d.ambiente}});
    // An empty item list stores the header alone.
    for (const ItemImportado& i : d.itens) {
        const qint64 item = proximaChave(conexao, QStringLiteral("NFCE_DETALHE"), QStringLiteral("CODIGO"));
        // VALOR_ITEM comes from the document and not from QTD x PRECO: the price is bound with 2
        // places, so 10 units at 1.2345 would no longer give the stated total. A unit "UNID" is
        // cut to "UNI".
        conexao.executar(
            QStringLiteral(
                "INSERT INTO NFCE_DETALHE (CODIGO, FKVENDA, ID_PRODUTO, ITEM, NCM, CFOP, CEST, UNIDADE, QTD, "
                "PRECO, VALOR_ITEM, COD_BARRA, VDESCONTO, BLOQUEADO, CST, CSOSN, BASE_ICMS, ALIQ_ICMS, "
                "VALOR_ICMS, CST_PIS, BASE_PIS_ICMS, ALIQ_PIS_ICMS, VALOR_PIS_ICMS, CST_COFINS, "
                "BASE_COFINS_ICMS, ALIQ_COFINS_ICMS, VALOR_COFINS_ICMS) VALUES (:C, :V, :P, :I, :NCM, :CFOP, "
                ":CEST, :UN, :Q, :PR, :VI, :CB, :DESC, 'S', :CST, :CSOSN, :BC, :AL, :VL, :CP, :BP, :AP, :VP, "
                ":CC, :BCC, :ACC, :VCC)"),
            {{QStringLiteral(":C"), item},
             {QStringLiteral(":V"), codigo},
             {QStringLiteral(":P"), i.produto},
             {QStringLiteral(":I"), i.item},
             {QStringLiteral(":NCM"), i.ncm.left(10)},
             {QStringLiteral(":CFOP"), i.cfop.left(4)},
             {QStringLiteral(":CEST"), i.cest.left(10)},
             {QStringLiteral(":UN"), i.unidade.left(3)},
             {QStringLiteral(":Q"), i.qtd.toString(3)},
             {QStringLiteral(":PR"), i.preco.toString(2)},
             {QStringLiteral(":VI"), dinheiro(i.total)},
             {QStringLiteral(":CB"), i.codBarra.left(20)},
             {QStringLiteral(":DESC"), dinheiro(i.desconto)},
             {QStringLiteral(":CST"), i.cst.left(5)},
             {QStringLiteral(":CSOSN"), i.csosn.left(5)},
             {QStringLiteral(":BC"), dinheiro(i.baseIcms)},
             {QStringLiteral(":AL"), aliquota(i.aliqIcms)},
             {QStringLiteral(":VL"), dinheiro(i.valorIcms)},
             {QStringLiteral(":CP"), i.cstPis.left(5)},
             {QStringLiteral(":BP"), dinheiro(i.basePis)},
             {QStringLiteral(":AP"), aliquota(i.aliqPis)},
             {QStringLiteral(":VP"), dinheiro(i.valorPis)},
             {QStringLiteral(":CC"), i.cstCofins.left(5)},
             {QStringLiteral(":BCC"), dinheiro(i.baseCofins)},
             {QStringLiteral(":ACC"), aliquota(i.aliqCofins)},
             {QStringLiteral(":VCC"), dinheiro(i.valorCofins)}});
    }
    t.commit();
    return codigo;
}

} // namespace ortaga::pos_fiscal
