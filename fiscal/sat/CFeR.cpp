/*
 * Fills a TCFe from the XML text in Leitor.Arquivo. LerXml parses the text, decides whether the
 * document is cleared first, and then hands one group after another to the ler methods, which
 * write straight into m_cfe. lerInfCFe has to run first, because the version it stores decides
 * what the item, payment and observation readers take. An absent group leaves its part of the
 * model as it was, whereas items, payments and observations are appended to what is there. An
 * exception midway leaves the model partly filled.
 */
#include "CFeR.h"

#include "CFeCodigos.h"
#include "CFeComum.h"

namespace ortaga::fiscal::sat {

using namespace internal;

bool TCFeR::LerXml() {
    // Must stay alive for the whole method, since the nodes passed to the readers point into it.
    TOrtaXmlDocument documento;
    const TNo raiz = LerDocumento(documento, Leitor.Arquivo);
    // grupo searches only below a node, so a text whose root is infCFe itself needs this separate
    // test.
    const TNo inf =
        raiz.nome().compare(QLatin1String("infCFe"), Qt::CaseInsensitive) == 0 ? raiz : raiz.grupo(u"infCFe");
    // A complete CF-e (the device's answer) replaces the document and must carry its key.
    const bool completo = raiz.tem(u"nserieSAT");
    // Checked before Clear, so a complete CF-e refused for its missing key leaves the current
    // document untouched.
    if (completo && (!inf || ChaveDoId(inf.atributo(QStringLiteral("Id"))).isEmpty()))
        throw EOrtaDFeException(QStringLiteral("CF-e sem a chave de acesso (atributo Id de infCFe)."));
    if (completo)
        m_cfe.Clear();
    // With no infCFe in sale data, this call and lerItens do nothing, while the other groups are
    // still found from the root.
    lerInfCFe(inf);
    lerIde(raiz.grupo(u"ide"));
    lerEmit(raiz.grupo(u"emit"));
    lerDest(raiz.grupo(u"dest"));
    lerEntrega(raiz.grupo(u"entrega"));
    lerItens(inf);
    lerTotal(raiz.grupo(u"total"));
    lerPagto(raiz.grupo(u"pgto"));
    lerInfAdic(raiz);
    // Runs for sale data as well: a text without a signature blanks the one held so far.
    LerAssinatura(raiz, m_cfe.signature);
    return true;
}

void TCFeR::lerInfCFe(const TNo& no) {
    if (!no)
        return;
    TInfCFe& inf = m_cfe.infCFe;
    // Unlike the versions below, the key is overwritten even when the attribute is absent, so
    // merging sale data without an Id empties it.
    inf.ID = ChaveDoId(no.atributo(QStringLiteral("Id")));
    // A missing or unreadable version keeps the previous one, and the later version tests then use
    // that value.
    if (const auto v = Currency::parse(no.atributo(QStringLiteral("versao"))))
        inf.versao = *v;
    bool ok = false;
    const int sb = no.atributo(QStringLiteral("versaoSB")).toInt(&ok);
    if (ok)
        inf.versaoSB = sb;
    if (const auto v = Currency::parse(no.atributo(QStringLiteral("versaoDadosEnt"))))
        inf.versaoDadosEnt = *v;
}

void TCFeR::lerIde(const TNo& no) {
    if (!no)
        return;
    Tide& ide = m_cfe.ide;
    // Once the group exists its fields are replaced together: sale data without nserieSAT or nCFe
    // sets them to 0.
    ide.cUF = no.inteiro(u"cUF");
    ide.cNF = no.inteiro(u"cNF");
    ide.modelo = no.inteiro(u"mod");
    ide.nserieSAT = no.inteiro(u"nserieSAT");
    ide.nCFe = no.inteiro(u"nCFe");
    // A malformed date or time raises here, after the key and the first fields of this group have
    // been stored.
    ide.dEmi = no.data(u"dEmi");
    ide.hEmi = no.hora(u"hEmi");
    ide.cDV = no.inteiro(u"cDV");
    ide.tpAmb = codigos::TipoAmbiente.lerTolerante(no.texto(u"tpAmb"));
    ide.CNPJ = no.texto(u"CNPJ");
    ide.signAC = no.texto(u"signAC");
    ide.assinaturaQRCODE = no.texto(u"assinaturaQRCODE");
    ide.numeroCaixa = no.inteiro(u"numeroCaixa");
}

void TCFeR::lerEmit(const TNo& no) {
    if (!no)
        return;
    TEmit& e = m_cfe.Emit;
    // Sale data carries only some of these: what it lacks stays as the document had it.
    auto seHouver = [](QString& campo, const QString& lido) {
        // A blank element counts as absent, so an empty xFant does not erase the name already in
        // the document.
        if (!lido.trimmed().isEmpty())
            campo = lido;
    };
    seHouver(e.CNPJ, no.cnpjcpf());
    seHouver(e.xNome, no.texto(u"xNome"));
    seHouver(e.xFant, no.texto(u"xFant"));
    seHouver(e.IE, no.texto(u"IE"));
    seHouver(e.IM, no.texto(u"IM"));
    // Codes are guarded by the presence of the tag, not by its content: an empty cRegTrib is still
    // looked up and assigned.
    if (no.tem(u"cRegTrib"))
        e.cRegTrib = codigos::RegTrib.lerTolerante(no.texto(u"cRegTrib"));
    if (no.tem(u"cRegTribISSQN"))
        e.cRegTribISSQN = codigos::RegTribISSQN.lerTolerante(no.texto(u"cRegTribISSQN"));
    if (no.tem(u"indRatISSQN"))
        e.indRatISSQN = codigos::IndRatISSQN.lerTolerante(no.texto(u"indRatISSQN"));
    const TNo ender = no.grupo(u"enderEmit");
    if (!ender)
        return;
    TenderEmit& end = e.EnderEmit;
    // The address is taken as a unit, without the guard used above: if the new one has no xCpl,
    // the old complement is blanked and not mixed in.
    end.xLgr = ender.texto(u"xLgr");
    end.nro = ender.texto(u"nro");
    end.xCpl = ender.texto(u"xCpl");
    end.xBairro = ender.texto(u"xBairro");
    end.xMun = ender.texto(u"xMun");
    // Kept as a number, so the hyphen and leading zeros are lost: "01310-100" becomes 1310100.
    end.CEP = ender.inteiro(u"CEP");
}

void TCFeR::lerDest(const TNo& no) {
    if (!no)
        return;
    // A group with neither CNPJ nor CPF clears the stored number, and the name is replaced along
    // with it.
    m_cfe.Dest.CNPJCPF = no.cnpjcpf();
    m_cfe.Dest.xNome = no.texto(u"xNome");
}

void TCFeR::lerEntrega(const TNo& no) {
    if (!no)
        return;
    TEntrega& e = m_cfe.Entrega;
    // All fields of the delivery address are replaced together, so no line of a previous address
    // survives.
    e.xLgr = no.texto(u"xLgr");
    e.nro = no.texto(u"nro");
    e.xCpl = no.texto(u"xCpl");
    e.xBairro = no.texto(u"xBairro");
    e.xMun = no.texto(u"xMun");
    e.UF = no.texto(u"UF");
}

void TCFeR::lerItens(const TNo& inf) {
    if (!inf)
        return;
    // The items are those before the total; a text without a total after them yields none.
    QList<TNo> itens;
    bool total = false;
    // Looks at direct children in document order, because position matters: with det, det, total,
    // det only the first two are items.
    for (const TNo& f : inf.filhos()) {
        if (f.nome().compare(QLatin1String("total"), Qt::CaseInsensitive) == 0) {
            total = true;
            break;
        }
        if (f.nome().compare(QLatin1String("det"), Qt::CaseInsensitive) == 0)
            itens.append(f);
    }
    if (!total)
        return;
    // Items are created only now, once the total was seen, so a text without one leaves the item
    // list unchanged.
    for (const TNo& item : itens) {
        const QString numero = item.atributo(QStringLiteral("nItem"));
        bool ok = false;
        const int nItem = numero.toInt(&ok);
        // The whole attribute must be a number: a missing nItem or "1a" raises, with the items
        // before it already in the document. Duplicates and gaps are not checked.
        if (!ok)
            throw EOrtaDFeException(
                QStringLiteral("'%1' não é um número de item válido").arg(numero.left(20)));
        lerItem(item, nItem);
    }
}

void TCFeR::lerItem(const TNo& item, int nItem) {
    // Appends to the list, so reading the same sale data twice without a Clear in between doubles
    // the items.
    TDetCollectionItem& det = m_cfe.Det.New();
    det.nItem = nItem;
    det.infAdProd = item.texto(u"infAdProd");

    if (const TNo prod = item.grupo(u"prod")) {
        TProd& p = det.Prod;
        p.cProd = prod.texto(u"cProd");
        p.cEAN = prod.texto(u"cEAN");
        p.xProd = prod.texto(u"xProd");
        p.NCM = prod.texto(u"NCM");
        // Below this version the tag is ignored even if present, and the field keeps the value of
        // a new item.
        if (m_cfe.infCFe.versao >= kVersao008)
            p.CEST = prod.texto(u"CEST");
        p.CFOP = prod.texto(u"CFOP");
        p.uCom = prod.texto(u"uCom");
        p.qCom = prod.decimal(u"qCom");
        p.vUnCom = prod.decimal(u"vUnCom");
        p.vProd = prod.decimal(u"vProd");
        p.indRegra = codigos::IndRegra.lerTolerante(prod.texto(u"indRegra"));
        p.vDesc = prod.decimal(u"vDesc");
        p.vOutro = prod.decimal(u"vOutro");
        p.vItem = prod.decimal(u"vItem");
        p.vRatDesc = prod.decimal(u"vRatDesc");
        p.vRatAcr = prod.decimal(u"vRatAcr");
        // Derived from the calculation rule and not from cANP, so indRegra has to be read before
        // this line.
        p.EhCombustivel = p.indRegra == TindRegra::irTruncamento;
        for (const TNo& g : prod.grupos(u"obsFiscoDet")) {
            TobsFiscoDetCollectionItem& obs = p.obsFiscoDet.New();
            obs.xCampoDet = g.atributo(QStringLiteral("xCampoDet"));
            obs.xTextoDet = g.texto(u"xTextoDet");
        }
        p.cANP = prod.inteiro(u"cANP");
    }

    // Without this group the item stays in the list with the taxes of a new item.
    const TNo imposto = item.grupo(u"imposto");
    if (!imposto)
        return;
    TImposto& i = det.Imposto;
    i.vItem12741 = imposto.decimal(u"vItem12741");
    // Fields are found at any depth, so the group nested inside ICMS that carries them needs no
    // handling by name. The same holds for the other taxes.
    if (const TNo g = imposto.grupo(u"ICMS")) {
        i.ICMS.orig = codigos::Origem.lerTolerante(g.texto(u"Orig"));
        i.ICMS.CST = codigos::CSTICMS.lerTolerante(g.texto(u"CST"));
        // Goes through a number, so an absent CSOSN is looked up as "0" and not as empty text,
        // while "102" stays "102".
        i.ICMS.CSOSN = codigos::CSOSN.lerTolerante(QString::number(g.inteiro(u"CSOSN")));
        i.ICMS.pICMS = g.decimal(u"pICMS");
        i.ICMS.vICMS = g.decimal(u"vICMS");
    }
    // CST and vBC occur under several taxes, so each is read from its own group. Names are
    // compared whole: searching PIS does not stop at PISST.
    if (const TNo g = imposto.grupo(u"PIS")) {
        i.PIS.CST = codigos::CSTPIS.lerTolerante(g.texto(u"CST"));
        i.PIS.vBC = g.decimal(u"vBC");
        i.PIS.pPIS = g.decimal(u"pPIS");
        i.PIS.vPIS = g.decimal(u"vPIS");
        i.PIS.qBCProd = g.decimal(u"qBCProd");
        i.PIS.vAliqProd = g.decimal(u"vAliqProd");
    }
    if (const TNo g = imposto.grupo(u"PISST")) {
        i.PISST.vBc = g.decimal(u"vBC");
        i.PISST.pPis = g.decimal(u"pPIS");
        i.PISST.qBCProd = g.decimal(u"qBCProd");
        i.PISST.vAliqProd = g.decimal(u"vAliqProd");
        i.PISST.vPIS = g.decimal(u"vPIS");
    }
    if (const TNo g = imposto.grupo(u"COFINS")) {
        i.COFINS.CST = codigos::CSTCOFINS.lerTolerante(g.texto(u"CST"));
        i.COFINS.vBC = g.decimal(u"vBC");
        i.COFINS.pCOFINS = g.decimal(u"pCOFINS");
        i.COFINS.qBCProd = g.decimal(u"qBCProd");
        i.COFINS.vAliqProd = g.decimal(u"vAliqProd");
        i.COFINS.vCOFINS = g.decimal(u"vCOFINS");
    }
    if (const TNo g = imposto.grupo(u"COFINSST")) {
        i.COFINSST.vBC = g.decimal(u"vBC");
        i.COFINSST.pCOFINS = g.decimal(u"pCOFINS");
        i.COFINSST.qBCProd = g.decimal(u"qBCProd");
        i.COFINSST.vAliqProd = g.decimal(u"vAliqProd");
        i.COFINSST.vCOFINS = g.decimal(u"vCOFINS");
    }
    if (const TNo g = imposto.grupo(u"ISSQN")) {
        i.ISSQN.vDeducISSQN = g.decimal(u"vDeducISSQN");
        i.ISSQN.vBC = g.decimal(u"vBC");
        i.ISSQN.vAliq = g.decimal(u"vAliq");
        i.ISSQN.vISSQN = g.decimal(u"vISSQN");
        i.ISSQN.cMunFG = g.inteiro(u"cMunFG");
        i.ISSQN.cListServ = g.texto(u"cListServ");
        i.ISSQN.cServTribMun = g.texto(u"cServTribMun");
        i.ISSQN.cNatOp = g.inteiro(u"cNatOp");
        // As with CSOSN, an absent value reaches the table as "0".
        i.ISSQN.indIncFisc = codigos::IndIncentivo.lerTolerante(QString::number(g.inteiro(u"indIncFisc")));
    }
}

void TCFeR::lerTotal(const TNo& no) {
    if (!no)
        return;
    TTotal& t = m_cfe.Total;
    // Once total is present, a missing vCFe becomes 0; the subgroups below keep their values when
    // they are absent.
    t.vCFe = no.decimal(u"vCFe");
    t.vCFeLei12741 = no.decimal(u"vCFeLei12741");
    // vPIS, vCOFINS and their ST counterparts also exist in ISSQNtot, so reading them from total
    // directly would mix goods and services.
    if (const TNo g = no.grupo(u"ICMSTot")) {
        TICMSTot& i = t.ICMSTot;
        i.vICMS = g.decimal(u"vICMS");
        i.vProd = g.decimal(u"vProd");
        i.vDesc = g.decimal(u"vDesc");
        i.vPIS = g.decimal(u"vPIS");
        i.vCOFINS = g.decimal(u"vCOFINS");
        i.vPISST = g.decimal(u"vPISST");
        i.vCOFINSST = g.decimal(u"vCOFINSST");
        i.vOutro = g.decimal(u"vOutro");
    }
    if (const TNo g = no.grupo(u"ISSQNtot")) {
        TISSQNtot& i = t.ISSQNtot;
        i.vBC = g.decimal(u"vBC");
        i.vISS = g.decimal(u"vISS");
        i.vPIS = g.decimal(u"vPIS");
        i.vCOFINS = g.decimal(u"vCOFINS");
        i.vPISST = g.decimal(u"vPISST");
        i.vCOFINSST = g.decimal(u"vCOFINSST");
    }
    if (const TNo g = no.grupo(u"DescAcrEntr")) {
        t.DescAcrEntr.vDescSubtot = g.decimal(u"vDescSubtot");
        t.DescAcrEntr.vAcresSubtot = g.decimal(u"vAcresSubtot");
    }
}

void TCFeR::lerPagto(const TNo& no) {
    if (!no)
        return;
    TMPCollection& pagto = m_cfe.Pagto;
    pagto.vTroco = no.decimal(u"vTroco");
    // Each MP adds a payment to those already held; only a complete CF-e has had the list emptied
    // before.
    for (const TNo& g : no.grupos(u"MP")) {
        TMPCollectionItem& mp = pagto.New();
        mp.cMP = codigos::CodigoMP.lerTolerante(g.texto(u"cMP"));
        mp.vMP = g.decimal(u"vMP");
        mp.cAdmC = g.inteiro(u"cAdmC");
        // The authorisation code is taken from this version on; in older layouts the tag is
        // skipped.
        if (m_cfe.infCFe.versao >= kVersao009)
            mp.cAut = g.texto(u"cAut");
    }
}

void TCFeR::lerInfAdic(const TNo& raiz) {
    const Currency versao = m_cfe.infCFe.versao;
    if (const TNo infAdic = raiz.grupo(u"infAdic")) {
        m_cfe.InfAdic.infCpl = infAdic.texto(u"infCpl");
        // In the older layout the observations sit inside infAdic. They are stored there and also
        // copied to the document's own list, where newer layouts put theirs.
        if (versao <= kVersao007) {
            TobsFiscoCollection& lista = m_cfe.InfAdic.obsFisco;
            // Marks where the new entries begin, so earlier ones are not copied again: with 2 held
            // and 3 read, indexes 2 to 4 are copied.
            const int antes = lista.Count();
            LerObsFisco(infAdic.grupos(u"obsFisco"), lista);
            for (int i = antes; i < lista.Count(); ++i)
                m_cfe.obsFisco.New() = lista.Items(i);
        }
    }
    // Searches from the root, wherever the groups stand. The two version tests exclude each other,
    // so an observation is not added twice; obsFiscoDet of the items does not match this name.
    if (versao >= kVersao008)
        LerObsFisco(raiz.grupos(u"obsFisco"), m_cfe.obsFisco);
}

} // namespace ortaga::fiscal::sat
