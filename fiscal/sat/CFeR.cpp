#include "CFeR.h"

#include "CFeCodigos.h"
#include "CFeComum.h"

namespace ortaga::fiscal::sat {

using namespace internal;

bool TCFeR::LerXml() {
    const QString& texto = Leitor.Arquivo;
    m_aspas = texto.contains(QLatin1String("versao='")) ? QLatin1Char('\'') : QLatin1Char('"');
    if (texto.contains(QLatin1String("<nserieSAT>")))
        m_cfe.Clear();
    lerInfCFe();
    lerIde();
    lerEmit();
    lerDest();
    lerEntrega();
    lerItens();
    lerTotal();
    lerPagto();
    lerInfAdic();
    LerAssinatura(Leitor, m_cfe.signature);
    return true;
}

void TCFeR::lerInfCFe() {
    if (Leitor.rExtrai(1, QStringLiteral("infCFe")).isEmpty())
        return;
    TInfCFe& inf = m_cfe.infCFe;
    // Attributes of infCFe itself, not of something further down that happens to carry the same name.
    Leitor.Grupo = TagAbertura(Leitor.Grupo);
    inf.ID = ChaveDoId(Leitor.rAtributo(QStringLiteral("Id")));
    if (const auto v = Currency::parse(Leitor.rAtributo(QStringLiteral("versao"))))
        inf.versao = *v;
    bool ok = false;
    const int sb = Leitor.rAtributo(QStringLiteral("versaoSB")).toInt(&ok);
    if (ok)
        inf.versaoSB = sb;
    if (const auto v = Currency::parse(Leitor.rAtributo(QStringLiteral("versaoDadosEnt"))))
        inf.versaoDadosEnt = *v;
}

void TCFeR::lerIde() {
    if (Leitor.rExtrai(1, QStringLiteral("ide")).isEmpty())
        return;
    Tide& ide = m_cfe.ide;
    ide.cUF = LerInteiro(Leitor, QStringLiteral("cUF"));
    ide.cNF = LerInteiro(Leitor, QStringLiteral("cNF"));
    ide.modelo = LerInteiro(Leitor, QStringLiteral("mod"));
    ide.nserieSAT = LerInteiro(Leitor, QStringLiteral("nserieSAT"));
    ide.nCFe = LerInteiro(Leitor, QStringLiteral("nCFe"));
    ide.dEmi = LerData(Leitor, QStringLiteral("dEmi"));
    ide.hEmi = LerHora(Leitor, QStringLiteral("hEmi"));
    ide.cDV = LerInteiro(Leitor, QStringLiteral("cDV"));
    ide.tpAmb = codigos::TipoAmbiente.lerTolerante(LerTexto(Leitor, QStringLiteral("tpAmb")));
    ide.CNPJ = Leitor.rCampo(TOrtaTipoCampo::tcEsp, QStringLiteral("CNPJ")).toString();
    ide.signAC = LerTexto(Leitor, QStringLiteral("signAC"));
    ide.assinaturaQRCODE = LerTexto(Leitor, QStringLiteral("assinaturaQRCODE"));
    ide.numeroCaixa = LerInteiro(Leitor, QStringLiteral("numeroCaixa"));
}

void TCFeR::lerEmit() {
    if (Leitor.rExtrai(1, QStringLiteral("emit")).isEmpty())
        return;
    TEmit& e = m_cfe.Emit;
    // Sale data carries only some of these: what it lacks stays as the document had it.
    auto seHouver = [](QString& campo, const QString& lido) {
        if (!lido.trimmed().isEmpty())
            campo = lido;
    };
    seHouver(e.CNPJ, Leitor.rCampoCNPJCPF());
    seHouver(e.xNome, LerTexto(Leitor, QStringLiteral("xNome")));
    seHouver(e.xFant, LerTexto(Leitor, QStringLiteral("xFant")));
    seHouver(e.IE, LerTexto(Leitor, QStringLiteral("IE")));
    seHouver(e.IM, LerTexto(Leitor, QStringLiteral("IM")));
    if (TemCampo(Leitor, QStringLiteral("cRegTrib")))
        e.cRegTrib = codigos::RegTrib.lerTolerante(LerTexto(Leitor, QStringLiteral("cRegTrib")));
    if (TemCampo(Leitor, QStringLiteral("cRegTribISSQN")))
        e.cRegTribISSQN =
            codigos::RegTribISSQN.lerTolerante(LerTexto(Leitor, QStringLiteral("cRegTribISSQN")));
    if (TemCampo(Leitor, QStringLiteral("indRatISSQN")))
        e.indRatISSQN = codigos::IndRatISSQN.lerTolerante(LerTexto(Leitor, QStringLiteral("indRatISSQN")));
    if (Leitor.rExtrai(2, QStringLiteral("enderEmit")).isEmpty())
        return;
    TenderEmit& end = e.EnderEmit;
    end.xLgr = LerTexto(Leitor, QStringLiteral("xLgr"));
    end.nro = LerTexto(Leitor, QStringLiteral("nro"));
    end.xCpl = LerTexto(Leitor, QStringLiteral("xCpl"));
    end.xBairro = LerTexto(Leitor, QStringLiteral("xBairro"));
    end.xMun = LerTexto(Leitor, QStringLiteral("xMun"));
    end.CEP = LerInteiro(Leitor, QStringLiteral("CEP"));
}

void TCFeR::lerDest() {
    if (Leitor.rExtrai(1, QStringLiteral("dest")).isEmpty())
        return;
    m_cfe.Dest.CNPJCPF = Leitor.rCampoCNPJCPF();
    m_cfe.Dest.xNome = LerTexto(Leitor, QStringLiteral("xNome"));
}

void TCFeR::lerEntrega() {
    if (Leitor.rExtrai(1, QStringLiteral("entrega")).isEmpty())
        return;
    TEntrega& e = m_cfe.Entrega;
    e.xLgr = LerTexto(Leitor, QStringLiteral("xLgr"));
    e.nro = LerTexto(Leitor, QStringLiteral("nro"));
    e.xCpl = LerTexto(Leitor, QStringLiteral("xCpl"));
    e.xBairro = LerTexto(Leitor, QStringLiteral("xBairro"));
    e.xMun = LerTexto(Leitor, QStringLiteral("xMun"));
    e.UF = LerTexto(Leitor, QStringLiteral("UF"));
}

void TCFeR::lerItens() {
    static const QString abre = QStringLiteral("<det nItem=");
    static const QString fecha = QStringLiteral("</det>");
    const QString todo = Leitor.Arquivo;
    const qsizetype inicio = todo.indexOf(abre);
    const qsizetype fim = todo.indexOf(QLatin1String("<total"));
    if (inicio < 0 || fim < inicio)
        return;
    const QString itens = todo.mid(inicio, fim - inicio);
    for (qsizetype p = itens.indexOf(abre); p >= 0; p = itens.indexOf(abre, p)) {
        qsizetype f = itens.indexOf(fecha, p);
        if (f < 0)
            break;
        f += fecha.size();
        const QString item = itens.mid(p, f - p);
        const qsizetype a1 = item.indexOf(m_aspas, abre.size());
        const qsizetype a2 = a1 < 0 ? -1 : item.indexOf(m_aspas, a1 + 1);
        const QString numero = a2 < 0 ? QString() : item.mid(a1 + 1, a2 - a1 - 1);
        bool ok = false;
        const int nItem = numero.toInt(&ok);
        if (!ok)
            throw EOrtaDFeException(
                QStringLiteral("'%1' não é um número de item válido").arg(numero.left(20)));
        Leitor.Arquivo = item;
        lerItem(nItem);
        p = f;
    }
    Leitor.Arquivo = todo;
}

void TCFeR::lerItem(int nItem) {
    TDetCollectionItem& det = m_cfe.Det.New();
    det.nItem = nItem;
    Leitor.rExtrai(1, QStringLiteral("det"));
    det.infAdProd = LerTexto(Leitor, QStringLiteral("infAdProd"));

    const QString prod = Leitor.rExtrai(2, QStringLiteral("prod"));
    if (!prod.isEmpty()) {
        TProd& p = det.Prod;
        p.cProd = LerTexto(Leitor, QStringLiteral("cProd"));
        p.cEAN = LerTexto(Leitor, QStringLiteral("cEAN"));
        p.xProd = LerTexto(Leitor, QStringLiteral("xProd"));
        p.NCM = LerTexto(Leitor, QStringLiteral("NCM"));
        if (m_cfe.infCFe.versao >= kVersao008)
            p.CEST = LerTexto(Leitor, QStringLiteral("CEST"));
        p.CFOP = Leitor.rCampo(TOrtaTipoCampo::tcEsp, QStringLiteral("CFOP")).toString();
        p.uCom = LerTexto(Leitor, QStringLiteral("uCom"));
        p.qCom = LerDecimal(Leitor, QStringLiteral("qCom"));
        p.vUnCom = LerDecimal(Leitor, QStringLiteral("vUnCom"));
        p.vProd = LerDecimal(Leitor, QStringLiteral("vProd"));
        p.indRegra = codigos::IndRegra.lerTolerante(LerTexto(Leitor, QStringLiteral("indRegra")));
        p.vDesc = LerDecimal(Leitor, QStringLiteral("vDesc"));
        p.vOutro = LerDecimal(Leitor, QStringLiteral("vOutro"));
        p.vItem = LerDecimal(Leitor, QStringLiteral("vItem"));
        p.vRatDesc = LerDecimal(Leitor, QStringLiteral("vRatDesc"));
        p.vRatAcr = LerDecimal(Leitor, QStringLiteral("vRatAcr"));
        p.EhCombustivel = p.indRegra == TindRegra::irTruncamento;
        for (const QString& grupo : Grupos(prod, QStringLiteral("obsFiscoDet"))) {
            TobsFiscoDetCollectionItem& obs = p.obsFiscoDet.New();
            Leitor.Grupo = TagAbertura(grupo);
            obs.xCampoDet = Leitor.rAtributo(QStringLiteral("xCampoDet"));
            Leitor.Grupo = grupo;
            obs.xTextoDet = LerTexto(Leitor, QStringLiteral("xTextoDet"));
        }
        Leitor.Grupo = prod;
        p.cANP = LerInteiro(Leitor, QStringLiteral("cANP"));
    }

    if (Leitor.rExtrai(2, QStringLiteral("imposto")).isEmpty())
        return;
    TImposto& i = det.Imposto;
    i.vItem12741 = LerDecimal(Leitor, QStringLiteral("vItem12741"));
    auto dec = [this](const char* tag) { return LerDecimal(Leitor, QLatin1String(tag)); };
    auto texto = [this](const char* tag) { return LerTexto(Leitor, QLatin1String(tag)); };
    auto inteiro = [this](const char* tag) { return LerInteiro(Leitor, QLatin1String(tag)); };
    if (!Leitor.rExtrai(3, QStringLiteral("ICMS")).isEmpty()) {
        i.ICMS.orig = codigos::Origem.lerTolerante(texto("Orig"));
        i.ICMS.CST = codigos::CSTICMS.lerTolerante(texto("CST"));
        i.ICMS.CSOSN = codigos::CSOSN.lerTolerante(QString::number(inteiro("CSOSN")));
        i.ICMS.pICMS = dec("pICMS");
        i.ICMS.vICMS = dec("vICMS");
    }
    if (!Leitor.rExtrai(3, QStringLiteral("PIS")).isEmpty()) {
        i.PIS.CST = codigos::CSTPIS.lerTolerante(texto("CST"));
        i.PIS.vBC = dec("vBC");
        i.PIS.pPIS = dec("pPIS");
        i.PIS.vPIS = dec("vPIS");
        i.PIS.qBCProd = dec("qBCProd");
        i.PIS.vAliqProd = dec("vAliqProd");
    }
    if (!Leitor.rExtrai(3, QStringLiteral("PISST")).isEmpty()) {
        i.PISST.vBc = dec("vBC");
        i.PISST.pPis = dec("pPIS");
        i.PISST.qBCProd = dec("qBCProd");
        i.PISST.vAliqProd = dec("vAliqProd");
        i.PISST.vPIS = dec("vPIS");
    }
    if (!Leitor.rExtrai(3, QStringLiteral("COFINS")).isEmpty()) {
        i.COFINS.CST = codigos::CSTCOFINS.lerTolerante(texto("CST"));
        i.COFINS.vBC = dec("vBC");
        i.COFINS.pCOFINS = dec("pCOFINS");
        i.COFINS.qBCProd = dec("qBCProd");
        i.COFINS.vAliqProd = dec("vAliqProd");
        i.COFINS.vCOFINS = dec("vCOFINS");
    }
    if (!Leitor.rExtrai(3, QStringLiteral("COFINSST")).isEmpty()) {
        i.COFINSST.vBC = dec("vBC");
        i.COFINSST.pCOFINS = dec("pCOFINS");
        i.COFINSST.qBCProd = dec("qBCProd");
        i.COFINSST.vAliqProd = dec("vAliqProd");
        i.COFINSST.vCOFINS = dec("vCOFINS");
    }
    if (!Leitor.rExtrai(3, QStringLiteral("ISSQN")).isEmpty()) {
        i.ISSQN.vDeducISSQN = dec("vDeducISSQN");
        i.ISSQN.vBC = dec("vBC");
        i.ISSQN.vAliq = dec("vAliq");
        i.ISSQN.vISSQN = dec("vISSQN");
        i.ISSQN.cMunFG = inteiro("cMunFG");
        i.ISSQN.cListServ = texto("cListServ");
        i.ISSQN.cServTribMun = texto("cServTribMun");
        i.ISSQN.cNatOp = inteiro("cNatOp");
        i.ISSQN.indIncFisc = codigos::IndIncentivo.lerTolerante(QString::number(inteiro("indIncFisc")));
    }
}

void TCFeR::lerTotal() {
    if (Leitor.rExtrai(1, QStringLiteral("total")).isEmpty())
        return;
    TTotal& t = m_cfe.Total;
    auto dec = [this](const char* tag) { return LerDecimal(Leitor, QLatin1String(tag)); };
    t.vCFe = dec("vCFe");
    t.vCFeLei12741 = dec("vCFeLei12741");
    if (!Leitor.rExtrai(2, QStringLiteral("ICMSTot")).isEmpty()) {
        TICMSTot& i = t.ICMSTot;
        i.vICMS = dec("vICMS");
        i.vProd = dec("vProd");
        i.vDesc = dec("vDesc");
        i.vPIS = dec("vPIS");
        i.vCOFINS = dec("vCOFINS");
        i.vPISST = dec("vPISST");
        i.vCOFINSST = dec("vCOFINSST");
        i.vOutro = dec("vOutro");
    }
    if (!Leitor.rExtrai(2, QStringLiteral("ISSQNtot")).isEmpty()) {
        TISSQNtot& i = t.ISSQNtot;
        i.vBC = dec("vBC");
        i.vISS = dec("vISS");
        i.vPIS = dec("vPIS");
        i.vCOFINS = dec("vCOFINS");
        i.vPISST = dec("vPISST");
        i.vCOFINSST = dec("vCOFINSST");
    }
    if (!Leitor.rExtrai(2, QStringLiteral("DescAcrEntr")).isEmpty()) {
        t.DescAcrEntr.vDescSubtot = dec("vDescSubtot");
        t.DescAcrEntr.vAcresSubtot = dec("vAcresSubtot");
    }
}

void TCFeR::lerPagto() {
    const QString pgto = Leitor.rExtrai(1, QStringLiteral("pgto"));
    if (pgto.isEmpty())
        return;
    TMPCollection& pagto = m_cfe.Pagto;
    pagto.vTroco = LerDecimal(Leitor, QStringLiteral("vTroco"));
    for (const QString& grupo : Grupos(pgto, QStringLiteral("MP"))) {
        Leitor.Grupo = grupo;
        TMPCollectionItem& mp = pagto.New();
        mp.cMP = codigos::CodigoMP.lerTolerante(LerTexto(Leitor, QStringLiteral("cMP")));
        mp.vMP = LerDecimal(Leitor, QStringLiteral("vMP"));
        mp.cAdmC = LerInteiro(Leitor, QStringLiteral("cAdmC"));
        if (m_cfe.infCFe.versao >= kVersao009)
            mp.cAut = LerTexto(Leitor, QStringLiteral("cAut"));
    }
}

void TCFeR::lerInfAdic() {
    const Currency versao = m_cfe.infCFe.versao;
    const QString infAdic = Leitor.rExtrai(1, QStringLiteral("infAdic"));
    if (!infAdic.isEmpty()) {
        m_cfe.InfAdic.infCpl = LerTexto(Leitor, QStringLiteral("infCpl"));
        if (versao <= kVersao007) {
            TobsFiscoCollection& lista = m_cfe.InfAdic.obsFisco;
            const int antes = lista.Count();
            LerObsFisco(Leitor, infAdic, lista);
            for (int i = antes; i < lista.Count(); ++i)
                m_cfe.obsFisco.New() = lista.Items(i);
        }
    }
    if (versao >= kVersao008)
        LerObsFisco(Leitor, Leitor.Arquivo, m_cfe.obsFisco);
}

} // namespace ortaga::fiscal::sat
