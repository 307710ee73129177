/*
 * Holds NF-e documents and takes each one from its data to signed, validated, stored and
 * authorised text. A NotaFiscal owns one TNFe model, on which its writer and its reader both work.
 * GerarXML turns the model into text, Assinar signs it and copies the signature back into the
 * model, Validar checks it against the schema, and ReceberProtocolo wraps it with the authority's
 * protocol. The original text, the signed text and the tree's generation number describe one state
 * and must change together. TNotasFiscais owns the documents, cuts them out of files and finds
 * them by key.
 */
#include "OrtaNFeNotasFiscais.h"

#include "Guarda.h"

#include "OrtaDFeUtil.h"
#include "OrtaUtil.h"
#include "xml/OrtaXmlDom.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>

namespace ortaga::fiscal::nfe {

namespace {

// Folder part of a path, with its trailing separator; empty when the path names no folder.
QString parteDaPasta(const QString& caminho) {
    // /a/b.xml gives /a/ here and b.xml in parteDoNome, so the two parts together rebuild the
    // path.
    const qsizetype barra = caminho.lastIndexOf(QLatin1Char('/'));
    return barra < 0 ? QString() : caminho.left(barra + 1);
}

// Without a slash lastIndexOf gives -1, and mid(0) returns the whole text as the name.
QString parteDoNome(const QString& caminho) {
    return caminho.mid(caminho.lastIndexOf(QLatin1Char('/')) + 1);
}

// The text without a leading XML declaration.
QString semDeclaracaoInicial(const QString& xml) {
    // Blanks are skipped only to find the declaration. A text without one, or with one that is
    // never closed, comes back unchanged, blanks included.
    qsizetype i = 0;
    while (i < xml.size() && xml[i].isSpace())
        ++i;
    if (!QStringView(xml).mid(i).startsWith(QLatin1String("<?xml")))
        return xml;
    const qsizetype fim = xml.indexOf(QLatin1String("?>"), i);
    return fim < 0 ? xml : xml.mid(fim + 2);
}

// Encoding named by the XML declaration at the start of the bytes; empty when none is named.
QByteArray codificacaoDeclarada(const QByteArray& bytes) {
    if (!bytes.trimmed().startsWith("<?xml"))
        return {};
    // The search ends with the declaration, or after 200 bytes when it is not closed, so an
    // encoding= further on in the document is not picked up. Reading the bytes as Latin-1 lets the
    // expression run before the real encoding is known.
    const qsizetype fim = bytes.indexOf("?>");
    static const QRegularExpression re(QStringLiteral("encoding\\s*=\\s*[\"']([A-Za-z0-9._-]+)[\"']"));
    const auto m = re.match(QString::fromLatin1(bytes.left(fim < 0 ? 200 : fim)));
    return m.hasMatch() ? m.captured(1).toLatin1() : QByteArray();
}

} // namespace

// ---- NotaFiscal

NotaFiscal::NotaFiscal(TNotasFiscais& Collection)
    : m_colecao(Collection), m_nfe(std::make_unique<TNFe>()),
      m_writer(std::make_unique<TNFeXmlWriter>(*m_nfe)), m_reader(m_nfe.get()) {
    // These defaults go in before the caller fills the model. The writer and the reader were both
    // given m_nfe, so it has to be constructed before them and outlive their use of it.
    TConfiguracoesNFe& c = Configuracoes();
    TNFe& nfe = *m_nfe;
    nfe.Ide.tpNF = TTipoNFe::tnSaida;
    nfe.Ide.indPag = TpcnIndicadorPagamento::ipVista;
    nfe.Ide.verProc = QStringLiteral("OrtaNFe");
    nfe.Emit.EnderEmit.xPais = QStringLiteral("BRASIL");
    nfe.Emit.EnderEmit.cPais = 1058;
    nfe.Emit.EnderEmit.nro = QStringLiteral("SEM NUMERO");
    nfe.Dest.EnderDest.xPais = QStringLiteral("BRASIL");
    nfe.Dest.EnderDest.cPais = 1058;
    nfe.Ide.modelo = c.Geral().ModeloDFCodigo();
    // Kept as a decimal with two places: version 4.00 has the raw value 400, the scale on which
    // gerarQRCodeNFCe compares.
    nfe.infNFe.Versao = ortaga::Decimal<2>::fromDouble(dfeConversaoNFe::VersaoDFToDbl(c.Geral().VersaoDF()));
    nfe.Ide.tpAmb = c.WebServices().Ambiente;
    nfe.Ide.tpEmis = c.Geral().FormaEmissao;
    if (TOrtaDFeDANFeReport* danfe = componente().DANFE())
        nfe.Ide.tpImp = danfe->TipoDANFE();
}

NotaFiscal::~NotaFiscal() = default;

TOrtaNFe& NotaFiscal::componente() {
    return m_colecao.OrtaNFe();
}

TConfiguracoesNFe& NotaFiscal::Configuracoes() {
    return m_colecao.Configuracoes();
}

QString NotaFiscal::GerarXML() {
    // Noted before the writer runs, because the key may be recomputed there; the comparison
    // further down decides whether the file name follows.
    const QString idAnterior = m_nfe->infNFe.ID;
    TConfiguracoesNFe& c = Configuracoes();
    // The options are copied at each generation, so a setting changed since the last one takes
    // effect.
    TNFeXmlWriterOptions& op = m_writer->Opcoes();
    op.FormatoAlerta = c.Geral().FormatoAlerta();
    op.RetirarAcentos = c.Geral().RetirarAcentos;
    op.RetirarEspacos = c.Geral().RetirarEspacos;
    op.IdentarXML = c.Geral().IdentarXML;
    op.NormatizarMunicipios = c.Arquivos().NormatizarMunicipios;
    op.PathArquivoMunicipios = c.Arquivos().PathArquivoMunicipios;
    op.CamposFatObrigatorios = c.Geral().CamposFatObrigatorios;
    op.ForcarGerarTagRejeicao938 = c.Geral().ForcarGerarTagRejeicao938;
    op.ForcarGerarTagRejeicao906 = c.Geral().ForcarGerarTagRejeicao906;
    op.QuebraLinha = c.WebServices().QuebradeLinha;
    op.TimeZoneConf = c.WebServices().TimeZoneConf;
    m_writer->IdCSRT = c.RespTec().IdCSRT;
    m_writer->CSRT = c.RespTec().CSRT;
    m_writer->GerarXml();
    // SetXMLOriginal zeroes m_geracaoDoTexto, so the tree's number is noted after it; in the
    // reverse order Validar would never reuse the tree. A model that already holds a signature
    // gives signed text here, which fills m_xmlAssinado again.
    SetXMLOriginal(m_writer->Document().xml());
    m_geracaoDoTexto = m_writer->Document().geracao();
    // A recomputed key moves the file along, in the same folder.
    if (!m_nomeArq.isEmpty() && m_nfe->infNFe.ID != idAnterior)
        m_nomeArq = CalcularNomeArquivoCompleto(QString(), parteDaPasta(m_nomeArq));
    m_alertas = m_writer->ListaDeAlertas.join(QLatin1Char('\n'));
    return m_xmlOriginal;
}

// The closing GerarXML rewrites the whole text from the model, so the signature must already be
// there; Assinar calls this after LerSignature for that reason. The address for consulting the key
// is added from version 4.00 on.
void NotaFiscal::gerarQRCodeNFCe() {
    TOrtaNFe& c = componente();
    m_nfe->infNFeSupl.qrCode = c.GetURLQRCode(*m_nfe);
    if (m_nfe->infNFe.Versao.raw() >= 400)
        m_nfe->infNFeSupl.urlChave =
            c.GetURLConsultaNFCe(m_nfe->Ide.cUF, m_nfe->Ide.tpAmb, m_nfe->infNFe.Versao.toDouble());
    // The supplement lies outside infNFe: the signature written from the model stays valid.
    GerarXML();
}

void NotaFiscal::Assinar() {
    TOrtaNFe& c = componente();
    // Whatever a before-signing hook does, the certificate must belong to the issuer.
    c.SSL().ValidarCNPJCertificado(m_nfe->Emit.CNPJCPF);
    // Signing starts from fresh text, so changes made to the model since the last generation are
    // included.
    GerarXML();
    if (c.SSL().AntesDeAssinar) {
        // The hook works on the text: what it gives back is read again.
        const QString assinado =
            c.SSL().Assinar(m_xmlOriginal, QStringLiteral("NFe"), QStringLiteral("infNFe"));
        m_xmlAssinado = assinado;
        m_xmlOriginal = assinado;
        // The writer's tree was built before the hook changed the text and no longer stands for
        // it; zero sends Validar to the text itself.
        m_geracaoDoTexto = 0;
        TOrtaXmlDocument doc;
        doc.loadFromXml(assinado);
        OrtaXmlBase::LerSignature(doc.root().findDescendant(QStringLiteral("Signature")), m_nfe->signature);
    } else {
        // The tree just built is signed where it stands and keeps standing for the signed text.
        TOrtaXmlDocument& arvore = m_writer->Document();
        const QString assinado =
            c.SSL().Assinar(arvore, m_xmlOriginal, QStringLiteral("NFe"), QStringLiteral("infNFe"));
        m_xmlAssinado = assinado;
        m_xmlOriginal = assinado;
        // Read again after the signing, which works on this very tree; the number noted by
        // GerarXML belongs to the unsigned state.
        m_geracaoDoTexto = arvore.geracao();
        // With the signature in the model, a later GerarXML reproduces the signed text.
        // AssinarEValidarSeMudou depends on this to recognise an unchanged document.
        OrtaXmlBase::LerSignature(arvore.root().findDescendant(QStringLiteral("Signature")),
                                  m_nfe->signature);
    }
    // Placed after the signature and before saving, so the stored NFC-e carries both the signature
    // and the QR code.
    if (m_nfe->Ide.modelo == 65)
        gerarQRCodeNFCe();
    const TArquivosConfNFe& arquivos = Configuracoes().Arquivos();
    // With SalvarApenasNFeProcessadas nothing is written yet; ReceberProtocolo writes the file
    // once the document is confirmed.
    if (arquivos.Salvar && !arquivos.SalvarApenasNFeProcessadas)
        c.Gravar(m_nomeArq.isEmpty() ? CalcularNomeArquivoCompleto() : m_nomeArq, m_xmlAssinado);
}

const QString& NotaFiscal::XMLAssinado() {
    // The first call on an unsigned document does all that Assinar does: certificate check,
    // regeneration and, by the settings, a saved file.
    if (m_xmlAssinado.isEmpty())
        Assinar();
    return m_xmlAssinado;
}

bool NotaFiscal::arvoreDoTexto() const {
    // Zero means that no tree belongs to the text. Otherwise the number noted with the text must
    // still be the tree's current one.
    return m_geracaoDoTexto != 0 && m_geracaoDoTexto == m_writer->Document().geracao();
}

void NotaFiscal::SetXMLOriginal(const QString& AValue) {
    // Text set here may come from anywhere, so the link to the tree is cut; GerarXML restores it
    // for its own text. An unsigned text empties m_xmlAssinado, so the signed form of earlier
    // content does not linger.
    m_geracaoDoTexto = 0;
    m_xmlOriginal = AValue;
    m_xmlAssinado = OrtaDFeUtil::XmlEstaAssinado(AValue) ? AValue : QString();
}

void NotaFiscal::Validar() {
    TOrtaNFe& c = componente();
    const QString texto = m_xmlAssinado.isEmpty() ? m_xmlOriginal : m_xmlAssinado;
    bool ok = false;
    const TpcnVersaoDF versao = dfeConversaoNFe::DblToVersaoDF(ok, m_nfe->infNFe.Versao.toDouble());
    const TpcnModeloDF modelo = m_nfe->Ide.modelo == 65 ? TpcnModeloDF::moNFCe : TpcnModeloDF::moNFe;
    const TLayOut layout = c.EhAutorizacao(versao, modelo, m_nfe->Ide.cUF) ? TLayOut::LayNfeAutorizacao
                                                                           : TLayOut::LayNfeRecepcao;
    // After ReceberProtocolo the text is an nfeProc, so the NFe is cut out before the schema
    // check. The tree can stand in for the text only when the cut equals the whole text; otherwise
    // the cut itself is validated.
    const QString documento = OrtaDFeUtil::ObterDFeXML(texto, QStringLiteral("NFe"), c.GetNameSpaceURI());
    QString erro;
    bool valido = false;
    if (documento.isEmpty())
        erro = QStringLiteral("NFe não encontrada no XML");
    else if (documento == texto && arvoreDoTexto()) // the tree the text was made from
        valido = c.SSL().Validar(m_writer->Document(),
                                 c.GerarNomeArqSchema(layout, m_nfe->infNFe.Versao.toDouble()), erro);
    else
        valido =
            c.SSL().Validar(documento, c.GerarNomeArqSchema(layout, m_nfe->infNFe.Versao.toDouble()), erro);
    if (valido) {
        // Lets AssinarEValidarSeMudou skip a second validation of the same text.
        m_textoValidado = texto;
        return;
    }
    // The short message holds the number and the writer's alerts, the complete one adds the schema
    // error. Both are kept; ExibirErroSchema chooses which one is thrown.
    m_erroValidacao =
        QStringLiteral("Falha na validação dos dados da nota: %1\r\n%2").arg(m_nfe->Ide.nNF).arg(m_alertas);
    m_erroValidacaoCompleto = m_erroValidacao + QStringLiteral("\r\n") + erro;
    throw EOrtaNFeException(Configuracoes().Geral().ExibirErroSchema ? m_erroValidacaoCompleto
                                                                     : m_erroValidacao);
}

void NotaFiscal::AssinarEValidarSeMudou() {
    // A before-signing hook may write another text than the model's: that one is always signed again.
    if (m_xmlAssinado.isEmpty() || componente().SSL().AntesDeAssinar) {
        Assinar();
        Validar();
        return;
    }
    // A copy is needed, because GerarXML replaces m_xmlAssinado. If an item's value changed, the
    // text comes out different and is signed and validated again; an unchanged text is validated
    // only if that has not been done yet.
    const QString assinado = m_xmlAssinado;
    // The model writes its signature too: the same text means nothing was changed since the signing.
    GerarXML();
    if (m_xmlAssinado != assinado) {
        Assinar();
        Validar();
    } else if (m_textoValidado != m_xmlAssinado) {
        Validar();
    }
}

bool NotaFiscal::LerXML(const QString& AXML) {
    // The text is stored before reading and stays stored when the reader returns false.
    SetXMLOriginal(AXML);
    m_reader.Arquivo = m_xmlOriginal;
    return m_reader.LerXml();
}

QString NotaFiscal::CalcularNomeArquivo() const {
    const QString chave = NumID();
    // Without a key every such file would be called -nfe.xml and they would overwrite one another.
    if (chave.isEmpty())
        throw EOrtaNFeException(QStringLiteral("ID Inválido. Impossível Salvar XML"));
    return chave + QStringLiteral("-nfe.xml");
}

QString NotaFiscal::CalcularPathArquivo() {
    TArquivosConfNFe& arquivos = Configuracoes().Arquivos();
    // By issue date the folder is the same on any day; by the current date a later call may give
    // another one.
    const QDateTime data = arquivos.EmissaoPathNFe ? m_nfe->Ide.dEmi : QDateTime::currentDateTime();
    QString pasta = arquivos.GetPathNFe(data, m_nfe->Emit.CNPJCPF, m_nfe->Emit.IE, m_nfe->Ide.modelo);
    if (!pasta.endsWith(QLatin1Char('/')))
        pasta += QLatin1Char('/');
    return pasta;
}

QString NotaFiscal::CalcularNomeArquivoCompleto(QString NomeArquivo, QString PathArquivo) {
    if (NomeArquivo.isEmpty())
        NomeArquivo = CalcularNomeArquivo();
    // A name with a slash counts as a complete path and PathArquivo is ignored: /x/a.xml stays as
    // it is, while a.xml with folder /x becomes /x/a.xml.
    if (NomeArquivo.contains(QLatin1Char('/')))
        return NomeArquivo;
    if (PathArquivo.isEmpty())
        PathArquivo = CalcularPathArquivo();
    else if (!PathArquivo.endsWith(QLatin1Char('/')))
        PathArquivo += QLatin1Char('/');
    return PathArquivo + NomeArquivo;
}

bool NotaFiscal::GravarXML(const QString& NomeArquivo, const QString& PathArquivo) {
    if (m_xmlOriginal.isEmpty())
        GerarXML();
    // The name is kept for later: Assinar and ReceberProtocolo write to the same file again.
    m_nomeArq = CalcularNomeArquivoCompleto(NomeArquivo, PathArquivo);
    return componente().Gravar(m_nomeArq, m_xmlOriginal);
}

bool NotaFiscal::GravarStream(QByteArray& AStream) {
    if (m_xmlOriginal.isEmpty())
        GerarXML();
    // The current text is what goes out, so after a confirmed protocol the bytes hold the nfeProc.
    AStream = m_xmlOriginal.toUtf8();
    return true;
}

void NotaFiscal::EnviarEmail(const QString& sPara, const QString& sAssunto, const QStringList& sMensagem,
                             bool EnviaPDF, const QStringList& sCC, const QStringList& Anexos,
                             const QStringList& sReplyTo, bool ManterPDFSalvo, const QStringList& sBCC) {
    TOrtaNFe& c = componente();
    if (!c.MAIL)
        throw EOrtaNFeException(QStringLiteral("Componente OrtaMail não associado"));
    QStringList anexos = Anexos;
    QByteArray xml;
    GravarStream(xml);
    QString pdf;
    // pdf is captured by reference and is still empty here; it gets its value after the printing
    // below. While it is empty there is nothing to delete.
    ortaga::AoSair apagarPDF([&] {
        if (!ManterPDFSalvo && !pdf.isEmpty())
            QFile::remove(pdf);
    });
    // Without a DANFE component the mail goes out with no PDF, whereas Imprimir raises in that
    // case.
    if (EnviaPDF && c.DANFE()) {
        c.DANFE()->ImprimirDANFEPDF(m_nfe.get());
        pdf = c.DANFE()->ArquivoPDF();
        anexos << pdf;
    }
    c.EnviarEmail(sPara, sAssunto, sMensagem, sCC, anexos, xml, NumID() + QStringLiteral("-nfe.xml"),
                  sReplyTo, sBCC);
}

void NotaFiscal::Imprimir() {
    TOrtaNFe& c = componente();
    if (!c.DANFE())
        throw EOrtaNFeException(QStringLiteral("Componente DA") +
                                dfeConversaoNFe::ModeloDFToPrefixo(Configuracoes().Geral().ModeloDF()) +
                                QStringLiteral(" não associado."));
    c.DANFE()->ImprimirDANFE(m_nfe.get());
}

void NotaFiscal::ReceberProtocolo(const TProtDFeCollectionItem& Protocolo, const QString& VersaoServico) {
    TOrtaNFe& c = componente();
    const QString chave = NumID();
    // The protocol binds the authority's answer to this very text: a digest that is not the document's
    // means another document was authorised under this key.
    if (Configuracoes().Geral().ValidarDigest && !Protocolo.digVal.isEmpty() &&
        Protocolo.digVal != m_nfe->signature.DigestValue)
        throw EOrtaNFeException(QStringLiteral("DigestValue do documento %1 não confere.").arg(chave));

    // Copied for a refusal as well, so that cStat and Msg can report it. Only a status that counts
    // as confirmed goes on to change the text and the file.
    TProcNFe& proc = m_nfe->procNFe;
    proc.tpAmb = Protocolo.tpAmb;
    proc.verAplic = Protocolo.verAplic;
    proc.chNFe = Protocolo.chDFe;
    proc.dhRecbto = Protocolo.dhRecbto;
    proc.nProt = Protocolo.nProt;
    proc.digVal = Protocolo.digVal;
    proc.cStat = Protocolo.cStat;
    proc.xMotivo = Protocolo.xMotivo;
    proc.cMsg = Protocolo.cMsg;
    proc.xMsg = Protocolo.xMsg;
    proc.XML_prot = Protocolo.XMLprotDFe;
    if (!Confirmada())
        return;

    // The distribution form: the document as signed, then its protocol.
    TProcNFe envelope;
    // The signed text is taken as it stands, since generating it again could alter what the
    // signature covers. Its declaration is cut because it would end up inside the nfeProc element.
    envelope.XML_NFe = semDeclaracaoInicial(m_xmlAssinado);
    envelope.XML_prot = Protocolo.XMLprotDFe;
    envelope.Versao = VersaoServico;
    if (!envelope.GerarXML())
        throw EOrtaNFeException(
            QStringLiteral("Não foi possível montar o nfeProc da NF-e %1:\r\n%2")
                .arg(chave, envelope.Gerador.ListaDeAlertas.join(QStringLiteral("\r\n"))));
    // The text becomes the nfeProc and loses its link to the writer's tree, which holds only the
    // NFe.
    SetXMLOriginal(envelope.Gerador.ArquivoFormatoXML);

    if (!Configuracoes().Arquivos().Salvar)
        return;
    QString gravado;
    // An existing file is overwritten where it is. If that is not the calculated place, GravarXML
    // adds a copy there: a document loaded from /tmp/a.xml ends up in both, and m_nomeArq then
    // names the copy.
    if (!m_nomeArq.isEmpty() && QFileInfo::exists(m_nomeArq)) {
        c.Gravar(m_nomeArq, m_xmlOriginal);
        gravado = m_nomeArq;
    }
    if (gravado != CalcularNomeArquivoCompleto())
        GravarXML();
}

bool NotaFiscal::Confirmada() const {
    return TOrtaNFe::CstatConfirmada(m_nfe->procNFe.cStat);
}

bool NotaFiscal::Processada() const {
    return TOrtaNFe::CstatProcessado(m_nfe->procNFe.cStat);
}

int NotaFiscal::cStat() const {
    return m_nfe->procNFe.cStat;
}

QString NotaFiscal::Msg() const {
    return m_nfe->procNFe.xMotivo;
}

QString NotaFiscal::NumID() const {
    // NFe followed by 44 digits gives the bare key. An empty ID gives an empty result, which
    // CalcularNomeArquivo refuses.
    return OrtaUtil::OnlyNumber(m_nfe->infNFe.ID);
}

// ---- TNotasFiscais

NotaFiscal& TNotasFiscais::Add() {
    // Each document sits behind its own pointer, so references returned earlier stay valid when
    // the vector grows.
    m_itens.push_back(std::make_unique<NotaFiscal>(*this));
    return *m_itens.back();
}

NotaFiscal& TNotasFiscais::Items(int Index) {
    if (Index < 0 || Index >= Count())
        throw EListError(Index);
    return *m_itens[std::size_t(Index)];
}

void TNotasFiscais::GerarNFe() {
    for (auto& nota : m_itens)
        nota->GerarXML();
}

void TNotasFiscais::Assinar() {
    for (auto& nota : m_itens)
        nota->Assinar();
}

void TNotasFiscais::Validar() {
    // The first document that fails raises and ends the loop; those after it stay unchecked.
    for (auto& nota : m_itens)
        nota->Validar();
}

void TNotasFiscais::Imprimir() {
    if (!m_owner.DANFE())
        throw EOrtaNFeException(QStringLiteral("Componente DANFE não associado."));
    m_owner.DANFE()->ImprimirDANFE(nullptr);
}

void TNotasFiscais::ImprimirPDF() {
    if (!m_owner.DANFE())
        throw EOrtaNFeException(QStringLiteral("Componente DANFE não associado."));
    m_owner.DANFE()->ImprimirDANFEPDF(nullptr);
}

bool TNotasFiscais::LoadFromString(const QString& AXMLString, bool AGerarNFe) {
    QString xml = AXMLString;
    // A byte order mark is not a blank, so left in place it would hide the declaration from
    // semDeclaracaoInicial.
    if (xml.startsWith(QChar(0xFEFF)))
        xml.remove(0, 1);
    // The documents are cut out of the text before parsing: a declaration in front of them would be lost
    // with the cut, so it is refused here.
    if (OrtaXmlDom::TemDoctype(xml))
        throw EOrtaXmlException(OrtaXmlDom::MensagemDoctype());
    xml = semDeclaracaoInicial(xml);

    static const QLatin1String fechaNFe("</NFe>");
    // Each tag's next position is searched again only once the cut has passed it, and a tag that is absent
    // is never searched again: the text is read a fixed number of times, whatever the number of documents.
    struct Proxima {
        QLatin1String tag;
        qsizetype pos = -2; // -2: not searched yet; -1: none further on
        // Relies on de never moving backwards, which holds because inicio only grows. With pos at
        // 500, a call with de 300 returns 500 at once, and one with de 600 searches again.
        qsizetype em(const QString& texto, qsizetype de) {
            if (pos == -2 || (pos >= 0 && pos < de))
                pos = texto.indexOf(tag, de);
            return pos;
        }
    };
    Proxima nfeProcFim{QLatin1String("</nfeProc>")}, procNFeFim{QLatin1String("</procNFe>")},
        nfeProcInicio{QLatin1String("<nfeProc")}, procNFeInicio{QLatin1String("<procNFe")},
        nfeInicio{QLatin1String("<NFe")}, nfeFim{fechaNFe};
    qsizetype inicio = 0;
    qsizetype fecha = nfeFim.em(xml, inicio);
    while (fecha >= 0) {
        qsizetype fechaProc = nfeProcFim.em(xml, inicio);
        if (fechaProc < 0)
            fechaProc = procNFeFim.em(xml, inicio);
        qsizetype abre = 0;
        qsizetype fim = 0;
        // With no envelope end ahead the cut is the bare NFe. Otherwise it runs from the opening
        // nfeProc or procNFe to the closing tag, so the protocol is read together with its
        // document.
        if (fechaProc < 0) {
            abre = nfeInicio.em(xml, inicio);
            fim = fecha + fechaNFe.size();
        } else {
            abre = nfeProcInicio.em(xml, inicio);
            if (abre < 0)
                abre = procNFeInicio.em(xml, inicio);
            // </nfeProc> and </procNFe> are both 10 characters long, so one number serves for
            // either.
            fim = fechaProc + 10;
        }
        // An opening tag missing before the closing one leaves nothing to read for this document.
        const QString documento = abre < 0 || abre >= fim ? QString() : xml.mid(abre, fim - abre);
        NotaFiscal& nota = Add();
        nota.LerXML(documento);
        if (AGerarNFe)
            nota.GerarXML();
        // Going on from the end of the cut keeps the </NFe> inside an envelope from counting as
        // another document.
        inicio = fim;
        fecha = nfeFim.em(xml, inicio);
    }
    return Count() > 0;
}

bool TNotasFiscais::LoadFromFile(const QString& CaminhoArquivo, bool AGerarNFe) {
    QFile f(CaminhoArquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw EOrtaNFeException(
            QStringLiteral("Não foi possível abrir o arquivo %1: %2").arg(CaminhoArquivo, f.errorString()));
    // Measured before reading: a file beyond what one document may hold is not loaded into memory.
    if (f.size() > TNFeXmlReader::kTamanhoMaximo)
        throw EOrtaNFeException(CaminhoArquivo + QStringLiteral(": ") +
                                TNFeXmlReader::MensagemTamanhoMaximo());
    QByteArray bytes = f.readAll();
    // Removed before the declaration is looked for, because codificacaoDeclarada tolerates only
    // blanks in front of it.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    const QByteArray codificacao = codificacaoDeclarada(bytes);
    // UTF-8 is the XML default for a document that names no encoding.
    auto decodificador = QStringDecoder(codificacao.isEmpty() ? "UTF-8" : codificacao.constData());
    if (!decodificador.isValid())
        throw EOrtaNFeException(QStringLiteral("O arquivo %1 usa uma codificação desconhecida: %2")
                                    .arg(CaminhoArquivo, QString::fromLatin1(codificacao)));
    const QString texto = decodificador.decode(bytes);
    // A byte that is not of the encoding would be replaced silently: the document must not change.
    if (decodificador.hasError())
        throw EOrtaNFeException(QStringLiteral("O arquivo %1 não está codificado em %2")
                                    .arg(CaminhoArquivo, codificacao.isEmpty()
                                                             ? QStringLiteral("UTF-8")
                                                             : QString::fromLatin1(codificacao)));
    // Documents loaded earlier keep their file names; only those from this position on receive the
    // path. It is set after loading, so a key recomputed under AGerarNFe does not alter it.
    const int antes = Count();
    const bool ok = LoadFromString(texto, AGerarNFe);
    if (ok)
        for (int i = antes; i < Count(); ++i)
            Items(i).SetNomeArq(CaminhoArquivo);
    return ok;
}

bool TNotasFiscais::GravarXML(const QString& APathNomeArquivo) {
    // /out/ has no name part, so each document is saved there under its key; /out/a.xml names a
    // file and is accepted for a single document.
    const QString nome = parteDoNome(APathNomeArquivo);
    // One file holds one document: a second one would overwrite the first.
    if (!nome.isEmpty() && Count() > 1)
        throw EOrtaNFeException(QStringLiteral("O arquivo %1 só pode receber uma NF-e; há %2 carregadas. "
                                               "Informe uma pasta para gravar cada uma com o seu nome.")
                                    .arg(APathNomeArquivo)
                                    .arg(Count()));
    const QString pasta = parteDaPasta(APathNomeArquivo);
    bool ok = true;
    // The loop ends at the first write that returns false; files already written stay. An empty
    // collection gives true.
    for (int i = 0; i < Count() && ok; ++i)
        ok = Items(i).GravarXML(nome, pasta);
    return ok;
}

NotaFiscal* TNotasFiscais::NotaPorChave(const QString& AChave) {
    // Both sides are reduced to digits, so a key matches with or without its prefix. An empty one
    // is turned away because it would equal the NumID of a document that has no ID yet.
    const QString chave = OrtaUtil::OnlyNumber(AChave);
    if (chave.isEmpty())
        return nullptr;
    for (auto& nota : m_itens)
        if (nota->NumID() == chave)
            return nota.get();
    return nullptr;
}

NotaFiscal& TNotasFiscais::ReceberProtocolo(const TProtDFeCollectionItem& Protocolo,
                                            const QString& VersaoServico) {
    NotaFiscal* nota = NotaPorChave(Protocolo.chDFe);
    if (!nota)
        throw EOrtaNFeException(
            QStringLiteral(
                "O protocolo %1 recebido é da chave [%2], que não pertence a nenhuma NF-e carregada.")
                .arg(Protocolo.nProt, OrtaUtil::OnlyNumber(Protocolo.chDFe)));
    nota->ReceberProtocolo(Protocolo, VersaoServico);
    return *nota;
}

bool TNotasFiscais::TodasConfirmadas() const {
    // The loop alone would report true for an empty collection.
    if (m_itens.empty())
        return false;
    for (const auto& nota : m_itens)
        if (!nota->Confirmada())
            return false;
    return true;
}

QString TNotasFiscais::NotasNaoConfirmadas() const {
    // Number 7 with status 204 gives a line that starts with 7->204- and ends with its message.
    // The heading is added only when there are lines, so an empty result means that nothing is
    // pending.
    QString linhas;
    for (const auto& nota : m_itens)
        if (!nota->Confirmada())
            linhas +=
                QStringLiteral("%1->%2-%3\r\n").arg(nota->NFe().Ide.nNF).arg(nota->cStat()).arg(nota->Msg());
    return linhas.isEmpty() ? QString() : QStringLiteral("Nota(s) não confirmadas:\r\n") + linhas;
}

} // namespace ortaga::fiscal::nfe
