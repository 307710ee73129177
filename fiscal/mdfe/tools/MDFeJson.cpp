/*
 * Fills a manifest object and its XML writer's options from one JSON text. The entry point builds
 * a root reader, sets the time-zone mode, reads the options, picks the layout version, and then
 * walks the document section by section. Each section opens a nested reader through grupo or lista
 * and hands it to a helper that pairs JSON keys with fields of the same name. Helpers return
 * nothing; they write straight into the objects the caller passed by reference. The closing call
 * on the root reader comes after the last section has been read.
 */
#include "MDFeJson.h"

#include "xml/OrtaDFeConversao.h"

#include <QRegularExpression>

using namespace ortaga::fiscal;

namespace ortaga::fiscal::mdfe::ferramenta {

namespace {

namespace conv = OrtaDFe::Conversao;

using json::Leitor;

// A code of the MDF-e's own tables, read strictly.
template <typename E> void codigoMDFe(Leitor& l, const char* nome, E& destino) {
    // The enum type is deduced from the destination field, so passing ide.tpEmit selects the
    // converter instance for that field's type. Changing a field's enum therefore changes the
    // table used, with no edit at the call.
    l.codigo(nome, destino, &StrToEnumeradoMDFe<E>);
}

// The key is a parameter because the same list shape appears under several names: lacRodo,
// lacUnidTransp, lacUnidCarga and lacres. A seal is an object holding nLacre, as in "lacres":
// [{"nLacre": "123"}].
void lerLacres(Leitor& l, const char* nome, TlacresCollection& lista) {
    l.lista(nome, lista, [](Leitor& i, TlacresCollectionItem& item) { i.texto("nLacre", item.nLacre); });
}

// Two families of code converters meet here: codigoMDFe for the tables specific to this document,
// and explicit conv functions for the others, such as tpAmb and tpEmis. When adding a code field,
// choose the family that knows its enum.
void lerIde(Leitor& l, TIde& ide) {
    l.inteiro("cUF", ide.cUF);
    l.codigo("tpAmb", ide.tpAmb, &conv::StrToTipoAmbiente);
    codigoMDFe(l, "tpEmit", ide.tpEmit);
    codigoMDFe(l, "tpTransp", ide.tpTransp);
    l.texto("modelo", ide.modelo);
    l.inteiro("serie", ide.serie);
    l.inteiro("nMDF", ide.nMDF);
    l.inteiro("cMDF", ide.cMDF);
    codigoMDFe(l, "modal", ide.modal);
    l.dataHora("dhEmi", ide.dhEmi);
    l.codigo("tpEmis", ide.tpEmis, &conv::StrToTipoEmissao);
    l.codigo("procEmi", ide.procEmi, &conv::StrToprocEmi);
    l.texto("verProc", ide.verProc);
    l.texto("UFIni", ide.UFIni);
    l.texto("UFFim", ide.UFFim);
    l.lista("infMunCarrega", ide.infMunCarrega, [](Leitor& i, TinfMunCarregaCollectionItem& m) {
        i.inteiro("cMunCarrega", m.cMunCarrega);
        i.texto("xMunCarrega", m.xMunCarrega);
    });
    l.lista("infPercurso", ide.infPercurso,
            [](Leitor& i, TinfPercursoCollectionItem& p) { i.texto("UFPer", p.UFPer); });
    l.dataHora("dhIniViagem", ide.dhIniViagem);
    l.codigo("indCanalVerde", ide.indCanalVerde, &conv::StrToTIndicador);
    l.codigo("indCarregaPosterior", ide.indCarregaPosterior, &conv::StrToTIndicador);
}

// CNPJCPF is one key for either kind of registration and is read as text, so leading zeros
// survive. cMun and CEP are read as integers instead: a CEP that starts with 0 ends up as a
// seven-digit number and has to be padded again when shown.
void lerEmit(Leitor& l, Temit& e) {
    l.texto("CNPJCPF", e.CNPJCPF);
    l.texto("IE", e.IE);
    l.texto("xNome", e.xNome);
    l.texto("xFant", e.xFant);
    l.grupo("enderEmit", [&e](Leitor& g) {
        TenderEmit& d = e.enderEmit;
        g.texto("xLgr", d.xLgr);
        g.texto("nro", d.nro);
        g.texto("xCpl", d.xCpl);
        g.texto("xBairro", d.xBairro);
        g.inteiro("cMun", d.cMun);
        g.texto("xMun", d.xMun);
        g.inteiro("CEP", d.CEP);
        g.texto("UF", d.UF);
        g.texto("fone", d.fone);
        g.texto("email", d.email);
    });
}

// Shared by the towing vehicle and the trailers, so a key added here becomes readable in both
// places.
void lerProp(Leitor& l, Tprop& p) {
    l.texto("CNPJCPF", p.CNPJCPF);
    l.texto("RNTRC", p.RNTRC);
    l.texto("xNome", p.xNome);
    l.texto("IE", p.IE);
    l.texto("UF", p.UF);
    l.codigo("tpProp", p.tpProp, &conv::StrToTpProp);
}

// Called for two different destinations, rodo.valePed and rodo.infANTT.valePed. categCombVeic
// belongs to the group itself, while tpValePed is read per entry of disp.
void lerValePed(Leitor& l, TvalePed& v) {
    l.lista("disp", v.disp, [](Leitor& i, TdispCollectionItem& d) {
        i.texto("CNPJForn", d.CNPJForn);
        i.texto("CNPJPg", d.CNPJPg);
        i.texto("nCompra", d.nCompra);
        i.decimal("vValePed", d.vValePed);
        codigoMDFe(i, "tpValePed", d.tpValePed);
    });
    codigoMDFe(l, "categCombVeic", v.categCombVeic);
}

// Passed by address to lista in lerRodo, so its signature must stay a reader plus one list item.
// The contract value, the advance, the components and the instalments are read independently: a
// contract of 1000 with an advance of 200 and two instalments of 400 needs all of those figures in
// the input, since none is worked out from the others.
void lerInfPag(Leitor& i, TinfPagCollectionItem& p) {
    i.texto("xNome", p.xNome);
    i.texto("CNPJCPF", p.CNPJCPF);
    i.texto("idEstrangeiro", p.idEstrangeiro);
    i.lista("Comp", p.Comp, [](Leitor& c, TCompCollectionItem& comp) {
        codigoMDFe(c, "tpComp", comp.tpComp);
        c.decimal("vComp", comp.vComp);
        c.texto("xComp", comp.xComp);
    });
    i.decimal("vContrato", p.vContrato);
    i.codigo("indAltoDesemp", p.indAltoDesemp, &conv::StrToTIndicador);
    codigoMDFe(i, "indPag", p.indPag);
    i.decimal("vAdiant", p.vAdiant);
    i.codigo("indAntecipaAdiant", p.indAntecipaAdiant, &conv::StrToTIndicador);
    i.lista("infPrazo", p.infPrazo, [](Leitor& c, TInfPrazoCollectionItem& prazo) {
        c.inteiro("nParcela", prazo.nParcela);
        c.data("dVenc", prazo.dVenc);
        c.decimal("vParcela", prazo.vParcela);
    });
    codigoMDFe(i, "tpAntecip", p.tpAntecip);
    // infBanc is a single group inside the payment, not a list, so the callback captures the
    // current payment item and fills its embedded record.
    i.grupo("infBanc", [&p](Leitor& b) {
        b.texto("codBanco", p.infBanc.codBanco);
        b.texto("codAgencia", p.infBanc.codAgencia);
        b.texto("CNPJIPEF", p.infBanc.CNPJIPEF);
        b.texto("PIX", p.infBanc.PIX);
    });
}

// RNTRC can appear at two levels, directly under rodo and inside infANTT, and each goes to its own
// field; neither is copied to the other. The same holds for valePed, so the place where the caller
// puts these keys decides which field is filled.
void lerRodo(Leitor& l, Trodo& r) {
    l.texto("RNTRC", r.RNTRC);
    l.texto("CIOT", r.CIOT);
    l.grupo("infANTT", [&r](Leitor& a) {
        TinfANTT& antt = r.infANTT;
        a.texto("RNTRC", antt.RNTRC);
        a.lista("infCIOT", antt.infCIOT, [](Leitor& i, TinfCIOTCollectionItem& c) {
            i.texto("CIOT", c.CIOT);
            i.texto("CNPJCPF", c.CNPJCPF);
        });
        a.grupo("valePed", [&antt](Leitor& v) { lerValePed(v, antt.valePed); });
        a.lista("infContratante", antt.infContratante, [](Leitor& i, TinfContratanteCollectionItem& c) {
            i.texto("xNome", c.xNome);
            i.texto("CNPJCPF", c.CNPJCPF);
            i.texto("idEstrangeiro", c.idEstrangeiro);
            i.grupo("infContrato", [&c](Leitor& k) {
                k.texto("NroContrato", c.infContrato.NroContrato);
                k.decimal("vContratoGlobal", c.infContrato.vContratoGlobal);
            });
        });
        a.lista("infPag", antt.infPag, &lerInfPag);
    });
    l.grupo("veicTracao", [&r](Leitor& v) {
        TveicTracao& t = r.veicTracao;
        v.texto("cInt", t.cInt);
        v.texto("placa", t.placa);
        v.texto("RENAVAM", t.RENAVAM);
        v.inteiro("tara", t.tara);
        v.inteiro("capKG", t.capKG);
        v.inteiro("capM3", t.capM3);
        v.grupo("prop", [&t](Leitor& p) { lerProp(p, t.prop); });
        v.lista("condutor", t.condutor, [](Leitor& i, TcondutorCollectionItem& c) {
            i.texto("xNome", c.xNome);
            i.texto("CPF", c.CPF);
        });
        v.codigo("tpRod", t.tpRod, &conv::StrToTpRodado);
        v.codigo("tpCar", t.tpCar, &conv::StrToTpCarroceria);
        v.texto("UF", t.UF);
    });
    // Trailers repeat much of the towing vehicle's layout, but condutor and tpRod are read only
    // for the towing vehicle. A change to the shared vehicle keys has to be made in both blocks;
    // only the owner group is factored out.
    l.lista("veicReboque", r.veicReboque, [](Leitor& v, TveicReboqueCollectionItem& t) {
        v.texto("cInt", t.cInt);
        v.texto("placa", t.placa);
        v.texto("RENAVAM", t.RENAVAM);
        v.inteiro("tara", t.tara);
        v.inteiro("capKG", t.capKG);
        v.inteiro("capM3", t.capM3);
        v.grupo("prop", [&t](Leitor& p) { lerProp(p, t.prop); });
        v.codigo("tpCar", t.tpCar, &conv::StrToTpCarroceria);
        v.texto("UF", t.UF);
    });
    l.grupo("valePed", [&r](Leitor& v) { lerValePed(v, r.valePed); });
    l.texto("codAgPorto", r.codAgPorto);
    lerLacres(l, "lacRodo", r.lacRodo);
}

void lerAereo(Leitor& l, Taereo& a) {
    l.texto("nac", a.nac);
    l.texto("matr", a.matr);
    l.texto("nVoo", a.nVoo);
    l.texto("cAerEmb", a.cAerEmb);
    l.texto("cAerDes", a.cAerDes);
    l.data("dVoo", a.dVoo);
}

// tpNav goes through a code table, whereas tpEmb is kept as plain text. The empty-unit lists use
// the same two unit converters as the loaded units in lerUnidadesTransporte, so both accept the
// same codes.
void lerAquav(Leitor& l, Taquav& a) {
    l.texto("CNPJAgeNav", a.CNPJAgeNav);
    l.texto("irin", a.irin);
    l.texto("tpEmb", a.tpEmb);
    l.texto("cEmbar", a.cEmbar);
    l.texto("xEmbar", a.xEmbar);
    l.texto("nViagem", a.nViagem);
    l.texto("cPrtEmb", a.cPrtEmb);
    l.texto("cPrtDest", a.cPrtDest);
    l.texto("prtTrans", a.prtTrans);
    l.codigo("tpNav", a.tpNav, &conv::StrToTpNavegacao);
    l.lista("infTermCarreg", a.infTermCarreg, [](Leitor& i, TinfTermCarregCollectionItem& t) {
        i.texto("cTermCarreg", t.cTermCarreg);
        i.texto("xTermCarreg", t.xTermCarreg);
    });
    l.lista("infTermDescarreg", a.infTermDescarreg, [](Leitor& i, TinfTermDescarregCollectionItem& t) {
        i.texto("cTermDescarreg", t.cTermDescarreg);
        i.texto("xTermDescarreg", t.xTermDescarreg);
    });
    l.lista("infEmbComb", a.infEmbComb, [](Leitor& i, TinfEmbCombCollectionItem& e) {
        i.texto("cEmbComb", e.cEmbComb);
        i.texto("xBalsa", e.xBalsa);
    });
    l.lista("infUnidCargaVazia", a.infUnidCargaVazia, [](Leitor& i, TinfUnidCargaVaziaCollectionItem& u) {
        i.texto("idUnidCargaVazia", u.idUnidCargaVazia);
        i.codigo("tpUnidCargaVazia", u.tpUnidCargaVazia, &conv::StrToUnidCarga);
    });
    l.lista("infUnidTranspVazia", a.infUnidTranspVazia, [](Leitor& i, TinfUnidTranspVaziaCollectionItem& u) {
        i.texto("idUnidTranspVazia", u.idUnidTranspVazia);
        i.codigo("tpUnidTranspVazia", u.tpUnidTranspVazia, &conv::StrToUnidTransp);
    });
    l.texto("MMSI", a.MMSI);
}

// qVag comes from its own key and is not counted from the vag list: three wagons in the list do
// not set it to 3. A wagon's serie is text here, unlike the integer serie of ide, infCT and infNF.
void lerFerrov(Leitor& l, Tferrov& f) {
    l.texto("xPref", f.xPref);
    l.dataHora("dhTrem", f.dhTrem);
    l.texto("xOri", f.xOri);
    l.texto("xDest", f.xDest);
    l.inteiro("qVag", f.qVag);
    l.lista("vag", f.vag, [](Leitor& i, TvagCollectionItem& v) {
        i.decimal("pesoBC", v.pesoBC);
        i.decimal("pesoR", v.pesoR);
        i.texto("tpVag", v.tpVag);
        i.texto("serie", v.serie);
        i.inteiro("nVag", v.nVag);
        i.inteiro("nSeq", v.nSeq);
        i.decimal("TU", v.TU);
    });
}

// Used by all five document lists in lerDescarga. Two levels are nested, transport units and the
// cargo units inside them, each with its own seals and its own qtdRat. The reader used decides the
// level: t reads the transport unit's share and c reads the cargo unit's, so swapping them would
// look for the key in the wrong object.
void lerUnidadesTransporte(Leitor& l, TinfUnidTranspCTeCollection& lista) {
    l.lista("infUnidTransp", lista, [](Leitor& t, TinfUnidTranspCollectionItem& u) {
        t.codigo("tpUnidTransp", u.tpUnidTransp, &conv::StrToUnidTransp);
        t.texto("idUnidTransp", u.idUnidTransp);
        lerLacres(t, "lacUnidTransp", u.lacUnidTransp);
        t.lista("infUnidCarga", u.infUnidCarga, [](Leitor& c, TinfUnidCargaCollectionItem& carga) {
            c.codigo("tpUnidCarga", carga.tpUnidCarga, &conv::StrToUnidCarga);
            c.texto("idUnidCarga", carga.idUnidCarga);
            lerLacres(c, "lacUnidCarga", carga.lacUnidCarga);
            c.decimal("qtdRat", carga.qtdRat);
        });
        t.decimal("qtdRat", u.qtdRat);
    });
}

// Quantities qTotProd and qVolTipo are read as text rather than through decimal, so they are
// carried as written instead of as numbers.
void lerPerigosos(Leitor& l, TPeriCTeCollection& lista) {
    l.lista("peri", lista, [](Leitor& i, TPeriCollectionItem& p) {
        i.texto("nONU", p.nONU);
        i.texto("xNomeAE", p.xNomeAE);
        i.texto("xClaRisco", p.xClaRisco);
        i.texto("grEmb", p.grEmb);
        i.texto("qTotProd", p.qTotProd);
        i.texto("qVolTipo", p.qVolTipo);
    });
}

// Handles one unloading municipality and the documents delivered there; it is passed by address as
// the item callback for infMunDescarga. Dangerous goods are read for infCTe, infNFe and
// infMDFeTransp, but not for infCT and infNF.
void lerDescarga(Leitor& l, TinfMunDescargaCollectionItem& d) {
    l.inteiro("cMunDescarga", d.cMunDescarga);
    l.texto("xMunDescarga", d.xMunDescarga);
    l.lista("infCTe", d.infCTe, [](Leitor& i, TinfCTeCollectionItem& c) {
        i.texto("chCTe", c.chCTe);
        i.texto("SegCodBarra", c.SegCodBarra);
        i.texto("indReentrega", c.indReentrega);
        lerUnidadesTransporte(i, c.infUnidTransp);
        lerPerigosos(i, c.peri);
        i.grupo("infEntregaParcial", [&c](Leitor& e) {
            e.decimal("qtdTotal", c.infEntregaParcial.qtdTotal);
            e.decimal("qtdParcial", c.infEntregaParcial.qtdParcial);
        });
        // This indicator uses StrToTIndicadorEx, not the StrToTIndicador used for the other coded
        // indicators, while indReentrega nearby is plain text. The three forms are not
        // interchangeable.
        i.codigo("indPrestacaoParcial", c.indPrestacaoParcial, &conv::StrToTIndicadorEx);
        i.lista("infNFePrestParcial", c.infNFePrestParcial,
                [](Leitor& n, TinfNFePrestParcialCollectionItem& p) { n.texto("chNFe", p.chNFe); });
    });
    l.lista("infCT", d.infCT, [](Leitor& i, TinfCTCollectionItem& c) {
        i.texto("nCT", c.nCT);
        i.inteiro("serie", c.serie);
        i.inteiro("subser", c.subser);
        i.data("dEmi", c.dEmi);
        i.decimal("vCarga", c.vCarga);
        lerUnidadesTransporte(i, c.infUnidTransp);
    });
    l.lista("infNFe", d.infNFe, [](Leitor& i, TinfNFeCollectionItem& n) {
        i.texto("chNFe", n.chNFe);
        i.texto("SegCodBarra", n.SegCodBarra);
        i.texto("indReentrega", n.indReentrega);
        lerUnidadesTransporte(i, n.infUnidTransp);
        lerPerigosos(i, n.peri);
    });
    l.lista("infNF", d.infNF, [](Leitor& i, TinfNFCollectionItem& n) {
        i.texto("CNPJ", n.CNPJ);
        i.texto("UF", n.UF);
        i.inteiro("nNF", n.nNF);
        i.inteiro("serie", n.serie);
        i.data("dEmi", n.dEmi);
        i.decimal("vNF", n.vNF);
        i.inteiro("PIN", n.PIN);
        lerUnidadesTransporte(i, n.infUnidTransp);
    });
    l.lista("infMDFeTransp", d.infMDFeTransp, [](Leitor& i, TinfMDFeTranspCollectionItem& m) {
        i.texto("chMDFe", m.chMDFe);
        i.texto("indReentrega", m.indReentrega);
        lerUnidadesTransporte(i, m.infUnidTransp);
        lerPerigosos(i, m.peri);
    });
}

// Coordinates go through numero, while amounts and weights elsewhere go through decimal. CEP and
// coordinates are read independently, with no choice made between them.
void lerLocal(Leitor& l, TinfLocal& local) {
    l.inteiro("CEP", local.CEP);
    l.numero("latitude", local.latitude);
    l.numero("longitude", local.longitude);
}

void lerOpcoes(Leitor& l, TMDFeXmlWriter& writer) {
    TMDFeXmlWriterOptions& op = writer.Opcoes();
    // This starting value stands when the text read does not replace it, and it selects the state
    // table, the same mode LerMDFeJson sets beforehand. Keep the two defaults in step.
    QString fuso = QStringLiteral("UF");
    l.texto("fusoHorario", fuso);
    // Requires a sign, two digits, a colon and two digits: "-03:00" matches, while "-3:00" and
    // "-0300" fall through to the error. Being static, the expression is built once and reused by
    // later calls.
    static const QRegularExpression offset(QStringLiteral("^[+-]\\d{2}:\\d{2}$"));
    if (fuso == QLatin1String("UF")) {
        op.TimeZoneConf.ModoDeteccao = TTimeZoneModoDeteccao::tzTabelaUF;
    } else if (fuso == QLatin1String("sistema")) {
        op.TimeZoneConf.ModoDeteccao = TTimeZoneModoDeteccao::tzSistema;
    } else if (offset.match(fuso).hasMatch()) {
        op.TimeZoneConf.ModoDeteccao = TTimeZoneModoDeteccao::tzManual;
        // The offset text is stored only for the manual mode; the other two modes leave
        // TimeZoneStr as it was.
        op.TimeZoneConf.TimeZoneStr = fuso;
    } else {
        l.erro("fusoHorario", QStringLiteral("use \"UF\", \"sistema\" ou um fuso como \"-03:00\""));
    }
    // IdCSRT and CSRT belong to the writer itself, though they sit under the same "opcoes" key as
    // the flags stored in its options object.
    l.inteiro("IdCSRT", writer.IdCSRT);
    l.texto("CSRT", writer.CSRT);
    l.logico("ValidarInscricoes", op.ValidarInscricoes);
    l.logico("AjustarTagNro", op.AjustarTagNro);
}

} // namespace

void LerMDFeJson(const QByteArray& texto, TMDFe& mdfe, TMDFeXmlWriter& writer) {
    Leitor l(json::objetoRaiz(texto, QStringLiteral("do MDF-e")), QString());
    // Set before the group is read so that the mode is defined even if the callback for "opcoes"
    // never runs. Moving it below that call would overwrite the caller's choice of time zone.
    writer.Opcoes().TimeZoneConf.ModoDeteccao = TTimeZoneModoDeteccao::tzTabelaUF;
    l.grupo("opcoes", [&writer](Leitor& o) { lerOpcoes(o, writer); });

    QString versao = QStringLiteral("3.00");
    l.texto("versao", versao);
    // The version is compared as text, not as a number, so "3.00" is accepted and "3" or "3.0" is
    // reported as an error. On the error path infMDFe.versao is not assigned.
    if (versao == QLatin1String("3.00"))
        mdfe.infMDFe.versao = 3.0;
    else if (versao == QLatin1String("1.00"))
        mdfe.infMDFe.versao = 1.0;
    else
        l.erro("versao", QStringLiteral("use \"3.00\" ou \"1.00\""));

    l.grupo("ide", [&mdfe](Leitor& g) { lerIde(g, mdfe.Ide); });
    l.grupo("emit", [&mdfe](Leitor& g) { lerEmit(g, mdfe.Emit); });
    // The four transport groups are read without consulting ide.modal, so whichever ones the input
    // carries are loaded, whatever the declared mode.
    l.grupo("rodo", [&mdfe](Leitor& g) { lerRodo(g, mdfe.rodo); });
    l.grupo("aereo", [&mdfe](Leitor& g) { lerAereo(g, mdfe.aereo); });
    l.grupo("aquav", [&mdfe](Leitor& g) { lerAquav(g, mdfe.aquav); });
    l.grupo("ferrov", [&mdfe](Leitor& g) { lerFerrov(g, mdfe.ferrov); });
    l.grupo("infDoc",
            [&mdfe](Leitor& g) { g.lista("infMunDescarga", mdfe.infDoc.infMunDescarga, &lerDescarga); });
    // CNPJCPF and CNPJ are separate keys of the same insurance entry and fill separate fields. The
    // endorsement numbers form a list within each entry.
    l.lista("seg", mdfe.seg, [](Leitor& i, TSegCollectionItem& s) {
        codigoMDFe(i, "respSeg", s.respSeg);
        i.texto("CNPJCPF", s.CNPJCPF);
        i.texto("xSeg", s.xSeg);
        i.texto("CNPJ", s.CNPJ);
        i.texto("nApol", s.nApol);
        i.lista("aver", s.aver, [](Leitor& a, TAverCollectionItem& aver) { a.texto("nAver", aver.nAver); });
    });
    l.grupo("prodPred", [&mdfe](Leitor& g) {
        TprodPred& p = mdfe.prodPred;
        codigoMDFe(g, "tpCarga", p.tpCarga);
        g.texto("xProd", p.xProd);
        g.texto("cEAN", p.cEAN);
        g.texto("NCM", p.NCM);
        g.grupo("infLocalCarrega", [&p](Leitor& c) { lerLocal(c, p.infLocalCarrega); });
        g.grupo("infLocalDescarrega", [&p](Leitor& c) { lerLocal(c, p.infLocalDescarrega); });
    });
    // Totals are taken from the input, not computed from infDoc: listing two infCTe entries does
    // not make qCTe 2, so the caller must supply matching counts.
    l.grupo("tot", [&mdfe](Leitor& g) {
        Ttot& t = mdfe.tot;
        g.inteiro("qCTe", t.qCTe);
        g.inteiro("qCT", t.qCT);
        g.inteiro("qNFe", t.qNFe);
        g.inteiro("qNF", t.qNF);
        g.inteiro("qMDFe", t.qMDFe);
        g.decimal("vCarga", t.vCarga);
        g.codigo("cUnid", t.cUnid, &conv::StrToUnidMed);
        g.decimal("qCarga", t.qCarga);
    });
    lerLacres(l, "lacres", mdfe.lacres);
    l.lista("autXML", mdfe.autXML,
            [](Leitor& i, TautXMLCollectionItem& a) { i.texto("CNPJCPF", a.CNPJCPF); });
    l.grupo("infAdic", [&mdfe](Leitor& g) {
        g.texto("infAdFisco", mdfe.infAdic.infAdFisco);
        g.texto("infCpl", mdfe.infAdic.infCpl);
    });
    l.grupo("infRespTec", [&mdfe](Leitor& g) {
        g.texto("CNPJ", mdfe.infRespTec.CNPJ);
        g.texto("xContato", mdfe.infRespTec.xContato);
        g.texto("email", mdfe.infRespTec.email);
        g.texto("fone", mdfe.infRespTec.fone);
    });
    l.grupo("infMDFeSupl", [&mdfe](Leitor& g) { g.texto("qrCodMDFe", mdfe.infMDFeSupl.qrCodMDFe); });
    // Protocol data is loaded from the input like any other section, and so are the signature
    // values below; nothing here signs the document or calculates a digest.
    l.grupo("procMDFe", [&mdfe](Leitor& g) {
        TProcDFe& p = mdfe.procMDFe;
        g.codigo("tpAmb", p.tpAmb, &conv::StrToTipoAmbiente);
        g.texto("verAplic", p.verAplic);
        g.texto("chDFe", p.chDFe);
        g.dataHora("dhRecbto", p.dhRecbto);
        g.texto("nProt", p.nProt);
        g.texto("digVal", p.digVal);
        g.inteiro("cStat", p.cStat);
        g.texto("xMotivo", p.xMotivo);
    });
    l.grupo("signature", [&mdfe](Leitor& g) {
        g.texto("DigestValue", mdfe.signature.DigestValue);
        g.texto("SignatureValue", mdfe.signature.SignatureValue);
        g.texto("X509Certificate", mdfe.signature.X509Certificate);
    });
    // Must remain the last call on the root reader: a new section belongs above it, with the other
    // reads.
    l.fim();
}

} // namespace ortaga::fiscal::mdfe::ferramenta
