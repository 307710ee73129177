/*
 * Checks the TNFe object tree by itself, with no XML read or written: its defaults, its copying
 * and its list bounds. fill builds a document that reaches into nested groups and lists, and
 * snapshot flattens chosen fields of it into strings, so that two documents, or one document at
 * two moments, can be compared with a single equality. snapshot indexes the first element of
 * several lists, so it needs a document that went through fill and still has those elements.
 */
#include "OrtaNFeClasses.h"

#include "xml/dfeConversao.h"

#include <gtest/gtest.h>

#include <functional>

using ortaga::Currency;

using namespace ortaga::fiscal;
using namespace ortaga::fiscal::nfe;

using namespace dfeConversaoNFe;

namespace {

TEST(NFeModel, NewModelDefaults) {
    TNFe nfe;
    // Items exist only once added, so one payment and one product line are created to look at the
    // defaults inside them.
    const TpagCollectionItem& pag = nfe.pag.Add();
    const TDetCollectionItem& det = nfe.Det.Add();

    struct Check {
        const char* what;
        QString got;
        const char* expected;
    };
    // Enumerations go through their conversion functions, so the expected text is the code, not
    // the position in the enum. An empty string means the field starts with no choice made, as in
    // pag.tBand, while pag.tPag already starts at "01". Decimal fields also show their scale:
    // "0.00" has two places and vUnCom has ten.
    const Check checks[] = {
        {"infNFe.Versao", nfe.infNFe.Versao.toString(), "0.00"},
        {"Prod.vUnCom", det.Prod.vUnCom.toString(), "0.0000000000"},
        {"Total.vNFTot", nfe.Total.vNFTot.toString(), "0.00"},
        {"Ide.modelo", QString::number(nfe.Ide.modelo), "0"},
        {"Ide.tpNF", dfeConversao::tpNFToStr(nfe.Ide.tpNF), "0"},
        {"Ide.tpAmb", dfeConversao::TpAmbToStr(nfe.Ide.tpAmb), "1"},
        {"Ide.tpEmis", dfeConversao::TpEmisToStr(nfe.Ide.tpEmis), "1"},
        {"Ide.tpNFDebito", tpNFDebitoToStr(nfe.Ide.tpNFDebito), ""},
        {"Ide.tpNFCredito", tpNFCreditoToStr(nfe.Ide.tpNFCredito), ""},
        {"Ide.indIntermed", IndIntermedToStr(nfe.Ide.indIntermed), ""},
        {"Emit.CRT", CRTToStr(nfe.Emit.CRT), "3"},
        {"Emit.EnderEmit.xPais", nfe.Emit.EnderEmit.xPais, "BRASIL"},
        {"Emit.EnderEmit.cPais", QString::number(nfe.Emit.EnderEmit.cPais), "1058"},
        {"Dest.EnderDest.xPais", nfe.Dest.EnderDest.xPais, "BRASIL"},
        {"Dest.EnderDest.cPais", QString::number(nfe.Dest.EnderDest.cPais), "1058"},
        {"Dest.EnderDest.xMun", nfe.Dest.EnderDest.xMun, ""},
        {"Emit.EnderEmit.nro", nfe.Emit.EnderEmit.nro, ""},
        {"Prod.indEscala", IndEscalaToStr(det.Prod.indEscala), ""},
        {"Prod.IndTot", indTotToStr(det.Prod.IndTot), "1"},
        {"ICMS.indDeduzDeson", dfeConversao::TIndicadorExToStr(det.Imposto.ICMS.indDeduzDeson), ""},
        {"ICMS.CST", dfeConversao::CSTICMSToStr(det.Imposto.ICMS.CST), ""},
        {"IBSCBS.CST", OrtaDFe::Conversao::CSTIBSCBSToStr(det.Imposto.IBSCBS.CST), ""},
        {"IBSCBS.gCredPresOper.cCredPres",
         OrtaDFe::Conversao::cCredPresToStr(det.Imposto.IBSCBS.gCredPresOper.cCredPres), ""},
        {"pag.indPag", IndpagToStr(pag.indPag), ""},
        {"pag.tBand", BandeiraCartaoToStr(pag.tBand), ""},
        {"pag.tPag", FormaPagamentoToStr(pag.tPag), "01"},
        {"pag.tpIntegra", dfeConversao::tpIntegraToStr(pag.tpIntegra), ""},
        {"pag.vTroco", nfe.pag.vTroco.toString(), "0.00"},
        {"ISSQNtot.cRegTrib", dfeConversao::RegTribISSQNToStr(nfe.Total.ISSQNtot.cRegTrib), "1"},
        {"Transp.modFrete", modFreteToStr(nfe.Transp.modFrete), "0"},
        {"guiaTransito.tpGuia", TtpGuiaToStr(nfe.agropecuario.guiaTransito.tpGuia), ""},
        {"procNFe.nProt", nfe.procNFe.nProt, ""},
        {"signature.DigestValue", nfe.signature.DigestValue, ""},
    };
    for (const auto& c : checks)
        EXPECT_EQ(c.got, QString::fromUtf8(c.expected)) << c.what;
    // The issue date has no default such as the current time; a caller must set it.
    EXPECT_TRUE(nfe.Ide.dEmi.isNull());

    // Every collection starts empty; every group is present.
    TNFe fresh;
    const TDetCollectionItem& item = fresh.Det.Add();
    const int counts[] = {fresh.Ide.NFref.Count(),
                          fresh.Ide.gPagAntecipado.Count(),
                          fresh.autXML.Count(),
                          fresh.pag.Count(),
                          item.Prod.NVE.Count(),
                          item.Prod.DI.Count(),
                          item.Prod.detExport.Count(),
                          item.Prod.rastro.Count(),
                          item.Prod.med.Count(),
                          item.Prod.arma.Count(),
                          item.Prod.comb.origComb.Count(),
                          item.Prod.CredPresumido.Count(),
                          fresh.Transp.Vol.Count(),
                          fresh.Transp.Reboque.Count(),
                          fresh.Cobr.Dup.Count(),
                          fresh.InfAdic.obsCont.Count(),
                          fresh.InfAdic.obsFisco.Count(),
                          fresh.InfAdic.procRef.Count(),
                          fresh.cana.fordia.Count(),
                          fresh.cana.deduc.Count(),
                          fresh.agropecuario.defensivo.Count()};
    // A failure here does not say which list was at fault; the lists have to be checked in the
    // order written above.
    for (int n : counts)
        EXPECT_EQ(n, 0);
}

// A document with three items and two payments, reaching into nested groups and collections.
void fill(TNFe& nfe) {
    nfe.infNFe.Versao = ortaga::Decimal<2>::fromInt(4);
    nfe.Ide.modelo = 55;
    nfe.Ide.nNF = 1234;
    nfe.Ide.dEmi = QDateTime(QDate(2026, 12, 1), QTime(10, 15, 30));
    // Add returns a reference to the new item, so a field can be set in the same expression.
    nfe.Ide.NFref.Add().refNFe = QStringLiteral("35261212345678000199550010000000011000000010");
    nfe.Emit.CNPJCPF = QStringLiteral("12345678000199");
    nfe.Emit.CRT = TpcnCRT::crtSimplesNacional;
    nfe.Dest.EnderDest.xMun = QStringLiteral("São Paulo");
    // The amounts are multiples of i, so the three items differ and a copy that mixed them up or
    // repeated one would show in snapshot.
    for (int i = 1; i <= 3; ++i) {
        TDetCollectionItem& det = nfe.Det.Add();
        det.Prod.nItem = i;
        det.Prod.cProd = QStringLiteral("P%1").arg(i);
        det.Prod.qCom = Currency::fromInt(i);
        // fromRaw takes the value without its decimal point. With ten places 12345678901 is
        // 1.2345678901, and the second item gets 2.4691357802, which uses all ten places and would
        // reveal rounding.
        det.Prod.vUnCom = ortaga::Decimal<10>::fromRaw(12345678901) * i;
        det.Prod.setCFOP(QStringLiteral("5102"));
        TDICollectionItem& di = det.Prod.DI.Add();
        di.nDi = QStringLiteral("DI%1").arg(i);
        // A list inside a list inside an item: the copy test later changes this number to prove
        // that the copying reaches this depth.
        di.adi.Add().nAdicao = i;
        // Currency has four places, so the raw 100000 is 10.0000 and the items get 10, 20 and 30.
        det.Imposto.ICMS.vBC = Currency::fromRaw(100000 * i);
        det.Imposto.IBSCBS.CST = TCSTIBSCBS::cst000;
        // Raw 9000 with four places is 0.9000, giving 0.9, 1.8 and 2.7 for the three items.
        det.Imposto.IBSCBS.gIBSCBS.gCBS.pCBS = ortaga::Decimal<4>::fromRaw(9000) * i;
        det.Imposto.IBSCBS.gIBSCBS.gIBSUF.gRed.pAliqEfet = ortaga::Decimal<4>::fromRaw(1000) * i;
    }
    nfe.Transp.Vol.Add().Lacres.Add().nLacre = QStringLiteral("L1");
    // The change belongs to the payment list itself, not to one of its items, so it has to be
    // copied separately from them. Raw 25000 is 2.5000.
    nfe.pag.vTroco = Currency::fromRaw(25000);
    TpagCollectionItem& p1 = nfe.pag.Add();
    p1.tPag = TpcnFormaPagamento::fpDinheiro;
    p1.vPag = Currency::fromInt(10);
    TpagCollectionItem& p2 = nfe.pag.Add();
    p2.tPag = TpcnFormaPagamento::fpCartaoCredito;
    // Just the card payment gets a brand; the cash one keeps the default, which converts to an
    // empty string.
    p2.tBand = TpcnBandeiraCartao::bcElo;
    p2.vPag = Currency::fromInt(5);
    nfe.signature.DigestValue = QStringLiteral("abc=");
    nfe.procNFe.nProt = QStringLiteral("135260000000001");
    nfe.Total.IBSCBSTot.gIBS.gIBSUFTot.vIBSUF = Currency::fromRaw(15000);
}

// Fields read back from a document; used to compare source and copy.
QStringList snapshot(const TNFe& n) {
    // Both list counts are included, so a lost or extra item shows even if the remaining fields
    // agree. Money is printed with four places to keep digits that a two-place text would hide.
    QStringList s{n.infNFe.Versao.toString(),
                  QString::number(n.Ide.nNF),
                  n.Ide.dEmi.toString(Qt::ISODate),
                  n.Ide.NFref[0].refNFe,
                  n.Emit.CNPJCPF,
                  CRTToStr(n.Emit.CRT),
                  n.Dest.EnderDest.xMun,
                  QString::number(n.Det.Count()),
                  n.Transp.Vol[0].Lacres[0].nLacre,
                  n.pag.vTroco.toString(4),
                  QString::number(n.pag.Count()),
                  n.signature.DigestValue,
                  n.procNFe.nProt,
                  n.Total.IBSCBSTot.gIBS.gIBSUFTot.vIBSUF.toString(4)};
    // Ten strings for each item, from the item itself down to its import declarations and tax
    // groups. A field added to fill is compared only if it is added here too.
    for (const auto& det : n.Det)
        s << QString::number(det.Prod.nItem) << det.Prod.cProd << det.Prod.qCom.toString(4)
          << det.Prod.vUnCom.toString() << det.Prod.CFOP << det.Prod.DI[0].nDi
          << QString::number(det.Prod.DI[0].adi[0].nAdicao) << det.Imposto.ICMS.vBC.toString(4)
          << det.Imposto.IBSCBS.gIBSCBS.gCBS.pCBS.toString()
          << det.Imposto.IBSCBS.gIBSCBS.gIBSUF.gRed.pAliqEfet.toString();
    for (const auto& p : n.pag)
        s << FormaPagamentoToStr(p.tPag) << BandeiraCartaoToStr(p.tBand) << p.vPag.toString(4);
    return s;
}

TEST(NFeModel, DeepCopyIsEqualAndIndependent) {
    TNFe source;
    fill(source);
    // Taken before any copying, this is the reference for both the copy and the untouched source.
    const QStringList before = snapshot(source);

    TNFe copy;
    copy.Det.Add().Prod.cProd = QStringLiteral("stale"); // replaced by the copy
    copy.Assign(source);
    // Assign must drop the "stale" item: with it kept, the copy would count four items instead of
    // three.
    EXPECT_EQ(snapshot(copy), before);
    // Different addresses show that the items were duplicated and are not shared between the two
    // documents.
    EXPECT_NE(&copy.Det[0], &source.Det[0]);

    // Changing the copy, deep down and in its collections, leaves the source alone.
    copy.Det[0].Prod.cProd = QStringLiteral("X");
    // The edits go through different levels and kinds of field, since a group or list that was
    // shared by mistake would show only when it is changed itself.
    copy.Det[1].Prod.DI[0].adi[0].nAdicao = 99;
    copy.Det[2].Imposto.IBSCBS.gIBSCBS.gCBS.pCBS = ortaga::Decimal<4>::fromInt(7);
    copy.Det.Add();
    copy.pag[1].tBand = TpcnBandeiraCartao::bcVisa;
    copy.pag.vTroco = Currency();
    // From here on the copy cannot be given to snapshot, which reads NFref[0]; the source is what
    // gets compared.
    copy.pag.Clear();
    copy.Transp.Vol[0].Lacres[0].nLacre = QStringLiteral("L2");
    copy.Ide.NFref.Clear();
    copy.procNFe.nProt.clear();
    copy.signature.DigestValue.clear();
    EXPECT_EQ(snapshot(source), before);

    // And the other way round.
    TNFe second(source);
    // Now the copy constructor is used in place of Assign, and the source is the one that changes.
    // The snapshot is taken first, while both are still filled.
    const QStringList copied = snapshot(second);
    source.Det[0].Prod.vUnCom = {};
    // Clearing the source removes its items, so the second document passes only if it owns items
    // of its own.
    source.Det.Clear();
    source.pag.vTroco = Currency::fromInt(1);
    EXPECT_EQ(snapshot(second), copied);

    // Clearing payments keeps the change.
    EXPECT_EQ(copy.pag.vTroco.toString(), QStringLiteral("0.00"));
    // The second document still has the 2.5000 it copied before the source was set to 1, and
    // emptying its payments must leave that amount in place.
    second.pag.Clear();
    EXPECT_EQ(second.pag.vTroco.toString(4), QStringLiteral("2.5000"));

    // A collection's own Assign copies the change first, then the items.
    TpagCollection pags;
    // An item is put in beforehand so that the count below tells replacing from appending: two
    // payments, not three.
    pags.Add();
    TNFe third;
    fill(third);
    pags.Assign(third.pag);
    EXPECT_EQ(pags.Count(), 2);
    EXPECT_EQ(pags.vTroco.toString(4), QStringLiteral("2.5000"));
}

TEST(NFeModel, IndexOutsideTheListRaises) {
    TNFe nfe;
    fill(nfe);
    struct Case {
        const char* what;
        // The calls return different types, so each is wrapped as a function without a result and
        // run later, inside the try block.
        std::function<void()> call;
    };
    // The indexes follow from fill: three product lines make 3 the first bad position, two
    // payments make it 2, one adi makes it 1, and autXML is never filled. Both Items and the
    // bracket operator are covered, and std::as_const selects the const access.
    const Case cases[] = {
        {"Det[Count]", [&] { nfe.Det.Items(nfe.Det.Count()); }},
        {"Det[-1]", [&] { nfe.Det.Items(-1); }},
        {"pag[2]", [&] { (void)nfe.pag[2]; }},
        {"autXML[0] of an empty list", [&] { nfe.autXML.Items(0); }},
        {"adi[1]", [&] { nfe.Det[0].Prod.DI[0].adi.Items(1); }},
        {"const Vol[5]", [&] { std::as_const(nfe.Transp.Vol).Items(5); }},
    };
    for (const auto& c : cases) {
        try {
            c.call();
            // Reached only when the call returns normally. An exception of another type is not
            // caught here and fails the test through the framework, ending the loop.
            ADD_FAILURE() << c.what << " did not raise";
        } catch (const EListError& e) {
            // Only the beginning of the message is fixed, so what follows it may vary from case to
            // case.
            EXPECT_TRUE(QString::fromStdString(e.what()).startsWith(
                QStringLiteral("Índice da lista fora dos limites")))
                << c.what;
        }
    }

    // After Clear the next item is at position 0; items already handed out keep their place while the list
    // grows.
    nfe.Det.Clear();
    TDetCollectionItem& first = nfe.Det.Add();
    first.Prod.cProd = QStringLiteral("A");
    // A list that kept its items in one growing block would move them during these additions and
    // leave the reference "first" dangling. Callers such as fill hold references like this while
    // they go on building the document.
    for (int i = 0; i < 100; ++i)
        nfe.Det.New();
    EXPECT_EQ(&nfe.Det[0], &first);
    EXPECT_EQ(nfe.Det[0].Prod.cProd, QStringLiteral("A"));
    // One item from Add and a hundred from New: both append to the list.
    EXPECT_EQ(nfe.Det.Count(), 101);
}

} // namespace
