/*
 * Turns a supplier's document into an already finished purchase: one COMPRA row, then one
 * COMPRA_ITENS row for each item, all inside one transaction. Amounts are copied from the document
 * as they stand, and only a few values are worked out here. The ICMS code is chosen item by item,
 * while the CFOP is settled once from the two states and shared by all items. No search for an
 * earlier purchase with the same key is made here, so a caller that needs one makes it beforehand.
 */
#include "CompraImportada.h"

#include "Numerador.h"

namespace ortaga::compras {

namespace {

// Money goes to the database as text with four decimals, so no binary floating point comes between
// the amount and the column.
QVariant valor(Currency v) {
    return v.toString(4);
}

} // namespace

// The issuer's regime is tested first, so with crt 1 the item's own CST is not looked at.
// Otherwise origin "0" with CST "60" gives "060", and origin "0" with CST "00" gives "000" when
// ICMS was charged but "041" when vICMS is zero.
QString cstIcmImportado(const ItemNota& item, int crt) {
    if (crt == 1)
        return QStringLiteral("041");
    if (item.CST == QLatin1String("00") && item.vICMS == Currency())
        return QStringLiteral("041");
    return item.orig + item.CST;
}

// The two texts are compared exactly, letter case included: "SP" with "SP" gives "1102", "SP" with
// "RJ" gives "2102". Two empty states count as equal.
QString cfopImportado(const QString& ufFornecedor, const QString& ufEmpresa) {
    return ufFornecedor == ufEmpresa ? QStringLiteral("1102") : QStringLiteral("2102");
}

int gravarCompraImportada(Conexao& conexao, const CompraImportada& c) {
    // Sums over the items for the header's three bases. PIS bases of 100.00 and 50.00 give a
    // BASE_PIS of 150.00, and a purchase without items gives zeros.
    Currency baseIpi, basePis, baseCof;
    for (const ItemCompraImportado& i : c.itens) {
        baseIpi += i.nota.vBCIpi;
        basePis += i.nota.vBCPis;
        baseCof += i.nota.vBCCofins;
    }
    // Opened before the first key is drawn, so that the keys, the header and the items belong to
    // the same unit of work.
    Transacao t(conexao);
    const int id = static_cast<int>(proximaChave(conexao, QStringLiteral("COMPRA"), QStringLiteral("ID")));
    // The issue date fills both DTENTRADA and DTEMISSAO. The number, model and series are cut to
    // 15, 5 and 5 characters before they are bound.
    conexao.executar(
        QStringLiteral(
            "INSERT INTO COMPRA (ID, EMPRESA, FORNECEDOR, STATUS, DTENTRADA, DTEMISSAO, NR_NOTA, MODELO, "
            "SERIE, CHAVE, SUBTOTAL, FRETE, SEGURO, DESPESAS, DESCONTO, TOTAL, BASE_ICM, TOTAL_ICM, BASE_ST, "
            "TOTAL_ST, BASE_IPI, TOTAL_IPI, BASE_PIS, TOTAL_PIS, BASE_COF, TOTAL_COF, XML, GERA_CP, GERA_ES, "
            "AJUSTA_PC, AJUSTA_PV, EHFISCAL, LEUXML) VALUES (:ID, :E, :F, 'F', :D, :D2, :N, :M, :S, :K, "
            ":SUB, "
            ":FR, :SEG, :DESP, :DESC, :TOT, :BICM, :TICM, :BST, :TST, :BIPI, :TIPI, :BPIS, :TPIS, :BCOF, "
            ":TCOF, :XML, 'N', 'N', 'N', 'N', 'S', 'S')"),
        {{QStringLiteral(":ID"), id},
         {QStringLiteral(":E"), c.empresa},
         {QStringLiteral(":F"), c.fornecedor},
         {QStringLiteral(":D"), c.emissao},
         {QStringLiteral(":D2"), c.emissao},
         {QStringLiteral(":N"), c.nrNota.left(15)},
         {QStringLiteral(":M"), c.modelo.left(5)},
         {QStringLiteral(":S"), c.serie.left(5)},
         {QStringLiteral(":K"), c.chave},
         {QStringLiteral(":SUB"), valor(c.subtotal)},
         {QStringLiteral(":FR"), valor(c.frete)},
         {QStringLiteral(":SEG"), valor(c.seguro)},
         {QStringLiteral(":DESP"), valor(c.despesas)},
         {QStringLiteral(":DESC"), valor(c.desconto)},
         {QStringLiteral(":TOT"), valor(c.total)},
         {QStringLiteral(":BICM"), valor(c.baseIcm)},
         {QStringLiteral(":TICM"), valor(c.totalIcm)},
         {QStringLiteral(":BST"), valor(c.baseSt)},
         {QStringLiteral(":TST"), valor(c.totalSt)},
         {QStringLiteral(":BIPI"), valor(baseIpi)},
         {QStringLiteral(":TIPI"), valor(c.totalIpi)},
         {QStringLiteral(":BPIS"), valor(basePis)},
         {QStringLiteral(":TPIS"), valor(c.totalPis)},
         {QStringLiteral(":BCOF"), valor(baseCof)},
         {QStringLiteral(":TCOF"), valor(c.totalCof)},
         {QStringLiteral(":XML"), c.xml}});
    // Worked out once, outside the loop, because it depends only on the two states and not on the
    // item.
    const QString cfop = cfopImportado(c.ufFornecedor, c.ufEmpresa);
    for (const ItemCompraImportado& i : c.itens) {
        const ItemNota& n = i.nota;
        const qint64 item = proximaChave(conexao, QStringLiteral("COMPRA_ITENS"), QStringLiteral("ID"));
        // FK_COMPRA carries the id drawn for the header, which is why the header is inserted
        // first. ITEM keeps the number the item has in the document instead of a newly drawn one.
        // Quantities go with four decimals, unit prices with six and rates with two.
        conexao.executar(
            QStringLiteral(
                "INSERT INTO COMPRA_ITENS (ID, FK_COMPRA, EMPRESA, ITEM, FK_PRODUTO, QTD, VL_UNITARIO, "
                "VL_ITEM, FRETE1, SEGURO, DESPESA, DESCONTO, BLOQUEADO, CST_ICM, CSOSN, BASE_ICMS, "
                "ALIQ_ICMS, VL_ICMS, BASE_ST, ALIQ_ST, VL_ST, CST_IPI, BASE_IPI, ALIQ_IPI, VL_IPI, CST_PIS, "
                "BASE_PIS, ALIQ_PIS, VL_PIS, CST_COF, BASE_COF, ALIQ_COF, VL_COF, CFOP, FK_USUARIO) VALUES "
                "(:ID, :C, :E, :I, :P, :Q, :VU, :VI, :FR, :SEG, :DESP, :DESC, 'S', :CST, :CSOSN, :BC, :AL, "
                ":VL, "
                ":BST, :AST, :VST, :CIPI, :BIPI, :AIPI, :VIPI, :CPIS, :BPIS, :APIS, :VPIS, :CCOF, :BCOF, "
                ":ACOF, :VCOF, :CFOP, :U)"),
            {{QStringLiteral(":ID"), item},
             {QStringLiteral(":C"), id},
             {QStringLiteral(":E"), c.empresa},
             {QStringLiteral(":I"), n.nItem},
             {QStringLiteral(":P"), i.produto},
             {QStringLiteral(":Q"), n.qCom.toString(4)},
             {QStringLiteral(":VU"), n.vUnCom.toString(6)},
             {QStringLiteral(":VI"), valor(n.vProd)},
             {QStringLiteral(":FR"), valor(n.vFrete)},
             {QStringLiteral(":SEG"), valor(n.vSeg)},
             {QStringLiteral(":DESP"), valor(n.vOutro)},
             {QStringLiteral(":DESC"), valor(n.vDesc)},
             {QStringLiteral(":CST"), cstIcmImportado(n, c.crt).left(5)},
             {QStringLiteral(":CSOSN"), n.CSOSN.left(3)},
             {QStringLiteral(":BC"), valor(n.vBC)},
             {QStringLiteral(":AL"), n.pICMS.toString(2)},
             {QStringLiteral(":VL"), valor(n.vICMS)},
             {QStringLiteral(":BST"), valor(n.vBCST)},
             {QStringLiteral(":AST"), n.pICMSST.toString(2)},
             {QStringLiteral(":VST"), valor(n.vICMSST)},
             {QStringLiteral(":CIPI"), n.cstIpi.left(3)},
             {QStringLiteral(":BIPI"), valor(n.vBCIpi)},
             {QStringLiteral(":AIPI"), n.pIPI.toString(2)},
             {QStringLiteral(":VIPI"), valor(n.vIPI)},
             {QStringLiteral(":CPIS"), n.cstPis.left(3)},
             {QStringLiteral(":BPIS"), valor(n.vBCPis)},
             {QStringLiteral(":APIS"), n.pPIS.toString(2)},
             {QStringLiteral(":VPIS"), valor(n.vPIS)},
             {QStringLiteral(":CCOF"), n.cstCofins.left(3)},
             {QStringLiteral(":BCOF"), valor(n.vBCCofins)},
             {QStringLiteral(":ACOF"), n.pCOFINS.toString(2)},
             {QStringLiteral(":VCOF"), valor(n.vCOFINS)},
             {QStringLiteral(":CFOP"), cfop},
             {QStringLiteral(":U"), c.usuario}});
    }
    // Reached only when every insert went through; an exception from any of them leaves the
    // function before the commit.
    t.commit();
    return id;
}

} // namespace ortaga::compras
