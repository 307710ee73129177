#include "OrtaNFeConsulta.h"

#include "OrtaDFeUtil.h"
#include "OrtaNFeInterno.h"
#include "OrtaNFeLeituraXml.h"
#include "OrtaNFeNotasFiscais.h"
#include "OrtaUtil.h"
#include "xml/dfeConversao.h"

#include <QFileInfo>

namespace ortaga::fiscal::nfe {

namespace {

using No = TOrtaXmlNode;
using enum TOrtaTipoCampo;

QDateTime dh(const No& no, const char* tag) {
    return internal::dataHora(no, tag);
}
TOrtaTipoAmbiente ambiente(const No& no) {
    bool ok = false;
    return dfeConversao::StrToTpAmb(ok, textoDe(no, "tpAmb"));
}

bool soDigitos(const QString& s, std::initializer_list<int> tamanhos) {
    if (!OrtaUtil::StrIsNumber(s))
        return false;
    for (int n : tamanhos)
        if (s.size() == n)
            return true;
    return false;
}

} // namespace

// ---- request and answer

QString TConsSitNFe::GerarXML() const {
    return QStringLiteral("<consSitNFe xmlns=\"%1\" versao=\"%2\"><tpAmb>%3</tpAmb><xServ>CONSULTAR</xServ>"
                          "<chNFe>%4</chNFe></consSitNFe>")
        .arg(QLatin1String(kNameSpaceNFe), Versao, dfeConversao::TpAmbToStr(tpAmb), chNFe);
}

bool TRetConsSitNFe::LerXml() {
    if (XmlRetorno.trimmed().isEmpty())
        return false;
    try {
        TOrtaXmlDocument doc;
        doc.loadFromXml(XmlRetorno);
        const No raiz = doc.root();
        versao = raiz.attribute(QStringLiteral("versao"));
        verAplic = textoDe(raiz, "verAplic");
        tpAmb = ambiente(raiz);
        cUF = inteiroDe(raiz, "cUF");
        nRec = textoDe(raiz, "nRec");
        cStat = inteiroDe(raiz, "cStat");
        xMotivo = textoDe(raiz, "xMotivo");
        dhRecbto = dh(raiz, "dhRecbto");
        chNFe = textoDe(raiz, "chNFe");
        static constexpr int kComProtocolo[] = {100, 101, 104, 110, 150, 151, 155, 205, 301, 302, 303};
        const No prot = raiz.childByName(QStringLiteral("protNFe"));
        if (std::find(std::begin(kComProtocolo), std::end(kComProtocolo), cStat) != std::end(kComProtocolo) &&
            !prot.isNull()) {
            // Serialised again by the parser: the text is the element, whatever quotes the answer used.
            XMLprotNFe = prot.outerXml();
            const No inf = prot.childByName(QStringLiteral("infProt"));
            protNFe.Id = inf.attribute(QStringLiteral("Id"));
            protNFe.tpAmb = ambiente(inf);
            protNFe.verAplic = textoDe(inf, "verAplic");
            protNFe.chDFe = textoDe(inf, "chNFe");
            protNFe.dhRecbto = dh(inf, "dhRecbto");
            protNFe.nProt = textoDe(inf, "nProt");
            protNFe.digVal = textoDe(inf, "digVal");
            protNFe.cStat = inteiroDe(inf, "cStat");
            protNFe.xMotivo = textoDe(inf, "xMotivo");
            protNFe.cMsg = inteiroDe(inf, "cMsg");
            protNFe.xMsg = textoDe(inf, "xMsg");
            protNFe.XMLprotDFe = XMLprotNFe;
        }
        retCancNFe.cStat = 0;
        const No canc = raiz.childByName(QStringLiteral("retCancNFe")).childByName(QStringLiteral("infCanc"));
        if ((cStat == 101 || cStat == 151 || cStat == 155) && !canc.isNull()) {
            retCancNFe.versao =
                raiz.childByName(QStringLiteral("retCancNFe")).attribute(QStringLiteral("versao"));
            retCancNFe.tpAmb = ambiente(canc);
            retCancNFe.verAplic = textoDe(canc, "verAplic");
            retCancNFe.cStat = inteiroDe(canc, "cStat");
            retCancNFe.xMotivo = textoDe(canc, "xMotivo");
            retCancNFe.cUF = inteiroDe(canc, "cUF");
            retCancNFe.chNFE = textoDe(canc, "chNFe");
            retCancNFe.dhRecbto = dh(canc, "dhRecbto");
            retCancNFe.nProt = textoDe(canc, "nProt");
        }
        procEventoNFe.Clear();
        for (const No& proc : raiz.childNodes(QStringLiteral("procEventoNFe"))) {
            TRetEventoNFe& ev = procEventoNFe.New().RetEventoNFe;
            const QString texto = proc.outerXml();
            ev.XmlRetorno = texto;
            ev.XML = texto.toUtf8();
            ev.LerXml();
        }
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// ---- the service

TNFeConsulta::TNFeConsulta(TOrtaNFe& owner, TNotasFiscais& notas) : TNFeWebService(owner), m_notas(notas) {
    TNFeConsulta::Clear();
}

void TNFeConsulta::Clear() {
    TNFeWebService::Clear();
    FPStatus = TStatusOrtaNFe::stNFeConsulta;
    FPLayout = TLayOut::LayNfeConsulta;
    ArqEnv = QStringLiteral("ped-sit");
    ArqResp = QStringLiteral("sit");
    verAplic.clear();
    cStat = 0;
    XMotivo.clear();
    Protocolo.clear();
    DhRecbto = QDateTime();
    versao.clear();
    RetNFeDFe.clear();
    TpAmb = FPConfiguracoesNFe.WebServices().Ambiente;
    cUF = FPConfiguracoesNFe.WebServices().UFCodigo();
    protNFe = TProcNFe();
    retCancNFe = TRetCancNFe();
    procEventoNFe.Clear();
}

void TNFeConsulta::SetNFeChave(const QString& value) {
    if (value == m_chave)
        return;
    const QString chave = OrtaUtil::OnlyNumber(value);
    if (!OrtaDFeUtil::ValidarChave(chave))
        throw EOrtaNFeException(QStringLiteral("Chave \"%1\" inválida.").arg(value));
    m_chave = chave;
}

void TNFeConsulta::DefinirURL() {
    VersaoServico.clear();
    URL.clear();
    const QString modelo = dfeConversaoNFe::ModeloDFToPrefixo(ModeloDFe(m_chave));
    cUF = OrtaDFeUtil::ExtrairUFChaveAcesso(m_chave);
    TpAmb = m_notas.Count() > 0 ? m_notas[0].NFe().Ide.tpAmb : FPConfiguracoesNFe.WebServices().Ambiente;
    LerServico(FPLayout, modelo, SiglaUF(cUF), TpAmb);
}

void TNFeConsulta::DefinirServicoEAction() {
    const TGeralConfNFe& g = FPConfiguracoesNFe.Geral();
    if (g.VersaoDF() == TpcnVersaoDF::ve400) {
        if (Servico.isEmpty())
            Servico = GetUrlWsd() + QStringLiteral("NFeConsultaProtocolo4");
        if (SoapAction.isEmpty())
            SoapAction = Servico + QStringLiteral("/nfeConsultaNF");
        return;
    }
    const bool bahia310 = cUF == 29 && g.ModeloDF() == TpcnModeloDF::moNFe &&
                          g.VersaoDF() == TpcnVersaoDF::ve310 && g.FormaEmissao == TOrtaTipoEmissao::teNormal;
    Servico = GetUrlWsd() + (bahia310 ? QStringLiteral("NfeConsulta") : QStringLiteral("NfeConsulta2"));
    SoapAction = Servico;
}

QString TNFeConsulta::GerarUFSoap() {
    return QStringLiteral("<cUF>") + QString::number(cUF) + QStringLiteral("</cUF>");
}

void TNFeConsulta::DefinirDadosMsg() {
    TConsSitNFe c;
    c.tpAmb = TpAmb;
    c.chNFe = m_chave;
    c.Versao = VersaoServico;
    DadosMsg = c.GerarXML();
}

void TNFeConsulta::DefinirDadosIntegrador() {
    TNFeWebService::DefinirDadosIntegrador();
    if (TOrtaIntegrador* integrador = FPOrtaNFe.Integrador) {
        integrador->SetParametro(QStringLiteral("versaoDados"),
                                 dfeConversaoNFe::VersaoDFToStr(FPConfiguracoesNFe.Geral().VersaoDF()));
        integrador->SetNomeMetodo(QStringLiteral("NfeConsulta2Soap12"),
                                  TpAmb == TOrtaTipoAmbiente::taHomologacao);
    }
}

bool TNFeConsulta::TratarResposta() {
    TRetConsSitNFe ret(VersaoServico);
    RetWS = SeparaDadosSoap(RetornoWS, {"NfeConsultaNF2Result", "NfeConsultaNFResult", "nfeResultMsg"});
    VerificarSemResposta();
    ret.XmlRetorno = RetWS;
    ret.LerXml();
    versao = ret.versao;
    TpAmb = ret.tpAmb;
    verAplic = ret.verAplic;
    cStat = ret.cStat;
    XMotivo = ret.xMotivo;
    cUF = ret.cUF;
    Msg = XMotivo;
    // An answer about another document says nothing of this one: nothing of it reaches the document.
    const QString respondida = OrtaUtil::OnlyNumber(ret.chNFe.isEmpty() ? ret.protNFe.chDFe : ret.chNFe);
    if (!m_chave.isEmpty() && !respondida.isEmpty() && respondida != m_chave) {
        cStat = 0;
        XMotivo = QStringLiteral(
                      "A resposta da SEFAZ se refere a outra chave de acesso (%1), não à consultada (%2).")
                      .arg(respondida, m_chave);
        Msg = XMotivo;
        return false;
    }

    bool cancelada = false;
    if (ret.retCancNFe.cStat > 0) {
        retCancNFe = ret.retCancNFe;
        cancelada = true;
        Protocolo = retCancNFe.nProt;
        DhRecbto = retCancNFe.dhRecbto;
        Msg = retCancNFe.xMotivo;
    }
    const TProtDFeCollectionItem& p = ret.protNFe;
    protNFe.tpAmb = p.tpAmb;
    protNFe.verAplic = p.verAplic;
    protNFe.chNFe = p.chDFe;
    protNFe.dhRecbto = p.dhRecbto;
    protNFe.nProt = p.nProt;
    protNFe.digVal = p.digVal;
    protNFe.cStat = p.cStat;
    protNFe.xMotivo = p.xMotivo;
    protNFe.cMsg = p.cMsg;
    protNFe.xMsg = p.xMsg;
    protNFe.Versao = ret.versao;
    protNFe.XML_prot = ret.XMLprotNFe;

    if (ret.procEventoNFe.Count() > 0) {
        procEventoNFe = ret.procEventoNFe;
        for (const TRetEventoNFeCollectionItem& item : std::as_const(procEventoNFe))
            for (const TRetInfEventoCollectionItem& r : item.RetEventoNFe.retEvento) {
                const TRetInfEvento& a = r.RetInfEvento;
                if (a.tpEvento == TOrtaTipoEvento::teCancelamento ||
                    a.tpEvento == TOrtaTipoEvento::teCancSubst) {
                    cancelada = true;
                    Protocolo = a.nProt;
                    DhRecbto = a.dhRegEvento;
                    Msg = a.xMotivo;
                }
            }
    }
    if (!cancelada && !p.nProt.isEmpty()) {
        Protocolo = p.nProt;
        DhRecbto = p.dhRecbto;
        Msg = p.xMotivo;
    }

    const bool result = TOrtaNFe::CstatProcessado(cStat) || TOrtaNFe::CstatCancelada(cStat);
    if (!result)
        return false;
    if (m_notas.Count() == 0) {
        if (ExtrairEventos && FPConfiguracoesNFe.Arquivos().SalvarEvento && procEventoNFe.Count() > 0)
            SalvarEventos();
        return true;
    }
    NotaFiscal* nota = m_notas.NotaPorChave(m_chave);
    if (nota && nota->NumID() == m_chave)
        atualizarNota(*nota, ret, cancelada);
    return true;
}

void TNFeConsulta::atualizarNota(NotaFiscal& nota, const TRetConsSitNFe& ret, bool /*cancelada*/) {
    TGeralConfNFe& g = FPConfiguracoesNFe.Geral();
    const bool cStatCancelado = TOrtaNFe::CstatCancelada(cStat);
    bool atualizar = !ret.XMLprotNFe.isEmpty() && !(cStatCancelado && !g.AtualizarXMLCancelado);
    if (TOrtaNFe::CstatProcessado(ret.protNFe.cStat))
        atualizar = true;

    // The protocol binds the authority's answer to this very text.
    const QString digest = nota.NFe().signature.DigestValue;
    if (g.ValidarDigest && !ret.protNFe.digVal.isEmpty() && !digest.isEmpty() && ret.protNFe.digVal != digest)
        throw EOrtaNFeException(QStringLiteral("DigestValue do documento ") + nota.NumID() +
                                QStringLiteral(" não confere."));

    TProcNFe& proc = nota.NFe().procNFe;
    proc.cStat = cStat;
    if (atualizar) {
        proc.tpAmb = ret.protNFe.tpAmb;
        proc.verAplic = ret.protNFe.verAplic;
        proc.chNFe = ret.protNFe.chDFe;
        proc.digVal = ret.protNFe.digVal;
        proc.Versao = ret.versao;
        if (cStatCancelado && g.AtualizarXMLCancelado) {
            proc.tpAmb = ret.tpAmb;
            proc.verAplic = ret.verAplic;
            proc.chNFe = ret.chNFe;
            proc.dhRecbto = DhRecbto;
            proc.nProt = Protocolo;
            proc.cStat = cStat;
            proc.xMotivo = ret.xMotivo;
        } else {
            proc.dhRecbto = ret.protNFe.dhRecbto;
            proc.nProt = ret.protNFe.nProt;
            proc.cStat = ret.protNFe.cStat;
            proc.xMotivo = ret.protNFe.xMotivo;
            proc.cMsg = ret.protNFe.cMsg;
            proc.xMsg = ret.protNFe.xMsg;
        }
        proc.XML_prot = ret.XMLprotNFe;
        // The signed document exactly as it was, wrapped with the answer's protocol: generating it again
        // from the model could change a byte and break its signature.
        if (!ret.XMLprotNFe.isEmpty()) {
            TProcNFe envelope;
            envelope.XML_NFe = nota.XMLOriginal();
            envelope.XML_prot = ret.XMLprotNFe;
            envelope.Versao = ret.versao.isEmpty() ? VersaoServico : ret.versao;
            if (!envelope.GerarXML())
                throw EOrtaNFeException(
                    QStringLiteral("Não foi possível montar o nfeProc da NF-e %1:\r\n%2")
                        .arg(nota.NumID(), envelope.Gerador.ListaDeAlertas.join(QStringLiteral("\r\n"))));
            nota.SetXMLOriginal(envelope.Gerador.ArquivoFormatoXML);
        }
    }

    if (procEventoNFe.Count() > 0) {
        QString eventos;
        for (const TRetEventoNFeCollectionItem& item : std::as_const(procEventoNFe))
            eventos += QString::fromUtf8(item.RetEventoNFe.XML);
        const QString xml = nota.XMLOriginal();
        const qsizetype a = xml.indexOf(QLatin1String("<nfeProc"));
        const QString procXml = a < 0 ? QString() : xml.mid(a);
        RetNFeDFe =
            QStringLiteral(
                "<?xml version=\"1.0\" encoding=\"UTF-8\"?><NFeDFe><procNFe versao=\"%1\">%2</procNFe>%3"
                "</NFeDFe>")
                .arg(ret.versao, conteudo(procXml), eventos);
    }

    if (!atualizar || !FPConfiguracoesNFe.Arquivos().Salvar)
        return;
    TArquivosConfNFe& arq = FPConfiguracoesNFe.Arquivos();
    const TNFe& n = nota.NFe();
    const QString pasta = arq.GetPathNFe(arq.EmissaoPathNFe ? n.Ide.dEmi : QDateTime::currentDateTime(),
                                         n.Emit.CNPJCPF, n.Emit.IE, n.Ide.modelo);
    if (!RetNFeDFe.isEmpty())
        FPOrtaNFe.Gravar(m_chave + QStringLiteral("-NFeDFe.xml"), RetNFeDFe, pasta);
    QString gravado;
    if (!nota.NomeArq().isEmpty() && QFileInfo::exists(nota.NomeArq())) {
        FPOrtaNFe.Gravar(nota.NomeArq(), nota.XMLOriginal());
        gravado = nota.NomeArq();
    }
    if (QFileInfo(gravado).absoluteFilePath() !=
        QFileInfo(nota.CalcularNomeArquivoCompleto()).absoluteFilePath())
        nota.GravarXML();
    if (ExtrairEventos)
        SalvarEventos();
}

void TNFeConsulta::SalvarEventos() {
    TArquivosConfNFe& arq = FPConfiguracoesNFe.Arquivos();
    if (!arq.SalvarEvento)
        return;
    for (const TRetEventoNFeCollectionItem& item : std::as_const(procEventoNFe)) {
        const TRetEventoNFe& ev = item.RetEventoNFe;
        const QString id =
            ev.InfEvento.Id.startsWith(QLatin1String("ID")) ? ev.InfEvento.Id.mid(2) : QString();
        const QString autor = ev.InfEvento.CNPJ;
        // The answer names the file and the folder: only a well-formed number may do so.
        if (!soDigitos(id, {52}) || !soDigitos(autor, {14, 11})) {
            bool tratado = false;
            FPOrtaNFe.FazerLog(
                QStringLiteral(
                    "ERRO: Evento com identificação inválida não foi salvo: Id \"%1\", autor \"%2\"")
                    .arg(ev.InfEvento.Id.left(60), autor.left(20)),
                tratado);
            continue;
        }
        const QString versaoEvento = ev.versao.isEmpty() ? VersaoServico : ev.versao;
        const QString texto =
            QStringLiteral("<procEventoNFe versao=\"%1\" xmlns=\"%2\">%3</procEventoNFe>")
                .arg(versaoEvento, QLatin1String(kNameSpaceNFe), conteudo(QString::fromUtf8(ev.XML)));
        QString pasta = arq.GetPathEvento(ev.InfEvento.tpEvento, autor, QString(), ev.InfEvento.dhEvento);
        if (!pasta.endsWith(QLatin1Char('/')))
            pasta += QLatin1Char('/');
        FPOrtaNFe.Gravar(id + QStringLiteral("-procEventoNFe.xml"), texto, pasta);
    }
}

QString TNFeConsulta::GerarMsgLog() {
    const QString linha = QStringLiteral(" \r\n");
    return QStringLiteral("Versão Layout: ") + versao + linha + QStringLiteral("Identificador: ") + m_chave +
           linha + QStringLiteral("Ambiente: ") + dfeConversao::TpAmbToStr(TpAmb) + linha +
           QStringLiteral("Versão Aplicativo: ") + verAplic + linha + QStringLiteral("Status Código: ") +
           QString::number(cStat) + linha + QStringLiteral("Status Descrição: ") + XMotivo + linha +
           QStringLiteral("UF: ") + dfeConversao::CUFtoUF(cUF) + linha + QStringLiteral("Chave Acesso: ") +
           m_chave + linha + QStringLiteral("Recebimento: ") +
           (DhRecbto.isValid() ? DhRecbto.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) : QString()) +
           linha + QStringLiteral("Protocolo: ") + Protocolo + linha + QStringLiteral("Digest Value: ") +
           protNFe.digVal + linha;
}

QString TNFeConsulta::GerarPrefixoArquivo() {
    return m_chave.trimmed();
}

} // namespace ortaga::fiscal::nfe
