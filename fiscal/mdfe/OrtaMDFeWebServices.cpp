#include "OrtaMDFeWebServices.h"

#include "OrtaDFeUtil.h"
#include "OrtaMDFeInterno.h"
#include "OrtaUtil.h"
#include "xml/dfeConversao.h"

#include <QFile>
#include <QRegularExpression>
#include <zlib.h>

namespace ortaga::fiscal::mdfe {

namespace {

using No = TOrtaXmlNode;
using enum TOrtaTipoCampo;

constexpr qsizetype kMaximoCorpo = 2048 * 1024;

// An answer that is no XML, holds a document type declaration or a status that is not a number: it must not
// pass for a refusal without reason, nor for an authorisation.
const QString kRespostaIlegivel =
    QStringLiteral("A resposta do SEFAZ não pôde ser lida (XML inválido ou recusado).");

// An answer that names another document than the one asked for says nothing of this one.
QString respostaDeOutraChave(const QString& chave) {
    return QStringLiteral("A resposta do SEFAZ é de outra chave (%1): nada foi registrado para este MDFe.")
        .arg(chave);
}

QString ns() {
    return QLatin1String(kNamespaceMDFe);
}

QString codigoAmbiente(TOrtaTipoAmbiente a) {
    return OrtaDFe::Conversao::TipoAmbienteToStr(a);
}

TOrtaTipoAmbiente ambienteResposta(const No& pai) {
    bool ok = false;
    return dfeConversao::StrToTpAmb(ok, texto(pai, "tpAmb"));
}

QString dataBr(const QDateTime& d) {
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) : QString();
}

// gzip (RFC 1952) of the bytes.
QByteArray gzip(const QByteArray& dados) {
    z_stream z{};
    if (deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw EOrtaDFeException(QStringLiteral("Falha ao compactar o MDF-e"));
    QByteArray saida(int(deflateBound(&z, uLong(dados.size()))) + 32, Qt::Uninitialized);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(dados.constData()));
    z.avail_in = uInt(dados.size());
    z.next_out = reinterpret_cast<Bytef*>(saida.data());
    z.avail_out = uInt(saida.size());
    const int r = deflate(&z, Z_FINISH);
    const qsizetype tamanho = qsizetype(z.total_out);
    deflateEnd(&z);
    if (r != Z_STREAM_END)
        throw EOrtaDFeException(QStringLiteral("Falha ao compactar o MDF-e"));
    saida.resize(tamanho);
    return saida;
}

// Keeps the processed document beside the file it was loaded from and under its standard name.
void gravarProcessado(TOrtaMDFe& c, TManifesto& m) {
    const TArquivosConfMDFe& a = c.Configuracoes().Arquivos();
    if (!a.Salvar || (a.SalvarApenasMDFeProcessados && !m.Processado()))
        return;
    QString regravado;
    if (!m.NomeArq().isEmpty() && QFile::exists(m.NomeArq())) {
        c.Gravar(m.NomeArq(), m.XMLOriginal());
        regravado = m.NomeArq();
    }
    if (m.CalcularNomeArquivoCompleto() != regravado)
        m.GravarXML();
}

TManifesto* manifestoDaChave(TManifestos& lista, const QString& chave) {
    const QString digitos = OrtaUtil::OnlyNumber(chave);
    for (int i = 0; i < lista.Count(); ++i)
        if (lista[i].NumID() == digitos)
            return &lista[i];
    return nullptr;
}

} // namespace

QString ExtrairElementoMDFe(const QString& texto, const QString& nome, bool comTags) {
    const QRegularExpression abre(
        QStringLiteral("<([A-Za-z0-9_.-]+:)?%1(\\s[^>]*)?>").arg(QRegularExpression::escape(nome)),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = abre.match(texto);
    if (!m.hasMatch())
        return QString();
    const QString fecha = QStringLiteral("</") + m.captured(1) + nome + QLatin1Char('>');
    const qsizetype fim = texto.indexOf(fecha, m.capturedEnd(), Qt::CaseInsensitive);
    if (fim < 0)
        return QString();
    if (comTags)
        return texto.mid(m.capturedStart(), fim + fecha.size() - m.capturedStart());
    return texto.mid(m.capturedEnd(), fim - m.capturedEnd());
}

// ---- TMDFeWebService

TMDFeWebService::TMDFeWebService(TOrtaMDFe& owner)
    : TDFeWebService(owner), FPOrtaMDFe(owner), ConfiguracoesMDFe(owner.Configuracoes()) {
    HeaderElement = QStringLiteral("mdfeCabecMsg");
    BodyElement = QStringLiteral("mdfeDadosMsg");
    TMDFeWebService::Clear();
}

void TMDFeWebService::Clear() {
    TDFeWebService::Clear();
    Status = TStatusOrtaMDFe::stMDFeIdle;
    if (TDFeSSL* ssl = FPOrtaMDFe.SSLPtr())
        ssl->UseCertificateHTTP = true;
}

void TMDFeWebService::InicializarServico() {
    TDFeWebService::InicializarServico();
    FPOrtaMDFe.SetStatus(Status);
}

void TMDFeWebService::FinalizarServico() {
    FPOrtaMDFe.SetStatus(TStatusOrtaMDFe::stMDFeIdle);
}

void TMDFeWebService::lerServico(const QString& uf, TOrtaTipoAmbiente amb, TVersaoMDFe versaoDF) {
    URL.clear();
    VersaoServico.clear();
    double versao = VersaoMDFeToDbl(versaoDF);
    FPOrtaMDFe.TOrtaDFe::LerServicoDeParams(QStringLiteral("MDFe"), uf, amb, LayOutToServico(Layout), versao,
                                            URL);
    VersaoServico = QString::number(versao, 'f', 2);
}

void TMDFeWebService::DefinirURL() {
    lerServico(ConfiguracoesMDFe.WebServices().UF(), ConfiguracoesMDFe.WebServices().Ambiente,
               ConfiguracoesMDFe.Geral().VersaoDF());
}

void TMDFeWebService::definirServico(const char* elemento, const char* operacao) {
    Servico = ns() + QStringLiteral("/wsdl/") + QLatin1String(elemento);
    SoapAction = Servico + QLatin1Char('/') + QLatin1String(operacao);
}

QString TMDFeWebService::GerarVersaoDadosSoap() {
    if (VersaoServico.isEmpty())
        VersaoServico = FPOrtaMDFe.LerVersaoDeParams(Layout);
    return QStringLiteral("<versaoDados>") + VersaoServico + QStringLiteral("</versaoDados>");
}

QString TMDFeWebService::textoResposta(const QString& conteudo) {
    const QString t = conteudo.trimmed();
    // An answer handed over as escaped text is unescaped once; a raw XML answer is read as it is, so an
    // escaped ampersand inside it stays escaped.
    return t.startsWith(QLatin1String("&lt;")) ? OrtaUtil::UnescapeXml(t) : t;
}

// ---- Situation query messages

QString TConsSitMDFe::GerarXML() const {
    return QStringLiteral("<consSitMDFe xmlns=\"%1\" versao=\"%2\"><tpAmb>%3</tpAmb><xServ>CONSULTAR</xServ>"
                          "<chMDFe>%4</chMDFe></consSitMDFe>")
        .arg(ns(), Versao, codigoAmbiente(tpAmb), chMDFe);
}

TRetConsSitMDFe::TRetConsSitMDFe(const QString& v)
    : protMDFe(v, QStringLiteral("xmlns=\"%1\"").arg(ns()), QStringLiteral("mdfeProc"),
               QStringLiteral("MDFe")) {}

bool TRetConsSitMDFe::LerXml() {
    if (XmlRetorno.isEmpty())
        return false;
    try {
        TOrtaXmlDocument doc;
        doc.loadFromXml(XmlRetorno);
        const No raiz = doc.root();
        if (!raiz)
            return false;
        versao = raiz.attribute(QStringLiteral("versao")).trimmed();
        verAplic = texto(raiz, "verAplic");
        tpAmb = ambienteResposta(raiz);
        cUF = inteiro(raiz, "cUF");
        cStat = LerStatusMDFe(raiz, "cStat");
        xMotivo = texto(raiz, "xMotivo");
        chMDFe = texto(raiz, "chMDFe");
        if (cStat == 100 || cStat == 101 || cStat == 132) {
            if (const No prot = filho(raiz, "protMDFe")) {
                XMLprotMDFe = prot.outerXml();
                if (const No inf = filho(prot, "infProt")) {
                    protMDFe.tpAmb = ambienteResposta(inf);
                    protMDFe.verAplic = texto(inf, "verAplic");
                    protMDFe.chDFe = texto(inf, "chMDFe");
                    protMDFe.dhRecbto = dataHora(inf, "dhRecbto");
                    protMDFe.nProt = texto(inf, "nProt");
                    protMDFe.digVal = texto(inf, "digVal");
                    protMDFe.cStat = LerStatusMDFe(inf, "cStat");
                    protMDFe.xMotivo = texto(inf, "xMotivo");
                    if (const No fisco = filho(inf, "infFisco")) {
                        protMDFe.cMsg = inteiro(fisco, "cMsg");
                        protMDFe.xMsg = texto(fisco, "xMsg");
                    }
                }
                if (const No infra = filho(prot, "procInfraSA")) {
                    procInfraSA.nProtDTe = texto(infra, "nProtDTe");
                    procInfraSA.dhProt = dataHora(infra, "dhProt");
                }
            }
        }
        procEventoMDFe.Clear();
        for (const No& ev : raiz.childNodes(QStringLiteral("procEventoMDFe"))) {
            TRetEventoMDFe& r = procEventoMDFe.New().RetEventoMDFe;
            r.XmlRetorno = ev.outerXml();
            r.XML = r.XmlRetorno;
            r.LerXml();
        }
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// ---- Reception

TMDFeRecepcao::TMDFeRecepcao(TOrtaMDFe& owner, TManifestos& manifestos)
    : TMDFeWebService(owner), m_manifestos(manifestos) {
    TMDFeRecepcao::Clear();
}

void TMDFeRecepcao::Clear() {
    TMDFeWebService::Clear();
    Status = TStatusOrtaMDFe::stMDFeRecepcao;
    Layout = TLayOutMDFe::LayMDFeRecepcaoSinc;
    ArqEnv = QStringLiteral("env-lot");
    ArqResp = QStringLiteral("rec");
    versao.clear();
    verAplic.clear();
    xMotivo.clear();
    Protocolo.clear();
    Recibo.clear();
    MsgUnZip.clear();
    cStat = 0;
    dhRecbto = QDateTime();
    TpAmb = ConfiguracoesMDFe.WebServices().Ambiente;
    cUF = ConfiguracoesMDFe.WebServices().UFCodigo();
    MDFeRetornoSincrono =
        std::make_unique<TRetConsSitMDFe>(VersaoServico.isEmpty() ? QStringLiteral("3.00") : VersaoServico);
}

void TMDFeRecepcao::InicializarServico() {
    Sincrono = true;
    if (m_manifestos.Count() > 0) {
        bool ok = false;
        VersaoDF = DblToVersaoMDFe(ok, m_manifestos[0].MDFe().infMDFe.versao);
    } else {
        VersaoDF = ConfiguracoesMDFe.Geral().VersaoDF();
    }
    TMDFeWebService::InicializarServico();
}

void TMDFeRecepcao::DefinirURL() {
    TOrtaTipoAmbiente configurado = ConfiguracoesMDFe.WebServices().Ambiente;
    if (m_manifestos.Count() > 0) {
        cUF = m_manifestos[0].MDFe().Ide.cUF;
        if (m_manifestos[0].MDFe().Ide.tpAmb != configurado)
            throw EOrtaMDFeException(QStringLiteral("Ambiente do XML (tpAmb) é diferente do configurado no "
                                                    "Componente (Configuracoes.WebServices.Ambiente)"));
    } else {
        cUF = ConfiguracoesMDFe.WebServices().UFCodigo();
    }
    Layout = TLayOutMDFe::LayMDFeRecepcaoSinc;
    TpAmb = configurado;
    lerServico(dfeConversao::CUFtoUF(cUF), TpAmb, VersaoDF);
}

void TMDFeRecepcao::DefinirServicoEAction() {
    definirServico("MDFeRecepcaoSinc", "mdfeRecepcao");
}

void TMDFeRecepcao::DefinirDadosMsg() {
    if (m_manifestos.Count() > 1)
        GerarException(QStringLiteral("ERRO: Conjunto de MDF-e transmitidos (máximo de 1 MDF-e) excedido. "
                                      "Quantidade atual: %1")
                           .arg(m_manifestos.Count()));
    const QString assinado = m_manifestos.Count() > 0 ? m_manifestos[0].XMLAssinado() : QString();
    const qsizetype inicio = assinado.indexOf(QLatin1String("<MDFe"));
    const qsizetype fim = inicio < 0 ? -1 : assinado.indexOf(QLatin1String("</MDFe>"), inicio);
    MsgUnZip = inicio < 0 || fim < 0 ? QString() : assinado.mid(inicio, fim + 7 - inicio);
    DadosMsg = QString::fromLatin1(gzip(MsgUnZip.toUtf8()).toBase64());
    if (DadosMsg.size() > kMaximoCorpo)
        GerarException(
            QStringLiteral("Tamanho do XML de Dados superior a 2048 Kbytes. Tamanho atual: %1 Kbytes")
                .arg(DadosMsg.size() / 1024));
    Recibo.clear();
}

bool TMDFeRecepcao::TratarResposta() {
    RetWS = ExtrairElementoMDFe(RetornoWS, QStringLiteral("mdfeRecepcaoLoteResult"));
    if (RetWS.trimmed().isEmpty())
        RetWS = ExtrairElementoMDFe(RetornoWS, QStringLiteral("mdfeRecepcaoResult"));
    QString copia = textoResposta(RetWS);
    if (copia.contains(QLatin1String("retMDFe"), Qt::CaseInsensitive))
        copia.replace(QStringLiteral("retMDFe"), QStringLiteral("retConsSitMDFe"), Qt::CaseInsensitive);
    MDFeRetornoSincrono = std::make_unique<TRetConsSitMDFe>(VersaoServico);
    TRetConsSitMDFe& r = *MDFeRetornoSincrono;
    r.XmlRetorno = copia;
    if (!r.LerXml()) {
        Msg = xMotivo = kRespostaIlegivel;
        return false;
    }

    versao = r.versao;
    TpAmb = r.tpAmb;
    verAplic = r.verAplic;
    cUF = r.cUF;
    dhRecbto = r.protMDFe.dhRecbto;
    cStat = r.protMDFe.cStat > 0 ? r.protMDFe.cStat : r.cStat;
    xMotivo = r.protMDFe.xMotivo.isEmpty() ? r.xMotivo : r.protMDFe.xMotivo;
    Msg = xMotivo;
    if (r.cStat != 100 || !TOrtaMDFe::cStatProcessado(r.protMDFe.cStat))
        return false;
    Protocolo = r.protMDFe.nProt;
    dhRecbto = r.protMDFe.dhRecbto;

    TManifesto* m = manifestoDaChave(m_manifestos, r.protMDFe.chDFe);
    if (!m) {
        Protocolo.clear();
        Msg = xMotivo = respostaDeOutraChave(r.protMDFe.chDFe);
        return false;
    }
    if (ConfiguracoesMDFe.Geral().ValidarDigest && !r.protMDFe.digVal.isEmpty() &&
        r.protMDFe.digVal != m->MDFe().signature.DigestValue)
        throw EOrtaMDFeException(QStringLiteral("DigestValue do documento %1 não confere.").arg(m->NumID()));
    TProcDFe& p = m->MDFe().procMDFe;
    p.cStat = r.protMDFe.cStat;
    p.chDFe = r.protMDFe.chDFe;
    p.dhRecbto = r.protMDFe.dhRecbto;
    p.nProt = r.protMDFe.nProt;
    p.digVal = r.protMDFe.digVal;
    p.xMotivo = r.protMDFe.xMotivo;
    p.tpAmb = r.tpAmb;
    p.verAplic = r.verAplic;
    TProcDFe proc(VersaoServico, QStringLiteral("xmlns=\"%1\"").arg(ns()), QStringLiteral("mdfeProc"),
                  QStringLiteral("MDFe"));
    proc.XML_DFe = semDeclaracao(m->XMLAssinado());
    proc.XML_prot = r.XMLprotMDFe;
    const QString processado = proc.GerarXML();
    if (!processado.isEmpty())
        m->SetXMLOriginal(processado);
    gravarProcessado(FPOrtaMDFe, *m);
    return true;
}

QString TMDFeRecepcao::GerarMsgLog() {
    const TRetConsSitMDFe* r = MDFeRetornoSincrono.get();
    if (!r)
        return QString();
    return QStringLiteral(
               "Versão Layout: %1 \r\nAmbiente: %2 \r\nVersão Aplicativo: %3 \r\nStatus Código: %4 \r\n"
               "Status Descrição: %5 \r\nUF: %6 \r\ndhRecbto: %7 \r\nchMDFe: %8 \r\n")
        .arg(r->versao, codigoAmbiente(r->tpAmb), r->verAplic, QString::number(r->cStat), r->xMotivo,
             dfeConversao::CUFtoUF(r->cUF), dataBr(r->protMDFe.dhRecbto), r->protMDFe.chDFe);
}

QString TMDFeRecepcao::GerarPrefixoArquivo() {
    ArqResp = QStringLiteral("pro-lot");
    return Lote.trimmed();
}

void TMDFeRetRecepcao::Clear() {
    TMDFeWebService::Clear();
    TpAmb = ConfiguracoesMDFe.WebServices().Ambiente;
    cUF = ConfiguracoesMDFe.WebServices().UFCodigo();
    verAplic.clear();
    cStat = 0;
    xMotivo.clear();
    Recibo.clear();
    Protocolo.clear();
}

// ---- Situation query

TMDFeConsulta::TMDFeConsulta(TOrtaMDFe& owner, TManifestos& manifestos)
    : TMDFeWebService(owner), m_manifestos(manifestos) {
    TMDFeConsulta::Clear();
}

void TMDFeConsulta::Clear() {
    TMDFeWebService::Clear();
    Status = TStatusOrtaMDFe::stMDFeConsulta;
    Layout = TLayOutMDFe::LayMDFeConsulta;
    ArqEnv = QStringLiteral("ped-sit");
    ArqResp = QStringLiteral("sit");
    Protocolo.clear();
    DhRecbto = QDateTime();
    XMotivo.clear();
    versao.clear();
    verAplic.clear();
    cStat = 0;
    RetMDFeDFe.clear();
    TpAmb = ConfiguracoesMDFe.WebServices().Ambiente;
    cUF = ConfiguracoesMDFe.WebServices().UFCodigo();
    protMDFe = std::make_unique<TProcDFe>(QStringLiteral("3.00"), QStringLiteral("xmlns=\"%1\"").arg(ns()),
                                          QStringLiteral("mdfeProc"), QStringLiteral("MDFe"));
    procEventoMDFe.Clear();
    procInfraSA = TProcInfraSA();
}

void TMDFeConsulta::SetMDFeChave(const QString& valor) {
    if (valor == m_chave)
        return;
    const QString digitos = OrtaUtil::OnlyNumber(valor);
    if (!OrtaDFeUtil::ValidarChave(digitos))
        throw EOrtaMDFeException(QStringLiteral("Chave \"%1\" inválida.").arg(valor));
    m_chave = digitos;
}

void TMDFeConsulta::DefinirURL() {
    cUF = OrtaDFeUtil::ExtrairUFChaveAcesso(m_chave);
    TpAmb = m_manifestos.Count() > 0 ? m_manifestos[0].MDFe().Ide.tpAmb
                                     : ConfiguracoesMDFe.WebServices().Ambiente;
    Layout = TLayOutMDFe::LayMDFeConsulta;
    lerServico(dfeConversao::CUFtoUF(cUF), TpAmb, ConfiguracoesMDFe.Geral().VersaoDF());
}

void TMDFeConsulta::DefinirServicoEAction() {
    definirServico("MDFeConsulta", "mdfeConsultaMDF");
}

void TMDFeConsulta::DefinirDadosMsg() {
    TConsSitMDFe c;
    c.tpAmb = TpAmb;
    c.chMDFe = m_chave;
    c.Versao = VersaoServico;
    DadosMsg = c.GerarXML();
}

QString TMDFeConsulta::GerarUFSoap() {
    return QStringLiteral("<cUF>") + QString::number(cUF) + QStringLiteral("</cUF>");
}

QString TMDFeConsulta::GerarPrefixoArquivo() {
    return m_chave.trimmed();
}

bool TMDFeConsulta::TratarResposta() {
    RetWS = ExtrairElementoMDFe(RetornoWS, QStringLiteral("mdfeConsultaMDFResult"));
    TRetConsSitMDFe r(VersaoServico);
    r.XmlRetorno = textoResposta(RetWS);
    if (!r.LerXml()) {
        Msg = XMotivo = kRespostaIlegivel;
        return false;
    }
    versao = r.versao;
    TpAmb = r.tpAmb;
    verAplic = r.verAplic;
    cStat = r.cStat;
    XMotivo = r.xMotivo;
    cUF = r.cUF;
    Msg = XMotivo;
    procInfraSA = r.procInfraSA;
    const QString chaveResposta = OrtaUtil::OnlyNumber(r.protMDFe.chDFe);
    const QString chavePedida = OrtaUtil::OnlyNumber(m_chave);
    if (!chaveResposta.isEmpty() && !chavePedida.isEmpty() && chaveResposta != chavePedida) {
        cStat = 0;
        Msg = XMotivo = respostaDeOutraChave(r.protMDFe.chDFe);
        return false;
    }
    protMDFe->tpAmb = r.protMDFe.tpAmb;
    protMDFe->verAplic = r.protMDFe.verAplic;
    protMDFe->chDFe = r.protMDFe.chDFe;
    protMDFe->dhRecbto = r.protMDFe.dhRecbto;
    protMDFe->nProt = r.protMDFe.nProt;
    protMDFe->digVal = r.protMDFe.digVal;
    protMDFe->cStat = r.protMDFe.cStat;
    protMDFe->xMotivo = r.protMDFe.xMotivo;

    bool cancelado = false, encerrado = false;
    if (r.procEventoMDFe.Count() > 0) {
        procEventoMDFe.Clear();
        for (const TRetEventoMDFeCollectionItem& origem : r.procEventoMDFe) {
            TRetEventoMDFe& copia = procEventoMDFe.New().RetEventoMDFe;
            const TRetEventoMDFe& o = origem.RetEventoMDFe;
            copia.idLote = o.idLote;
            copia.versao = o.versao;
            copia.tpAmb = o.tpAmb;
            copia.verAplic = o.verAplic;
            copia.cOrgao = o.cOrgao;
            copia.cStat = o.cStat;
            copia.xMotivo = o.xMotivo;
            copia.XML = o.XML;
            copia.signature = o.signature;
            copia.InfEvento.Id = o.InfEvento.Id;
            copia.InfEvento.tpAmbiente = o.InfEvento.tpAmbiente;
            copia.InfEvento.CNPJCPF = o.InfEvento.CNPJCPF;
            copia.InfEvento.Chave = o.InfEvento.Chave;
            copia.InfEvento.DataEvento = o.InfEvento.DataEvento;
            copia.InfEvento.TpEvento = o.InfEvento.TpEvento;
            copia.InfEvento.nSeqEvento = o.InfEvento.nSeqEvento;
            copia.InfEvento.VersaoEvento = o.InfEvento.VersaoEvento;
            copia.InfEvento.SetcOrgao(o.InfEvento.cOrgao());
            const TDetEvento& d = o.InfEvento.DetEvento;
            TDetEvento& dc = copia.InfEvento.DetEvento;
            dc.descEvento = d.descEvento;
            dc.nProt = d.nProt;
            dc.xJust = d.xJust;
            dc.xNome = d.xNome;
            dc.CPF = d.CPF;
            dc.cUF = d.cUF;
            dc.cMun = d.cMun;
            dc.dtEnc = d.dtEnc;
            for (const TRetInfEvento& ret : o.retEvento) {
                copia.retEvento.New() = ret;
                if (ret.tpEvento == TOrtaTipoEvento::teCancelamento ||
                    ret.tpEvento == TOrtaTipoEvento::teEncerramento) {
                    (ret.tpEvento == TOrtaTipoEvento::teCancelamento ? cancelado : encerrado) = true;
                    Protocolo = ret.nProt;
                    DhRecbto = ret.dhRegEvento;
                    Msg = ret.xMotivo;
                }
            }
        }
    }
    if (!cancelado && !encerrado && !r.protMDFe.nProt.isEmpty()) {
        Protocolo = r.protMDFe.nProt;
        DhRecbto = r.protMDFe.dhRecbto;
        Msg = r.protMDFe.xMotivo;
    }

    const bool ok = TOrtaMDFe::cStatProcessado(cStat) || TOrtaMDFe::cStatCancelado(cStat) || cStat == 132;
    if (!ok || m_manifestos.Count() == 0)
        return ok;
    TManifesto* m = manifestoDaChave(m_manifestos, m_chave);
    if (!m)
        return ok;
    const bool atualizar = !r.XMLprotMDFe.isEmpty() && !TOrtaMDFe::cStatCancelado(cStat);
    const QString digestDoc = m->MDFe().signature.DigestValue;
    if (ConfiguracoesMDFe.Geral().ValidarDigest && !r.protMDFe.digVal.isEmpty() && !digestDoc.isEmpty() &&
        r.protMDFe.digVal.toUpper() != digestDoc.toUpper())
        throw EOrtaMDFeException(QStringLiteral("DigestValue do documento %1 não confere.").arg(m->NumID()));
    TProcDFe& p = m->MDFe().procMDFe;
    p.cStat = cStat;
    if (!atualizar)
        return ok;
    p.tpAmb = r.tpAmb;
    p.verAplic = r.verAplic;
    p.chDFe = r.chMDFe;
    p.xMotivo = r.xMotivo;
    p.dhRecbto = DhRecbto;
    p.nProt = Protocolo;
    p.digVal = r.protMDFe.digVal;
    TProcDFe proc(VersaoServico, QStringLiteral("xmlns=\"%1\"").arg(ns()), QStringLiteral("mdfeProc"),
                  QStringLiteral("MDFe"));
    proc.XML_DFe = semDeclaracao(m->XMLOriginal());
    proc.XML_prot = r.XMLprotMDFe;
    const QString processado = proc.GerarXML();
    if (!processado.isEmpty())
        m->SetXMLOriginal(processado);

    RetMDFeDFe.clear();
    const qsizetype ini = RetWS.indexOf(QLatin1String("<procEventoMDFe"));
    if (ini >= 0) {
        const qsizetype fim = RetWS.indexOf(QLatin1String("</retConsSitMDFe"), ini);
        const QString eventos = RetWS.mid(ini, fim < 0 ? -1 : fim - ini);
        RetMDFeDFe =
            QStringLiteral("<MDFeDFe><procMDFe versao=\"%1\">%2</procMDFe>"
                           "<procEventoMDFe versao=\"%1\">%3</procEventoMDFe></MDFeDFe>")
                .arg(versao, ExtrairElementoMDFe(m->XMLOriginal(), QStringLiteral("mdfeProc")), eventos);
    }
    const TArquivosConfMDFe& a = ConfiguracoesMDFe.Arquivos();
    if (a.Salvar && (!a.SalvarApenasMDFeProcessados || m->Processado())) {
        if (!RetMDFeDFe.isEmpty()) {
            const QDateTime data = a.EmissaoPathMDFe ? m->MDFe().Ide.dhEmi : QDateTime::currentDateTime();
            QString pasta =
                ConfiguracoesMDFe.Arquivos().GetPathMDFe(data, m->MDFe().Emit.CNPJCPF, m->MDFe().Emit.IE);
            if (!pasta.endsWith(QLatin1Char('/')))
                pasta += QLatin1Char('/');
            FPOrtaMDFe.Gravar(pasta + m_chave + QStringLiteral("-MDFeDFe.xml"), RetMDFeDFe);
        }
        gravarProcessado(FPOrtaMDFe, *m);
    }
    return ok;
}

QString TMDFeConsulta::GerarMsgLog() {
    return QStringLiteral(
               "Versão Layout: %1 \r\nIdentificador: %2 \r\nAmbiente: %3 \r\nVersão Aplicativo: %4 \r\n"
               "Status Código: %5 \r\nStatus Descrição: %6 \r\nUF: %7 \r\nChave Acesso: %8 \r\n"
               "Recebimento: %9 \r\nProtocolo: %10 \r\nDigest Value: %11 \r\n")
        .arg(versao, m_chave, codigoAmbiente(TpAmb), verAplic, QString::number(cStat), XMotivo,
             dfeConversao::CUFtoUF(cUF), m_chave, dataBr(DhRecbto))
        .arg(Protocolo, protMDFe ? protMDFe->digVal : QString());
}

// ---- Event sending

TMDFeEnvEvento::TMDFeEnvEvento(TOrtaMDFe& owner, TEventoMDFe& evento)
    : TMDFeWebService(owner), m_evento(evento) {
    TMDFeEnvEvento::Clear();
}

void TMDFeEnvEvento::Clear() {
    TMDFeWebService::Clear();
    Status = TStatusOrtaMDFe::stMDFeEvento;
    Layout = TLayOutMDFe::LayMDFeEvento;
    ArqEnv = QStringLiteral("ped-eve");
    ArqResp = QStringLiteral("eve");
    cStat = 0;
    xMotivo.clear();
    CNPJ.clear();
    TpAmb = ConfiguracoesMDFe.WebServices().Ambiente;
    EventoRetorno = std::make_unique<TRetEventoMDFe>();
}

void TMDFeEnvEvento::DefinirURL() {
    if (m_evento.Evento.Count() > 0) {
        const TInfEvento& ev = m_evento.Evento[0].InfEvento;
        CNPJ = ev.CNPJCPF;
        TpAmb = ev.tpAmbiente;
    }
    const int uf = m_evento.Evento.Count() > 0
                       ? OrtaDFeUtil::ExtrairUFChaveAcesso(m_evento.Evento[0].InfEvento.Chave)
                       : ConfiguracoesMDFe.WebServices().UFCodigo();
    Layout = TLayOutMDFe::LayMDFeEvento;
    lerServico(dfeConversao::CUFtoUF(uf), TpAmb, ConfiguracoesMDFe.Geral().VersaoDF());
}

void TMDFeEnvEvento::DefinirServicoEAction() {
    definirServico("MDFeRecepcaoEvento", "mdfeRecepcaoEvento");
}

void TMDFeEnvEvento::DefinirDadosMsg() {
    TEventoMDFe envio;
    envio.idLote = idLote;
    TSchemaMDFe schema = TSchemaMDFe::schErro;
    QString elemento;
    for (const TInfEventoCollectionItem& origem : m_evento.Evento) {
        const TInfEvento& o = origem.InfEvento;
        TInfEvento& e = envio.Evento.New().InfEvento;
        e.tpAmbiente = TpAmb;
        e.CNPJCPF = o.CNPJCPF;
        e.Chave = o.Chave;
        e.DataEvento = o.DataEvento;
        e.TpEvento = o.TpEvento;
        e.nSeqEvento = o.nSeqEvento;
        e.VersaoEvento = o.VersaoEvento;
        e.SetcOrgao(o.cOrgao());
        const TDetEvento& d = o.DetEvento;
        TDetEvento& dc = e.DetEvento;
        schema = TSchemaMDFe::schErro;
        elemento.clear();
        switch (o.TpEvento) {
        case TOrtaTipoEvento::teCancelamento:
            dc.nProt = d.nProt;
            dc.xJust = d.xJust;
            schema = TSchemaMDFe::schevCancMDFe;
            elemento = QStringLiteral("evCancMDFe");
            break;
        case TOrtaTipoEvento::teEncerramento:
            dc.nProt = d.nProt;
            dc.dtEnc = d.dtEnc;
            dc.cUF = d.cUF;
            dc.cMun = d.cMun;
            dc.indEncPorTerceiro = d.indEncPorTerceiro;
            schema = TSchemaMDFe::schevEncMDFe;
            elemento = QStringLiteral("evEncMDFe");
            break;
        case TOrtaTipoEvento::teInclusaoCondutor:
            dc.xNome = d.xNome;
            dc.CPF = d.CPF;
            schema = TSchemaMDFe::schevIncCondutorMDFe;
            elemento = QStringLiteral("evIncCondutorMDFe");
            break;
        case TOrtaTipoEvento::teInclusaoDFe:
            dc.nProt = d.nProt;
            dc.cMunCarrega = d.cMunCarrega;
            dc.xMunCarrega = d.xMunCarrega;
            dc.infDoc.Assign(d.infDoc);
            schema = TSchemaMDFe::schevInclusaoDFeMDFe;
            elemento = QStringLiteral("evIncDFeMDFe");
            break;
        case TOrtaTipoEvento::tePagamentoOperacao:
            dc.nProt = d.nProt;
            dc.infViagens = d.infViagens;
            dc.infPag.Assign(d.infPag);
            schema = TSchemaMDFe::schevPagtoOperMDFe;
            elemento = QStringLiteral("evPagtoOperMDFe");
            break;
        case TOrtaTipoEvento::teConfirmaServMDFe:
            dc.nProt = d.nProt;
            schema = TSchemaMDFe::schevConfirmaServMDFe;
            elemento = QStringLiteral("evConfirmaServMDFe");
            break;
        case TOrtaTipoEvento::teAlteracaoPagtoServMDFe:
            dc.nProt = d.nProt;
            if (d.infPag.Count() > 0)
                dc.infPag.New() = d.infPag[0];
            schema = TSchemaMDFe::schevAlteracaoPagtoServMDFe;
            elemento = QStringLiteral("evAlteracaoPagtoServMDFe");
            break;
        default:
            break;
        }
    }
    envio.Versao = VersaoServico;
    AjustarOpcoes(envio.Opcoes());
    envio.TimeZoneConf = ConfiguracoesMDFe.WebServices().TimeZoneConf;
    envio.GerarXml();

    // One signed eventoMDFe per event; the component sends only one.
    QString corpo;
    const QString texto = envio.XmlEnvio;
    const QString fim = QStringLiteral("</eventoMDFe>");
    qsizetype inicio = 0;
    while (true) {
        const qsizetype p = texto.indexOf(fim, inicio);
        if (p < 0)
            break;
        AssinarXML(texto.mid(inicio, p + fim.size() - inicio), QStringLiteral("eventoMDFe"),
                   QStringLiteral("infEvento"), QStringLiteral("Falha ao assinar o Envio de Evento "));
        corpo += semDeclaracao(DadosMsg);
        inicio = p + fim.size();
    }
    DadosMsg = corpo;

    const double versao = VersaoServico.toDouble();
    QString erro;
    bool valido = FPOrtaMDFe.SSL().Validar(
        DadosMsg, FPOrtaMDFe.GerarNomeArqSchema(TLayOutMDFe::LayMDFeEvento, versao), erro);
    if (valido && !elemento.isEmpty()) {
        const QString detalhe =
            ExtrairElementoMDFe(ExtrairElementoMDFe(DadosMsg, QStringLiteral("detEvento")), elemento);
        const QString checagem =
            QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><%1 xmlns=\"%2\">%3</%1>")
                .arg(elemento, ns(), detalhe.trimmed());
        valido =
            FPOrtaMDFe.SSL().Validar(checagem, FPOrtaMDFe.GerarNomeArqSchemaEvento(schema, versao), erro);
    }
    if (!valido)
        throw EOrtaMDFeException(QStringLiteral("Falha na validação dos dados do Evento: ") + erro);

    for (int i = 0; i < envio.Evento.Count() && i < m_evento.Evento.Count(); ++i)
        m_evento.Evento[i].InfEvento.Id = envio.Evento[i].InfEvento.Id;
}

QString TMDFeEnvEvento::GerarPrefixoArquivo() {
    return QString::number(idLote);
}

bool TMDFeEnvEvento::TratarResposta() {
    m_evento.idLote = idLote;
    RetWS = ExtrairElementoMDFe(RetornoWS, QStringLiteral("mdfeRecepcaoEventoResult"));
    EventoRetorno = std::make_unique<TRetEventoMDFe>();
    EventoRetorno->XmlRetorno = textoResposta(RetWS);
    if (!EventoRetorno->LerXml()) {
        Msg = xMotivo = kRespostaIlegivel;
        return false;
    }
    cStat = EventoRetorno->cStat;
    xMotivo = EventoRetorno->xMotivo;
    TpAmb = EventoRetorno->tpAmb;
    Msg = xMotivo;
    if (cStat != 135 && cStat != 136)
        return false;

    const QString v =
        QLatin1Char('"') + FPOrtaMDFe.LerVersaoDeParams(TLayOutMDFe::LayMDFeEvento) + QLatin1Char('"');
    const QString infEnviado = ExtrairElementoMDFe(DadosMsg, QStringLiteral("infEvento"), true);
    const QString assinatura = ExtrairElementoMDFe(DadosMsg, QStringLiteral("Signature"));
    const QString infResposta = ExtrairElementoMDFe(RetWS, QStringLiteral("infEvento"), true);
    for (TInfEventoCollectionItem& item : m_evento.Evento) {
        TRetInfEvento* ret = nullptr;
        for (TRetInfEvento& r : EventoRetorno->retEvento)
            if (r.chMDFe == item.InfEvento.Chave) {
                ret = &r;
                break;
            }
        if (!ret) {
            Msg = xMotivo = respostaDeOutraChave(
                EventoRetorno->retEvento.Count() > 0 ? EventoRetorno->retEvento[0].chMDFe : QString());
            return false;
        }
        TRetInfEvento& destino = item.RetInfEvento;
        destino.chMDFe = ret->chMDFe;
        destino.tpEvento = ret->tpEvento;
        destino.tpAmb = ret->tpAmb;
        destino.nProt = ret->nProt;
        destino.dhRegEvento = ret->dhRegEvento;
        destino.cStat = ret->cStat;
        destino.xMotivo = ret->xMotivo;

        const QString proc =
            QStringLiteral("<procEventoMDFe versao=%1 xmlns=\"%2\"><eventoMDFe versao=%1>%3"
                           "<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\">%4</Signature>"
                           "</eventoMDFe><retEventoMDFe versao=%1>%5</retEventoMDFe></procEventoMDFe>")
                .arg(v, ns(), infEnviado, assinatura, infResposta);
        // The processed event is the proof of the cancellation or closing: it is always kept on disk.
        const QString pasta = ConfiguracoesMDFe.Arquivos().GetPathEvento(
            m_evento.Evento[0].InfEvento.TpEvento, item.InfEvento.CNPJCPF);
        QString arquivo = pasta;
        if (!arquivo.endsWith(QLatin1Char('/')))
            arquivo += QLatin1Char('/');
        arquivo += OrtaUtil::OnlyNumber(item.InfEvento.Id) + QStringLiteral("-procEventoMDFe.xml");
        if (FPOrtaMDFe.Gravar(arquivo, proc)) {
            ret->NomeArquivo = arquivo;
            destino.NomeArquivo = arquivo;
        }
        ret->XML = proc;
        destino.XML = proc;
    }
    return true;
}

QString TMDFeEnvEvento::GerarMsgLog() {
    const TRetEventoMDFe* r = EventoRetorno.get();
    if (!r)
        return QString();
    QString s =
        QStringLiteral(
            "Versão Layout: %1 \r\nAmbiente: %2 \r\nVersão Aplicativo: %3 \r\nStatus Código: %4 \r\n"
            "Status Descrição: %5 \r\n")
            .arg(r->versao, codigoAmbiente(r->tpAmb), r->verAplic, QString::number(r->cStat), r->xMotivo);
    if (r->retEvento.Count() > 0)
        s += QStringLiteral("Recebimento: %1 \r\n").arg(dataBr(r->retEvento[0].dhRegEvento));
    return s;
}

// ---- Not-closed query

QString TConsMDFeNaoEnc::GerarXML() const {
    const QString digitos = OrtaUtil::OnlyNumber(CNPJCPF);
    const QString doc = digitos.size() == 14 ? QStringLiteral("<CNPJ>%1</CNPJ>").arg(digitos)
                                             : QStringLiteral("<CPF>%1</CPF>").arg(digitos);
    return QStringLiteral("<consMDFeNaoEnc xmlns=\"%1\" versao=\"%2\"><tpAmb>%3</tpAmb>"
                          "<xServ>CONSULTAR NÃO ENCERRADOS</xServ>%4</consMDFeNaoEnc>")
        .arg(ns(), Versao, codigoAmbiente(tpAmb), doc);
}

bool TRetConsMDFeNaoEnc::LerXml() {
    if (XmlRetorno.isEmpty())
        return false;
    try {
        TOrtaXmlDocument doc;
        doc.loadFromXml(XmlRetorno);
        const No raiz = doc.root();
        if (!raiz)
            return true;
        versao = raiz.attribute(QStringLiteral("versao")).trimmed();
        verAplic = texto(raiz, "verAplic");
        tpAmb = ambienteResposta(raiz);
        cUF = inteiro(raiz, "cUF");
        cStat = LerStatusMDFe(raiz, "cStat");
        xMotivo = texto(raiz, "xMotivo");
        InfMDFe.Clear();
        for (const No& inf : raiz.childNodes(QStringLiteral("infMDFe"))) {
            TRetInfMDFeCollectionItem& item = InfMDFe.New();
            item.chMDFe = texto(inf, "chMDFe");
            item.nProt = texto(inf, "nProt");
        }
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

TMDFeConsultaMDFeNaoEnc::TMDFeConsultaMDFeNaoEnc(TOrtaMDFe& owner) : TMDFeWebService(owner) {
    TMDFeConsultaMDFeNaoEnc::Clear();
}

void TMDFeConsultaMDFeNaoEnc::Clear() {
    TMDFeWebService::Clear();
    Status = TStatusOrtaMDFe::stMDFeConsulta;
    Layout = TLayOutMDFe::LayMDFeConsNaoEnc;
    ArqEnv = QStringLiteral("ped-cons");
    ArqResp = QStringLiteral("cons");
    tpAmb = ConfiguracoesMDFe.WebServices().Ambiente;
    cUF = ConfiguracoesMDFe.WebServices().UFCodigo();
    versao.clear();
    verAplic.clear();
    cStat = 0;
    xMotivo.clear();
    InfMDFe.Clear();
    RetConsMDFeNaoEnc = std::make_unique<TRetConsMDFeNaoEnc>();
}

void TMDFeConsultaMDFeNaoEnc::DefinirURL() {
    Layout = TLayOutMDFe::LayMDFeConsNaoEnc;
    TMDFeWebService::DefinirURL();
}

void TMDFeConsultaMDFeNaoEnc::DefinirServicoEAction() {
    definirServico("MDFeConsNaoEnc", "mdfeConsNaoEnc");
}

void TMDFeConsultaMDFeNaoEnc::DefinirDadosMsg() {
    TConsMDFeNaoEnc c;
    c.tpAmb = ConfiguracoesMDFe.WebServices().Ambiente;
    c.CNPJCPF = OrtaUtil::OnlyNumber(CNPJCPF);
    c.Versao = VersaoServico;
    DadosMsg = c.GerarXML();
}

bool TMDFeConsultaMDFeNaoEnc::TratarResposta() {
    RetWS = ExtrairElementoMDFe(RetornoWS, QStringLiteral("mdfeConsNaoEncResult"));
    RetConsMDFeNaoEnc = std::make_unique<TRetConsMDFeNaoEnc>();
    RetConsMDFeNaoEnc->XmlRetorno = textoResposta(RetWS);
    if (!RetConsMDFeNaoEnc->LerXml()) {
        Msg = xMotivo = kRespostaIlegivel;
        return false;
    }
    const TRetConsMDFeNaoEnc& r = *RetConsMDFeNaoEnc;
    versao = r.versao;
    tpAmb = r.tpAmb;
    verAplic = r.verAplic;
    cStat = r.cStat;
    xMotivo = r.xMotivo;
    cUF = r.cUF;
    Msg = xMotivo;
    InfMDFe.Assign(r.InfMDFe);
    return cStat == 111 || cStat == 112;
}

QString TMDFeConsultaMDFeNaoEnc::GerarMsgLog() {
    return QStringLiteral(
               "Versão Layout: %1 \r\nAmbiente: %2 \r\nVersão Aplicativo: %3 \r\nStatus Código: %4 \r\n"
               "Status Descrição: %5 \r\nUF: %6 \r\n")
        .arg(versao, codigoAmbiente(tpAmb), verAplic, QString::number(cStat), xMotivo,
             dfeConversao::CUFtoUF(cUF));
}

QString TMDFeConsultaMDFeNaoEnc::GerarMsgErro(const std::exception& e) {
    return QStringLiteral(
               "WebService Consulta MDF-e nao Encerradas:\r\n- Inativo ou Inoperante tente novamente.\r\n") +
           ortaga::mensagemDe(e);
}

// ---- TWebServices

TWebServices::TWebServices(TOrtaMDFe& owner)
    : OrtaMDFe(owner), Enviar(std::make_unique<TMDFeRecepcao>(owner, owner.Manifestos())),
      Retorno(std::make_unique<TMDFeRetRecepcao>(owner)),
      Consulta(std::make_unique<TMDFeConsulta>(owner, owner.Manifestos())),
      EnvEvento(std::make_unique<TMDFeEnvEvento>(owner, owner.EventoMDFe())),
      ConsMDFeNaoEnc(std::make_unique<TMDFeConsultaMDFeNaoEnc>(owner)) {}

TWebServices::~TWebServices() = default;

bool TWebServices::Envia(const QString& ALote, bool ASincrono) {
    Enviar->Clear();
    Retorno->Clear();
    Enviar->Lote = ALote;
    Enviar->Sincrono = ASincrono;
    const bool ok = Enviar->Executar();
    Retorno->TpAmb = Enviar->TpAmb;
    Retorno->verAplic = Enviar->verAplic;
    Retorno->cStat = Enviar->cStat;
    Retorno->xMotivo = Enviar->xMotivo;
    Retorno->cUF = Enviar->cUF;
    Retorno->Msg = Enviar->Msg;
    Retorno->Recibo = Enviar->Recibo;
    Retorno->Protocolo = Enviar->Protocolo;
    if (!ok)
        OrtaMDFe.GerarException(Enviar->Msg);
    return true;
}

bool TWebServices::ConsultaMDFeNaoEnc(const QString& cnpjcpf) {
    ConsMDFeNaoEnc->CNPJCPF = cnpjcpf;
    if (!ConsMDFeNaoEnc->Executar())
        OrtaMDFe.GerarException(ConsMDFeNaoEnc->Msg);
    return true;
}

} // namespace ortaga::fiscal::mdfe
