#include "OrtaMDFeEvento.h"

#include "DFeFusoHorario.h"
#include "OrtaDFeUtil.h"
#include "OrtaMDFeInterno.h"
#include "OrtaMDFeXmlReader.h"
#include "OrtaUtil.h"

namespace ortaga::fiscal::mdfe {

namespace {

using enum TOrtaTipoEvento;
using enum TOrtaTipoCampo;

// The MDF-e event kinds: code, description written, detail element and file suffix.
struct TipoEventoMDFe {
    TOrtaTipoEvento tipo;
    const char* codigo;
    const char* descricao;
    const char* elemento;
    const char* sufixo;
};

constexpr TipoEventoMDFe kTipos[] = {
    {teCancelamento, "110111", "Cancelamento", "evCancMDFe", "-can-eve.xml"},
    {teEncerramento, "110112", "Encerramento", "evEncMDFe", "-ped-eve.xml"},
    {teInclusaoCondutor, "110114", "Inclusao Condutor", "evIncCondutorMDFe", "-inc-eve.xml"},
    {teInclusaoDFe, "110115", "Inclusao DF-e", "evIncDFeMDFe", "-inc-eve.xml"},
    {tePagamentoOperacao, "110116", "Pagamento Operacao MDF-e", "evPagtoOperMDFe", "-pag-eve.xml"},
    {teConfirmaServMDFe, "110117", "Confirmacao Servico Transporte", "evConfirmaServMDFe", "-ser-eve.xml"},
    {teAlteracaoPagtoServMDFe, "110118", "Alteracao Pagamento Servico MDFe", "evAlteracaoPagtoServMDFe",
     "-alt-eve.xml"},
    {teEncerramentoFisco, "310112", "Encerramento Fisco", "", ""},
};

const TipoEventoMDFe* tipoMDFe(TOrtaTipoEvento t) {
    for (const TipoEventoMDFe& k : kTipos)
        if (k.tipo == t)
            return &k;
    return nullptr;
}

// Descriptions of the kinds of the wider family, written when such a kind is put into an MDF-e event.
struct Descricao {
    TOrtaTipoEvento tipo;
    const char* texto;
};
constexpr Descricao kOutrasDescricoes[] = {
    {teCCe, "Carta de Correcao"},
    {teManifDestConfirmacao, "Confirmacao da Operacao"},
    {teManifDestCiencia, "Ciencia da Operacao"},
    {teManifDestDesconhecimento, "Desconhecimento da Operacao"},
    {teManifDestOperNaoRealizada, "Operacao nao Realizada"},
    {teEPEC, "EPEC"},
    {teEPECNFe, "EPEC"},
    {teMultiModal, "Registro Multimodal"},
    {teRegistroPassagem, "Registro de Passagem"},
    {teRegistroPassagemBRId, "Registro de Passagem BRId"},
    {teRegistroCTe, "CT-e Autorizado para NF-e"},
    {teRegistroPassagemNFeCancelado, "Registro de Passagem para NF-e Cancelado"},
    {teRegistroPassagemNFeRFID, "Registro de Passagem para NF-e RFID"},
    {teCTeCancelado, "CT-e Cancelado"},
    {teMDFeCancelado, "MDF-e Cancelado"},
    {teMDFeCancelado2, "MDF-e Cancelado"},
    {teVistoriaSuframa, "Vistoria SUFRAMA"},
    {teConfInternalizacao, "Confirmacao de Internalizacao da Mercadoria na SUFRAMA"},
    {teCTeAutorizado, "CT-e Autorizado"},
    {teMDFeAutorizado, "MDF-e Autorizado"},
    {teMDFeAutorizado2, "MDF-e Autorizado"},
};

constexpr Descricao kTitulos[] = {
    {teCancelamento, "CANCELAMENTO DO MDF-e"},
    {teEncerramento, "ENCERRAMENTO"},
    {teInclusaoCondutor, "INCLUSAO CONDUTOR"},
    {teInclusaoDFe, "INCLUSAO DF-e"},
    {teEncerramentoFisco, "ENCERRAMENTO FISCO"},
    {teCCe, "CARTA DE CORREÇÃO ELETRÔNICA"},
    {teManifDestConfirmacao, "CONFIRMAÇÃO DA OPERAÇÃO"},
    {teManifDestCiencia, "CIÊNCIA DA OPERAÇÃO"},
    {teManifDestDesconhecimento, "DESCONHECIMENTO DA OPERAÇÃO"},
    {teManifDestOperNaoRealizada, "OPERAÇÃO NÃO REALIZADA"},
    {teEPEC, "EPEC"},
    {teEPECNFe, "EPEC"},
    {teMultiModal, "REGISTRO MULTIMODAL"},
    {teRegistroPassagem, "REGISTRO DE PASSAGEM"},
    {teRegistroPassagemBRId, "REGISTRO DE PASSAGEM BRId"},
};

} // namespace

// ---- TInfEvento

int TInfEvento::cOrgao() const {
    if (m_cOrgao != 0)
        return m_cOrgao;
    bool ok = false;
    const int uf = Chave.left(2).toInt(&ok);
    return ok && OrtaUtil::StrIsNumber(Chave.left(2)) ? uf : 0;
}

QString TInfEvento::TipoEvento() const {
    try {
        return OrtaDFe::Conversao::TpEventoToStr(TpEvento);
    } catch (const std::exception&) {
        return QString();
    }
}

QString TInfEvento::DescricaoEvento(TOrtaTipoEvento tipo) {
    if (const TipoEventoMDFe* k = tipoMDFe(tipo))
        return QString::fromUtf8(k->descricao);
    for (const Descricao& d : kOutrasDescricoes)
        if (d.tipo == tipo)
            return QString::fromUtf8(d.texto);
    return QString();
}

QString TInfEvento::DescricaoTipoEvento(TOrtaTipoEvento tipo) {
    for (const Descricao& d : kTitulos)
        if (d.tipo == tipo)
            return QString::fromUtf8(d.texto);
    // The payment kinds and the later ones of the family read as their description.
    if (tipo == tePagamentoOperacao || tipo == teConfirmaServMDFe || tipo == teAlteracaoPagtoServMDFe ||
        tipo >= teRegistroCTe) {
        const QString d = DescricaoEvento(tipo);
        if (!d.isEmpty())
            return d;
    }
    return QStringLiteral("Não Definido");
}

// ---- TEventoMDFe

std::unique_ptr<TOrtaXmlWriterOptions> TEventoMDFe::CreateOptions() {
    return std::make_unique<TOrtaXmlWriterOptions>();
}

TOrtaXmlNode TEventoMDFe::campo(TOrtaTipoCampo tipo, const char* id, const char* tag, int min, int max,
                                int ocorrencias, const QVariant& valor, const char* descricao) {
    return AddNode(tipo, QString::fromUtf8(id), QString::fromUtf8(tag), min, max, ocorrencias, valor,
                   QString::fromUtf8(descricao));
}

QString TEventoMDFe::ObterNomeArquivo(TOrtaTipoEvento tipo) const {
    const TipoEventoMDFe* k = tipoMDFe(tipo);
    if (!k || !*k->sufixo)
        throw EventoException(QStringLiteral("Obter nome do arquivo de Evento não Implementado!"));
    return (Evento.Count() > 0 ? Evento[0].InfEvento.Chave : QString()) + QString::fromUtf8(k->sufixo);
}

bool TEventoMDFe::GerarXml() {
    ListaDeAlertas.clear();
    Document().clear();
    TOrtaXmlNode raiz = CreateElement(QStringLiteral("eventoMDFe"), QLatin1String(kNamespaceMDFe));
    raiz.setAttribute(QStringLiteral("versao"), Versao);
    Document().setRoot(raiz);
    TInfEventoCollectionItem& item = Evento[0];
    raiz.appendChild(gerarInfEvento(item.InfEvento));
    if (!item.signature.URI.isEmpty())
        raiz.appendChild(GerarSignature(item.signature));
    QString xml = Document().xml();
    xml.remove(QLatin1Char('\r'));
    xml.remove(QLatin1Char('\n'));
    XmlEnvio = xml;
    return true;
}

TOrtaXmlNode TEventoMDFe::gerarInfEvento(TInfEvento& ev) {
    const TipoEventoMDFe* tipo = tipoMDFe(ev.TpEvento);
    const QString chave = OrtaUtil::OnlyNumber(ev.Chave);
    ev.Id =
        QStringLiteral("ID") + ev.TipoEvento() + chave + OrtaUtil::PadLeft(QString::number(ev.nSeqEvento), 2);
    if (ev.Id.size() < 54)
        wAlerta(QStringLiteral("ID"), QStringLiteral("ID"), QString(),
                QStringLiteral("ID de Evento inválido"));

    TOrtaXmlNode inf = CreateElement(QStringLiteral("infEvento"));
    inf.setAttribute(QStringLiteral("Id"), ev.Id);
    inf.appendChild(campo(tcInt, "HP04", "cOrgao", 1, 2, 1, ev.cOrgao()));
    inf.appendChild(
        campo(tcStr, "HP05", "tpAmb", 1, 1, 1, OrtaDFe::Conversao::TipoAmbienteToStr(ev.tpAmbiente)));

    QString autor = OrtaUtil::OnlyNumber(ev.CNPJCPF);
    if (autor.isEmpty())
        autor = OrtaDFeUtil::ExtrairCNPJCPFChaveAcesso(chave);
    const int serie = chave.mid(22, 3).toInt();
    if (autor.size() == 14 && serie >= 910 && serie <= 969)
        autor = autor.right(11); // an issuer with a CPF keeps it zero-padded in the key
    if (autor.size() == 14) {
        inf.appendChild(campo(tcStr, "HP07", "CNPJ", 14, 14, 1, autor));
        if (!OrtaDFeUtil::ValidarCNPJ(autor))
            wAlerta(QStringLiteral("HP07"), QStringLiteral("CNPJ"), QStringLiteral("CNPJ(MF)"),
                    QStringLiteral("Conteúdo inválido"));
    } else {
        inf.appendChild(campo(tcStr, "HP08", "CPF", 11, 11, 1, autor));
        if (!OrtaDFeUtil::ValidarCPF(autor))
            wAlerta(QStringLiteral("HP08"), QStringLiteral("CPF"), QStringLiteral("CPF"),
                    QStringLiteral("Conteúdo inválido"));
    }

    inf.appendChild(campo(tcStr, "HP09", "chMDFe", 44, 44, 1, chave));
    if (!OrtaDFeUtil::ValidarChave(chave))
        wAlerta(QStringLiteral("HP09"), QStringLiteral("chMDFe"), QString(),
                QStringLiteral("Chave de MDF-e inválida"));

    if (Versao == QLatin1String("3.00"))
        inf.appendChild(campo(tcStr, "HP10", "dhEvento", 1, 50, 1,
                              DateTimeWithTimeZone(ev.DataEvento, ev.cOrgao(), TimeZoneConf)));
    else
        inf.appendChild(campo(tcStr, "HP10", "dhEvento", 1, 25, 1,
                              ev.DataEvento.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"))));
    inf.appendChild(campo(tcInt, "HP11", "tpEvento", 6, 6, 1, ev.TipoEvento()));
    inf.appendChild(campo(tcInt, "HP12", "nSeqEvento", 1, 2, 1, ev.nSeqEvento));

    TOrtaXmlNode det = CreateElement(QStringLiteral("detEvento"));
    det.setAttribute(QStringLiteral("versaoEvento"), Versao);
    inf.appendChild(det);
    if (!tipo || !*tipo->elemento)
        return inf;

    const TDetEvento& d = ev.DetEvento;
    TOrtaXmlNode el = CreateElement(QString::fromUtf8(tipo->elemento));
    det.appendChild(el);
    el.appendChild(campo(tcStr, "EP02", "descEvento", 4, 60, 1, ev.DescEvento()));
    switch (ev.TpEvento) {
    case teCancelamento:
        el.appendChild(campo(tcStr, "EP03", "nProt", 15, 15, 1, d.nProt));
        el.appendChild(campo(tcStr, "EP04", "xJust", 15, 255, 1, d.xJust));
        break;
    case teEncerramento:
        el.appendChild(campo(tcStr, "EP03", "nProt", 15, 15, 1, d.nProt));
        el.appendChild(campo(tcDat, "EP04", "dtEnc", 10, 10, 1, d.dtEnc));
        el.appendChild(campo(tcInt, "EP05", "cUF", 2, 2, 1, d.cUF));
        el.appendChild(campo(tcInt, "EP06", "cMun", 7, 7, 1, d.cMun));
        if (d.indEncPorTerceiro == TIndicador::tiSim)
            el.appendChild(campo(tcStr, "EP07", "indEncPorTerceiro", 1, 1, 1, QStringLiteral("1")));
        break;
    case teInclusaoCondutor: {
        TOrtaXmlNode c = CreateElement(QStringLiteral("condutor"));
        c.appendChild(campo(tcStr, "EP04", "xNome", 1, 60, 1, d.xNome));
        c.appendChild(campo(tcStr, "EP05", "CPF", 11, 11, 1, d.CPF));
        el.appendChild(c);
        break;
    }
    case teInclusaoDFe:
        el.appendChild(campo(tcStr, "EP03", "nProt", 15, 15, 1, d.nProt));
        el.appendChild(campo(tcInt, "EP04", "cMunCarrega", 7, 7, 1, d.cMunCarrega));
        el.appendChild(campo(tcStr, "EP05", "xMunCarrega", 2, 60, 1, d.xMunCarrega));
        for (const TInfDocCollectionItem& doc : d.infDoc) {
            TOrtaXmlNode n = CreateElement(QStringLiteral("infDoc"));
            n.appendChild(campo(tcInt, "EP07", "cMunDescarga", 7, 7, 1, doc.cMunDescarga));
            n.appendChild(campo(tcStr, "EP08", "xMunDescarga", 2, 60, 1, doc.xMunDescarga));
            n.appendChild(campo(tcStr, "EP09", "chNFe", 44, 44, 1, doc.chNFe));
            el.appendChild(n);
        }
        if (d.infDoc.Count() > 990)
            wAlerta(QStringLiteral("#1"), QStringLiteral("infDoc"), QString(),
                    QStringLiteral("Número de ocorrências maior que o máximo permitido - Máximo 990"));
        break;
    case tePagamentoOperacao: {
        el.appendChild(campo(tcStr, "EP03", "nProt", 15, 15, 1, d.nProt));
        TOrtaXmlNode v = CreateElement(QStringLiteral("infViagens"));
        v.appendChild(campo(tcInt, "EP05", "qtdViagens", 5, 5, 1, d.infViagens.qtdViagens));
        v.appendChild(campo(tcInt, "EP06", "nroViagem", 5, 5, 1, d.infViagens.nroViagem));
        el.appendChild(v);
        gerarPagamentos(el, d.infPag);
        break;
    }
    case teAlteracaoPagtoServMDFe:
        el.appendChild(campo(tcStr, "EP03", "nProt", 15, 15, 1, d.nProt));
        gerarPagamentos(el, d.infPag);
        break;
    case teConfirmaServMDFe:
        el.appendChild(campo(tcStr, "EP03", "nProt", 15, 15, 1, d.nProt));
        break;
    default:
        break;
    }
    return inf;
}

void TEventoMDFe::gerarPagamentos(TOrtaXmlNode pai, const TinfPagCollection& pagamentos) {
    const auto limite = [this](qsizetype n, const char* tag) {
        if (n > 990)
            wAlerta(QStringLiteral("#1"), QString::fromUtf8(tag), QString(),
                    QStringLiteral("Número de ocorrências maior que o máximo permitido - Máximo 990"));
    };
    for (const TinfPagCollectionItem& p : pagamentos) {
        TOrtaXmlNode n = CreateElement(QStringLiteral("infPag"));
        n.appendChild(campo(tcStr, "#2", "xNome", 2, 60, 0, p.xNome));
        if (!p.idEstrangeiro.isEmpty())
            n.appendChild(campo(tcStr, "#5", "idEstrangeiro", 2, 20, 0, p.idEstrangeiro));
        else
            n.appendChild(AddNodeCNPJCPF(QStringLiteral("#3"), QStringLiteral("#4"), p.CNPJCPF));
        for (const TCompCollectionItem& c : p.Comp) {
            TOrtaXmlNode comp = CreateElement(QStringLiteral("Comp"));
            comp.appendChild(campo(tcStr, "#7", "tpComp", 2, 2, 1, TCompToStr(c.tpComp)));
            comp.appendChild(campo(tcDe2, "#8", "vComp", 1, 15, 1, QVariant::fromValue(c.vComp)));
            comp.appendChild(campo(tcStr, "#9", "xComp", 2, 60, 0, c.xComp));
            n.appendChild(comp);
        }
        limite(p.Comp.Count(), "Comp");
        n.appendChild(campo(tcDe2, "#10", "vContrato", 1, 15, 1, QVariant::fromValue(p.vContrato)));
        n.appendChild(campo(tcStr, "#11", "indPag", 1, 1, 1, TIndPagToStr(p.indPag)));
        n.appendChild(campo(tcDe2, "#12", "vAdiant", 1, 15, 0, QVariant::fromValue(p.vAdiant)));
        if (p.indAntecipaAdiant == TIndicador::tiSim)
            n.appendChild(campo(tcStr, "#13", "indAntecipaAdiant", 1, 1, 1, QStringLiteral("1")));
        if (p.indPag == TIndPag::ipPrazo) {
            for (const TInfPrazoCollectionItem& pr : p.infPrazo) {
                TOrtaXmlNode prazo = CreateElement(QStringLiteral("infPrazo"));
                prazo.appendChild(campo(tcStr, "#15", "nParcela", 3, 3, 1,
                                        OrtaUtil::PadLeft(QString::number(pr.nParcela), 3)));
                prazo.appendChild(campo(tcDat, "#16", "dVenc", 10, 10, 1, pr.dVenc));
                prazo.appendChild(
                    campo(tcDe2, "#17", "vParcela", 1, 15, 1, QVariant::fromValue(pr.vParcela)));
                n.appendChild(prazo);
            }
            limite(p.infPrazo.Count(), "infPrazo");
        }
        n.appendChild(campo(tcStr, "#18", "tpAntecip", 1, 1, 0, tpAntecipToStr(p.tpAntecip)));
        TOrtaXmlNode banco = CreateElement(QStringLiteral("infBanc"));
        if (!p.infBanc.PIX.isEmpty())
            banco.appendChild(campo(tcStr, "#20", "PIX", 2, 60, 1, p.infBanc.PIX));
        else if (!p.infBanc.CNPJIPEF.isEmpty())
            banco.appendChild(campo(tcStr, "#21", "CNPJIPEF", 14, 14, 1, p.infBanc.CNPJIPEF));
        else {
            banco.appendChild(campo(tcStr, "#22", "codBanco", 3, 5, 1, p.infBanc.codBanco));
            banco.appendChild(campo(tcStr, "#23", "codAgencia", 1, 10, 1, p.infBanc.codAgencia));
        }
        n.appendChild(banco);
        pai.appendChild(n);
    }
    limite(pagamentos.Count(), "infPag");
}

// ---- TRetEventoMDFe

namespace {

using No = TOrtaXmlNode;

QDateTime quando(const No& pai, const char* nome, TOrtaTipoCampo tipo) {
    return OrtaXmlBase::ObterConteudoTag(filho(pai, nome), tipo).toDateTime();
}
QDate dia(const No& pai, const char* nome) {
    return OrtaXmlBase::ObterConteudoTag(filho(pai, nome), tcDat).toDate();
}
Currency decimal(const No& pai, const char* nome) {
    return OrtaXmlBase::LerDecimal(texto(pai, nome), tcDe2, QLatin1String(nome)).value<Currency>();
}

TOrtaTipoAmbiente ambiente(const No& pai) {
    const QString t = texto(pai, "tpAmb");
    if (t == QLatin1String("1"))
        return TOrtaTipoAmbiente::taProducao;
    if (t == QLatin1String("2"))
        return TOrtaTipoAmbiente::taHomologacao;
    throw EOrtaException(QStringLiteral("Valor string inválido para TOrtaTipoAmbiente: %1").arg(t));
}

TOrtaTipoEvento tipoEvento(const No& pai) {
    bool ok = false;
    return StrToTpEventoMDFe(ok, texto(pai, "tpEvento"));
}

void lerPagamento(TinfPagCollectionItem& p, const No& n) {
    p.xNome = texto(n, "xNome");
    p.idEstrangeiro = texto(n, "idEstrangeiro");
    p.CNPJCPF = texto(n, "CNPJ");
    if (p.CNPJCPF.isEmpty())
        p.CNPJCPF = texto(n, "CPF");
    p.vContrato = decimal(n, "vContrato");
    bool ok = false;
    p.indPag = StrToTIndPag(ok, texto(n, "indPag"));
    p.vAdiant = decimal(n, "vAdiant");
    const QString antecipa = texto(n, "indAntecipaAdiant");
    if (!antecipa.isEmpty())
        p.indAntecipaAdiant = antecipa == QLatin1String("0") ? TIndicador::tiNao : TIndicador::tiSim;
    p.tpAntecip = StrTotpAntecip(ok, texto(n, "tpAntecip"));
    for (const No& c : n.childNodes(QStringLiteral("Comp"))) {
        TCompCollectionItem& comp = p.Comp.New();
        comp.tpComp = StrToTComp(ok, texto(c, "tpComp"));
        comp.vComp = decimal(c, "vComp");
        comp.xComp = texto(c, "xComp");
    }
    if (p.indPag == TIndPag::ipPrazo)
        for (const No& pr : n.childNodes(QStringLiteral("infPrazo"))) {
            TInfPrazoCollectionItem& prazo = p.infPrazo.New();
            prazo.nParcela = inteiro(pr, "nParcela");
            prazo.dVenc = dia(pr, "dVenc");
            prazo.vParcela = decimal(pr, "vParcela");
        }
    if (const No b = filho(n, "infBanc")) {
        p.infBanc.PIX = texto(b, "PIX");
        p.infBanc.CNPJIPEF = texto(b, "CNPJIPEF");
        p.infBanc.codBanco = texto(b, "codBanco");
        p.infBanc.codAgencia = texto(b, "codAgencia");
    }
}

void lerCorpo(TInfEvento& ev, const No& inf) {
    if (!inf)
        return;
    ev.Id = inf.attribute(QStringLiteral("Id")).trimmed();
    ev.SetcOrgao(inteiro(inf, "cOrgao"));
    ev.tpAmbiente = ambiente(inf);
    ev.CNPJCPF = texto(inf, "CNPJ");
    if (ev.CNPJCPF.isEmpty())
        ev.CNPJCPF = texto(inf, "CPF");
    ev.Chave = texto(inf, "chMDFe");
    ev.DataEvento = quando(inf, "dhEvento", tcDatHor);
    ev.TpEvento = tipoEvento(inf);
    ev.nSeqEvento = inteiro(inf, "nSeqEvento");
    ev.VersaoEvento = texto(inf, "verEvento");

    const No det = filho(inf, "detEvento");
    if (!det)
        return;
    ev.VersaoEvento = det.attribute(QStringLiteral("versaoEvento")).trimmed();
    const TipoEventoMDFe* tipo = tipoMDFe(ev.TpEvento);
    const No el = tipo && *tipo->elemento ? filho(det, tipo->elemento) : No();
    if (!el)
        return;
    TDetEvento& d = ev.DetEvento;
    d.descEvento = texto(el, "descEvento");
    d.nProt = texto(el, "nProt");
    d.dtEnc = dia(el, "dtEnc");
    d.cUF = inteiro(el, "cUF");
    d.cMun = inteiro(el, "cMun");
    d.xJust = texto(el, "xJust");
    if (const No c = filho(el, "condutor")) {
        d.xNome = texto(c, "xNome");
        d.CPF = texto(c, "CPF");
    }
    if (texto(el, "indEncPorTerceiro") == QLatin1String("1"))
        d.indEncPorTerceiro = TIndicador::tiSim;
    d.cMunCarrega = inteiro(el, "cMunCarrega");
    d.xMunCarrega = texto(el, "xMunCarrega");
    if (const No v = filho(el, "infViagens")) {
        d.infViagens.qtdViagens = inteiro(v, "qtdViagens");
        d.infViagens.nroViagem = inteiro(v, "nroViagem");
    }
    for (const No& n : el.childNodes(QStringLiteral("infDoc"))) {
        TInfDocCollectionItem& doc = d.infDoc.New();
        doc.cMunDescarga = inteiro(n, "cMunDescarga");
        doc.xMunDescarga = texto(n, "xMunDescarga");
        doc.chNFe = texto(n, "chNFe");
    }
    for (const No& n : el.childNodes(QStringLiteral("infPag")))
        lerPagamento(d.infPag.New(), n);
}

void lerResposta(TRetEventoMDFe& r, const No& inf) {
    TRetInfEvento& item = r.retEvento.New();
    item.XML = inf.outerXml();
    item.Id = inf.attribute(QStringLiteral("Id")).trimmed();
    item.tpAmb = ambiente(inf);
    item.verAplic = texto(inf, "verAplic");
    item.cOrgao = inteiro(inf, "cOrgao");
    item.cStat = LerStatusMDFe(inf, "cStat");
    item.xMotivo = texto(inf, "xMotivo");
    item.chMDFe = texto(inf, "chMDFe");
    item.tpEvento = tipoEvento(inf);
    item.xEvento = texto(inf, "xEvento");
    item.nSeqEvento = inteiro(inf, "nSeqEvento");
    item.dhRegEvento = quando(inf, "dhRegEvento", tcDatHor);
    item.nProt = texto(inf, "nProt");
    r.tpAmb = item.tpAmb;
    r.cStat = item.cStat;
    r.xMotivo = item.xMotivo;
}

} // namespace

bool TRetEventoMDFe::LerXml() {
    if (XmlRetorno.isEmpty())
        return false;
    try {
        TOrtaXmlDocument doc;
        doc.loadFromXml(XmlRetorno);
        const No raiz = doc.root();
        if (!raiz)
            return true;
        const QString nome = raiz.name();
        if (nome == QLatin1String("procEventoMDFe")) {
            versao = raiz.attribute(QStringLiteral("versao")).trimmed();
            No evento = filho(raiz, "eventoMDFe");
            if (!evento)
                evento = filho(raiz, "evento");
            if (!evento)
                return false;
            lerCorpo(InfEvento, filho(evento, "infEvento"));
            if (const No sig = filho(evento, "Signature"))
                OrtaXmlBase::LerSignature(sig, signature);
            if (const No ret = filho(raiz, "retEventoMDFe"))
                for (const No& inf : ret.childNodes(QStringLiteral("infEvento")))
                    lerResposta(*this, inf);
        } else if (nome == QLatin1String("retEventoMDFe")) {
            for (const No& inf : raiz.childNodes(QStringLiteral("infEvento")))
                lerResposta(*this, inf);
        } else if (nome == QLatin1String("eventoMDFe") || nome == QLatin1String("evento")) {
            lerCorpo(InfEvento, filho(raiz, "infEvento"));
        }
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace ortaga::fiscal::mdfe
