/*
 * Copies a JSON description of a CT-e into the document model, field by field. LerCTeJson wraps
 * the root object in a Leitor and opens each group with a lambda that hands the nested Leitor to
 * the function for that part of the model. Those functions name each key together with the field
 * it fills, and coded values also with the function that converts them. Values go straight into
 * the caller's model, so a refusal half-way leaves the fields read before it in place.
 */
#include "CTeJson.h"

#include "xml/LeitorJson.h"
#include "xml/dfeConversao.h"

namespace ortaga::fiscal::cte::ferramenta {

namespace {

using json::Leitor;
namespace conv = dfeConversaoCTe;
namespace dfe = dfeConversao;

// Serves every address of type TEndereco. The issuer's address is a TEnderEmit, which has a phone
// and is read in lerEmit instead.
void lerEndereco(Leitor& g, TEndereco& e) {
    g.texto("xLgr", e.xLgr);
    g.texto("nro", e.nro);
    g.texto("xCpl", e.xCpl);
    g.texto("xBairro", e.xBairro);
    g.inteiro("cMun", e.cMun);
    g.texto("xMun", e.xMun);
    g.inteiro("CEP", e.CEP);
    g.texto("UF", e.UF);
    g.inteiro("cPais", e.cPais);
    g.texto("xPais", e.xPais);
}

// Keys follow the tags of the layout, which are not always the names of the fields: "mod" fills
// modelo and "toma3" fills toma03.
void lerIde(Leitor& g, TIde& ide) {
    g.inteiro("cUF", ide.cUF);
    g.inteiro("cCT", ide.cCT);
    g.inteiro("CFOP", ide.CFOP);
    g.texto("natOp", ide.natOp);
    // codigo takes the converter as an argument, so this line decides which code table applies.
    // The converters come from two namespaces: conv for codes of the CT-e, dfe for the more
    // general ones.
    g.codigo("forPag", ide.forPag, &conv::StrTotpforPag);
    g.inteiro("mod", ide.modelo);
    g.inteiro("serie", ide.serie);
    g.inteiro("nCT", ide.nCT);
    g.dataHora("dhEmi", ide.dhEmi);
    g.codigo("tpImp", ide.tpImp, &dfe::StrToTpImp);
    g.codigo("tpEmis", ide.tpEmis, &dfe::StrToTpEmis);
    g.codigo("tpAmb", ide.tpAmb, &dfe::StrToTpAmb);
    g.codigo("tpCTe", ide.tpCTe, &conv::StrTotpCTe);
    g.codigo("procEmi", ide.procEmi, &dfe::StrToprocEmi);
    g.texto("verProc", ide.verProc);
    g.codigo("indGlobalizado", ide.indGlobalizado, &dfe::StrToTIndicador);
    g.inteiro("cMunEnv", ide.cMunEnv);
    g.texto("xMunEnv", ide.xMunEnv);
    g.texto("UFEnv", ide.UFEnv);
    g.codigo("modal", ide.modal, &dfe::StrToTpModal);
    g.codigo("tpServ", ide.tpServ, &conv::StrToTpServ);
    g.inteiro("cMunIni", ide.cMunIni);
    g.texto("xMunIni", ide.xMunIni);
    g.texto("UFIni", ide.UFIni);
    g.inteiro("cMunFim", ide.cMunFim);
    g.texto("xMunFim", ide.xMunFim);
    g.texto("UFFim", ide.UFFim);
    g.codigo("retira", ide.retira, &conv::StrToTpRetira);
    g.texto("xDetRetira", ide.xDetRetira);
    g.codigo("indIEToma", ide.indIEToma, &dfe::StrToindIEDest);
    // Here the taker is just a role code, one of the parties described elsewhere in the document.
    // A taker who is none of them is described in full under toma4.
    g.grupo("toma3", [&ide](Leitor& t) { t.codigo("toma", ide.toma03.Toma, &conv::StrToTpTomador); });
    g.grupo("toma4", [&ide](Leitor& t) {
        TToma4& toma = ide.toma4;
        t.codigo("toma", toma.toma, &conv::StrToTpTomador);
        t.texto("CNPJCPF", toma.CNPJCPF);
        t.texto("IE", toma.IE);
        t.texto("xNome", toma.xNome);
        t.texto("xFant", toma.xFant);
        t.texto("fone", toma.fone);
        // The innermost lambda captures toma, a reference into the model, so the address lands in
        // ide.toma4 and not in a copy.
        t.grupo("enderToma", [&toma](Leitor& e) { lerEndereco(e, toma.enderToma); });
        t.texto("email", toma.email);
    });
    // The lambda is applied to one item at a time: the first parameter reads the JSON element, the
    // second is the model item it fills.
    g.lista("infPercurso", ide.infPercurso,
            [](Leitor& i, TinfPercursoCollectionItem& p) { i.texto("UFPer", p.UFPer); });
    g.dataHora("dhCont", ide.dhCont);
    g.texto("xJust", ide.xJust);
}

// Serves both ObsCont and ObsFisco, because the items of either list can be passed as
// TObsContCollectionItem.
void lerObs(Leitor& i, TObsContCollectionItem& o) {
    i.texto("xCampo", o.xCampo);
    i.texto("xTexto", o.xTexto);
}

void lerCompl(Leitor& g, TCompl& c) {
    // Without a delivery schedule in the input, none is written.
    c.Entrega.TipoData = TpcteTipoDataPeriodo::tdNaoInformado;
    c.Entrega.TipoHora = TpcteTipoHorarioIntervalo::thNaoInformado;
    g.texto("xCaracAd", c.xCaracAd);
    g.texto("xCaracSer", c.xCaracSer);
    g.texto("xEmi", c.xEmi);
    g.texto("origCalc", c.origCalc);
    g.texto("destCalc", c.destCalc);
    g.texto("xObs", c.xObs);
    g.lista("ObsCont", c.ObsCont, &lerObs);
    g.lista("ObsFisco", c.ObsFisco, &lerObs);
}

void lerEmit(Leitor& g, TEmit& e) {
    g.texto("CNPJ", e.CNPJ);
    g.texto("IE", e.IE);
    g.texto("IEST", e.IEST);
    g.texto("xNome", e.xNome);
    g.texto("xFant", e.xFant);
    g.grupo("enderEmit", [&e](Leitor& d) {
        // This address has its own list of keys: it takes "fone" and does not take the country
        // fields that lerEndereco reads.
        TEnderEmit& a = e.enderEmit;
        d.texto("xLgr", a.xLgr);
        d.texto("nro", a.nro);
        d.texto("xCpl", a.xCpl);
        d.texto("xBairro", a.xBairro);
        d.inteiro("cMun", a.cMun);
        d.texto("xMun", a.xMun);
        d.inteiro("CEP", a.CEP);
        d.texto("UF", a.UF);
        d.texto("fone", a.fone);
    });
    g.codigo("CRT", e.CRT, &conv::StrToCRTCTe);
}

// Reads what the parties have in common. The address comes as a separate argument, with its tag,
// because each party type names that member differently, such as enderReme or enderDest. Fields
// that just one party has, such as ISUF, are read by the caller from the same group.
template <typename Parte> void lerParte(Leitor& g, Parte& p, TEndereco& endereco, const char* tagEndereco) {
    g.texto("CNPJCPF", p.CNPJCPF);
    g.texto("IE", p.IE);
    g.texto("xNome", p.xNome);
    g.texto("fone", p.fone);
    g.grupo(tagEndereco, [&endereco](Leitor& e) { lerEndereco(e, endereco); });
    g.texto("email", p.email);
}

// The input gives the ICMS values once, without saying which group they belong to, and they are
// spread over the groups of the model that may need them.
void lerImp(Leitor& g, TImp& imp) {
    g.grupo("ICMS", [&imp](Leitor& i) {
        TICMS& icms = imp.ICMS;
        // Must be read before the chain below, which copies it into the groups.
        i.codigo("SituTrib", icms.SituTrib, &dfe::StrToCSTICMS);
        // Each of these groups carries its own CST, so all receive the situation, whichever of
        // them is used later. ICMSSN is not in the chain.
        icms.ICMS00.CST = icms.ICMS20.CST = icms.ICMS45.CST = icms.ICMS60.CST = icms.ICMS90.CST =
            icms.ICMSOutraUF.CST = icms.SituTrib;
        // ICMS00 is the landing place for the three values even when another situation applies.
        i.decimal("vBC", icms.ICMS00.vBC);
        i.decimal("pICMS", icms.ICMS00.pICMS);
        i.decimal("vICMS", icms.ICMS00.vICMS);
        // The same values serve the group the situation selects.
        icms.ICMS20.vBC = icms.ICMS90.vBC = icms.ICMS00.vBC;
        // With a base of 1000.00 and a rate of 12.00 in the input, ICMS00, ICMS20 and ICMS90 all
        // end up holding both. ICMS45, ICMS60 and ICMSOutraUF get the CST and no amounts.
        icms.ICMS20.pICMS = icms.ICMS90.pICMS = icms.ICMS00.pICMS;
        icms.ICMS20.vICMS = icms.ICMS90.vICMS = icms.ICMS00.vICMS;
        i.decimal("pRedBC", icms.ICMS20.pRedBC);
        // The reduction is read into ICMS20 first, so this copy has to follow that read. ICMS00
        // has no part in it.
        icms.ICMS90.pRedBC = icms.ICMS20.pRedBC;
        i.inteiro("indSN", icms.ICMSSN.indSN);
    });
    g.decimal("vTotTrib", imp.vTotTrib);
    g.texto("infAdFisco", imp.infAdFisco);
    g.grupo("infTribFed", [&imp](Leitor& t) {
        t.decimal("vPIS", imp.infTribFed.vPIS);
        t.decimal("vCOFINS", imp.infTribFed.vCOFINS);
        t.decimal("vIR", imp.infTribFed.vIR);
        t.decimal("vINSS", imp.infTribFed.vINSS);
        t.decimal("vCSLL", imp.infTribFed.vCSLL);
    });
    g.decimal("vTotDFe", imp.vTotDFe);
}

// Reads the data of freight and of passenger transport alike: infCarga, infDoc and rodo belong to
// the former, infServico and rodoOS to the latter. The model number is not consulted.
void lerNorm(Leitor& g, TInfCTeNorm& n) {
    g.grupo("infCarga", [&n](Leitor& c) {
        c.decimal("vCarga", n.infCarga.vCarga);
        c.texto("proPred", n.infCarga.proPred);
        c.texto("xOutCat", n.infCarga.xOutCat);
        // The lambda needs no capture, since all it fills is the item it is given.
        c.lista("infQ", n.infCarga.infQ, [](Leitor& i, TInfQCollectionItem& q) {
            i.codigo("cUnid", q.cUnid, &dfe::StrToUnidMed);
            i.texto("tpMed", q.tpMed);
            i.decimal("qCarga", q.qCarga);
        });
        c.decimal("vCargaAverb", n.infCarga.vCargaAverb);
    });
    g.grupo("infDoc", [&n](Leitor& d) {
        d.lista("infNFe", n.infDoc.infNFe, [](Leitor& i, TInfNFeCollectionItem& nfe) {
            i.texto("chave", nfe.chave);
            i.texto("PIN", nfe.PIN);
            i.data("dPrev", nfe.dPrev);
        });
        d.lista("infNF", n.infDoc.infNF, [](Leitor& i, TInfNFCollectionItem& nf) {
            // The lambda hands codigo a callable that takes exactly one string, where the other
            // codes pass the address of the converter.
            i.codigo("mod", nf.modelo, [](const QString& s) { return conv::StrToModeloNFEX(s); });
            i.texto("serie", nf.serie);
            i.texto("nDoc", nf.nDoc);
            i.data("dEmi", nf.dEmi);
            i.decimal("vBC", nf.vBC);
            i.decimal("vICMS", nf.vICMS);
            i.decimal("vBCST", nf.vBCST);
            i.decimal("vST", nf.vST);
            i.decimal("vProd", nf.vProd);
            i.decimal("vNF", nf.vNF);
            // The key is "nCFOP" here, unlike the "CFOP" of the identification.
            i.inteiro("nCFOP", nf.nCFOP);
        });
        d.lista("infOutros", n.infDoc.infOutros, [](Leitor& i, TInfOutrosCollectionItem& o) {
            i.codigo("tpDoc", o.tpDoc, &conv::StrToTpDocumento);
            i.texto("descOutros", o.descOutros);
            i.texto("nDoc", o.nDoc);
            i.data("dEmi", o.dEmi);
            i.decimal("vDocFisc", o.vDocFisc);
        });
    });
    g.lista("seg", n.seg, [](Leitor& i, TSegCollectionItem& s) {
        i.codigo("respSeg", s.respSeg, &conv::StrToTpRspSeguro);
        i.texto("xSeg", s.xSeg);
        i.texto("nApol", s.nApol);
        i.texto("nAver", s.nAver);
        i.decimal("vCarga", s.vCarga);
    });
    g.grupo("rodo", [&n](Leitor& r) {
        r.texto("RNTRC", n.rodo.RNTRC);
        r.lista("occ", n.rodo.occ, [](Leitor& i, TOccCollectionItem& o) {
            i.texto("serie", o.serie);
            i.inteiro("nOcc", o.nOcc);
            i.data("dEmi", o.dEmi);
            // Captures the item of the current list element, so each issuer data set goes to its
            // own collection order.
            i.grupo("emiOcc", [&o](Leitor& e) {
                e.texto("CNPJ", o.emiOcc.CNPJ);
                e.texto("cInt", o.emiOcc.cInt);
                e.texto("IE", o.emiOcc.IE);
                e.texto("UF", o.emiOcc.UF);
                e.texto("fone", o.emiOcc.fone);
            });
        });
    });
    g.grupo("infServico", [&n](Leitor& s) {
        s.texto("xDescServ", n.infServico.xDescServ);
        s.decimal("qCarga", n.infServico.qCarga);
    });
    g.grupo("rodoOS", [&n](Leitor& r) {
        // The alias is captured by reference in the nested lambdas, so they write into the model
        // itself.
        TRodoOS& os = n.rodoOS;
        r.texto("TAF", os.TAF);
        r.texto("NroRegEstadual", os.NroRegEstadual);
        r.grupo("veic", [&os](Leitor& v) {
            v.texto("placa", os.veic.placa);
            v.texto("RENAVAM", os.veic.RENAVAM);
            v.texto("UF", os.veic.UF);
        });
        r.grupo("infFretamento", [&os](Leitor& f) {
            f.codigo("tpFretamento", os.infFretamento.tpFretamento, &conv::StrToTpFretamento);
            f.dataHora("dhViagem", os.infFretamento.dhViagem);
        });
    });
}

} // namespace

// Adds to the model it is given without clearing it first, so callers should pass a new one. The
// empty string given to the root Leitor is its position in the document; errors name the field.
void LerCTeJson(const QByteArray& texto, TCTe& cte) {
    Leitor l(json::objetoRaiz(texto, QStringLiteral("do CT-e")), QString());
    // This value is what the comparison sees unless the input replaces it, which makes 4.00 the
    // default.
    QString versao = QStringLiteral("4.00");
    l.texto("versao", versao);
    // The comparison is on text, so "4.0" or "4" is refused although the number would be the same.
    if (versao == QLatin1String("4.00"))
        cte.infCTe.versao = 4.0;
    else if (versao == QLatin1String("3.00"))
        cte.infCTe.versao = 3.0;
    else
        l.erro("versao", QStringLiteral("use \"4.00\" ou \"3.00\""));
    // Set here as well as in lerCompl, so that it also holds for an input without a "compl" group.
    cte.compl_.Entrega.TipoData = TpcteTipoDataPeriodo::tdNaoInformado;
    cte.compl_.Entrega.TipoHora = TpcteTipoHorarioIntervalo::thNaoInformado;
    l.grupo("ide", [&cte](Leitor& g) { lerIde(g, cte.ide); });
    l.grupo("compl", [&cte](Leitor& g) { lerCompl(g, cte.compl_); });
    l.grupo("emit", [&cte](Leitor& g) { lerEmit(g, cte.emit_); });
    l.grupo("rem", [&cte](Leitor& g) {
        // The remaining field is read from the same nested Leitor, so "xFant" sits beside
        // "CNPJCPF" in the input, not in a group of its own.
        lerParte(g, cte.rem, cte.rem.enderReme, "enderReme");
        g.texto("xFant", cte.rem.xFant);
    });
    l.grupo("exped", [&cte](Leitor& g) { lerParte(g, cte.exped, cte.exped.enderExped, "enderExped"); });
    l.grupo("receb", [&cte](Leitor& g) { lerParte(g, cte.receb, cte.receb.enderReceb, "enderReceb"); });
    l.grupo("dest", [&cte](Leitor& g) {
        lerParte(g, cte.dest, cte.dest.enderDest, "enderDest");
        g.texto("ISUF", cte.dest.ISUF);
    });
    // This is the taker at the root of the document, which the passenger sample fills; it is
    // separate from the "toma3" and "toma4" groups inside "ide".
    l.grupo("toma", [&cte](Leitor& g) {
        lerParte(g, cte.toma, cte.toma.enderToma, "enderToma");
        g.texto("xFant", cte.toma.xFant);
    });
    l.grupo("vPrest", [&cte](Leitor& g) {
        g.decimal("vTPrest", cte.vPrest.vTPrest);
        g.decimal("vRec", cte.vPrest.vRec);
        // The components are taken as given; their sum is not compared with vTPrest here.
        g.lista("Comp", cte.vPrest.Comp, [](Leitor& i, TCompCollectionItem& c) {
            i.texto("xNome", c.xNome);
            i.decimal("vComp", c.vComp);
        });
    });
    l.grupo("imp", [&cte](Leitor& g) { lerImp(g, cte.imp); });
    l.grupo("infCTeNorm", [&cte](Leitor& g) { lerNorm(g, cte.infCTeNorm); });
    l.lista("autXML", cte.autXML, [](Leitor& i, TautXMLCollectionItem& a) { i.texto("CNPJCPF", a.CNPJCPF); });
    l.grupo("infRespTec", [&cte](Leitor& g) {
        g.texto("CNPJ", cte.infRespTec.CNPJ);
        g.texto("xContato", cte.infRespTec.xContato);
        g.texto("email", cte.infRespTec.email);
        g.texto("fone", cte.infRespTec.fone);
    });
    // Has to stay last: a root key can count as unknown only after every known one has been asked
    // for. A new root key must therefore be read above this line.
    l.fim();
}

} // namespace ortaga::fiscal::cte::ferramenta
