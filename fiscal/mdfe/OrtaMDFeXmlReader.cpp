#include "OrtaMDFeXmlReader.h"

#include "OrtaMDFeInterno.h"
#include "OrtaUtil.h"
#include "xml/dfeConversao.h"

#include <limits>

namespace ortaga::fiscal::mdfe {

namespace {

using No = TOrtaXmlNode;
using enum TOrtaTipoCampo;

// Direct children with exactly this name (namespace prefix aside).
QList<No> filhos(const No& pai, const char* nome) {
    return pai ? pai.childNodes(QLatin1String(nome)) : QList<No>();
}

// Integer fields keep the digits of their text; more digits than fit give 0.
int inteiroSeguro(const No& pai, const char* nome) {
    bool ok = false;
    const qlonglong v = OrtaUtil::OnlyNumber(texto(pai, nome)).toLongLong(&ok);
    return ok && v <= std::numeric_limits<int>::max() ? int(v) : 0;
}

Currency decimal4(const No& pai, const char* nome) {
    return OrtaXmlBase::LerDecimal(texto(pai, nome), tcDe4, QLatin1String(nome)).value<Currency>();
}

double real(const No& pai, const char* nome) {
    return OrtaUtil::StringToFloatDef(OrtaUtil::SeparadorDecimalPonto(texto(pai, nome)), 0);
}

QDate data(const No& pai, const char* nome) {
    return OrtaXmlBase::ObterConteudoTag(filho(pai, nome), tcDat).toDate();
}

// CNPJ, or CPF when the CNPJ is empty.
QString cnpjcpf(const No& pai) {
    return OrtaXmlBase::LerCNPJCPFDocumento(pai);
}

// A code through its lenient table: an unknown one gives the table's first value.
template <typename E> E codigo(E (*conv)(bool&, const QString&), const No& pai, const char* nome) {
    bool ok = false;
    return conv(ok, texto(pai, nome));
}

TIndicador simSeUm(const No& pai, const char* nome) {
    return texto(pai, nome) == QLatin1String("1") ? TIndicador::tiSim : TIndicador::tiNao;
}

// Empties a list when its holder is present, then appends one item per child of that name.
template <typename Lista, typename Ler> void lista(Lista& l, const No& pai, const char* nome, Ler ler) {
    if (!pai)
        return;
    l.Clear();
    for (const No& n : filhos(pai, nome))
        ler(l.New(), n);
}

void lerLacres(TlacresCollection& l, const No& pai, const char* nome) {
    lista(l, pai, nome, [](TlacresCollectionItem& i, const No& n) { i.nLacre = texto(n, "nLacre"); });
}

void lerProp(Tprop& p, const No& n) {
    p.CNPJCPF = cnpjcpf(n);
    p.RNTRC = texto(n, "RNTRC");
    p.xNome = texto(n, "xNome");
    p.IE = texto(n, "IE");
    p.UF = texto(n, "UF");
    p.tpProp = codigo(dfeConversao::StrToTpProp, n, "tpProp");
}

template <typename Veiculo> void lerVeiculo(Veiculo& v, const No& n) {
    v.cInt = texto(n, "cInt");
    v.placa = texto(n, "placa");
    v.RENAVAM = texto(n, "RENAVAM");
    v.tara = inteiroSeguro(n, "tara");
    v.capKG = inteiroSeguro(n, "capKG");
    v.capM3 = inteiroSeguro(n, "capM3");
    if (const No p = filho(n, "prop"))
        lerProp(v.prop, p);
    v.tpCar = codigo(dfeConversao::StrToTpCarroceria, n, "tpCar");
    v.UF = texto(n, "UF");
}

void lerTracao(TveicTracao& v, const No& n) {
    lerVeiculo(v, n);
    lista(v.condutor, n, "condutor", [](TcondutorCollectionItem& c, const No& no) {
        c.xNome = texto(no, "xNome");
        c.CPF = texto(no, "CPF");
    });
    v.tpRod = codigo(dfeConversao::StrToTpRodado, n, "tpRod");
}

void lerPag(TinfPagCollectionItem& p, const No& n) {
    p.xNome = texto(n, "xNome");
    p.CNPJCPF = cnpjcpf(n);
    p.idEstrangeiro = texto(n, "idEstrangeiro");
    lista(p.Comp, n, "Comp", [](TCompCollectionItem& c, const No& no) {
        c.tpComp = codigo(StrToTComp, no, "tpComp");
        c.vComp = decimal4(no, "vComp");
        c.xComp = texto(no, "xComp");
    });
    p.vContrato = decimal4(n, "vContrato");
    p.indAltoDesemp = codigo(StrToindAltoDesemp, n, "indAltoDesemp");
    p.indPag = codigo(StrToTIndPag, n, "indPag");
    p.vAdiant = decimal4(n, "vAdiant");
    if (!texto(n, "indAntecipaAdiant").isEmpty())
        p.indAntecipaAdiant = codigo(dfeConversao::StrToTIndicador, n, "indAntecipaAdiant");
    lista(p.infPrazo, n, "infPrazo", [](TInfPrazoCollectionItem& i, const No& no) {
        i.nParcela = inteiroSeguro(no, "nParcela");
        i.dVenc = data(no, "dVenc");
        i.vParcela = decimal4(no, "vParcela");
    });
    p.tpAntecip = codigo(StrTotpAntecip, n, "tpAntecip");
    if (const No b = filho(n, "infBanc")) {
        p.infBanc.codBanco = texto(b, "codBanco");
        p.infBanc.codAgencia = texto(b, "codAgencia");
        p.infBanc.CNPJIPEF = texto(b, "CNPJIPEF");
        p.infBanc.PIX = texto(b, "PIX");
    }
}

void lerANTT(TinfANTT& a, const No& n) {
    a.RNTRC = texto(n, "RNTRC");
    lista(a.infCIOT, n, "infCIOT", [](TinfCIOTCollectionItem& c, const No& no) {
        c.CIOT = texto(no, "CIOT");
        c.CNPJCPF = cnpjcpf(no);
    });
    if (const No v = filho(n, "valePed")) {
        a.valePed.categCombVeic = codigo(StrTocategCombVeic, v, "categCombVeic");
        lista(a.valePed.disp, v, "disp", [](TdispCollectionItem& d, const No& no) {
            d.CNPJForn = texto(no, "CNPJForn");
            d.CNPJPg = texto(no, "CNPJPg");
            if (d.CNPJPg.isEmpty())
                d.CNPJPg = texto(no, "CPFPg");
            d.nCompra = texto(no, "nCompra");
            d.vValePed = decimal4(no, "vValePed");
            d.tpValePed = codigo(StrTotpValePed, no, "tpValePed");
        });
    }
    lista(a.infContratante, n, "infContratante", [](TinfContratanteCollectionItem& c, const No& no) {
        c.xNome = texto(no, "xNome");
        c.CNPJCPF = cnpjcpf(no);
        c.idEstrangeiro = texto(no, "idEstrangeiro");
        if (const No k = filho(no, "infContrato")) {
            c.infContrato.NroContrato = texto(k, "NroContrato");
            c.infContrato.vContratoGlobal = decimal4(k, "vContratoGlobal");
        }
    });
    lista(a.infPag, n, "infPag", lerPag);
}

void lerRodo(Trodo& r, const No& n) {
    r.RNTRC = texto(n, "RNTRC");
    r.CIOT = texto(n, "CIOT");
    r.codAgPorto = texto(n, "codAgPorto");
    if (const No a = filho(n, "infANTT"))
        lerANTT(r.infANTT, a);
    if (const No v = filho(n, "veicTracao"))
        lerTracao(r.veicTracao, v);
    if (const No v = filho(n, "veicPrincipal"))
        lerTracao(r.veicTracao, v);
    lista(r.veicReboque, n, "veicReboque",
          [](TveicReboqueCollectionItem& v, const No& no) { lerVeiculo(v, no); });
    if (const No v = filho(n, "valePed"))
        lista(r.valePed.disp, v, "disp", [](TdispCollectionItem& d, const No& no) {
            d.CNPJForn = texto(no, "CNPJForn");
            d.CNPJPg = texto(no, "CNPJPg");
            d.nCompra = texto(no, "nCompra");
        });
    lerLacres(r.lacRodo, n, "lacRodo");
}

void lerAereo(Taereo& a, const No& n) {
    a.nac = texto(n, "nac");
    a.matr = texto(n, "matr");
    a.nVoo = texto(n, "nVoo");
    a.cAerEmb = texto(n, "cAerEmb");
    a.cAerDes = texto(n, "cAerDes");
    a.dVoo = data(n, "dVoo");
}

void lerAquav(Taquav& a, const No& n) {
    a.CNPJAgeNav = texto(n, "CNPJAgeNav");
    a.irin = texto(n, "irin");
    a.tpEmb = texto(n, "tpEmb");
    a.cEmbar = texto(n, "cEmbar");
    a.xEmbar = texto(n, "xEmbar");
    a.nViagem = texto(n, "nViag");
    a.cPrtEmb = texto(n, "cPrtEmb");
    a.cPrtDest = texto(n, "cPrtDest");
    a.prtTrans = texto(n, "prtTrans");
    a.MMSI = texto(n, "MMSI");
    a.tpNav = codigo(dfeConversao::StrToTpNavegacao, n, "tpNav");
    lista(a.infTermCarreg, n, "infTermCarreg", [](TinfTermCarregCollectionItem& t, const No& no) {
        t.cTermCarreg = texto(no, "cTermCarreg");
        t.xTermCarreg = texto(no, "xTermCarreg");
    });
    lista(a.infTermDescarreg, n, "infTermDescarreg", [](TinfTermDescarregCollectionItem& t, const No& no) {
        t.cTermDescarreg = texto(no, "cTermDescarreg");
        t.xTermDescarreg = texto(no, "xTermDescarreg");
    });
    lista(a.infEmbComb, n, "infEmbComb", [](TinfEmbCombCollectionItem& t, const No& no) {
        t.cEmbComb = texto(no, "cEmbComb");
        t.xBalsa = texto(no, "xBalsa");
    });
    lista(a.infUnidCargaVazia, n, "infUnidCargaVazia", [](TinfUnidCargaVaziaCollectionItem& t, const No& no) {
        t.idUnidCargaVazia = texto(no, "idUnidCargaVazia");
        t.tpUnidCargaVazia = codigo(dfeConversao::StrToUnidCarga, no, "tpUnidCargaVazia");
    });
    lista(a.infUnidTranspVazia, n, "infUnidTranspVazia",
          [](TinfUnidTranspVaziaCollectionItem& t, const No& no) {
              t.idUnidTranspVazia = texto(no, "idUnidTranspVazia");
              t.tpUnidTranspVazia = codigo(dfeConversao::StrToUnidTransp, no, "tpUnidTranspVazia");
          });
}

void lerFerrov(Tferrov& f, const No& n) {
    if (const No t = filho(n, "trem")) {
        f.xPref = texto(t, "xPref");
        f.dhTrem = dataHora(t, "dhTrem");
        f.xOri = texto(t, "xOri");
        f.xDest = texto(t, "xDest");
        f.qVag = inteiroSeguro(t, "qVag");
    }
    lista(f.vag, n, "vag", [](TvagCollectionItem& v, const No& no) {
        v.pesoBC = decimal4(no, "pesoBC");
        v.pesoR = decimal4(no, "pesoR");
        v.tpVag = texto(no, "tpVag");
        v.serie = texto(no, "serie");
        v.nVag = inteiroSeguro(no, "nVag");
        v.nSeq = inteiroSeguro(no, "nSeq");
        v.TU = decimal4(no, "TU");
    });
}

void lerUnidTransp(TinfUnidTranspCTeCollection& l, const No& pai) {
    lista(l, pai, "infUnidTransp", [](TinfUnidTranspCollectionItem& u, const No& no) {
        u.tpUnidTransp = codigo(dfeConversao::StrToUnidTransp, no, "tpUnidTransp");
        u.idUnidTransp = texto(no, "idUnidTransp");
        lerLacres(u.lacUnidTransp, no, "lacUnidTransp");
        lista(u.infUnidCarga, no, "infUnidCarga", [](TinfUnidCargaCollectionItem& c, const No& n2) {
            c.tpUnidCarga = codigo(dfeConversao::StrToUnidCarga, n2, "tpUnidCarga");
            c.idUnidCarga = texto(n2, "idUnidCarga");
            lerLacres(c.lacUnidCarga, n2, "lacUnidCarga");
            c.qtdRat = decimal4(n2, "qtdRat");
        });
        u.qtdRat = decimal4(no, "qtdRat");
    });
}

void lerPeri(TPeriCTeCollection& l, const No& pai) {
    lista(l, pai, "peri", [](TPeriCollectionItem& p, const No& no) {
        p.nONU = texto(no, "nONU");
        p.xNomeAE = texto(no, "xNomeAE");
        p.xClaRisco = texto(no, "xClaRisco");
        p.grEmb = texto(no, "grEmb");
        p.qTotProd = texto(no, "qTotProd");
        p.qVolTipo = texto(no, "qVolTipo");
    });
}

// nNF must be a whole number: an empty or other text raises.
int numeroNF(const No& pai) {
    const QString t = texto(pai, "nNF");
    bool ok = false;
    const int v = t.toInt(&ok);
    if (!ok)
        throw EOrtaException(QStringLiteral("'%1' não é um número inteiro válido (nNF)").arg(t));
    return v;
}

void lerDescarga(TinfMunDescargaCollectionItem& d, const No& n) {
    d.cMunDescarga = inteiroSeguro(n, "cMunDescarga");
    d.xMunDescarga = texto(n, "xMunDescarga");
    lista(d.infCTe, n, "infCTe", [](TinfCTeCollectionItem& c, const No& no) {
        c.chCTe = texto(no, "chCTe");
        c.SegCodBarra = texto(no, "SegCodBarra");
        c.indReentrega = texto(no, "indReentrega");
        lerUnidTransp(c.infUnidTransp, no);
        lerPeri(c.peri, no);
        if (const No e = filho(no, "infEntregaParcial")) {
            c.infEntregaParcial.qtdTotal = decimal4(e, "qtdTotal");
            c.infEntregaParcial.qtdParcial = decimal4(e, "qtdParcial");
        }
        c.indPrestacaoParcial = codigo(dfeConversao::StrToTIndicadorEx, no, "indPrestacaoParcial");
        lista(c.infNFePrestParcial, no, "infNFePrestParcial",
              [](TinfNFePrestParcialCollectionItem& p, const No& n2) { p.chNFe = texto(n2, "chNFe"); });
    });
    lista(d.infCT, n, "infCT", [](TinfCTCollectionItem& c, const No& no) {
        c.nCT = texto(no, "nCT");
        c.serie = inteiroSeguro(no, "serie");
        c.subser = inteiroSeguro(no, "subser");
        c.dEmi = data(no, "dEmi");
        c.vCarga = decimal4(no, "vCarga");
        lerUnidTransp(c.infUnidTransp, no);
    });
    lista(d.infNFe, n, "infNFe", [](TinfNFeCollectionItem& c, const No& no) {
        c.chNFe = texto(no, "chNFe");
        c.SegCodBarra = texto(no, "SegCodBarra");
        c.indReentrega = texto(no, "indReentrega");
        lerUnidTransp(c.infUnidTransp, no);
        lerPeri(c.peri, no);
    });
    lista(d.infNF, n, "infNF", [](TinfNFCollectionItem& c, const No& no) {
        c.CNPJ = texto(no, "CNPJ");
        c.UF = texto(no, "UF");
        c.nNF = numeroNF(no);
        c.serie = inteiroSeguro(no, "serie");
        c.dEmi = data(no, "dEmi");
        c.vNF = decimal4(no, "vNF");
        c.PIN = inteiroSeguro(no, "PIN");
        lerUnidTransp(c.infUnidTransp, no);
    });
    lista(d.infMDFeTransp, n, "infMDFeTransp", [](TinfMDFeTranspCollectionItem& c, const No& no) {
        c.chMDFe = texto(no, "chMDFe");
        c.indReentrega = texto(no, "indReentrega");
        lerUnidTransp(c.infUnidTransp, no);
        lerPeri(c.peri, no);
    });
}

void lerLocal(TinfLocal& l, const No& n) {
    l.CEP = inteiroSeguro(n, "CEP");
    l.latitude = real(n, "latitude");
    l.longitude = real(n, "longitude");
}

void lerIde(TMDFe& m, const No& n) {
    TIde& i = m.Ide;
    i.cUF = inteiroSeguro(n, "cUF");
    i.tpAmb = codigo(dfeConversao::StrToTpAmb, n, "tpAmb");
    i.tpEmit = codigo(StrToTpEmitente, n, "tpEmit");
    i.tpTransp = codigo(StrToTTransportador, n, "tpTransp");
    i.modelo = QString::number(inteiroSeguro(n, "mod"));
    i.serie = inteiroSeguro(n, "serie");
    i.nMDF = inteiroSeguro(n, "nMDF");
    i.cMDF = inteiroSeguro(n, "cMDF");
    i.cDV = inteiroSeguro(n, "cDV");
    i.modal = codigo(StrToModal, n, "modal");
    i.dhEmi = dataHora(n, "dhEmi");
    i.tpEmis = codigo(dfeConversao::StrToTpEmis, n, "tpEmis");
    i.procEmi = codigo(dfeConversao::StrToprocEmi, n, "procEmi");
    i.verProc = texto(n, "verProc");
    i.UFIni = texto(n, "UFIni");
    i.UFFim = texto(n, "UFFim");
    lista(i.infMunCarrega, n, "infMunCarrega", [](TinfMunCarregaCollectionItem& c, const No& no) {
        c.cMunCarrega = inteiroSeguro(no, "cMunCarrega");
        c.xMunCarrega = texto(no, "xMunCarrega");
    });
    lista(i.infPercurso, n, "infPercurso",
          [](TinfPercursoCollectionItem& p, const No& no) { p.UFPer = texto(no, "UFPer"); });
    i.dhIniViagem = dataHora(n, "dhIniViagem");
    if (m.infMDFe.versao >= 3.0) {
        i.indCanalVerde = simSeUm(n, "indCanalVerde");
        i.indCarregaPosterior = simSeUm(n, "indCarregaPosterior");
    }
}

void lerEmit(Temit& e, const No& n) {
    e.CNPJCPF = cnpjcpf(n);
    e.IE = texto(n, "IE");
    e.xNome = texto(n, "xNome");
    e.xFant = texto(n, "xFant");
    if (const No d = filho(n, "enderEmit")) {
        TenderEmit& a = e.enderEmit;
        a.xLgr = texto(d, "xLgr");
        a.nro = texto(d, "nro");
        a.xCpl = texto(d, "xCpl");
        a.xBairro = texto(d, "xBairro");
        a.cMun = inteiroSeguro(d, "cMun");
        a.xMun = texto(d, "xMun");
        a.CEP = inteiroSeguro(d, "CEP");
        a.UF = texto(d, "UF");
        a.fone = texto(d, "fone");
        a.email = texto(d, "email");
    }
}

void lerSeg(TSegCollectionItem& s, const No& n) {
    if (const No r = filho(n, "infResp")) {
        s.respSeg = codigo(StrToRspSeguroMDFe, r, "respSeg");
        s.CNPJCPF = cnpjcpf(r);
    }
    if (const No i = filho(n, "infSeg")) {
        s.xSeg = texto(i, "xSeg");
        s.CNPJ = texto(i, "CNPJ");
    }
    s.nApol = texto(n, "nApol");
    s.aver.Clear();
    for (const No& a : filhos(n, "nAver"))
        s.aver.New().nAver = a.content(); // as written, blanks included
}

void lerProdPred(TprodPred& p, const No& n) {
    p.tpCarga = codigo(StrToTCarga, n, "tpCarga");
    p.xProd = texto(n, "xProd");
    p.cEAN = texto(n, "cEAN");
    p.NCM = texto(n, "NCM");
    if (const No l = filho(n, "infLotacao")) {
        if (const No c = filho(l, "infLocalCarrega"))
            lerLocal(p.infLocalCarrega, c);
        if (const No d = filho(l, "infLocalDescarrega"))
            lerLocal(p.infLocalDescarrega, d);
    }
}

void lerTot(Ttot& t, const No& n) {
    t.qCTe = inteiroSeguro(n, "qCTe");
    t.qCT = inteiroSeguro(n, "qCT");
    t.qNFe = inteiroSeguro(n, "qNFe");
    t.qNF = inteiroSeguro(n, "qNF");
    t.qMDFe = inteiroSeguro(n, "qMDFe");
    t.vCarga = decimal4(n, "vCarga");
    t.qCarga = decimal4(n, "qCarga");
    t.cUnid = codigo(dfeConversao::StrToUnidMed, n, "cUnid");
}

void lerProtocolo(TProcDFe& p, const No& inf) {
    const QString amb = texto(inf, "tpAmb");
    if (amb != QLatin1String("1") && amb != QLatin1String("2"))
        throw EOrtaException(QStringLiteral("Valor string inválido para TOrtaTipoAmbiente: %1").arg(amb));
    p.tpAmb = amb == QLatin1String("1") ? TOrtaTipoAmbiente::taProducao : TOrtaTipoAmbiente::taHomologacao;
    p.verAplic = texto(inf, "verAplic");
    p.chDFe = texto(inf, "chMDFe");
    p.dhRecbto = dataHora(inf, "dhRecbto");
    p.nProt = texto(inf, "nProt");
    p.digVal = texto(inf, "digVal");
    p.cStat = LerStatusMDFe(inf, "cStat");
    p.xMotivo = texto(inf, "xMotivo");
    p.cMsg = inteiroSeguro(inf, "cMsg");
    p.xMsg = texto(inf, "xMsg");
}

void lerInfMDFe(TMDFe& m, const No& inf) {
    if (const No n = filho(inf, "ide"))
        lerIde(m, n);
    if (const No n = filho(inf, "emit"))
        lerEmit(m.Emit, n);
    if (const No n = filho(inf, "infModal")) {
        switch (m.Ide.modal) {
        case TModalMDFe::moRodoviario:
            if (const No r = filho(n, "rodo"))
                lerRodo(m.rodo, r);
            break;
        case TModalMDFe::moAereo:
            if (const No r = filho(n, "aereo"))
                lerAereo(m.aereo, r);
            break;
        case TModalMDFe::moAquaviario:
            if (const No r = filho(n, "aquav"))
                lerAquav(m.aquav, r);
            break;
        case TModalMDFe::moFerroviario:
            if (const No r = filho(n, "ferrov"))
                lerFerrov(m.ferrov, r);
            break;
        }
    }
    if (const No n = filho(inf, "infDoc"))
        lista(m.infDoc.infMunDescarga, n, "infMunDescarga", lerDescarga);
    lista(m.seg, inf, "seg", lerSeg);
    if (const No n = filho(inf, "prodPred"))
        lerProdPred(m.prodPred, n);
    if (const No n = filho(inf, "tot"))
        lerTot(m.tot, n);
    lerLacres(m.lacres, inf, "lacres");
    lista(m.autXML, inf, "autXML", [](TautXMLCollectionItem& a, const No& no) { a.CNPJCPF = cnpjcpf(no); });
    if (const No n = filho(inf, "infAdic")) {
        m.infAdic.infAdFisco = texto(n, "infAdFisco");
        m.infAdic.infCpl = texto(n, "infCpl");
    }
    if (const No n = filho(inf, "infRespTec")) {
        m.infRespTec.CNPJ = texto(n, "CNPJ");
        m.infRespTec.xContato = texto(n, "xContato");
        m.infRespTec.email = texto(n, "email");
        m.infRespTec.fone = texto(n, "fone");
        m.infRespTec.idCSRT = inteiroSeguro(n, "idCSRT");
        m.infRespTec.hashCSRT = texto(n, "hashCSRT");
    }
}

} // namespace

int LerStatusMDFe(const TOrtaXmlNode& pai, const char* tag) {
    const QString t = texto(pai, tag);
    if (t.isEmpty())
        return 0;
    bool ok = false;
    const int v = t.toInt(&ok);
    if (!ok || !OrtaUtil::StrIsNumber(t))
        throw EOrtaException(
            QStringLiteral("Código de status inválido em %1: '%2'").arg(QLatin1String(tag), t));
    return v;
}

bool TMDFeXmlReader::LerXml() {
    if (!m_mdfe)
        throw EOrtaException(QStringLiteral("Destino não informado, informe a classe [TMDFe] de destino."));
    if (Arquivo.isEmpty())
        throw EOrtaException(QStringLiteral("Arquivo xml da MDFe não carregado."));

    Document().clear();
    Document().loadFromXml(Arquivo);
    const No raiz = Document().root();
    No documento = raiz;
    const QString nomeRaiz = raiz ? raiz.name() : QString();
    if (nomeRaiz == QLatin1String("MDFeProc") || nomeRaiz == QLatin1String("mdfeProc")) {
        if (const No inf = filho(filho(raiz, "protMDFe"), "infProt"))
            lerProtocolo(m_mdfe->procMDFe, inf);
        documento = filho(raiz, "MDFe");
    }
    if (!documento)
        return true;

    const No inf = filho(documento, "infMDFe");
    if (!inf)
        throw EOrtaException(QStringLiteral("Arquivo xml incorreto."));
    if (!inf.hasAttribute(QStringLiteral("Id")))
        throw EOrtaException(QStringLiteral("Não encontrei o atributo: Id"));
    if (!inf.hasAttribute(QStringLiteral("versao")))
        throw EOrtaException(QStringLiteral("Não encontrei o atributo: versao"));
    m_mdfe->infMDFe.Id = inf.attribute(QStringLiteral("Id")).trimmed();
    const QString versao = inf.attribute(QStringLiteral("versao")).trimmed();
    bool ok = false;
    const double v = versao.toDouble(&ok);
    if (!ok)
        throw EOrtaException(QStringLiteral("'%1' não é uma versão válida").arg(versao));
    m_mdfe->infMDFe.versao = v;

    lerInfMDFe(*m_mdfe, inf);

    if (const No supl = filho(documento, "infMDFeSupl")) {
        QString qr = texto(supl, "qrCodMDFe");
        const qsizetype inicio = qr.indexOf(QLatin1String("<![CDATA["));
        if (inicio >= 0)
            qr.remove(inicio, 9);
        const qsizetype fim = qr.indexOf(QLatin1String("]]>"));
        if (fim >= 0)
            qr.remove(fim, 3);
        m_mdfe->infMDFeSupl.qrCodMDFe = qr;
    }
    if (const No sig = filho(documento, "Signature"))
        OrtaXmlBase::LerSignature(sig, m_mdfe->signature);
    return true;
}

} // namespace ortaga::fiscal::mdfe
