// Totals, transport, billing and payment, and the closing groups of the NF-e.

#include "OrtaNFeXmlWriter.h"

#include "OrtaDFeUtil.h"
#include "OrtaNFeInterno.h"
#include "OrtaUtil.h"
#include "xml/OrtaDFeConversao.h"
#include "xml/dfeConversao.h"

namespace ortaga::fiscal::nfe {

using enum TOrtaTipoCampo;
using namespace dfeConversaoNFe;

namespace {

bool vazio(const QString& s) {
    return s.trimmed().isEmpty();
}

} // namespace

void TNFeXmlWriter::valor2(TOrtaXmlNode no, const char* id, const char* tag, Currency v, int ocorrencias,
                           const char* descricao) {
    anexar(no, campo(tcDe2, id, tag, 1, 15, ocorrencias, v, descricao));
}

TOrtaXmlNode TNFeXmlWriter::GerarTotal() {
    TOrtaXmlNode no = elemento("total");
    anexar(no, GerarTotalICMSTotal());
    anexar(no, GerarTotalISSQNtot());
    anexar(no, GerarTotalretTrib());
    anexar(no, Gerar_ISTot(m_nfe.Total.ISTot));
    anexar(no, Gerar_IBSCBSTot(m_nfe.Total.IBSCBSTot));
    valor2(no, "W60", "vNFTot", m_nfe.Total.vNFTot, 0,
           "Valor Total da NF considerando os impostos por fora IBS, CBS e IS");
    return no;
}

TOrtaXmlNode TNFeXmlWriter::GerarTotalICMSTotal() {
    const TICMSTot& t = m_nfe.Total.ICMSTot;
    const int v = versao();
    TOrtaXmlNode no = elemento("ICMSTot");
    valor2(no, "W03", "vBC", t.vBC, 1, "Valor da BC do ICMS");
    valor2(no, "W04", "vICMS", t.vICMS, 1, "Valor do ICMS");
    if (v >= 310) {
        valor2(no, "W04a", "vICMSDeson", t.vICMSDeson, 1, "Valor do ICMS Desoneração");
        valor2(no, "W04c", "vFCPUFDest", t.vFCPUFDest, 0, "Valor do ICMS");
        valor2(no, "W04e", "vICMSUFDest", t.vICMSUFDest, 0, "Valor do ICMS");
        valor2(no, "W04g", "vICMSUFRemet", t.vICMSUFRemet, 0, "Valor do ICMS");
    }
    if (v >= 400)
        valor2(no, "W04h", "vFCP", t.vFCP, 1, "Valor do ICMS relativo ao Fundo de Combate à Pobreza (FCP)");
    valor2(no, "W05", "vBCST", t.vBCST, 1, "Valor da BC do ICMS ST");
    valor2(no, "W06", "vST", t.vST, 1, "Valor TOTAL Icms substituição Tributária");
    if (v >= 400) {
        valor2(no, "W06a", "vFCPST", t.vFCPST, 1, "Valor do FCP retido por Substituição Tributária");
        valor2(no, "W06b", "vFCPSTRet", t.vFCPSTRet, 1, "Valor do FCP retido por Substituição Tributária");
        valor2(no, "W06b1", "qBCMono", t.qBCMono, 0, "Quantidade tributada");
        valor2(no, "W06c", "vICMSMono", t.vICMSMono, 0, "Valor do ICMS próprio");
        valor2(no, "W06c1", "qBCMonoReten", t.qBCMonoReten, 0, "Quantidade tributada sujeita a retenção");
        valor2(no, "W06d", "vICMSMonoReten", t.vICMSMonoReten, 0, "Valor do ICMS com retenção");
        valor2(no, "W06d1", "qBCMonoRet", t.qBCMonoRet, 0, "Quantidade tributada retida anteriormente");
        valor2(no, "W06e", "vICMSMonoRet", t.vICMSMonoRet, 0, "Valor do ICMS retido anteriormente");
    }
    valor2(no, "W07", "vProd", t.vProd, 1, "Valor Total Bruto dos Produtos ou Serviços");
    valor2(no, "W08", "vFrete", t.vFrete, 1, "Valor Total do Frete");
    valor2(no, "W09", "vSeg", t.vSeg, 1, "Valor Total do Seguro");
    valor2(no, "W10", "vDesc", t.vDesc, 1, "Valor do desconto");
    valor2(no, "W11", "vII", t.vII, 1, "Valor do Imposto de Importação");
    valor2(no, "W12", "vIPI", t.vIPI, 1, "Valor do Imposto sobre Produtos Industrializados");
    if (v >= 400)
        valor2(no, "W12a", "vIPIDevol", t.vIPIDevol, 1, "Valor do IPI Devolvido");
    valor2(no, "W13", "vPIS", t.vPIS, 1, "Valor do PIS");
    valor2(no, "W14", "vCOFINS", t.vCOFINS, 1, "Valor do COFINS");
    valor2(no, "W15", "vOutro", t.vOutro, 1, "Outras Despesas Acessórias");
    valor2(no, "W16", "vNF", t.vNF, 1, "Valor Total do DF-e");
    valor2(no, "W16a", "vTotTrib", t.vTotTrib, 0, "Valor Aproximado Total de Tributos");
    return no;
}

TOrtaXmlNode TNFeXmlWriter::GerarTotalISSQNtot() {
    const TISSQNtot& t = m_nfe.Total.ISSQNtot;
    if (!algum(t.vServ, t.vBC, t.vISS, t.vPIS, t.vCOFINS))
        return {};
    TOrtaXmlNode no = elemento("ISSQNtot");
    valor2(no, "W18", "vServ", t.vServ, 0,
           "Valor total dos Serviços sob não incidência ou não Tributados pelo ICMS  / Valor do Serviço");
    valor2(no, "W19", "vBC", t.vBC, 0, "Valor da BC do ICMS");
    valor2(no, "W20", "vISS", t.vISS, 0, "Valor do Imposto sobre Serviço");
    valor2(no, "W21", "vPIS", t.vPIS, 0, "Valor do PIS");
    valor2(no, "W22", "vCOFINS", t.vCOFINS, 0, "Valor do COFINS");
    if (versao() >= 310) {
        anexar(no, campo(tcDat, "W22a", "dCompet", 10, 10, 1, t.dCompet, "Data da Prestação do Serviço"));
        valor2(no, "W22b", "vDeducao", t.vDeducao, 0, "Valor da Dedução");
        valor2(no, "W22c", "vOutro", t.vOutro, 0, "Valor Outras Deduções");
        valor2(no, "W22d", "vDescIncond", t.vDescIncond, 0, "Valor Desconto Incondicionado");
        valor2(no, "W22e", "vDescCond", t.vDescCond, 0, "Valor Desconto Condicionado");
        valor2(no, "W22f", "vISSRet", t.vISSRet, 0, "Valor Retenção ISS");
        if (t.cRegTrib != TRegTribISSQN::RTISSNenhum)
            anexar(no, campo(tcStr, "W22g", "cRegTrib", 1, 1, 0,
                             OrtaDFe::Conversao::RegTribISSQNToStr(t.cRegTrib),
                             "Código do Regime Especial de Tributação"));
    }
    return no;
}

TOrtaXmlNode TNFeXmlWriter::GerarTotalretTrib() {
    const TretTrib& t = m_nfe.Total.retTrib;
    if (!algum(t.vRetPIS, t.vRetCOFINS, t.vRetCSLL, t.vBCIRRF, t.vIRRF, t.vBCRetPrev, t.vRetPrev))
        return {};
    TOrtaXmlNode no = elemento("retTrib");
    valor2(no, "W24", "vRetPIS", t.vRetPIS, 0, "Valor Retido do PIS");
    valor2(no, "W25", "vRetCOFINS", t.vRetCOFINS, 0, "Valor Retido do COFINS");
    valor2(no, "W26", "vRetCSLL", t.vRetCSLL, 0, "Valor Retido da CONTRIBUIÇÃO SOCIAL SOBRE O LUCRO LÍQUIDO");
    valor2(no, "W27", "vBCIRRF", t.vBCIRRF, 0, "Base de Cálculo do IRRF");
    valor2(no, "W28", "vIRRF", t.vIRRF, 0, "Valor do Imposto de Renda Retido na Fonte");
    valor2(no, "W29", "vBCRetPrev", t.vBCRetPrev, 0, "Base de Cálculo da Retenção da Previdência Social");
    valor2(no, "W30", "vRetPrev", t.vRetPrev, 0, "Valor da Retenção da Previdência Social");
    return no;
}

// ---- transport

TOrtaXmlNode TNFeXmlWriter::GerarTransp() {
    const TTransp& t = m_nfe.Transp;
    TOrtaXmlNode no = elemento("transp");
    anexar(no, campo(tcStr, "X02", "modFrete", 1, 1, 1, modFreteToStr(t.modFrete), "Modalidade do Frete"));
    const TTransporta& c = t.Transporta;
    if (!vazio(c.CNPJCPF) || !vazio(c.xNome) || !vazio(c.IE) || !vazio(c.xEnder) || !vazio(c.xMun) ||
        !vazio(c.UF)) {
        TOrtaXmlNode tr = elemento("transporta");
        if (!vazio(c.CNPJCPF))
            anexar(tr, cnpjcpf("X04", "X05", c.CNPJCPF));
        anexar(tr, campo(tcStr, "X06", "xNome", 1, 60, 0, c.xNome, "Razão social ou Nome"));
        const bool isento = c.IE.trimmed() == QLatin1String("ISENTO");
        anexar(tr, campo(tcStr, "X07", "IE", 2, 14, 0, isento ? c.IE.trimmed() : OrtaUtil::OnlyNumber(c.IE),
                         "Inscrição Estadual"));
        if (!isento && Opcoes().ValidarInscricoes && !c.IE.isEmpty() && !OrtaDFeUtil::ValidarIE(c.IE, c.UF))
            alerta("X07", "IE", "Inscrição Estadual", "Conteúdo inválido");
        anexar(tr, campo(tcStr, "X08", "xEnder", 1, 60, 0, c.xEnder, "Endereço Completo"));
        anexar(tr, campo(tcStr, "X09", "xMun", 1, 60, 0, c.xMun, "Nome do município"));
        if (!vazio(c.UF)) {
            anexar(tr, campo(tcStr, "X10", "UF", 1, 2, 0, c.UF, "Sigla da UF"));
            if (!OrtaDFeUtil::ValidarUF(c.UF))
                alerta("X10", "UF", "Sigla da UF", "Conteúdo inválido");
        }
        anexar(no, tr);
    }
    const TretTransp& r = t.retTransp;
    if (algum(r.vServ, r.vBCRet, r.pICMSRet, r.vICMSRet) || !vazio(r.CFOP) || r.cMunFG > 0) {
        TOrtaXmlNode ret = elemento("retTransp");
        valor2(ret, "X12", "vServ", r.vServ, 1,
               "Valor total dos Serviços sob não incidência ou não Tributados pelo ICMS  / Valor do Serviço");
        valor2(ret, "X13", "vBCRet", r.vBCRet, 1, "BC da Retenção do ICMS");
        anexar(ret, campo(tcDe2, "X14", "pICMSRet", 1, 5, 1, r.pICMSRet, "Alíquota da Retenção"));
        valor2(ret, "X15", "vICMSRet", r.vICMSRet, 1, "Valor do ICMS Retido");
        anexar(ret, campo(tcEsp, "X16", "CFOP", 4, 4, 1, OrtaUtil::OnlyNumber(r.CFOP), "CFOP"));
        anexar(ret,
               campo(tcStr, "X17", "cMunFG", 7, 7, 1, QString::number(r.cMunFG), "Código do Município FG"));
        if (!OrtaDFeUtil::ValidarMunicipio(r.cMunFG))
            alerta("X17", "cMunFG", "Código do Município FG", "Conteúdo inválido");
        anexar(no, ret);
    }
    const auto veiculo = [&](const char* tag, const char* idPlaca, const char* idUF, const char* idRNTC,
                             const QString& placa, const QString& uf, const QString& rntc) {
        TOrtaXmlNode v = elemento(tag);
        anexar(v, campo(tcStr, idPlaca, "placa", 6, 7, 1, placa, "Placa do Veículo"));
        anexar(v, campo(tcStr, idUF, "UF", 2, 2, 0, uf, "Sigla da UF"));
        if (!uf.isEmpty() && !OrtaDFeUtil::ValidarUF(uf))
            alerta(idUF, "UF", "Sigla da UF", "Conteúdo inválido");
        anexar(v, campo(tcStr, idRNTC, "RNTC", 1, 20, 0, rntc,
                        "Registro Nacional de Transportador de Carga (ANTT)"));
        anexar(no, v);
    };
    const TveicTransp& vt = t.veicTransp;
    if (!vazio(vt.placa) || !vazio(vt.UF) || !vazio(vt.RNTC))
        veiculo("veicTransp", "X19", "X20", "X21", vt.placa, vt.UF, vt.RNTC);
    limite(t.Reboque.Count(), 5, "X22", "reboque", "Reboque");
    for (const TReboqueCollectionItem& rb : t.Reboque)
        veiculo("reboque", "X23", "X24", "X25", rb.placa, rb.UF, rb.RNTC);
    anexar(no, campo(tcStr, "X25a", "vagao", 1, 20, 0, t.vagao, "Identificação do vagão"));
    anexar(no, campo(tcStr, "X25b", "balsa", 1, 20, 0, t.balsa, "Identificação da balsa"));
    for (const TVolCollectionItem& vol : t.Vol) {
        TOrtaXmlNode v = elemento("vol");
        anexar(v, campo(tcInt, "X27", "qVol", 1, 15, 1, vol.qVol, "Quantidade de volumes transportados"));
        anexar(v, campo(tcStr, "X28", "esp", 1, 60, 0, vol.esp, "Espécie dos volumes transportados"));
        anexar(v, campo(tcStr, "X29", "marca", 1, 60, 0, vol.marca, "Marca dos volumes transportados"));
        anexar(v, campo(tcStr, "X30", "nVol", 1, 60, 0, vol.nVol, "Numeração dos volumes transportados"));
        anexar(v, campo(tcDe3, "X31", "pesoL", 1, 15, 0, vol.pesoL, "Peso Líquido (em kg)"));
        anexar(v, campo(tcDe3, "X32", "pesoB", 1, 15, 0, vol.pesoB, "Peso Bruto (em kg)"));
        for (const TLacresCollectionItem& l : vol.Lacres) {
            TOrtaXmlNode lacre = elemento("lacres");
            anexar(lacre, campo(tcStr, "X34", "nLacre", 1, 60, 1, l.nLacre, "Número dos Lacres"));
            anexar(v, lacre);
        }
        anexar(no, v);
    }
    return no;
}

TOrtaXmlNode TNFeXmlWriter::GerarCobr() {
    const TCobr& c = m_nfe.Cobr;
    const TFat& f = c.Fat;
    const bool temFat = !vazio(f.nFat) || algum(f.vOrig, f.vDesc, f.vLiq);
    if (!temFat && c.Dup.Count() == 0)
        return {};
    const bool v400 = versao() >= 400;
    TOrtaXmlNode no = elemento("cobr");
    if (temFat) {
        const int oc = Opcoes().CamposFatObrigatorios && v400 ? 1 : 0;
        TOrtaXmlNode fat = elemento("fat");
        // nFat is optional in the schema even when the values are required: an empty one is left out.
        anexar(fat, campo(tcStr, "Y03", "nFat", 1, 60, 0, f.nFat, "Número da fatura"));
        valor2(fat, "Y04", "vOrig", f.vOrig, oc, "Valor Original da Fatura");
        valor2(fat, "Y05", "vDesc", f.vDesc, oc, "Valor do desconto");
        valor2(fat, "Y06", "vLiq", f.vLiq, oc, "Valor Líquido da Fatura");
        anexar(no, fat);
    }
    for (const TDupCollectionItem& d : c.Dup) {
        TOrtaXmlNode dup = elemento("dup");
        anexar(dup, campo(tcStr, "Y08", "nDup", 1, 60, v400 ? 1 : 0, d.nDup, "Número da duplicata"));
        anexar(dup, campo(tcDat, "Y09", "dVenc", 10, 10, v400 ? 1 : 0, d.dVenc, "Data de vencimento"));
        valor2(dup, "Y10", "vDup", d.vDup, 1, "Valor da duplicata");
        anexar(no, dup);
    }
    limite(c.Dup.Count(), 120, "Y07", "dup");
    return no;
}

QList<TOrtaXmlNode> TNFeXmlWriter::Gerarpag() {
    QList<TOrtaXmlNode> r;
    const bool v400 = versao() >= 400;
    TOrtaXmlNode unico;
    if (v400)
        unico = elemento("pag");
    for (const TpagCollectionItem& p : m_nfe.pag) {
        TOrtaXmlNode no = elemento(v400 ? "detPag" : "pag");
        if (v400)
            anexar(no, campo(tcStr, "YA01b", "indPag", 1, 1, 0, IndpagToStrEX(p.indPag),
                             "Indicador da forma de pagamento"));
        anexar(no, campo(tcStr, "YA02", "tPag", 2, 2, 1, FormaPagamentoToStr(p.tPag), "Forma de Pagamento"));
        anexar(no, campo(tcStr, "YA02a", "xPag", 2, 60, 0, p.xPag, "Descrição da forma de Pagamento"));
        valor2(no, "YA03", "vPag", p.vPag, 1, "Valor do Pagamento");
        anexar(no, campo(tcDat, "YA03a", "dPag", 10, 10, 0, p.dPag,
                         "Data de pagamento do Documento de Arrecadação"));
        if (!p.CNPJPag.isEmpty() || !p.UFPag.isEmpty()) {
            anexar(no,
                   campo(tcStr, "YA03c", "CNPJPag", 14, 14, 1, p.CNPJPag, "CNPJ Transacional do Pagamento"));
            anexar(
                no,
                campo(
                    tcStr, "YA03d", "UFPag", 2, 2, 1, p.UFPag,
                    "UF do CNPJ do estabelecimento onde o pagamento foi processado/transacionado/recebido"));
        }
        if (p.tpIntegra != TtpIntegra::tiNaoInformado) {
            TOrtaXmlNode card = elemento("card");
            anexar(card,
                   campo(tcStr, "YA04a", "tpIntegra", 1, 1, 1, dfeConversao::tpIntegraToStr(p.tpIntegra),
                         "Tipo de Integração para pagamento"));
            anexar(card, campo(tcStr, "YA05", "CNPJ", 14, 14, 0, p.CNPJ, "CNPJ(MF)"));
            anexar(card, campo(tcStr, "YA06", "tBand", 2, 2, 0, BandeiraCartaoToStr(p.tBand),
                               "Bandeira da Operadora de Cartão"));
            anexar(card, campo(tcStr, "YA07", "cAut", 1, 128, 0, p.cAut, "Número da Autorização"));
            anexar(card, campo(tcStr, "YA07a", "CNPJReceb", 14, 14, 0, p.CNPJReceb,
                               "CNPJ do beneficiário do pagamento"));
            anexar(card, campo(tcStr, "YA07b", "idTermPag", 0, 40, 0, p.idTermPag,
                               "Identificador do terminal de pagamento"));
            anexar(no, card);
        }
        if (v400)
            anexar(unico, no);
        else
            r << no;
    }
    limite(m_nfe.pag.Count(), 100, "YA01", "pag");
    if (v400) {
        valor2(unico, "YA09", "vTroco", m_nfe.pag.vTroco, 0, "Valor do troco");
        r << unico;
    }
    return r;
}

// ---- closing groups

TOrtaXmlNode TNFeXmlWriter::GerarInfIntermed() {
    const TinfIntermed& i = m_nfe.infIntermed;
    if (versao() < 400 || (vazio(i.CNPJ) && vazio(i.idCadIntTran)))
        return {};
    TOrtaXmlNode no = elemento("infIntermed");
    anexar(no, campo(tcStr, "YB02", "CNPJ", 14, 14, 1, i.CNPJ, "CNPJ do Intermediador da Transação"));
    anexar(no, campo(tcStr, "YB03", "idCadIntTran", 2, 60, 1, i.idCadIntTran,
                     "Nome do usuário ou identificação do perfil do vendedor no site do intermediador"));
    return no;
}

template <typename Lista>
void TNFeXmlWriter::observacoes(TOrtaXmlNode no, const Lista& lista, const char* tag, const char* idLimite,
                                const char* descLimite, const char* idCampo, const char* idTexto) {
    limite(lista.Count(), 10, idLimite, tag, descLimite);
    for (const auto& o : lista) {
        TOrtaXmlNode x = elemento(tag);
        x.setAttribute(QStringLiteral("xCampo"), o.xCampo);
        if (o.xCampo.trimmed().size() > 20)
            alerta(idCampo, "xCampo", "Identificação do Campo", "Tamanho maior que o máximo permitido");
        if (o.xCampo.trimmed().isEmpty())
            alerta(idCampo, "xCampo", "Identificação do Campo", "Nenhum valor informado");
        anexar(x, campo(tcStr, idTexto, "xTexto", 1, 60, 1, o.xTexto, "Conteúdo do Campo"));
        anexar(no, x);
    }
}

TOrtaXmlNode TNFeXmlWriter::GerarInfAdic() {
    const TInfAdic& a = m_nfe.InfAdic;
    if (vazio(a.infAdFisco) && vazio(a.infCpl) && a.obsCont.Count() == 0 && a.obsFisco.Count() == 0 &&
        a.procRef.Count() == 0)
        return {};
    TOrtaXmlNode no = elemento("infAdic");
    anexar(no, campo(tcStr, "Z02", "infAdFisco", 1, 2000, 0, a.infAdFisco,
                     "Informações adicionais de interesse do Fisco"));
    anexar(no, campo(tcStr, "Z03", "infCpl", 1, 5000, 0, a.infCpl,
                     "Informações complementares de interesse do Contribuinte"));
    observacoes(no, a.obsCont, "obsCont", "Z04", "Observações de interesse do Contribuite", "ZO5", "Z06");
    observacoes(no, a.obsFisco, "obsFisco", "Z07", "Observações de interesse do Fisco", "ZO8", "Z09");
    for (const TprocRefCollectionItem& p : a.procRef) {
        TOrtaXmlNode x = elemento("procRef");
        anexar(x, campo(tcStr, "Z11", "nProc", 1, 60, 1, p.nProc,
                        "Identificador do processo ou ato concessório"));
        anexar(x, campo(tcStr, "Z12", "indProc", 1, 1, 1, indProcToStr(p.indProc),
                        "Indicador da origem do processo"));
        if (p.tpAto != TtpAto::taNenhum)
            anexar(x, campo(tcStr, "Z13", "tpAto", 2, 2, 0, tpAtoToStr(p.tpAto), "Tipo do Ato Concessório"));
        anexar(no, x);
    }
    limite(a.procRef.Count(), 100, "Z10", "procRef");
    return no;
}

TOrtaXmlNode TNFeXmlWriter::GerarExporta() {
    const TExporta& e = m_nfe.exporta;
    const char* descUF = "Sigla da UF onde ocorrerá o embarque dos produtos";
    const char* descLocal = "Local onde ocorrerá o embarque dos produtos";
    if (versao() >= 310) {
        if (vazio(e.UFSaidaPais) && vazio(e.xLocExporta))
            return {};
        TOrtaXmlNode no = elemento("exporta");
        anexar(no, campo(tcStr, "ZA02", "UFSaidaPais", 2, 2, 1, e.UFSaidaPais, descUF));
        if (!OrtaDFeUtil::ValidarUF(e.UFSaidaPais))
            alerta("ZA02", "UFSaidaPais", descUF, "Conteúdo inválido");
        anexar(no, campo(tcStr, "ZA03", "xLocExporta", 1, 60, 1, e.xLocExporta, descLocal));
        anexar(no, campo(tcStr, "ZA04", "xLocDespacho", 1, 60, 0, e.xLocDespacho, "Local de Despacho"));
        return no;
    }
    if (vazio(e.UFembarq) && vazio(e.xLocEmbarq))
        return {};
    TOrtaXmlNode no = elemento("exporta");
    anexar(no, campo(tcStr, "ZA02", "UFEmbarq", 2, 2, 1, e.UFembarq, descUF));
    if (!OrtaDFeUtil::ValidarUF(e.UFembarq))
        alerta("ZA02", "UFEmbarq", descUF, "Conteúdo inválido");
    anexar(no, campo(tcStr, "ZA03", "xLocEmbarq", 1, 60, 1, e.xLocEmbarq, descLocal));
    return no;
}

TOrtaXmlNode TNFeXmlWriter::GerarCompra() {
    const TCompra& c = m_nfe.compra;
    if (vazio(c.xNEmp) && vazio(c.xPed) && vazio(c.xCont))
        return {};
    TOrtaXmlNode no = elemento("compra");
    anexar(no, campo(tcStr, "ZB02", "xNEmp", 1, 22, 0, c.xNEmp, "Nota de Empenho"));
    anexar(no, campo(tcStr, "ZB03", "xPed", 1, 60, 0, c.xPed, "Pedido"));
    anexar(no, campo(tcStr, "ZB04", "xCont", 1, 60, 0, c.xCont, "Contrato"));
    return no;
}

TOrtaXmlNode TNFeXmlWriter::GerarCana() {
    const Tcana& c = m_nfe.cana;
    if (vazio(c.safra) && vazio(c.ref) && c.fordia.Count() == 0 && c.deduc.Count() == 0)
        return {};
    TOrtaXmlNode no = elemento("cana");
    anexar(no, campo(tcStr, "ZC02", "safra", 4, 9, 0, c.safra, "Identificação da safra"));
    anexar(no, campo(tcStr, "ZC03", "ref", 4, 9, 0, c.ref, "Mês e ano de referência"));
    if (c.fordia.Count() >= 32)
        wAlerta(QStringLiteral("ZC04"), QStringLiteral("forDia"),
                QStringLiteral("Grupo de Fornecimento diário de cana"),
                QStringLiteral("Número de ocorrências maior que o máximo permitido - Máximo 31"));
    for (const TForDiaCollectionItem& d : c.fordia) {
        TOrtaXmlNode x = elemento("forDia");
        x.setAttribute(QStringLiteral("dia"), QString::number(d.dia));
        anexar(x, campo(tcDe10, "ZC06", "qtde", 11, 21, 1, d.qtde, "Quantidade"));
        anexar(no, x);
    }
    anexar(no, campo(tcDe10, "ZC07", "qTotMes", 1, 21, 1, c.qTotMes, "Quantidade Total do Mês"));
    anexar(no, campo(tcDe10, "ZC08", "qTotAnt", 1, 21, 1, c.qTotAnt, "Quantidade Total Anterior"));
    anexar(no, campo(tcDe10, "ZC09", "qTotGer", 1, 21, 1, c.qTotGer, "Quantidade Total Geral"));
    limite(c.deduc.Count(), 10, "ZC10", "deduc", "Grupo de Deduções – Taxas e Contribuições");
    for (const TDeducCollectionItem& d : c.deduc) {
        TOrtaXmlNode x = elemento("deduc");
        anexar(x, campo(tcStr, "ZC11", "xDed", 1, 60, 1, d.xDed, "Descrição da Dedução"));
        valor2(x, "ZC12", "vDed", d.vDed, 1, "Valor da Dedução");
        anexar(no, x);
    }
    valor2(no, "ZC13", "vFor", c.vFor, 1, "Valor dos Fornecimentos");
    valor2(no, "ZC14", "vTotDed", c.vTotDed, 1, "Valor Total da Dedução");
    valor2(no, "ZC15", "vLiqFor", c.vLiqFor, 1, "Valor Líquido dos Fornecimentos");
    return no;
}

TOrtaXmlNode TNFeXmlWriter::GerarinfRespTec() {
    const TinfRespTec& r = m_nfe.infRespTec;
    if (r.CNPJ.isEmpty())
        return {};
    TOrtaXmlNode no = elemento("infRespTec");
    anexar(no, AddNodeCNPJ(QStringLiteral("#82"), r.CNPJ, 1058, true));
    anexar(no, campo(tcStr, "#083", "xContato", 2, 60, 1, r.xContato, "Nome da pessoa a ser contatada"));
    anexar(no, campo(tcStr, "#084", "email", 6, 60, 1, r.email, "Endereço de E-mail"));
    anexar(no, campo(tcStr, "#085", "fone", 7, 12, 1, r.fone, "Telefone"));
    if (IdCSRT != 0 && !CSRT.isEmpty()) {
        anexar(no, campo(tcInt, "#086", "idCSRT", 2, 2, 1, IdCSRT,
                         "Identificador do código de segurança do responsável técnico"));
        anexar(no, campo(tcStr, "#087", "hashCSRT", 28, 28, 1, OrtaDFeUtil::CalcularHashCSRT(CSRT, ChaveNFe),
                         "Hash do token do código de segurança do responsável técnico"));
    }
    return no;
}

TOrtaXmlNode TNFeXmlWriter::Gerar_Ide_CompraGov() {
    const TgCompraGov& g = m_nfe.Ide.gCompraGov;
    if (!compraGovernamental())
        return {};
    TOrtaXmlNode no = elemento("gCompraGov");
    anexar(no, campo(tcStr, "B32", "tpEnteGov", 1, 1, 1, OrtaDFe::Conversao::tpEnteGovToStr(g.tpEnteGov),
                     "Tipo de Ente governamental"));
    anexar(no, campo(tcDe4, "B33", "pRedutor", 1, 7, 1, g.pRedutor,
                     "Percentual de redução de aliquota em compra governamental"));
    anexar(no, campo(tcStr, "B34", "tpOperGov", 1, 1, 1, OrtaDFe::Conversao::tpOperGovToStr(g.tpOperGov),
                     "Tipo de Operação com o ente governamental"));
    return no;
}

TOrtaXmlNode TNFeXmlWriter::Gerar_gPagAntecipado() {
    const TgPagAntecipadoCollection& lista = m_nfe.Ide.gPagAntecipado;
    const char* descricao = "Chave de acesso das NF-e referenciadas";
    if (lista.Count() >= 100)
        wAlerta(QStringLiteral("BB02"), QStringLiteral("refNFe"), QString::fromUtf8(descricao),
                QStringLiteral("Número de ocorrências maior que o máximo permitido - Máximo 99"));
    if (lista.Count() == 0)
        return {};
    TOrtaXmlNode no = elemento("gPagAntecipado");
    for (const TgPagAntecipadoCollectionItem& i : lista)
        anexar(no, campo(tcStr, "BB02", "refNFe", 44, 44, 1, i.refNFe, descricao));
    return no;
}

} // namespace ortaga::fiscal::nfe
