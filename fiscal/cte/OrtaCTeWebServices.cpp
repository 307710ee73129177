#include "OrtaCTeWebServices.h"

#include "Guarda.h"
#include "OrtaCTeConhecimentos.h"
#include "OrtaCTeEventos.h"
#include "OrtaCTeInterno.h"
#include "OrtaUtil.h"
#include "dfeProcCTe.h"
#include "xml/OrtaXmlDom.h"
#include "xml/dfeConversao.h"

#include <QFile>
#include <QRegularExpression>
#include <QThread>
#include <zlib.h>

namespace ortaga::fiscal::cte {

namespace {

constexpr qsizetype kTamanhoMaximoDados = 512000;

// The document element cut out of a signed text with its own tags; empty when it is not there.
QString recortar(const QString& xml, const QString& inicio, const QString& fim) {
    const qsizetype i = xml.indexOf(inicio);
    if (i < 0)
        return QString();
    const qsizetype f = xml.indexOf(fim, i);
    if (f < 0)
        return QString();
    return xml.mid(i, f + fim.size() - i);
}

TVersaoCTe versaoDoDocumento(TConhecimentos& lista, TVersaoCTe padrao) {
    if (lista.Count() == 0)
        return padrao;
    bool ok = false;
    const TVersaoCTe v = dfeConversaoCTe::DblToVersaoCTe(ok, lista[0].CTe().infCTe.versao);
    return ok ? v : padrao;
}

// What a protocol changes in the document with its key: the protocol fields always; the processed XML
// and its file when it authorises (or always, for the send service). False when no document has its key.
bool atualizarDocumento(TOrtaCTe& componente, TConhecimentos& lista, const TProtocoloCTe& prot,
                        const QString& versaoServico, bool apenasProcessado, TDFeWebService& servico) {
    const QString chave = OrtaUtil::OnlyNumber(prot.chDFe);
    for (int i = 0; i < lista.Count(); ++i) {
        Conhecimento& c = lista[i];
        if (c.NumID() != chave)
            continue;
        TConfiguracoesCTe& conf = componente.Configuracoes();
        if (conf.Geral().ValidarDigest && !prot.digVal.isEmpty() &&
            prot.digVal != c.CTe().signature.DigestValue)
            throw EOrtaCTeException(QStringLiteral("DigestValue do documento ") + chave +
                                    QStringLiteral(" não confere."));
        TProcCTe& p = c.CTe().procCTe;
        p.cStat = prot.cStat;
        p.tpAmb = prot.tpAmb;
        p.verAplic = prot.verAplic;
        p.chCTe = prot.chDFe;
        p.dhRecbto = prot.dhRecbto;
        p.nProt = prot.nProt;
        p.digVal = prot.digVal;
        p.xMotivo = prot.xMotivo;
        if (apenasProcessado && !TOrtaCTe::cStatProcessado(prot.cStat))
            return true;
        TProcCTe proc;
        servico.AjustarOpcoes(proc.Gerador.Opcoes);
        proc.XML_CTe = semDeclaracao(c.XMLAssinado());
        proc.XML_prot = prot.XML;
        proc.Versao = versaoServico;
        if (!proc.GerarXML())
            throw EOrtaCTeException(QStringLiteral("Erro ao montar o CT-e processado ") + chave +
                                    QLatin1Char(':') + proc.Gerador.ListaDeAlertas.join(QLatin1Char(' ')));
        c.SetXMLOriginal(proc.Gerador.ArquivoFormatoXML);
        TArquivosConfCTe& arq = conf.Arquivos();
        if (arq.Salvar && (!arq.SalvarApenasCTeProcessados || c.Processado())) {
            QString regravado;
            if (!c.NomeArq().isEmpty() && QFile::exists(c.NomeArq())) {
                regravado = c.NomeArq();
                componente.Gravar(QFileInfo(regravado).fileName(), c.XMLOriginal(),
                                  QFileInfo(regravado).absolutePath());
            }
            const QString completo = c.CalcularNomeArquivoCompleto();
            if (completo != regravado)
                c.GravarXML();
        }
        return true;
    }
    return false;
}

// An answer that names another document than the one sent says nothing of it.
QString respostaDeOutraChave(const QString& chave) {
    return QStringLiteral("A resposta do SEFAZ é de outra chave (%1): nada foi registrado para este CT-e.")
        .arg(chave);
}

} // namespace

namespace internal {

QString CompactarGZipBase64(const QString& texto) {
    const QByteArray dados = texto.toUtf8();
    z_stream z{};
    if (deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw EOrtaCTeException(QStringLiteral("Falha ao compactar a mensagem"));
    QByteArray saida(qsizetype(deflateBound(&z, uLong(dados.size()))) + 32, Qt::Uninitialized);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(dados.constData()));
    z.avail_in = uInt(dados.size());
    z.next_out = reinterpret_cast<Bytef*>(saida.data());
    z.avail_out = uInt(saida.size());
    const int r = deflate(&z, Z_FINISH);
    deflateEnd(&z);
    if (r != Z_STREAM_END)
        throw EOrtaCTeException(QStringLiteral("Falha ao compactar a mensagem"));
    saida.resize(qsizetype(z.total_out));
    return QString::fromLatin1(saida.toBase64());
}

} // namespace internal

// ---- TCTeWebService

TCTeWebService::TCTeWebService(TOrtaCTe& owner)
    : TDFeWebService(owner), FPOrtaCTe(owner), FPConfiguracoesCTe(owner.Configuracoes()) {
    HeaderElement = QStringLiteral("cteCabecMsg");
    BodyElement = QStringLiteral("cteDadosMsg");
    TCTeWebService::Clear();
}

void TCTeWebService::Clear() {
    TDFeWebService::Clear();
    FPStatus = TStatusOrtaCTe::stCTeIdle;
    if (TDFeSSL* ssl = FPOrtaCTe.SSLPtr())
        ssl->UseCertificateHTTP = true;
}

void TCTeWebService::InicializarServico() {
    TDFeWebService::InicializarServico();
    FPOrtaCTe.SetStatus(FPStatus);
}

void TCTeWebService::DefinirURL() {
    VersaoServico.clear();
    URL.clear();
    double versao = 0;
    FPOrtaCTe.LerServicoDeParams(FPLayout, versao, URL);
    VersaoServico = versaoTexto(versao);
}

void TCTeWebService::CabecalhoPorVersao() {
    HeaderElement = FPConfiguracoesCTe.Geral().VersaoDF() == TVersaoCTe::ve400
                        ? QString()
                        : QStringLiteral("cteCabecMsg");
}

void TCTeWebService::FinalizarServico() {
    FPOrtaCTe.SetStatus(TStatusOrtaCTe::stCTeIdle);
}

QString TCTeWebService::GerarVersaoDadosSoap() {
    if (VersaoServico.isEmpty())
        VersaoServico = FPOrtaCTe.LerVersaoDeParams(FPLayout);
    return QStringLiteral("<versaoDados>") + VersaoServico + QStringLiteral("</versaoDados>");
}

QString TCTeWebService::SepararResposta(std::initializer_list<const char*> elementos) const {
    TOrtaXmlDocument doc;
    try {
        doc.loadFromXml(RetornoWS);
    } catch (const EOrtaException&) {
        return {};
    }
    for (const char* e : elementos) {
        const TOrtaXmlNode achado = doc.root().findDescendant(QLatin1String(e));
        if (achado.isNull())
            continue;
        const QList<TOrtaXmlNode> filhos = achado.childNodes();
        // An escaped result is decoded once by the parser and is that text; elements are written back
        // through the DOM, so their own escapes stay as they are.
        if (filhos.isEmpty())
            return achado.content();
        QString r;
        TOrtaXmlDocument copia;
        for (const TOrtaXmlNode& f : filhos)
            r += copia.importNode(f).outerXml();
        return r;
    }
    return {};
}

// ---- TCTeStatusServico

TCTeStatusServico::TCTeStatusServico(TOrtaCTe& owner) : TCTeWebService(owner) {
    TCTeStatusServico::Clear();
}

void TCTeStatusServico::Clear() {
    TCTeWebService::Clear();
    FPStatus = TStatusOrtaCTe::stCTeStatusServico;
    FPLayout = TLayOutCTe::LayCTeStatusServico;
    ArqEnv = QStringLiteral("ped-sta");
    ArqResp = QStringLiteral("sta");
    versao.clear();
    verAplic.clear();
    cStat = 0;
    xMotivo.clear();
    dhRecbto = QDateTime();
    TMed = 0;
    dhRetorno = QDateTime();
    xObs.clear();
    tpAmb = FPConfiguracoesCTe.WebServices().Ambiente;
    cUF = FPConfiguracoesCTe.WebServices().UFCodigo();
}

void TCTeStatusServico::DefinirURL() {
    TCTeWebService::DefinirURL();
    CabecalhoPorVersao();
}

void TCTeStatusServico::DefinirServicoEAction() {
    const bool v4 = FPConfiguracoesCTe.Geral().VersaoDF() == TVersaoCTe::ve400;
    Servico = GetUrlWsd() + (v4 ? QStringLiteral("CTeStatusServicoV4") : QStringLiteral("CteStatusServico"));
    SoapAction = Servico + QStringLiteral("/cteStatusServicoCT");
}

void TCTeStatusServico::DefinirDadosMsg() {
    const bool v4 = FPConfiguracoesCTe.Geral().VersaoDF() == TVersaoCTe::ve400;
    TConsStatServ c(VersaoServico,
                    QStringLiteral("xmlns=\"") + FPOrtaCTe.GetNameSpaceURI() + QLatin1Char('"'),
                    v4 ? QStringLiteral("CTe") : QStringLiteral("Cte"), v4);
    c.tpAmb = FPConfiguracoesCTe.WebServices().Ambiente;
    c.cUF = FPConfiguracoesCTe.WebServices().UFCodigo();
    DadosMsg = c.GerarXML();
}

bool TCTeStatusServico::TratarResposta() {
    RetWS = SepararResposta({"cteStatusServicoCTResult"});
    RetWS.replace(QLatin1String("retConsStatServCte"), QLatin1String("retConsStatServCTe"));
    VerificarSemResposta();
    TRetConsStatServ r(QStringLiteral("CTe"));
    r.XmlRetorno = RetWS;
    r.LerXml();
    versao = r.versao;
    tpAmb = r.tpAmb;
    verAplic = r.verAplic;
    cStat = r.cStat;
    xMotivo = r.xMotivo;
    cUF = r.cUF;
    dhRecbto = r.dhRecbto;
    TMed = r.tMed;
    dhRetorno = r.dhRetorno;
    xObs = r.xObs;
    Msg = xMotivo + QStringLiteral("\r\n") + xObs;
    TWebServicesConf& ws = FPConfiguracoesCTe.WebServices();
    if (ws.AjustaAguardaConsultaRet)
        ws.AguardarConsultaRet = unsigned(qMax(0, TMed)) * 1000u;
    return cStat == 107 || cStat == 113;
}

QString TCTeStatusServico::GerarMsgLog() {
    return QStringLiteral(
               "Versão Layout: %1 \r\nAmbiente: %2\r\nVersão Aplicativo: %3 \r\nStatus Código: %4\r\n"
               "Status Descrição: %5\r\nUF: %6\r\nRecebimento: %7\r\nTempo Médio: %8\r\n"
               "Retorno: %9\r\nObservação: %10\r\n")
        .arg(versao, dfeConversao::TpAmbToStr(tpAmb), verAplic, QString::number(cStat), xMotivo,
             dfeConversao::CUFtoUF(cUF), dataHora(dhRecbto), QString::number(TMed), dataHora(dhRetorno))
        .arg(xObs);
}

QString TCTeStatusServico::GerarMsgErro(const std::exception&) {
    return QStringLiteral("WebService Consulta Status serviço:\r\n- Inativo ou Inoperante tente novamente.");
}

// ---- TCTeRecepcao

TCTeRecepcao::TCTeRecepcao(TOrtaCTe& owner, TConhecimentos& conhecimentos)
    : TCTeWebService(owner), m_conhecimentos(conhecimentos) {
    TCTeRecepcao::Clear();
}

TCTeRecepcao::~TCTeRecepcao() = default;

void TCTeRecepcao::Clear() {
    TCTeWebService::Clear();
    FPStatus = TStatusOrtaCTe::stCTeRecepcao;
    FPLayout = TLayOutCTe::LayCTeRecepcao;
    ArqEnv = QStringLiteral("env-lot");
    ArqResp = QStringLiteral("rec");
    versao.clear();
    TMed = 0;
    verAplic.clear();
    cStat = 0;
    xMotivo.clear();
    Recibo.clear();
    dhRecbto = QDateTime();
    Protocolo.clear();
    MsgUnZip.clear();
    TpAmb = FPConfiguracoesCTe.WebServices().Ambiente;
    cUF = FPConfiguracoesCTe.WebServices().UFCodigo();
    CTeRetorno = std::make_unique<TretEnvDFe>();
    CTeRetornoSincrono =
        std::make_unique<TRetConsSitCTe>(VersaoServico.isEmpty() ? QStringLiteral("4.00") : VersaoServico);
}

void TCTeRecepcao::InicializarServico() {
    const TGeralConfCTe& g = FPConfiguracoesCTe.Geral();
    if (g.VersaoDF() == TVersaoCTe::ve400)
        Sincrono = true;
    VersaoDF = versaoDoDocumento(m_conhecimentos, g.VersaoDF());
    TCTeWebService::InicializarServico();
}

void TCTeRecepcao::DefinirURL() {
    const TModeloCTe configurado = FPConfiguracoesCTe.Geral().ModeloDF();
    switch (configurado) {
    case TModeloCTe::moCTe:
        if (Sincrono) {
            FPLayout = TLayOutCTe::LayCTeRecepcaoSinc;
            HeaderElement.clear();
        } else {
            FPLayout = TLayOutCTe::LayCTeRecepcao;
            CabecalhoPorVersao();
        }
        break;
    case TModeloCTe::moCTeOS:
        FPLayout = TLayOutCTe::LayCTeRecepcaoOS;
        CabecalhoPorVersao();
        break;
    case TModeloCTe::moCTeSimp:
        FPLayout = TLayOutCTe::LayCTeRecepcaoSimp;
        HeaderElement.clear();
        break;
    case TModeloCTe::moGTVe:
        FPLayout = TLayOutCTe::LayCTeRecepcaoGTVe;
        HeaderElement.clear();
        break;
    }

    TModeloCTe modelo = configurado;
    int uf = FPConfiguracoesCTe.WebServices().UFCodigo();
    if (m_conhecimentos.Count() > 0) {
        const TCTe& c = m_conhecimentos[0].CTe();
        bool ok = false;
        modelo = dfeConversaoCTe::StrToModeloCTe(ok, QString::number(c.ide.modelo));
        if (!ok)
            modelo = configurado;
        if (c.ide.tpCTe == TpcteTipoCTe::tcCTeSimp || c.ide.tpCTe == TpcteTipoCTe::tcSubstCTeSimpl)
            modelo = TModeloCTe::moCTeSimp;
        uf = c.ide.cUF;
        if (c.ide.tpAmb != FPConfiguracoesCTe.WebServices().Ambiente)
            throw EOrtaCTeException(QStringLiteral("Ambiente do XML (tpAmb) é diferente do configurado no "
                                                   "Componente (Configuracoes.WebServices.Ambiente)"));
    }
    cUF = uf;
    double versaoNum = dfeConversaoCTe::VersaoCTeToDbl(VersaoDF);
    TpAmb = FPConfiguracoesCTe.WebServices().Ambiente;
    QString siglaUF;
    switch (FPConfiguracoesCTe.Geral().FormaEmissao) {
    case TOrtaTipoEmissao::teSVCRS:
        siglaUF = QStringLiteral("SVC-RS");
        break;
    case TOrtaTipoEmissao::teSVCSP:
        siglaUF = QStringLiteral("SVC-SP");
        break;
    default:
        siglaUF = dfeConversao::CUFtoUF(cUF);
    }
    URL.clear();
    VersaoServico.clear();
    FPOrtaCTe.TOrtaDFe::LerServicoDeParams(dfeConversaoCTe::ModeloCTeToPrefixo(modelo), siglaUF, TpAmb,
                                           dfeConversaoCTe::LayOutToServico(FPLayout), versaoNum, URL);
    VersaoServico = versaoTexto(versaoNum);
}

void TCTeRecepcao::DefinirServicoEAction() {
    const bool v4 = FPConfiguracoesCTe.Geral().VersaoDF() == TVersaoCTe::ve400;
    QString wsdl, acao;
    switch (FPConfiguracoesCTe.Geral().ModeloDF()) {
    case TModeloCTe::moCTe:
        if (!Sincrono) {
            wsdl = QStringLiteral("CteRecepcao");
            acao = QStringLiteral("/cteRecepcaoLote");
        } else if (v4) {
            wsdl = QStringLiteral("CTeRecepcaoSincV4");
            acao = QStringLiteral("/cteRecepcao");
        } else {
            wsdl = QStringLiteral("CteRecepcaoSinc");
            acao = QStringLiteral("/cteRecepcaoSinc");
        }
        break;
    case TModeloCTe::moCTeOS:
        wsdl = v4 ? QStringLiteral("CTeRecepcaoOSV4") : QStringLiteral("CteRecepcaoOS");
        acao = v4 ? QStringLiteral("/cteRecepcaoOS") : QStringLiteral("/cteOSRecepcao");
        break;
    case TModeloCTe::moCTeSimp:
        wsdl = QStringLiteral("CTeRecepcaoSimpV4");
        acao = QStringLiteral("/cteRecepcaoSimp");
        break;
    case TModeloCTe::moGTVe:
        wsdl = v4 ? QStringLiteral("CTeRecepcaoGTVeV4") : QStringLiteral("CTeRecepcaoGTVe");
        acao = QStringLiteral("/cteRecepcaoGTVe");
        break;
    }
    Servico = GetUrlWsd() + wsdl;
    SoapAction = Servico + acao;
}

void TCTeRecepcao::DefinirDadosMsg() {
    const int n = m_conhecimentos.Count();
    const bool v4 = FPConfiguracoesCTe.Geral().VersaoDF() == TVersaoCTe::ve400;
    auto umSo = [&](const QString& nome, const QString& plural) {
        if (n > 1)
            GerarException(QStringLiteral("ERRO: Conjunto de %1 transmitidos (máximo de 1 %2) excedido. "
                                          "Quantidade atual: %3")
                               .arg(plural, nome)
                               .arg(n));
    };
    auto primeiro = [&](const QString& elemento) {
        if (n == 0)
            return QString();
        const QString& assinado = m_conhecimentos[0].XMLAssinado();
        return recortar(assinado, QLatin1Char('<') + elemento,
                        QStringLiteral("</") + elemento + QLatin1Char('>'));
    };
    QString msg;
    bool compactar = false;
    switch (FPConfiguracoesCTe.Geral().ModeloDF()) {
    case TModeloCTe::moCTeOS:
        umSo(QStringLiteral("CT-e OS"), QStringLiteral("CT-e OS"));
        msg = primeiro(QStringLiteral("CTeOS"));
        compactar = v4;
        break;
    case TModeloCTe::moCTeSimp:
        umSo(QStringLiteral("CT-e Simplificado"), QStringLiteral("CT-e Simplificado"));
        msg = primeiro(QStringLiteral("CTeSimp"));
        compactar = v4;
        break;
    case TModeloCTe::moGTVe:
        umSo(QStringLiteral("GTV-e"), QStringLiteral("GTV-e"));
        msg = primeiro(QStringLiteral("GTVe"));
        compactar = true;
        break;
    case TModeloCTe::moCTe:
        if (Sincrono) {
            umSo(QStringLiteral("CT-e"), QStringLiteral("CT-e"));
            msg = primeiro(QStringLiteral("CTe"));
            compactar = true;
        } else {
            QString documentos;
            for (int i = 0; i < n; ++i)
                documentos += recortar(m_conhecimentos[i].XMLAssinado(), QStringLiteral("<CTe"),
                                       QStringLiteral("</CTe>"));
            msg = QStringLiteral("<enviCTe xmlns=\"%1\" versao=\"%2\"><idLote>%3</idLote>")
                      .arg(FPOrtaCTe.GetNameSpaceURI(), VersaoServico, OrtaUtil::EscapeXml(Lote.trimmed())) +
                  documentos + QStringLiteral("</enviCTe>");
        }
        break;
    }
    MsgUnZip = msg;
    DadosMsg = compactar ? internal::CompactarGZipBase64(msg) : msg;
    if (DadosMsg.size() > kTamanhoMaximoDados)
        GerarException(
            QStringLiteral("Tamanho do XML de Dados superior a 500 Kbytes. Tamanho atual: %1 Kbytes")
                .arg(DadosMsg.size() / 1024));
    Recibo.clear();
}

bool TCTeRecepcao::TratarResposta() {
    RetWS = SepararResposta({"cteRecepcaoLoteResult", "cteRecepcaoOSResult", "cteOSRecepcaoResult",
                             "cteRecepcaoOSCTResult", "cteRecepcaoSincResult", "CTeRecepcaoGTVeResult",
                             "cteRecepcaoSimpResult", "cteRecepcaoResult"});
    VerificarSemResposta();
    const TModeloCTe modelo = FPConfiguracoesCTe.Geral().ModeloDF();
    if (modelo == TModeloCTe::moCTe && !Sincrono) {
        TretEnvDFe& r = *CTeRetorno;
        r.XmlRetorno = RetWS;
        r.LerXml();
        versao = r.versao;
        TpAmb = r.tpAmb;
        verAplic = r.verAplic;
        cStat = r.cStat;
        xMotivo = r.xMotivo;
        dhRecbto = r.infRec.dhRecbto;
        TMed = r.infRec.tMed;
        cUF = r.cUF;
        Msg = xMotivo;
        Recibo = r.infRec.nRec.trimmed();
        return cStat == 103;
    }

    // A one-document answer is read as a situation answer: its root takes that name.
    QStringList raizes;
    switch (modelo) {
    case TModeloCTe::moCTeOS:
        raizes = {QStringLiteral("retCTeOS"), QStringLiteral("retEnviOS"), QStringLiteral("retConsReciCTe")};
        break;
    case TModeloCTe::moCTeSimp:
        raizes = {QStringLiteral("retCTeSimp")};
        break;
    case TModeloCTe::moGTVe:
        raizes = {QStringLiteral("retGTVe")};
        break;
    case TModeloCTe::moCTe:
        raizes = {QStringLiteral("retCTe")};
        break;
    }
    QString texto = RetWS;
    for (const QString& raiz : raizes) {
        const QRegularExpression re(QStringLiteral("(</?)") + raiz + QStringLiteral("(?=[\\s>/])"),
                                    QRegularExpression::CaseInsensitiveOption);
        if (texto.contains(re)) {
            texto.replace(re, QStringLiteral("\\1retConsSitCTe"));
            break;
        }
    }
    CTeRetornoSincrono = std::make_unique<TRetConsSitCTe>(VersaoServico);
    TRetConsSitCTe& r = *CTeRetornoSincrono;
    r.XmlRetorno = texto;
    r.LerXml();
    versao = r.versao;
    TpAmb = r.tpAmb;
    verAplic = r.verAplic;
    cUF = r.cUF;
    if (modelo == TModeloCTe::moCTe)
        dhRecbto = r.protCTe.dhRecbto;
    cStat = r.protCTe.cStat > 0 ? r.protCTe.cStat : r.cStat;
    xMotivo = r.protCTe.xMotivo.isEmpty() ? r.xMotivo : r.protCTe.xMotivo;
    Msg = xMotivo;
    ArqResp = Recibo.isEmpty() ? QStringLiteral("pro-lot") : QStringLiteral("pro-rec");
    if (!TOrtaCTe::cStatProcessado(r.protCTe.cStat))
        return false;
    Protocolo = r.protCTe.nProt;
    TProtocoloCTe prot;
    prot.chDFe = r.protCTe.chCTe;
    prot.verAplic = r.verAplic;
    prot.tpAmb = r.tpAmb;
    prot.nProt = r.protCTe.nProt;
    prot.digVal = r.protCTe.digVal;
    prot.xMotivo = r.protCTe.xMotivo;
    prot.dhRecbto = r.protCTe.dhRecbto;
    prot.cStat = r.protCTe.cStat;
    prot.XML = r.XMLprotCTe;
    if (!atualizarDocumento(FPOrtaCTe, m_conhecimentos, prot, VersaoServico, false, *this)) {
        Protocolo.clear();
        Msg = xMotivo = respostaDeOutraChave(prot.chDFe);
        return false;
    }
    return true;
}

QString TCTeRecepcao::GerarMsgLog() {
    const TModeloCTe modelo = FPConfiguracoesCTe.Geral().ModeloDF();
    if (modelo == TModeloCTe::moCTe && !Sincrono)
        return QStringLiteral("Versão Layout: ") + versao + kLinha + QStringLiteral("Ambiente: ") +
               dfeConversao::TpAmbToStr(TpAmb) + kLinha + QStringLiteral("Versão Aplicativo: ") + verAplic +
               kLinha + QStringLiteral("Status Código: ") + QString::number(cStat) + kLinha +
               QStringLiteral("Status Descrição: ") + xMotivo + kLinha + QStringLiteral("UF: ") +
               dfeConversao::CUFtoUF(cUF) + kLinha + QStringLiteral("Recibo: ") + Recibo + kLinha +
               QStringLiteral("Recebimento: ") + dataHora(dhRecbto) + kLinha +
               QStringLiteral("Tempo Médio: ") + QString::number(TMed) + kLinha;
    if (!CTeRetornoSincrono)
        return QString();
    const TRetConsSitCTe& r = *CTeRetornoSincrono;
    return QStringLiteral("Versão Layout: ") + r.versao + kLinha + QStringLiteral("Ambiente: ") +
           dfeConversao::TpAmbToStr(r.tpAmb) + kLinha + QStringLiteral("Versão Aplicativo: ") + r.verAplic +
           kLinha + QStringLiteral("Status Código: ") + QString::number(cStat) + kLinha +
           QStringLiteral("Status Descrição: ") + xMotivo + kLinha + QStringLiteral("UF: ") +
           dfeConversao::CUFtoUF(r.cUF) + kLinha + QStringLiteral("dhRecbto: ") +
           dataHora(r.protCTe.dhRecbto) + kLinha + QStringLiteral("chCTe: ") + r.protCTe.chCTe + kLinha;
}

QString TCTeRecepcao::GerarMsgErro(const std::exception&) {
    return QStringLiteral("WebService Retorno:\r\n- Inativo ou Inoperante tente novamente.");
}

QString TCTeRecepcao::GerarPrefixoArquivo() {
    if (FPConfiguracoesCTe.Geral().ModeloDF() != TModeloCTe::moCTeOS && !Sincrono)
        return Lote.trimmed();
    return Recibo.isEmpty() ? Lote.trimmed() : Recibo;
}

// ---- TCTeRetRecepcao

TCTeRetRecepcao::TCTeRetRecepcao(TOrtaCTe& owner, TConhecimentos& conhecimentos)
    : TCTeWebService(owner), Aguardar([](unsigned ms) { QThread::msleep(ms); }),
      m_conhecimentos(conhecimentos) {
    TCTeRetRecepcao::Clear();
}

void TCTeRetRecepcao::Clear() {
    TCTeWebService::Clear();
    FPStatus = TStatusOrtaCTe::stCTeRetRecepcao;
    FPLayout = TLayOutCTe::LayCTeRetRecepcao;
    ArqEnv = QStringLiteral("ped-rec");
    ArqResp = QStringLiteral("pro-rec");
    verAplic.clear();
    cStat = 0;
    xMotivo.clear();
    versao.clear();
    xMsg.clear();
    cMsg = 0;
    TpAmb = FPConfiguracoesCTe.WebServices().Ambiente;
    cUF = FPConfiguracoesCTe.WebServices().UFCodigo();
    // Only the protocols of the last answer stay on the documents.
    if (CTeRetorno) {
        for (const TProtDFeCollectionItem& p : CTeRetorno->ProtDFe) {
            const QString chave = OrtaUtil::OnlyNumber(p.chDFe);
            for (int i = 0; i < m_conhecimentos.Count(); ++i) {
                if (m_conhecimentos[i].NumID() != chave)
                    continue;
                TProcCTe& proc = m_conhecimentos[i].CTe().procCTe;
                proc.verAplic.clear();
                proc.chCTe.clear();
                proc.dhRecbto = QDateTime();
                proc.nProt.clear();
                proc.digVal.clear();
                proc.cStat = 0;
                proc.xMotivo.clear();
            }
        }
    }
    CTeRetorno = std::make_unique<TRetConsReciDFe>(QStringLiteral("CTe"));
}

void TCTeRetRecepcao::InicializarServico() {
    VersaoDF = versaoDoDocumento(m_conhecimentos, FPConfiguracoesCTe.Geral().VersaoDF());
    TCTeWebService::InicializarServico();
}

void TCTeRetRecepcao::DefinirURL() {
    CabecalhoPorVersao();
    TModeloCTe modelo = FPConfiguracoesCTe.Geral().ModeloDF();
    int uf = FPConfiguracoesCTe.WebServices().UFCodigo();
    if (m_conhecimentos.Count() > 0) {
        const TCTe& c = m_conhecimentos[0].CTe();
        bool ok = false;
        const TModeloCTe m = dfeConversaoCTe::StrToModeloCTe(ok, QString::number(c.ide.modelo));
        if (ok)
            modelo = m;
        if (c.ide.tpCTe == TpcteTipoCTe::tcCTeSimp || c.ide.tpCTe == TpcteTipoCTe::tcSubstCTeSimpl)
            modelo = TModeloCTe::moCTeSimp;
        uf = c.ide.cUF;
        if (c.ide.tpAmb != FPConfiguracoesCTe.WebServices().Ambiente)
            throw EOrtaCTeException(QStringLiteral("Ambiente do XML (tpAmb) é diferente do configurado no "
                                                   "Componente (Configuracoes.WebServices.Ambiente)"));
    }
    cUF = uf;
    TpAmb = FPConfiguracoesCTe.WebServices().Ambiente;
    QString siglaUF;
    switch (FPConfiguracoesCTe.Geral().FormaEmissao) {
    case TOrtaTipoEmissao::teSVCRS:
        siglaUF = QStringLiteral("SVC-RS");
        break;
    case TOrtaTipoEmissao::teSVCSP:
        siglaUF = QStringLiteral("SVC-SP");
        break;
    default:
        siglaUF = dfeConversao::CUFtoUF(cUF);
    }
    double versaoNum = dfeConversaoCTe::VersaoCTeToDbl(VersaoDF);
    URL.clear();
    FPOrtaCTe.TOrtaDFe::LerServicoDeParams(dfeConversaoCTe::ModeloCTeToPrefixo(modelo), siglaUF, TpAmb,
                                           dfeConversaoCTe::LayOutToServico(FPLayout), versaoNum, URL);
    VersaoServico = versaoTexto(versaoNum);
}

void TCTeRetRecepcao::DefinirServicoEAction() {
    Servico = GetUrlWsd() + QStringLiteral("CteRetRecepcao");
    SoapAction = Servico + QStringLiteral("/cteRetRecepcao");
}

void TCTeRetRecepcao::DefinirDadosMsg() {
    TConsReciDFe c(VersaoServico, QStringLiteral("CTe"),
                   QStringLiteral("xmlns=\"") + FPOrtaCTe.GetNameSpaceURI() + QLatin1Char('"'));
    c.tpAmb = FPConfiguracoesCTe.WebServices().Ambiente;
    c.nRec = Recibo;
    AjustarOpcoes(c.Gerador.Opcoes);
    c.GerarXML();
    DadosMsg = c.Gerador.ArquivoFormatoXML;
}

bool TCTeRetRecepcao::TratarResposta() {
    RetWS = SepararResposta({"cteRetRecepcaoResult"});
    VerificarSemResposta();
    TRetConsReciDFe& r = *CTeRetorno;
    r.Leitor.Arquivo = RetWS;
    r.LerXML();
    versao = r.versao;
    TpAmb = r.tpAmb;
    verAplic = r.verAplic;
    cStat = r.cStat;
    cUF = r.cUF;
    xMotivo = r.xMotivo;
    cMsg = r.cMsg;
    xMsg = r.xMsg;
    Msg = xMotivo;
    return cStat == 105;
}

bool TCTeRetRecepcao::Executar() {
    FPOrtaCTe.SetStatus(TStatusOrtaCTe::stCTeRetRecepcao);
    ortaga::AoSair ocioso([this] { FPOrtaCTe.SetStatus(TStatusOrtaCTe::stCTeIdle); });
    TWebServicesConf& ws = FPConfiguracoesCTe.WebServices();
    Aguardar(ws.AguardarConsultaRet);
    const unsigned intervalo = qMax(1000u, ws.IntervaloTentativas());
    int tentativas = 0;
    bool emProcessamento = TDFeWebService::Executar();
    while (emProcessamento && tentativas < ws.Tentativas()) {
        ++tentativas;
        Aguardar(intervalo);
        emProcessamento = TDFeWebService::Executar();
    }
    return cStat == 104 && TratarRespostaFinal();
}

bool TCTeRetRecepcao::TratarRespostaFinal() {
    const QList<TProtDFeCollectionItem>& prots = CTeRetorno->ProtDFe;
    if (!prots.isEmpty()) {
        Msg = prots.first().xMotivo;
        xMotivo = Msg;
    }
    for (const TProtDFeCollectionItem& p : prots) {
        TProtocoloCTe prot;
        prot.chDFe = p.chDFe;
        prot.verAplic = p.verAplic;
        prot.tpAmb = p.tpAmb;
        prot.nProt = p.nProt;
        prot.digVal = p.digVal;
        prot.xMotivo = p.xMotivo;
        prot.dhRecbto = p.dhRecbto;
        prot.cStat = p.cStat;
        prot.XML = p.XMLprotDFe;
        atualizarDocumento(FPOrtaCTe, m_conhecimentos, prot, VersaoServico, true, *this);
    }
    bool algum = false, todos = true;
    QString naoConfirmados;
    for (int i = 0; i < m_conhecimentos.Count(); ++i) {
        Conhecimento& c = m_conhecimentos[i];
        if (c.Confirmado()) {
            algum = true;
        } else {
            todos = false;
            naoConfirmados += QString::number(c.CTe().ide.nCT) + QStringLiteral("->") +
                              QString::number(c.cStat()) + QLatin1Char('-') + c.Msg() +
                              QStringLiteral("\r\n");
        }
    }
    if (!todos)
        Msg = QStringLiteral("Conhecimento(s) não confirmados:\r\n") + naoConfirmados;
    if (!prots.isEmpty()) {
        ChaveCTe = prots.first().chDFe;
        Protocolo = prots.first().nProt;
        cStat = prots.first().cStat;
    }
    return algum;
}

QString TCTeRetRecepcao::GerarMsgLog() {
    const TRetConsReciDFe& r = *CTeRetorno;
    return QStringLiteral("Versão Layout: ") + r.versao + kLinha + QStringLiteral("Ambiente: ") +
           dfeConversao::TpAmbToStr(r.tpAmb) + kLinha + QStringLiteral("Versão Aplicativo: ") + r.verAplic +
           kLinha + QStringLiteral("Recibo: ") + r.nRec + kLinha + QStringLiteral("Status Código: ") +
           QString::number(r.cStat) + kLinha + QStringLiteral("Status Descrição: ") + r.xMotivo + kLinha +
           QStringLiteral("UF: ") + dfeConversao::CUFtoUF(r.cUF) + kLinha + QStringLiteral("cMsg: ") +
           QString::number(r.cMsg) + kLinha + QStringLiteral("xMsg: ") + r.xMsg + kLinha;
}

QString TCTeRetRecepcao::GerarMsgErro(const std::exception&) {
    return QStringLiteral("WebService Retorno:\r\n- Inativo ou Inoperante tente novamente.");
}

QString TCTeRetRecepcao::GerarPrefixoArquivo() {
    return Recibo.trimmed();
}

// ---- TCTeRecibo

TCTeRecibo::TCTeRecibo(TOrtaCTe& owner, TConhecimentos& conhecimentos)
    : TCTeWebService(owner), m_conhecimentos(conhecimentos) {
    TCTeRecibo::Clear();
}

void TCTeRecibo::Clear() {
    TCTeWebService::Clear();
    FPStatus = TStatusOrtaCTe::stCTeRecibo;
    FPLayout = TLayOutCTe::LayCTeRetRecepcao;
    ArqEnv = QStringLiteral("ped-rec");
    ArqResp = QStringLiteral("pro-rec");
    verAplic.clear();
    cStat = 0;
    xMotivo.clear();
    versao.clear();
    xMsg.clear();
    cMsg = 0;
    TpAmb = FPConfiguracoesCTe.WebServices().Ambiente;
    cUF = FPConfiguracoesCTe.WebServices().UFCodigo();
    CTeRetorno = std::make_unique<TRetConsReciDFe>(QStringLiteral("CTe"));
}

void TCTeRecibo::InicializarServico() {
    VersaoDF = versaoDoDocumento(m_conhecimentos, FPConfiguracoesCTe.Geral().VersaoDF());
    TCTeWebService::InicializarServico();
}

void TCTeRecibo::DefinirURL() {
    CabecalhoPorVersao();
    TModeloCTe modelo = FPConfiguracoesCTe.Geral().ModeloDF();
    int uf = FPConfiguracoesCTe.WebServices().UFCodigo();
    if (m_conhecimentos.Count() > 0) {
        const TCTe& c = m_conhecimentos[0].CTe();
        bool ok = false;
        const TModeloCTe m = dfeConversaoCTe::StrToModeloCTe(ok, QString::number(c.ide.modelo));
        if (ok)
            modelo = m;
        uf = c.ide.cUF;
        if (c.ide.tpAmb != FPConfiguracoesCTe.WebServices().Ambiente)
            throw EOrtaCTeException(QStringLiteral("Ambiente do XML (tpAmb) é diferente do configurado no "
                                                   "Componente (Configuracoes.WebServices.Ambiente)"));
    }
    cUF = uf;
    TpAmb = FPConfiguracoesCTe.WebServices().Ambiente;
    QString siglaUF = dfeConversao::CUFtoUF(cUF);
    if (FPConfiguracoesCTe.Geral().FormaEmissao == TOrtaTipoEmissao::teSVCRS)
        siglaUF = QStringLiteral("SVC-RS");
    else if (FPConfiguracoesCTe.Geral().FormaEmissao == TOrtaTipoEmissao::teSVCSP)
        siglaUF = QStringLiteral("SVC-SP");
    double versaoNum = dfeConversaoCTe::VersaoCTeToDbl(VersaoDF);
    URL.clear();
    FPOrtaCTe.TOrtaDFe::LerServicoDeParams(dfeConversaoCTe::ModeloCTeToPrefixo(modelo), siglaUF, TpAmb,
                                           dfeConversaoCTe::LayOutToServico(FPLayout), versaoNum, URL);
    VersaoServico = versaoTexto(versaoNum);
}

void TCTeRecibo::DefinirServicoEAction() {
    Servico = GetUrlWsd() + QStringLiteral("CteRetRecepcao");
    SoapAction = Servico + QStringLiteral("/cteRetRecepcao");
}

void TCTeRecibo::DefinirDadosMsg() {
    TConsReciDFe c(VersaoServico, QStringLiteral("CTe"),
                   QStringLiteral("xmlns=\"") + FPOrtaCTe.GetNameSpaceURI() + QLatin1Char('"'));
    c.tpAmb = TpAmb;
    c.nRec = Recibo;
    AjustarOpcoes(c.Gerador.Opcoes);
    c.GerarXML();
    DadosMsg = c.Gerador.ArquivoFormatoXML;
}

bool TCTeRecibo::TratarResposta() {
    RetWS = SepararResposta({"cteRetRecepcaoResult"});
    VerificarSemResposta();
    TRetConsReciDFe& r = *CTeRetorno;
    r.Leitor.Arquivo = RetWS;
    r.LerXML();
    versao = r.versao;
    TpAmb = r.tpAmb;
    verAplic = r.verAplic;
    cStat = r.cStat;
    xMotivo = r.xMotivo;
    cUF = r.cUF;
    xMsg = r.xMsg;
    cMsg = r.cMsg;
    Msg = xMotivo;
    return cStat == 104;
}

QString TCTeRecibo::GerarMsgLog() {
    return QStringLiteral("Versão Layout: ") + versao + kLinha + QStringLiteral("Ambiente: ") +
           dfeConversao::TpAmbToStr(TpAmb) + kLinha + QStringLiteral("Versão Aplicativo: ") + verAplic +
           kLinha + QStringLiteral("Recibo: ") + Recibo + kLinha + QStringLiteral("Status Código: ") +
           QString::number(cStat) + kLinha + QStringLiteral("Status Descrição: ") + xMotivo + kLinha +
           QStringLiteral("UF: ") + dfeConversao::CUFtoUF(cUF) + kLinha;
}

QString TCTeRecibo::GerarMsgErro(const std::exception&) {
    return QStringLiteral("WebService Retorno:\r\n- Inativo ou Inoperante tente novamente.");
}

// ---- TWebServices

TWebServices::TWebServices(TOrtaCTe& AOwner)
    : OrtaCTe(AOwner), StatusServico(std::make_unique<TCTeStatusServico>(AOwner)),
      Enviar(std::make_unique<TCTeRecepcao>(AOwner, AOwner.Conhecimentos())),
      Retorno(std::make_unique<TCTeRetRecepcao>(AOwner, AOwner.Conhecimentos())),
      Recibo(std::make_unique<TCTeRecibo>(AOwner, AOwner.Conhecimentos())),
      Consulta(std::make_unique<TCTeConsulta>(AOwner, AOwner.Conhecimentos())),
      Inutilizacao(std::make_unique<TCTeInutilizacao>(AOwner)),
      ConsultaCadastro(std::make_unique<TCTeConsultaCadastro>(AOwner)),
      EnvEvento(std::make_unique<TCTeEnvEvento>(AOwner, AOwner.EventoCTe())),
      DistribuicaoDFe(std::make_unique<TDistribuicaoDFe>(AOwner)) {}

TWebServices::~TWebServices() = default;

bool TWebServices::Envia(const QString& ALote, bool ASincrono) {
    Enviar->Clear();
    Retorno->Clear();
    Enviar->Lote = ALote;
    Enviar->Sincrono = ASincrono;
    if (!Enviar->Executar())
        OrtaCTe.GerarException(Enviar->Msg);
    if (Enviar->Sincrono && (Enviar->Recibo.trimmed().isEmpty() || Enviar->cStat != 103))
        return true;
    Retorno->Recibo = Enviar->Recibo.trimmed();
    if (!Retorno->Executar())
        OrtaCTe.GerarException(Retorno->Msg);
    return true;
}

bool TWebServices::Envia(qint64 ALote, bool ASincrono) {
    return Envia(QString::number(ALote), ASincrono);
}

bool TWebServices::EnviaOS(const QString& ALote) {
    Enviar->Clear();
    Retorno->Clear();
    Enviar->Lote = ALote;
    if (!Enviar->Executar())
        OrtaCTe.GerarException(Enviar->Msg);
    return true;
}

bool TWebServices::EnviaOS(qint64 ALote) {
    return EnviaOS(QString::number(ALote));
}

} // namespace ortaga::fiscal::cte
