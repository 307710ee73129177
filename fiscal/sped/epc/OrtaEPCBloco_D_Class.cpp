/*
 * Turns the tree of block D records into text lines. The walk starts at the list of establishments
 * and goes through the documents and summaries of each one type by type, adding a parent line
 * first and its PIS, COFINS and process lines after it. The model of a document or summary is
 * checked before its line is built, and enumerations become codes through the tables at the top or
 * through shared converters. The start of the period changes how D100 and D500 are written. These
 * methods do not empty the lists they read, so a second walk would add the same lines again.
 */
#include "OrtaEPCBloco_D_Class.h"

#include "OrtaEPCInterno.h"
#include "OrtaEPCTabelas.h"
#include "OrtaTXTUtils.h"

namespace ortaga::fiscal::sped::epc {

using namespace tabelas;

namespace {

// The electronic key of D500 from April 2025.
const QDate k2025_04(2025, 4, 1);

// Freight codes for periods that start before k2012_07; later ones go through IndFrtToStr. In this
// table third parties are 0, the issuer 1 and the recipient 2, so a code cannot be read without
// knowing the period.
constexpr Codigo<TOrtaIndFrt> kIndFrtAntigoLinhas[] = {{tfPorContaEmitente, "1"},
                                                       {tfPorContaDestinatario, "2"},
                                                       {tfPorContaTerceiros, "0"},
                                                       {tfSemCobrancaFrete, "9"}};
constexpr auto kIndFrtAntigo = tabelaCodigos("TOrtaIndFrt", kIndFrtAntigoLinhas);

// The codes run from 0 to 5 and then jump to 9, so they are paired explicitly and not derived from
// the position of the enumerator. D101 and D105 share this table.
constexpr Codigo<TOrtaNaturezaFrtContratado> kNatFrtLinhas[] = {{nfcVendaOnusEstVendedor, "0"},
                                                                {nfcVendaOnusAdquirente, "1"},
                                                                {nfcCompraGeraCred, "2"},
                                                                {nfcCompraNaoGeraCred, "3"},
                                                                {nfcTransfAcabadosPJ, "4"},
                                                                {nfcTransfNaoAcabadosPJ, "5"},
                                                                {nfcOutras, "9"}};
constexpr auto kNatFrt = tabelaCodigos("TOrtaNaturezaFrtContratado", kNatFrtLinhas);

// Narrower than the D500 table below: sdfCancelado and sdfExtCancelado have no entry. D100 does
// not use either table but the general CodSitToStr.
constexpr Codigo<TOrtaCodSit> kSitD200Linhas[] = {{sdfRegular, "00"},
                                                  {sdfExtRegular, "01"},
                                                  {sdfComplementar, "06"},
                                                  {sdfExtComplementar, "07"},
                                                  {sdfEspecial, "08"}};
constexpr auto kSitD200 = tabelaCodigos("TOrtaCodSit", kSitD200Linhas);

// Has the five situations of D200 plus 02 and 03 for cancelled documents. Unlike in D100, the
// situation has no effect on the amounts of a D500 line.
constexpr Codigo<TOrtaCodSit> kSitD500Linhas[] = {
    {sdfRegular, "00"},      {sdfExtRegular, "01"},      {sdfCancelado, "02"}, {sdfExtCancelado, "03"},
    {sdfComplementar, "06"}, {sdfExtComplementar, "07"}, {sdfEspecial, "08"}};
constexpr auto kSitD500 = tabelaCodigos("TOrtaCodSit", kSitD500Linhas);

// D600 takes its code from here alone, so a new TOrtaIndRec value needs a pair in this table as
// well.
constexpr Codigo<TOrtaIndRec> kIndRecLinhas[] = {{irPropServPrestados, "0"},
                                                 {irPropCobDebitos, "1"},
                                                 {irPropServPrePagAnterior, "2"},
                                                 {irPropServPrePagAtual, "3"},
                                                 {irPropServOutrosComunicacao, "4"},
                                                 {irCFaturamento, "5"},
                                                 {irServAFaturar, "6"},
                                                 {irNaoAcumulativa, "7"},
                                                 {irTerceiros, "8"},
                                                 {irOutras, "9"}};
constexpr auto kIndRec = tabelaCodigos("TOrtaIndRec", kIndRecLinhas);

} // namespace

// Looks the model up in a list of two-character codes held in one string. With the D-500 list "21
// 22", model 22 passes and 57 is reported through Check with the record name in front.
void TBloco_D::ChecaModelo(const char* reg, const char* lista, const QString& COD_MOD) {
    // The test for empty is needed because contains() is true for an empty string. The message is
    // filled in two steps: arg() replaces %1 with the record name and leaves %s alone, which is
    // meant for the model in the list passed to Check.
    Check(!COD_MOD.isEmpty() && QLatin1String(lista).contains(COD_MOD),
          QStringLiteral("(%1) O Modelo do Documento \"%s\" é inválido!").arg(QLatin1String(reg)), {COD_MOD});
}

void TBloco_D::WriteArvore() {
    for (TRegistroD010& r : FAbertura->RegistroD010)
        WriteRegistroD010(&r);
}

// Checks the CNPJ before the line is built, then writes the establishment and all that hangs from
// it. The D010 line must precede the six calls, since their lines belong to the nearest D010 above
// them, and the calls run in ascending record number.
void TBloco_D::WriteRegistroD010(TRegistroD010* RegD010) {
    Check(funChecaCNPJ(RegD010->CNPJ),
          QStringLiteral("(D-010) ESTABELECIMENTO: O CNPJ \"%s\" digitado é inválido!"), {RegD010->CNPJ});
    TLinhaTXT l = Linha("D010");
    l.Txt(RegD010->CNPJ, 14);
    Add(l);
    WriteRegistroD100(RegD010);
    WriteRegistroD200(RegD010);
    WriteRegistroD300(RegD010);
    WriteRegistroD350(RegD010);
    WriteRegistroD500(RegD010);
    WriteRegistroD600(RegD010);
}

void TBloco_D::WriteRegistroD100(TRegistroD010* RegD010) {
    // Settled once before the loop, as the period is the same for all documents of the file. It
    // affects only the freight code: the number and order of the fields do not change.
    const bool atual = DT_INI() >= k2012_07;
    for (const TRegistroD100& r : RegD010->RegistroD100) {
        ChecaModelo("D-100", "07 08 8B 09 10 11 26 27 57", r.COD_MOD);
        // One flag for all the amounts of the line: for a situation that semValores singles out,
        // they can be left empty instead of being written as zero. The children below do not use
        // it.
        const bool nulo = semValores(r.COD_SIT);
        TLinhaTXT l = Linha("D100");
        // Texts are written without a width here, so SUB and NUM_DOC keep the form in which they
        // were set, leading zeros included.
        l.Txt(r.IND_OPER)
            .Txt(kIndEmit.codigoAscii(r.IND_EMIT))
            .Txt(r.COD_PART)
            .Txt(r.COD_MOD)
            .Txt(CodSitToStr(r.COD_SIT))
            .Txt(r.SER)
            .Txt(r.SUB)
            .Txt(r.NUM_DOC)
            .Txt(r.CHV_CTE)
            .Data(r.DT_DOC)
            .Data(r.DT_A_P)
            .Txt(r.TP_CT_e)
            .Txt(r.CHV_CTE_REF)
            .Money(r.VL_DOC, nulo)
            .Money(r.VL_DESC, nulo)
            .Txt(atual ? IndFrtToStr(r.IND_FRT) : QLatin1String(kIndFrtAntigo.codigoAscii(r.IND_FRT)))
            .Money(r.VL_SERV, nulo)
            .Money(r.VL_BC_ICMS, nulo)
            .Money(r.VL_ICMS, nulo)
            .Money(r.VL_NT, nulo)
            .Txt(r.COD_INF)
            .Txt(r.COD_CTA);
        Add(l);
        // All PIS lines come first and all COFINS lines after them, not in pairs. A document with
        // two freight items gives D100, D101, D101, D105, D105 and then its D111 processes.
        for (const TRegistroD101& f : r.RegistroD101) {
            TLinhaTXT c = Linha("D101");
            c.Txt(kNatFrt.codigoAscii(f.IND_NAT_FRT))
                .Money(f.VL_ITEM)
                .Txt(CstPisToStr(f.CST_PIS))
                .Txt(NatBcCredToStr(f.NAT_BC_CRED))
                .Money(f.VL_BC_PIS)
                .Dec(f.ALIQ_PIS, 4)
                .Money(f.VL_PIS)
                .Txt(f.COD_CTA);
            Add(c);
        }
        for (const TRegistroD105& f : r.RegistroD105) {
            TLinhaTXT c = Linha("D105");
            c.Txt(kNatFrt.codigoAscii(f.IND_NAT_FRT))
                .Money(f.VL_ITEM)
                .Txt(CstCofinsToStr(f.CST_COFINS))
                .Txt(NatBcCredToStr(f.NAT_BC_CRED))
                .Money(f.VL_BC_COFINS)
                .Dec(f.ALIQ_COFINS, 4)
                .Money(f.VL_COFINS)
                .Txt(f.COD_CTA);
            Add(c);
        }
        for (const TRegistroD111& f : r.RegistroD111)
            WriteProcesso("D111", f.NUM_PROC, f.IND_PROC);
    }
}

// Accepts the same models as D100 but describes a range of tickets: first and last number are
// written, not one document number. Its situation goes through the narrower kSitD200 table, and no
// amount is flagged as possibly empty.
void TBloco_D::WriteRegistroD200(TRegistroD010* RegD010) {
    for (const TRegistroD200& r : RegD010->RegistroD200) {
        ChecaModelo("D-200", "07 08 8B 09 10 11 26 27 57", r.COD_MOD);
        TLinhaTXT l = Linha("D200");
        l.Txt(r.COD_MOD)
            .Txt(kSitD200.codigoAscii(r.COD_SIT))
            .Txt(r.SER)
            .Txt(r.SUB)
            .Int(r.NUM_DOC_INI, 9)
            .Int(r.NUM_DOC_FIN, 9)
            .Int(r.CFOP, 4)
            .Data(r.DT_REF)
            .Money(r.VL_DOC)
            .Money(r.VL_DESC);
        Add(l);
        // Simpler than D101: there is no nature of freight and no credit nature, so the CST opens
        // the line.
        for (const TRegistroD201& f : r.RegistroD201) {
            TLinhaTXT c = Linha("D201");
            c.Txt(CstPisToStr(f.CST_PIS))
                .Money(f.VL_ITEM)
                .Money(f.VL_BC_PIS)
                .Dec(f.ALIQ_PIS, 4)
                .Money(f.VL_PIS)
                .Txt(f.COD_CTA);
            Add(c);
        }
        for (const TRegistroD205& f : r.RegistroD205) {
            TLinhaTXT c = Linha("D205");
            c.Txt(CstCofinsToStr(f.CST_COFINS))
                .Money(f.VL_ITEM)
                .Money(f.VL_BC_COFINS)
                .Dec(f.ALIQ_COFINS, 4)
                .Money(f.VL_COFINS)
                .Txt(f.COD_CTA);
            Add(c);
        }
        for (const TRegistroD209& f : r.RegistroD209)
            WriteProcesso("D209", f.NUM_PROC, f.IND_PROC);
    }
}

// The PIS and COFINS fields are part of the D300 line itself, so the only children are the D309
// processes. Their order is CST, base, rate and value, first for PIS and then for COFINS.
void TBloco_D::WriteRegistroD300(TRegistroD010* RegD010) {
    for (const TRegistroD300& r : RegD010->RegistroD300) {
        ChecaModelo("D-300", "13 14 15 16 18", r.COD_MOD);
        TLinhaTXT l = Linha("D300");
        l.Txt(r.COD_MOD)
            .Txt(r.SER)
            .Int(r.SUB, 3)
            .Int(r.NUM_DOC_INI, 6)
            .Int(r.NUM_DOC_FIN, 6)
            .Int(r.CFOP, 4)
            .Data(r.DT_REF)
            .Money(r.VL_DOC)
            .Money(r.VL_DESC)
            .Txt(CstPisToStr(r.CST_PIS))
            .Money(r.VL_BC_PIS)
            .Dec(r.ALIQ_PIS, 4)
            .Money(r.VL_PIS)
            .Txt(CstCofinsToStr(r.CST_COFINS))
            .Money(r.VL_BC_COFINS)
            .Dec(r.ALIQ_COFINS, 4)
            .Money(r.VL_COFINS)
            .Txt(r.COD_CTA);
        Add(l);
        for (const TRegistroD309& f : r.RegistroD309)
            WriteProcesso("D309", f.NUM_PROC, f.IND_PROC);
    }
}

// The fiscal-printer variant of D300: it takes model 2E too, and identifies the printer and its
// counters instead of a range of numbers.
void TBloco_D::WriteRegistroD350(TRegistroD010* RegD010) {
    for (const TRegistroD350& r : RegD010->RegistroD350) {
        ChecaModelo("D-350", "2E 13 14 15 16", r.COD_MOD);
        TLinhaTXT l = Linha("D350");
        // From the first CST on, each contribution has its CST and five optional values, so a
        // ticket taxed by percentage leaves the two quantity fields empty. The positions stay in
        // the line, otherwise the COFINS fields would move to the left.
        l.Txt(r.COD_MOD)
            .Txt(r.ECF_MOD)
            .Txt(r.ECF_FAB)
            .Data(r.DT_DOC)
            .Int(r.CRO, 3)
            .Int(r.CRZ, 6)
            .Int(r.NUM_COO_FIN, 6)
            .Dec(r.GT_FIN, 2)
            .Dec(r.VL_BRT, 2)
            .Txt(CstPisToStr(r.CST_PIS))
            .VNum(r.VL_BC_PIS, 2)
            .VDec(r.ALIQ_PIS, 4)
            .VNum(r.QUANT_BC_PIS, 2, 3)
            .VDec(r.ALIQ_PIS_QUANT, 4)
            .VNum(r.VL_PIS, 2)
            .Txt(CstCofinsToStr(r.CST_COFINS))
            .VNum(r.VL_BC_COFINS, 2)
            .VDec(r.ALIQ_COFINS, 4)
            .VNum(r.QUANT_BC_COFINS, 2, 3)
            .VDec(r.ALIQ_COFINS_QUANT, 4)
            .VNum(r.VL_COFINS, 2)
            .Txt(r.COD_CTA);
        Add(l);
        for (const TRegistroD359& f : r.RegistroD359)
            WriteProcesso("D359", f.NUM_PROC, f.IND_PROC);
    }
}

void TBloco_D::WriteRegistroD500(TRegistroD010* RegD010) {
    // Compares the start of the period, not the date of each document, so all D500 lines of a file
    // have the same number of fields: 21 after the name for a period from 1 March 2025, 22 for one
    // from 1 April 2025.
    const bool comChave = DT_INI() >= k2025_04;
    for (const TRegistroD500& r : RegD010->RegistroD500) {
        ChecaModelo("D-500", "21 22", r.COD_MOD);
        TLinhaTXT l = Linha("D500");
        l.Txt(kIndOper.codigoAscii(r.IND_OPER))
            .Txt(kIndEmit.codigoAscii(r.IND_EMIT))
            .Txt(r.COD_PART)
            .Txt(r.COD_MOD)
            .Txt(kSitD500.codigoAscii(r.COD_SIT))
            .Txt(r.SER)
            .Int(r.SUB, 3)
            .Int(r.NUM_DOC, 9)
            .Data(r.DT_DOC)
            .Data(r.DT_A_P)
            .Money(r.VL_DOC)
            .Money(r.VL_DESC)
            .Money(r.VL_SERV)
            .Money(r.VL_SERV_NT)
            .Money(r.VL_TERC)
            .Money(r.VL_DA)
            .Money(r.VL_BC_ICMS)
            .Money(r.VL_ICMS)
            .Txt(r.COD_INF)
            .Money(r.VL_PIS)
            .Money(r.VL_COFINS);
        // Must stay between the chain above and the Add below, as the key is the last field. It is
        // appended even when CHV_DOC_E is an empty string, because the number of fields depends on
        // the period alone.
        if (comChave)
            l.Txt(r.CHV_DOC_E);
        Add(l);
        // Here NAT_BC_CRED comes after the item value, while in D101 it follows the CST; the two
        // chains look alike but are not interchangeable.
        for (const TRegistroD501& f : r.RegistroD501) {
            TLinhaTXT c = Linha("D501");
            c.Txt(CstPisToStr(f.CST_PIS))
                .Money(f.VL_ITEM)
                .Txt(NatBcCredToStr(f.NAT_BC_CRED))
                .Money(f.VL_BC_PIS)
                .Dec(f.ALIQ_PIS, 4)
                .Money(f.VL_PIS)
                .Txt(f.COD_CTA);
            Add(c);
        }
        for (const TRegistroD505& f : r.RegistroD505) {
            TLinhaTXT c = Linha("D505");
            c.Txt(CstCofinsToStr(f.CST_COFINS))
                .Money(f.VL_ITEM)
                .Txt(NatBcCredToStr(f.NAT_BC_CRED))
                .Money(f.VL_BC_COFINS)
                .Dec(f.ALIQ_COFINS, 4)
                .Money(f.VL_COFINS)
                .Txt(f.COD_CTA);
            Add(c);
        }
        for (const TRegistroD509& f : r.RegistroD509)
            WriteProcesso("D509", f.NUM_PROC, f.IND_PROC);
    }
}

// Accepts the two models of D500, but for a consolidated period given by a first and a last date.
// The line has no document number, no situation and no key, so the period test of D500 has no
// counterpart here.
void TBloco_D::WriteRegistroD600(TRegistroD010* RegD010) {
    for (const TRegistroD600& r : RegD010->RegistroD600) {
        ChecaModelo("D-600", "21 22", r.COD_MOD);
        TLinhaTXT l = Linha("D600");
        l.Txt(r.COD_MOD)
            .Int(r.COD_MUN, 7)
            .Txt(r.SER)
            .Int(r.SUB, 3)
            .Txt(kIndRec.codigoAscii(r.IND_REC))
            .Int(r.QTD_CONS, 10)
            .Data(r.DT_DOC_INI)
            .Data(r.DT_DOC_FIN)
            .Money(r.VL_DOC)
            .Money(r.VL_DESC)
            .Money(r.VL_SERV)
            .Money(r.VL_SERV_NT)
            .Money(r.VL_TERC)
            .Money(r.VL_DA)
            .Money(r.VL_BC_ICMS)
            .Money(r.VL_ICMS)
            .Money(r.VL_PIS)
            .Money(r.VL_COFINS);
        Add(l);
        for (const TRegistroD601& f : r.RegistroD601) {
            TLinhaTXT c = Linha("D601");
            // The service class opens the line, and the discount follows the item value. Both are
            // missing in D501, where the CST comes first.
            c.Int(f.COD_CLASS, 4)
                .VNum(f.VL_ITEM, 2)
                .VNum(f.VL_DESC, 2)
                .Txt(CstPisToStr(f.CST_PIS))
                .VNum(f.VL_BC_PIS, 2)
                .VDec(f.ALIQ_PIS, 4)
                .Money(f.VL_PIS.value_or(NumeroExato()))
                .Txt(f.COD_CTA);
            Add(c);
        }
        // Follows after the last D601, in a list of its own: nothing here checks that the classes
        // and item values match those of the PIS lines.
        for (const TRegistroD605& f : r.RegistroD605) {
            TLinhaTXT c = Linha("D605");
            c.Int(f.COD_CLASS, 4)
                .VNum(f.VL_ITEM, 2)
                .VNum(f.VL_DESC, 2)
                .Txt(CstCofinsToStr(f.CST_COFINS))
                .VNum(f.VL_BC_COFINS, 2)
                .VDec(f.ALIQ_COFINS, 4)
                .VNum(f.VL_COFINS, 2)
                .Txt(f.COD_CTA);
            Add(c);
        }
        for (const TRegistroD609& f : r.RegistroD609)
            WriteProcesso("D609", f.NUM_PROC, f.IND_PROC);
    }
}

} // namespace ortaga::fiscal::sped::epc
