/*
 * Fills a TNFe from JSON text in one top-down pass. LerNFeJson opens a reader on the root object,
 * and each group hands a nested reader to a function that copies the named keys into the matching
 * part of the model. Keys are spelled like the model's members, apart from a few such as "versao"
 * and "detPag", and text codes pass through the StrTo converters given as function pointers.
 * Taxes, products and totals are copied as given, never worked out. The readers write straight
 * into the caller's document, so an input refused half way leaves it partly filled.
 */
#include "NFeJson.h"

#include "xml/dfeConversao.h"

namespace ortaga::fiscal::nfe::ferramenta {

namespace {

using json::Leitor;
using namespace dfeConversaoNFe;
namespace dc = ortaga::fiscal::dfeConversao;

// The address fields shared by the issuer's and the recipient's addresses.
template <typename E> void lerEndereco(Leitor& g, E& d) {
    // Any type with these member names will do. EnderEmit and EnderDest come here as nested
    // groups, and lerLocal passes a pick-up or delivery place, which carries the address fields
    // itself.
    g.texto("xLgr", d.xLgr);
    g.texto("nro", d.nro);
    g.texto("xCpl", d.xCpl);
    g.texto("xBairro", d.xBairro);
    g.inteiro("cMun", d.cMun);
    g.texto("xMun", d.xMun);
    g.texto("UF", d.UF);
    // The postal code is a number in the model, so a leading zero is not kept: 01001-000 is held
    // as 1001000. Code that prints it has to pad it back to eight digits.
    g.inteiro("CEP", d.CEP);
    g.inteiro("cPais", d.cPais);
    g.texto("xPais", d.xPais);
    g.texto("fone", d.fone);
}

// Pick-up and delivery places (`retirada`, `entrega`).
template <typename L> void lerLocal(Leitor& g, L& l) {
    g.texto("CNPJCPF", l.CNPJCPF);
    g.texto("xNome", l.xNome);
    // The address is read with the same reader, not from a subgroup. In the JSON, "xLgr" and
    // "cMun" therefore stand beside "CNPJCPF" inside "Retirada", while the issuer's stand one
    // level deeper in "EnderEmit".
    lerEndereco(g, l);
    g.texto("Email", l.Email);
    g.texto("IE", l.IE);
}

// Reads the identification group. The fields are taken independently of one another; the one rule
// checked at this point is the document model.
void lerIde(Leitor& l, TIde& ide) {
    l.inteiro("cUF", ide.cUF);
    l.inteiro("cNF", ide.cNF);
    l.texto("natOp", ide.natOp);
    l.inteiro("modelo", ide.modelo);
    // The test looks at the field after the read, so a value such as 57 is reported against the
    // key. Code that later asks whether the model is 65 treats any other number as an NF-e, which
    // makes this the place where a third model has to be stopped.
    if (ide.modelo != 55 && ide.modelo != 65)
        l.erro("modelo", QStringLiteral("use 55 (NF-e) ou 65 (NFC-e)"));
    l.inteiro("serie", ide.serie);
    l.inteiro("nNF", ide.nNF);
    l.dataHora("dEmi", ide.dEmi);
    l.dataHora("dSaiEnt", ide.dSaiEnt);
    // The converter passed here must return the enum type of the target field. Those marked dc::
    // come from the dfeConversao namespace, the unqualified ones are found through the using
    // directive for dfeConversaoNFe.
    l.codigo("tpNF", ide.tpNF, &dc::StrToTpNF);
    l.codigo("idDest", ide.idDest, &StrToDestinoOperacao);
    l.inteiro("cMunFG", ide.cMunFG);
    // One entry has room for every form of reference: a key, a paper note, a producer's note or a
    // receipt printer's coupon. Nothing here checks that an entry uses just one of them.
    l.lista("NFref", ide.NFref, [](Leitor& i, TNFrefCollectionItem& r) {
        i.texto("refNFe", r.refNFe);
        i.texto("refNFeSig", r.refNFeSig);
        i.texto("refCTe", r.refCTe);
        // The nested lambda holds `r` by reference, so it may run only while the list entry is
        // being read. The group lambdas in the other functions depend on their captured targets in
        // the same way.
        i.grupo("RefNF", [&r](Leitor& g) {
            g.inteiro("cUF", r.RefNF.cUF);
            g.texto("AAMM", r.RefNF.AAMM);
            g.texto("CNPJ", r.RefNF.CNPJ);
            g.inteiro("modelo", r.RefNF.modelo);
            g.inteiro("serie", r.RefNF.serie);
            g.inteiro("nNF", r.RefNF.nNF);
        });
        i.grupo("RefNFP", [&r](Leitor& g) {
            g.inteiro("cUF", r.RefNFP.cUF);
            g.texto("AAMM", r.RefNFP.AAMM);
            g.texto("CNPJCPF", r.RefNFP.CNPJCPF);
            g.texto("IE", r.RefNFP.IE);
            // "modelo" has three kinds within one reference entry: an integer in RefNF, text here,
            // and a code in RefECF. Each read follows the type of the model's field, so the calls
            // are not interchangeable.
            g.texto("modelo", r.RefNFP.modelo);
            g.inteiro("serie", r.RefNFP.serie);
            g.inteiro("nNF", r.RefNFP.nNF);
        });
        i.grupo("RefECF", [&r](Leitor& g) {
            g.codigo("modelo", r.RefECF.modelo, &StrToECFModRef);
            g.texto("nECF", r.RefECF.nECF);
            g.texto("nCOO", r.RefECF.nCOO);
        });
    });
    l.codigo("tpImp", ide.tpImp, &dc::StrToTpImp);
    l.codigo("tpEmis", ide.tpEmis, &dc::StrToTpEmis);
    l.codigo("tpAmb", ide.tpAmb, &dc::StrToTpAmb);
    l.codigo("finNFe", ide.finNFe, &StrToFinNFe);
    l.codigo("indFinal", ide.indFinal, &StrToConsumidorFinal);
    l.codigo("indPres", ide.indPres, &StrToPresencaComprador);
    l.codigo("indIntermed", ide.indIntermed, &StrToIndIntermed);
    l.codigo("procEmi", ide.procEmi, &dc::StrToprocEmi);
    l.texto("verProc", ide.verProc);
    // The contingency time and its reason are read whatever "tpEmis" says; the link between the
    // three is not enforced while reading.
    l.dataHora("dhCont", ide.dhCont);
    l.texto("xJust", ide.xJust);
}

// Leaving "CNPJCPF" out has a meaning: the sign command finds the field empty and puts the
// certificate holder's number there. A default set here would defeat that.
void lerEmit(Leitor& l, TEmit& e) {
    l.texto("CNPJCPF", e.CNPJCPF);
    l.texto("xNome", e.xNome);
    l.texto("xFant", e.xFant);
    l.grupo("EnderEmit", [&e](Leitor& g) { lerEndereco(g, e.EnderEmit); });
    l.texto("IE", e.IE);
    l.texto("IEST", e.IEST);
    l.texto("IM", e.IM);
    l.texto("CNAE", e.CNAE);
    l.codigo("CRT", e.CRT, &StrToCRT);
}

// The tax number and the foreign identification are separate keys, and both are read without
// testing one against the other.
void lerDest(Leitor& l, TDest& d) {
    l.texto("CNPJCPF", d.CNPJCPF);
    l.texto("idEstrangeiro", d.idEstrangeiro);
    l.texto("xNome", d.xNome);
    l.grupo("EnderDest", [&d](Leitor& g) { lerEndereco(g, d.EnderDest); });
    l.codigo("indIEDest", d.indIEDest, &dc::StrToindIEDest);
    l.texto("IE", d.IE);
    l.texto("ISUF", d.ISUF);
    l.texto("IM", d.IM);
    l.texto("Email", d.Email);
}

// There is no read for "nItem", because LerNFeJson numbers the items by their position once the
// whole list has been read.
void lerProd(Leitor& l, TProd& p) {
    l.texto("cProd", p.cProd);
    l.texto("cEAN", p.cEAN);
    l.texto("cBarra", p.cBarra);
    l.texto("xProd", p.xProd);
    l.texto("NCM", p.NCM);
    l.texto("EXTIPI", p.EXTIPI);
    l.texto("CFOP", p.CFOP);
    l.texto("uCom", p.uCom);
    // Quantity, unit price and product value are three independent inputs. For 3 units at 2.5 the
    // JSON must also say "vProd": "7.50", as no multiplication is done. The targets differ in
    // precision too: the sample builder parses unit prices with ten decimals and quantities as
    // Currency.
    l.decimal("qCom", p.qCom);
    l.decimal("vUnCom", p.vUnCom);
    l.decimal("vProd", p.vProd);
    l.texto("cEANTrib", p.cEANTrib);
    l.texto("cBarraTrib", p.cBarraTrib);
    l.texto("uTrib", p.uTrib);
    l.decimal("qTrib", p.qTrib);
    l.decimal("vUnTrib", p.vUnTrib);
    l.decimal("vFrete", p.vFrete);
    l.decimal("vSeg", p.vSeg);
    l.decimal("vDesc", p.vDesc);
    l.decimal("vOutro", p.vOutro);
    l.codigo("IndTot", p.IndTot, &StrToindTot);
    l.texto("xPed", p.xPed);
    l.texto("nItemPed", p.nItemPed);
    l.texto("nFCI", p.nFCI);
    l.texto("CEST", p.CEST);
    l.codigo("indEscala", p.indEscala, &StrToIndEscala);
    l.texto("CNPJFab", p.CNPJFab);
    l.texto("cBenef", p.cBenef);
}

// Reads the union of the fields that the various ICMS situations use, in one flat group. "CST" and
// "CSOSN" are both accepted, and no choice is made here about which amounts belong to which code.
// For CST 00 on a base of 5.00 at 18%, the input supplies "vBC", "pICMS" and the finished "vICMS"
// of "0.90".
void lerICMS(Leitor& l, TICMS& c) {
    l.codigo("orig", c.orig, &dc::StrToOrig);
    l.codigo("CST", c.CST, &dc::StrToCSTICMS);
    l.codigo("CSOSN", c.CSOSN, &dc::StrToCSOSNIcms);
    l.codigo("modBC", c.modBC, &StrTomodBC);
    l.decimal("pRedBC", c.pRedBC);
    l.decimal("vBC", c.vBC);
    l.decimal("pICMS", c.pICMS);
    l.decimal("vICMS", c.vICMS);
    l.codigo("modBCST", c.modBCST, &StrTomodBCST);
    l.decimal("pMVAST", c.pMVAST);
    l.decimal("pRedBCST", c.pRedBCST);
    l.decimal("vBCST", c.vBCST);
    l.decimal("pICMSST", c.pICMSST);
    l.decimal("vICMSST", c.vICMSST);
    l.texto("UFST", c.UFST);
    l.decimal("pBCOp", c.pBCOp);
    l.decimal("vBCSTRet", c.vBCSTRet);
    l.decimal("vICMSSTRet", c.vICMSSTRet);
    l.codigo("motDesICMS", c.motDesICMS, &StrTomotDesICMS);
    l.decimal("pCredSN", c.pCredSN);
    l.decimal("vCredICMSSN", c.vCredICMSSN);
    l.decimal("vICMSDeson", c.vICMSDeson);
    l.decimal("vICMSOp", c.vICMSOp);
    l.decimal("pDif", c.pDif);
    l.decimal("vICMSDif", c.vICMSDif);
    l.decimal("vBCFCP", c.vBCFCP);
    l.decimal("pFCP", c.pFCP);
    l.decimal("vFCP", c.vFCP);
    l.decimal("vBCFCPST", c.vBCFCPST);
    l.decimal("pFCPST", c.pFCPST);
    l.decimal("vFCPST", c.vFCPST);
    l.decimal("vBCFCPSTRet", c.vBCFCPSTRet);
    l.decimal("pFCPSTRet", c.pFCPSTRet);
    l.decimal("vFCPSTRet", c.vFCPSTRet);
    l.decimal("pST", c.pST);
    l.decimal("pRedBCEfet", c.pRedBCEfet);
    l.decimal("vBCEfet", c.vBCEfet);
    l.decimal("pICMSEfet", c.pICMSEfet);
    l.decimal("vICMSEfet", c.vICMSEfet);
    l.decimal("vICMSSubstituto", c.vICMSSubstituto);
    l.codigo("indDeduzDeson", c.indDeduzDeson, &dc::StrToTIndicadorEx);
}

// Apart from the approximate tax total, each tax has its own group with its own reader. The groups
// do not look at one another, so a combination such as IPI together with ISSQN is not judged here.
void lerImposto(Leitor& l, TImposto& i) {
    l.decimal("vTotTrib", i.vTotTrib);
    l.grupo("ICMS", [&i](Leitor& g) { lerICMS(g, i.ICMS); });
    l.grupo("ICMSUFDest", [&i](Leitor& g) {
        TICMSUFDest& u = i.ICMSUFDest;
        g.decimal("vBCUFDest", u.vBCUFDest);
        g.decimal("vBCFCPUFDest", u.vBCFCPUFDest);
        g.decimal("pFCPUFDest", u.pFCPUFDest);
        g.decimal("pICMSUFDest", u.pICMSUFDest);
        g.decimal("pICMSInter", u.pICMSInter);
        g.decimal("pICMSInterPart", u.pICMSInterPart);
        g.decimal("vFCPUFDest", u.vFCPUFDest);
        g.decimal("vICMSUFDest", u.vICMSUFDest);
        g.decimal("vICMSUFRemet", u.vICMSUFRemet);
    });
    l.grupo("IPI", [&i](Leitor& g) {
        TIPI& p = i.IPI;
        g.texto("CNPJProd", p.CNPJProd);
        g.texto("cSelo", p.cSelo);
        g.inteiro("qSelo", p.qSelo);
        g.texto("cEnq", p.cEnq);
        g.codigo("CST", p.CST, &StrToCSTIPI);
        g.decimal("vBC", p.vBC);
        g.decimal("qUnid", p.qUnid);
        g.decimal("vUnid", p.vUnid);
        g.decimal("pIPI", p.pIPI);
        g.decimal("vIPI", p.vIPI);
    });
    l.grupo("II", [&i](Leitor& g) {
        // The base is spelled "vBc" here and in PISST, but "vBC" in the other tax groups. The keys
        // copy the member names, so making the spelling uniform would change which JSON is
        // accepted.
        g.decimal("vBc", i.II.vBc);
        g.decimal("vDespAdu", i.II.vDespAdu);
        g.decimal("vII", i.II.vII);
        g.decimal("vIOF", i.II.vIOF);
    });
    l.grupo("PIS", [&i](Leitor& g) {
        g.codigo("CST", i.PIS.CST, &dc::StrToCSTPIS);
        // PIS can be charged by percentage (vBC, pPIS) or by quantity (qBCProd, vAliqProd), and
        // both sets are read. The amount must arrive already rounded: 5.00 at 1.65% is 0.0825, so
        // the input gives "0.08". COFINS below follows the same pattern.
        g.decimal("vBC", i.PIS.vBC);
        g.decimal("pPIS", i.PIS.pPIS);
        g.decimal("vPIS", i.PIS.vPIS);
        g.decimal("qBCProd", i.PIS.qBCProd);
        g.decimal("vAliqProd", i.PIS.vAliqProd);
    });
    l.grupo("PISST", [&i](Leitor& g) {
        g.decimal("vBc", i.PISST.vBc);
        g.decimal("pPis", i.PISST.pPis);
        g.decimal("qBCProd", i.PISST.qBCProd);
        g.decimal("vAliqProd", i.PISST.vAliqProd);
        g.decimal("vPIS", i.PISST.vPIS);
        g.codigo("indSomaPISST", i.PISST.indSomaPISST, &StrToindSomaPISST);
    });
    l.grupo("COFINS", [&i](Leitor& g) {
        g.codigo("CST", i.COFINS.CST, &dc::StrToCSTCOFINS);
        g.decimal("vBC", i.COFINS.vBC);
        g.decimal("pCOFINS", i.COFINS.pCOFINS);
        g.decimal("vCOFINS", i.COFINS.vCOFINS);
        g.decimal("qBCProd", i.COFINS.qBCProd);
        g.decimal("vAliqProd", i.COFINS.vAliqProd);
    });
    l.grupo("COFINSST", [&i](Leitor& g) {
        g.decimal("vBC", i.COFINSST.vBC);
        g.decimal("pCOFINS", i.COFINSST.pCOFINS);
        g.decimal("qBCProd", i.COFINSST.qBCProd);
        g.decimal("vAliqProd", i.COFINSST.vAliqProd);
        g.decimal("vCOFINS", i.COFINSST.vCOFINS);
        g.codigo("indSomaCOFINSST", i.COFINSST.indSomaCOFINSST, &StrToindSomaCOFINSST);
    });
    l.grupo("ISSQN", [&i](Leitor& g) {
        TISSQN& s = i.ISSQN;
        g.decimal("vBC", s.vBC);
        g.decimal("vAliq", s.vAliq);
        g.decimal("vISSQN", s.vISSQN);
        g.inteiro("cMunFG", s.cMunFG);
        g.texto("cListServ", s.cListServ);
        g.decimal("vDeducao", s.vDeducao);
        g.decimal("vOutro", s.vOutro);
        g.decimal("vDescIncond", s.vDescIncond);
        g.decimal("vDescCond", s.vDescCond);
        g.decimal("vISSRet", s.vISSRet);
        g.codigo("indISS", s.indISS, &StrToindISS);
        g.texto("cServico", s.cServico);
        g.inteiro("cMun", s.cMun);
        g.inteiro("cPais", s.cPais);
        g.texto("nProcesso", s.nProcesso);
        g.codigo("indIncentivo", s.indIncentivo, &dc::StrToindIncentivo);
    });
}

// Splits an item into its product and tax parts; the returned-goods fields and the additional text
// sit directly on the item.
void lerDet(Leitor& l, TDetCollectionItem& d) {
    l.grupo("Prod", [&d](Leitor& g) { lerProd(g, d.Prod); });
    l.grupo("Imposto", [&d](Leitor& g) { lerImposto(g, d.Imposto); });
    l.decimal("pDevol", d.pDevol);
    l.decimal("vIPIDevol", d.vIPIDevol);
    l.texto("infAdProd", d.infAdProd);
}

// Totals are copied, not summed from the items. With two items of 5.00 and 7.50, the input itself
// has to give "vProd": "12.50" in "ICMSTot", and whoever writes the JSON is responsible for the
// figures agreeing.
void lerTotal(Leitor& l, TTotal& t) {
    l.grupo("ICMSTot", [&t](Leitor& g) {
        TICMSTot& c = t.ICMSTot;
        g.decimal("vBC", c.vBC);
        g.decimal("vICMS", c.vICMS);
        g.decimal("vICMSDeson", c.vICMSDeson);
        g.decimal("vFCPUFDest", c.vFCPUFDest);
        g.decimal("vICMSUFDest", c.vICMSUFDest);
        g.decimal("vICMSUFRemet", c.vICMSUFRemet);
        g.decimal("vFCP", c.vFCP);
        g.decimal("vBCST", c.vBCST);
        g.decimal("vST", c.vST);
        g.decimal("vFCPST", c.vFCPST);
        g.decimal("vFCPSTRet", c.vFCPSTRet);
        g.decimal("vProd", c.vProd);
        g.decimal("vFrete", c.vFrete);
        g.decimal("vSeg", c.vSeg);
        g.decimal("vDesc", c.vDesc);
        g.decimal("vII", c.vII);
        g.decimal("vIPI", c.vIPI);
        g.decimal("vIPIDevol", c.vIPIDevol);
        g.decimal("vPIS", c.vPIS);
        g.decimal("vCOFINS", c.vCOFINS);
        g.decimal("vOutro", c.vOutro);
        g.decimal("vNF", c.vNF);
        g.decimal("vTotTrib", c.vTotTrib);
    });
    l.grupo("ISSQNtot", [&t](Leitor& g) {
        TISSQNtot& s = t.ISSQNtot;
        g.decimal("vServ", s.vServ);
        g.decimal("vBC", s.vBC);
        g.decimal("vISS", s.vISS);
        g.decimal("vPIS", s.vPIS);
        g.decimal("vCOFINS", s.vCOFINS);
        // This is a plain date, read with `data`, unlike the emission time in Ide, which is read
        // with `dataHora`.
        g.data("dCompet", s.dCompet);
        g.decimal("vDeducao", s.vDeducao);
        g.decimal("vOutro", s.vOutro);
        g.decimal("vDescIncond", s.vDescIncond);
        g.decimal("vDescCond", s.vDescCond);
        g.decimal("vISSRet", s.vISSRet);
        g.codigo("cRegTrib", s.cRegTrib, &dc::StrToRegTribISSQN);
    });
    l.grupo("retTrib", [&t](Leitor& g) {
        TretTrib& r = t.retTrib;
        g.decimal("vRetPIS", r.vRetPIS);
        g.decimal("vRetCOFINS", r.vRetCOFINS);
        g.decimal("vRetCSLL", r.vRetCSLL);
        g.decimal("vBCIRRF", r.vBCIRRF);
        g.decimal("vIRRF", r.vIRRF);
        g.decimal("vBCRetPrev", r.vBCRetPrev);
        g.decimal("vRetPrev", r.vRetPrev);
    });
}

// A vehicle or a trailer.
template <typename V> void lerVeiculo(Leitor& g, V& v) {
    // Shared by the "veicTransp" group, where one vehicle is read, and by the entries of the
    // "Reboque" list.
    g.texto("placa", v.placa);
    g.texto("UF", v.UF);
    g.texto("RNTC", v.RNTC);
}

void lerTransp(Leitor& l, TTransp& t) {
    l.codigo("modFrete", t.modFrete, &StrTomodFrete);
    l.grupo("Transporta", [&t](Leitor& g) {
        TTransporta& c = t.Transporta;
        g.texto("CNPJCPF", c.CNPJCPF);
        g.texto("xNome", c.xNome);
        g.texto("IE", c.IE);
        g.texto("xEnder", c.xEnder);
        g.texto("xMun", c.xMun);
        g.texto("UF", c.UF);
    });
    l.grupo("retTransp", [&t](Leitor& g) {
        TretTransp& r = t.retTransp;
        g.decimal("vServ", r.vServ);
        g.decimal("vBCRet", r.vBCRet);
        g.decimal("pICMSRet", r.pICMSRet);
        g.decimal("vICMSRet", r.vICMSRet);
        g.texto("CFOP", r.CFOP);
        g.inteiro("cMunFG", r.cMunFG);
    });
    l.grupo("veicTransp", [&t](Leitor& g) { lerVeiculo(g, t.veicTransp); });
    l.lista("Reboque", t.Reboque, [](Leitor& g, TReboqueCollectionItem& r) { lerVeiculo(g, r); });
    l.texto("vagao", t.vagao);
    l.texto("balsa", t.balsa);
    l.lista("Vol", t.Vol, [](Leitor& g, TVolCollectionItem& v) {
        g.inteiro("qVol", v.qVol);
        g.texto("esp", v.esp);
        g.texto("marca", v.marca);
        g.texto("nVol", v.nVol);
        g.decimal("pesoL", v.pesoL);
        g.decimal("pesoB", v.pesoB);
        // Seals belong to the volume being read, so this list is nested in the volume's own reader
        // and fills `v.Lacres`, not a list on the transport group.
        g.lista("Lacres", v.Lacres, [](Leitor& x, TLacresCollectionItem& c) { x.texto("nLacre", c.nLacre); });
    });
}

// The invoice and its instalments are read separately. The net value is not derived: an original
// 100.00 less 10.00 needs "vLiq": "90.00" in the input, and the instalments are not added up
// against it.
void lerCobr(Leitor& l, TCobr& c) {
    l.grupo("Fat", [&c](Leitor& g) {
        g.texto("nFat", c.Fat.nFat);
        g.decimal("vOrig", c.Fat.vOrig);
        g.decimal("vDesc", c.Fat.vDesc);
        g.decimal("vLiq", c.Fat.vLiq);
    });
    l.lista("Dup", c.Dup, [](Leitor& g, TDupCollectionItem& d) {
        g.texto("nDup", d.nDup);
        g.data("dVenc", d.dVenc);
        g.decimal("vDup", d.vDup);
    });
}

// The collection plays two parts: it is the list of payments and also the owner of the change.
// That is why "detPag" fills `pag` itself and there is no member of that name on the other side.
void lerPag(Leitor& l, TpagCollection& pag) {
    l.lista("detPag", pag, [](Leitor& g, TpagCollectionItem& p) {
        g.codigo("indPag", p.indPag, &StrToIndpag);
        g.codigo("tPag", p.tPag, &StrToFormaPagamento);
        g.texto("xPag", p.xPag);
        g.decimal("vPag", p.vPag);
        g.data("dPag", p.dPag);
        g.texto("CNPJPag", p.CNPJPag);
        g.texto("UFPag", p.UFPag);
        g.codigo("tpIntegra", p.tpIntegra, &dc::StrTotpIntegra);
        g.texto("CNPJ", p.CNPJ);
        g.codigo("tBand", p.tBand, &StrToBandeiraCartao);
        g.texto("cAut", p.cAut);
        g.texto("CNPJReceb", p.CNPJReceb);
        g.texto("idTermPag", p.idTermPag);
    });
    // Change is one amount for the whole sale, held by the collection and not by a payment. A sale
    // of 45.00 paid with 50.00 needs "vTroco": "5.00" in the input.
    l.decimal("vTroco", pag.vTroco);
}

// The observations of `infAdic`.
template <typename Item> void lerObs(Leitor& g, Item& o) {
    g.texto("xCampo", o.xCampo);
    g.texto("xTexto", o.xTexto);
}

void lerInfAdic(Leitor& l, TInfAdic& a) {
    l.texto("infAdFisco", a.infAdFisco);
    l.texto("infCpl", a.infCpl);
    // Naming the item type picks the instantiation of lerObs to point at. The two lists hold
    // different item types that share the same pair of fields.
    l.lista("obsCont", a.obsCont, &lerObs<TobsContCollectionItem>);
    l.lista("obsFisco", a.obsFisco, &lerObs<TobsFiscoCollectionItem>);
    l.lista("procRef", a.procRef, [](Leitor& g, TprocRefCollectionItem& p) {
        g.texto("nProc", p.nProc);
        g.codigo("indProc", p.indProc, &StrToindProc);
        g.codigo("tpAto", p.tpAto, &StrTotpAto);
    });
}

} // namespace

// Expects a document the caller can throw away: on ErroEntrada the values already read stay in
// `nfe`. The sign command passes a note it has just added and gives up on it when this fails.
void LerNFeJson(const QByteArray& texto, TNFe& nfe) {
    Leitor l(json::objetoRaiz(texto, QStringLiteral("da NF-e")), QString());
    // Set before the read, so a JSON without "versao" counts as 4.00. The comparison is on text,
    // which means "4.0" or "4" is refused although the number is the same.
    QString versao = QStringLiteral("4.00");
    l.texto("versao", versao);
    if (versao != QLatin1String("4.00"))
        l.erro("versao", QStringLiteral("use \"4.00\""));
    // Needs no parsing of the text, since 4.00 is the one version that gets past the check.
    nfe.infNFe.Versao = ortaga::Decimal<2>::fromInt(4);

    l.grupo("Ide", [&nfe](Leitor& g) { lerIde(g, nfe.Ide); });
    l.grupo("Emit", [&nfe](Leitor& g) { lerEmit(g, nfe.Emit); });
    l.grupo("Dest", [&nfe](Leitor& g) { lerDest(g, nfe.Dest); });
    l.grupo("Retirada", [&nfe](Leitor& g) { lerLocal(g, nfe.Retirada); });
    l.grupo("Entrega", [&nfe](Leitor& g) { lerLocal(g, nfe.Entrega); });
    l.lista("autXML", nfe.autXML, [](Leitor& g, TautXMLCollectionItem& a) { g.texto("CNPJCPF", a.CNPJCPF); });
    // Must come before the loop below, which sets nItem over the finished list: three items become
    // 1, 2 and 3 in the order of the array.
    l.lista("Det", nfe.Det, [](Leitor& g, TDetCollectionItem& d) { lerDet(g, d); });
    // Items are numbered in their order.
    for (int i = 0; i < nfe.Det.Count(); ++i)
        nfe.Det[i].Prod.nItem = i + 1;
    l.grupo("Total", [&nfe](Leitor& g) { lerTotal(g, nfe.Total); });
    l.grupo("Transp", [&nfe](Leitor& g) { lerTransp(g, nfe.Transp); });
    l.grupo("Cobr", [&nfe](Leitor& g) { lerCobr(g, nfe.Cobr); });
    // Hands over the whole payment collection, because lerPag fills both its entries and its
    // change.
    l.grupo("pag", [&nfe](Leitor& g) { lerPag(g, nfe.pag); });
    l.grupo("infIntermed", [&nfe](Leitor& g) {
        g.texto("CNPJ", nfe.infIntermed.CNPJ);
        g.texto("idCadIntTran", nfe.infIntermed.idCadIntTran);
    });
    l.grupo("InfAdic", [&nfe](Leitor& g) { lerInfAdic(g, nfe.InfAdic); });
    l.grupo("exporta", [&nfe](Leitor& g) {
        g.texto("UFSaidaPais", nfe.exporta.UFSaidaPais);
        g.texto("xLocExporta", nfe.exporta.xLocExporta);
        g.texto("xLocDespacho", nfe.exporta.xLocDespacho);
    });
    l.grupo("compra", [&nfe](Leitor& g) {
        g.texto("xNEmp", nfe.compra.xNEmp);
        g.texto("xPed", nfe.compra.xPed);
        g.texto("xCont", nfe.compra.xCont);
    });
    l.grupo("infRespTec", [&nfe](Leitor& g) {
        g.texto("CNPJ", nfe.infRespTec.CNPJ);
        g.texto("xContato", nfe.infRespTec.xContato);
        g.texto("email", nfe.infRespTec.email);
        g.texto("fone", nfe.infRespTec.fone);
    });
    // Closes the root reader after the last key has been asked for. A new top-level group has to
    // be read above this call.
    l.fim();
}

} // namespace ortaga::fiscal::nfe::ferramenta
