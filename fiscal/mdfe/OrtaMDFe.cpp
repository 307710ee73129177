/*
 * Keeps a list of manifests, turns them into signed and validated XML, and drives the web services
 * and the printer that work on them. Enviar has the list sign and then validate, passes the lot to
 * the web services, and prints the confirmed manifests if asked. Each manifest owns one TMDFe,
 * shared by its reader and writer, next to its original and signed texts, which SetXMLOriginal
 * keeps in step. The component and its printer point at each other, and whichever is destroyed
 * first breaks the link.
 */
#include "OrtaMDFe.h"

#include "OrtaDFeUtil.h"
#include "OrtaMDFeInterno.h"
#include "OrtaMDFeWebServices.h"
#include "OrtaUtil.h"
#include "xml/dfeConversao.h"

#include <QDir>
#include <QFileInfo>

namespace ortaga::fiscal::mdfe {

namespace {

const QString kDeclaracao = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");

// Keeps the trailing slash, so "/a/b/x.xml" gives "/a/b/"; a bare file name gives an empty folder.
QString pastaDe(const QString& arquivo) {
    const qsizetype barra = arquivo.lastIndexOf(QLatin1Char('/'));
    return barra < 0 ? QString() : arquivo.left(barra + 1);
}

const QString kSemImpressora = QStringLiteral("Componente DAMDFE não associado.");

} // namespace

// ---- TOrtaMDFeDAMDFeClass

TOrtaMDFeDAMDFeClass::~TOrtaMDFeDAMDFeClass() {
    SetOrtaMDFe(nullptr);
}

// Sets both ends of the link. m_mdfe is changed before the other side is called, because SetDAMDFE
// calls back here and the equality test above is what ends the recursion. The previous component
// is released only if it still points at this printer.
void TOrtaMDFeDAMDFeClass::SetOrtaMDFe(TOrtaMDFe* value) {
    if (value == m_mdfe)
        return;
    TOrtaMDFe* anterior = m_mdfe;
    m_mdfe = value;
    if (anterior && anterior->DAMDFE() == this)
        anterior->SetDAMDFE(nullptr);
    if (value)
        value->SetDAMDFE(this);
}

// The printing methods of this class only raise an exception carrying their own name, so a call
// that ends up here reports which output was asked for.
void TOrtaMDFeDAMDFeClass::ImprimirDAMDFe(const TMDFe*) {
    throw EOrtaException(QStringLiteral("ImprimirDAMDFe"));
}

void TOrtaMDFeDAMDFeClass::ImprimirDAMDFePDF(const TMDFe*) {
    throw EOrtaException(QStringLiteral("ImprimirDAMDFePDF"));
}

void TOrtaMDFeDAMDFeClass::ImprimirDAMDFePDF(QIODevice*, const TMDFe*) {
    throw EOrtaException(QStringLiteral("ImprimirDAMDFePDF"));
}

void TOrtaMDFeDAMDFeClass::ImprimirEVENTO(const TMDFe*) {
    throw EOrtaException(QStringLiteral("ImprimirEVENTO"));
}

void TOrtaMDFeDAMDFeClass::ImprimirEVENTOPDF(const TMDFe*) {
    throw EOrtaException(QStringLiteral("ImprimirEVENTOPDF"));
}

void TOrtaMDFeDAMDFeClass::ImprimirEVENTOPDF(QIODevice*, const TMDFe*) {
    throw EOrtaException(QStringLiteral("ImprimirEVENTOPDF"));
}

// ---- TManifesto

TManifesto::TManifesto(TOrtaMDFe& componente)
    : m_componente(componente), m_mdfe(std::make_unique<TMDFe>()),
      m_reader(std::make_unique<TMDFeXmlReader>(m_mdfe.get())),
      m_writer(std::make_unique<TMDFeXmlWriter>(*m_mdfe)) {
    // The version, environment and emission form are copied once, when the manifest is created.
    // Changing the configuration afterwards does not update these fields here.
    TConfiguracoesMDFe& c = componente.Configuracoes();
    m_mdfe->Ide.verProc = QStringLiteral("OrtaMDFe");
    m_mdfe->Ide.modelo = QStringLiteral("58");
    m_mdfe->infMDFe.versao = VersaoMDFeToDbl(c.Geral().VersaoDF());
    m_mdfe->Ide.tpAmb = c.WebServices().Ambiente;
    m_mdfe->Ide.tpEmis = c.Geral().FormaEmissao;
}

QString TManifesto::NumID() const {
    return OrtaUtil::OnlyNumber(m_mdfe->infMDFe.Id).trimmed();
}

bool TManifesto::Confirmado() const {
    return TOrtaMDFe::cStatConfirmado(cStat());
}

bool TManifesto::Processado() const {
    return TOrtaMDFe::cStatProcessado(cStat());
}

// Stores the text with a UTF-8 declaration, replacing one that names another encoding, and updates
// the signed text to match. Anything that sets m_xmlOriginal through here therefore cannot leave
// an outdated signed XML behind.
void TManifesto::SetXMLOriginal(const QString& valor) {
    const QString t = valor.trimmed();
    // If "?>" is missing, indexOf gives -1 and only the first character is examined, so the text
    // goes to the branch that puts in a new declaration.
    if (t.startsWith(QLatin1String("<?xml")) &&
        t.left(t.indexOf(QLatin1String("?>")) + 2).contains(QLatin1String("UTF-8"), Qt::CaseInsensitive))
        m_xmlOriginal = t;
    else
        m_xmlOriginal = kDeclaracao + semDeclaracao(t);
    // The signature element decides whether the text counts as signed. Clearing m_xmlAssinado
    // otherwise makes the next XMLAssinado call sign again.
    if (m_xmlOriginal.contains(QLatin1String("<signature"), Qt::CaseInsensitive))
        m_xmlAssinado = m_xmlOriginal;
    else
        m_xmlAssinado.clear();
}

// The first call on an unsigned manifest runs the whole of Assinar, so it can raise an exception,
// rewrite the XML and save a file.
const QString& TManifesto::XMLAssinado() {
    if (m_xmlAssinado.isEmpty())
        Assinar();
    return m_xmlAssinado;
}

// The options are copied from the configuration on every call, so changed settings take effect the
// next time the XML is generated. The result goes through SetXMLOriginal, so generating a manifest
// that holds no signature discards an earlier signed text.
QString TManifesto::GerarXML() {
    TConfiguracoesMDFe& c = m_componente.Configuracoes();
    const QString idAnterior = m_mdfe->infMDFe.Id;
    TMDFeXmlWriterOptions& o = m_writer->Opcoes();
    o.FormatoAlerta = c.Geral().FormatoAlerta();
    o.RetirarAcentos = c.Geral().RetirarAcentos;
    o.RetirarEspacos = c.Geral().RetirarEspacos;
    o.IdentarXML = c.Geral().IdentarXML;
    o.QuebraLinha = c.WebServices().QuebradeLinha;
    o.NormatizarMunicipios = c.Arquivos().NormatizarMunicipios;
    o.PathArquivoMunicipios = c.Arquivos().PathArquivoMunicipios;
    o.TimeZoneConf = c.WebServices().TimeZoneConf;
    m_writer->IdCSRT = c.RespTec().IdCSRT;
    m_writer->CSRT = c.RespTec().CSRT;
    m_writer->GerarXml();
    SetXMLOriginal(m_writer->Document().xml());
    // The default file name is built from the key. When generation changes the Id, a name already
    // in use would belong to the old key, so it is rebuilt in the same folder.
    if (!m_nomeArq.isEmpty() && m_mdfe->infMDFe.Id != idAnterior)
        m_nomeArq = CalcularNomeArquivoCompleto(QString(), pastaDe(m_nomeArq));
    m_alertas = m_writer->ListaDeAlertas.join(QLatin1Char('\n'));
    return m_xmlOriginal;
}

// Works in two passes: the first produces the XML to be signed, the second writes it again with
// the signature and the QR code added. Both passes need the same data and options, or the
// signature would no longer match infMDFe.
void TManifesto::Assinar() {
    TOrtaMDFe& c = m_componente;
    // The certificate must belong to the issuer, whatever a before-signing hook does.
    c.SSL().ValidarCNPJCertificado(m_mdfe->Emit.CNPJCPF);
    GerarXML();
    const QString assinado =
        c.SSL().Assinar(m_xmlOriginal, QStringLiteral("MDFe"), QStringLiteral("infMDFe"));
    m_xmlAssinado = assinado;
    m_xmlOriginal = assinado;
    {
        TOrtaXmlDocument doc;
        doc.loadFromXml(assinado);
        // The signature is read back into the manifest so that the second GerarXML can write it
        // out again.
        OrtaXmlBase::LerSignature(doc.root().findDescendant(QStringLiteral("Signature")), m_mdfe->signature);
    }
    // The address contains the key taken from infMDFe.Id, which GerarXML may change, so it is
    // built after the first pass.
    m_mdfe->infMDFeSupl.qrCodMDFe = c.GetURLQRCode(*m_mdfe);
    GerarXML(); // infMDFe comes out unchanged, followed by the QR code and the signature
    const TArquivosConfMDFe& arquivos = c.Configuracoes().Arquivos();
    // With SalvarApenasMDFeProcessados set, nothing is written at this point. A name kept from an
    // earlier GravarXML is used again; otherwise the name comes from the key.
    if (arquivos.Salvar && !arquivos.SalvarApenasMDFeProcessados)
        c.Gravar(m_nomeArq.isEmpty() ? CalcularNomeArquivoCompleto() : m_nomeArq, m_xmlAssinado);
}

// Checks two documents against their schemas: first the transport part cut out of infModal, then
// the whole MDFe. The signed text is preferred when there is one. The first failure ends the
// method with an exception.
void TManifesto::Validar() {
    TOrtaMDFe& c = m_componente;
    const QString texto = m_xmlAssinado.isEmpty() ? m_xmlOriginal : m_xmlAssinado;
    const bool mostrarTudo = c.Configuracoes().Geral().ExibirErroSchema;
    // Always throws, so no code after a call to it runs. Both messages are kept in the manifest;
    // ExibirErroSchema only chooses which one the exception carries.
    const auto falhar = [&](const QString& prefixo, const QString& erro) {
        m_erroValidacao = prefixo + QString::number(m_mdfe->Ide.nMDF) + QStringLiteral("\r\n") + m_alertas;
        m_erroValidacaoCompleto = m_erroValidacao + QStringLiteral("\r\n") + erro;
        throw EOrtaMDFeException(mostrarTudo ? m_erroValidacaoCompleto : m_erroValidacao);
    };

    const TSchemaMDFe modal = TOrtaMDFe::IdentificaSchemaModal(texto);
    static const QHash<int, QString> tags = {
        {int(TSchemaMDFe::schmdfeModalAereo), QStringLiteral("aereo")},
        {int(TSchemaMDFe::schmdfeModalAquaviario), QStringLiteral("aquav")},
        {int(TSchemaMDFe::schmdfeModalFerroviario), QStringLiteral("ferrov")},
        {int(TSchemaMDFe::schmdfeModalRodoviario), QStringLiteral("rodo")}};
    const QString tag = tags.value(int(modal));
    QString corte;
    if (!tag.isEmpty()) {
        const QString abre = QLatin1Char('<') + tag + QLatin1Char('>');
        const QString fecha = QStringLiteral("</") + tag + QLatin1Char('>');
        // Cuts out what lies between the opening and closing tags. For a rodo element holding "x",
        // corte is "x"; the search starts at the opening tag so that an earlier closing tag is not
        // taken.
        const qsizetype i = texto.indexOf(abre);
        const qsizetype j = texto.indexOf(fecha, i);
        if (i >= 0 && j > i)
            corte = texto.mid(i + abre.size(), j - i - abre.size()).trimmed();
    }
    // The cut part loses the namespace it inherited from the MDFe root, so the new root element
    // declares it again; without it the schema would not recognise the elements.
    const QString documentoModal = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" ?><") + tag +
                                   QStringLiteral(" xmlns=\"") + c.GetNameSpaceURI() + QStringLiteral("\">") +
                                   corte + QStringLiteral("</") + tag + QLatin1Char('>');
    const QString documento = OrtaDFeUtil::ObterDFeXML(texto, QStringLiteral("MDFe"), c.GetNameSpaceURI());
    if (documento.isEmpty())
        falhar(QStringLiteral("Falha na validação dos dados do Manifesto: "),
               QStringLiteral("MDFe não encontrada no XML"));

    QString erro;
    // The schema version comes from the manifest itself, not from the configuration, so a loaded
    // file is checked against its own version.
    if (!c.SSL().Validar(documentoModal, c.GerarNomeArqSchemaModal(texto, m_mdfe->infMDFe.versao), erro))
        falhar(QStringLiteral("Falha na validação do Modal do Manifesto: "), erro);
    erro.clear();
    if (!c.SSL().Validar(documento,
                         c.GerarNomeArqSchema(TLayOutMDFe::LayMDFeRecepcao, m_mdfe->infMDFe.versao), erro))
        falhar(QStringLiteral("Falha na validação dos dados do Manifesto: "), erro);
}

// The reader receives the text with its declaration already put right. A loaded XML that carries a
// signature also becomes the signed text, so XMLAssinado returns it without signing again. The
// result is true whenever the reader returns; a failure can only show as an exception.
bool TManifesto::LerXML(const QString& xml) {
    SetXMLOriginal(xml);
    m_reader->Arquivo = m_xmlOriginal;
    m_reader->LerXml();
    return true;
}

QString TManifesto::CalcularNomeArquivo() const {
    const QString chave = NumID();
    if (chave.isEmpty())
        throw EOrtaMDFeException(QStringLiteral("ID Inválido. Impossível Salvar XML"));
    return chave + QStringLiteral("-mdfe.xml");
}

QString TManifesto::CalcularPathArquivo() {
    TArquivosConfMDFe& a = m_componente.Configuracoes().Arquivos();
    // The folder depends on the issue date or on today, so with EmissaoPathMDFe off, the same
    // manifest saved on two days can go to two folders.
    const QDateTime data = a.EmissaoPathMDFe ? m_mdfe->Ide.dhEmi : QDateTime::currentDateTime();
    QString pasta = a.GetPathMDFe(data, m_mdfe->Emit.CNPJCPF, m_mdfe->Emit.IE);
    if (!pasta.endsWith(QLatin1Char('/')))
        pasta += QLatin1Char('/');
    return pasta;
}

// A name that contains a slash is taken as a full path and pathArquivo is ignored. Otherwise
// "x.xml" with "/a" gives "/a/x.xml", and two empty arguments give the key plus "-mdfe.xml" in the
// configured folder.
QString TManifesto::CalcularNomeArquivoCompleto(QString nomeArquivo, QString pathArquivo) {
    if (nomeArquivo.isEmpty())
        nomeArquivo = CalcularNomeArquivo();
    if (nomeArquivo.contains(QLatin1Char('/')))
        return nomeArquivo;
    if (pathArquivo.isEmpty())
        pathArquivo = CalcularPathArquivo();
    else if (!pathArquivo.endsWith(QLatin1Char('/')))
        pathArquivo += QLatin1Char('/');
    return pathArquivo + nomeArquivo;
}

bool TManifesto::GravarXML(const QString& nomeArquivo, const QString& pathArquivo) {
    // An existing text is saved as it stands, so changes made to the manifest's fields since then
    // need a GerarXML call first.
    if (m_xmlOriginal.isEmpty())
        GerarXML();
    // The name is remembered before writing, and Assinar later saves the signed XML under it.
    m_nomeArq = CalcularNomeArquivoCompleto(nomeArquivo, pathArquivo);
    return m_componente.Gravar(m_nomeArq, m_xmlOriginal);
}

void TManifesto::Imprimir() {
    TOrtaMDFeDAMDFeClass* d = m_componente.DAMDFE();
    if (!d)
        throw EOrtaMDFeException(kSemImpressora);
    d->ImprimirDAMDFe(m_mdfe.get());
}

// ---- TManifestos

TManifesto& TManifestos::Add() {
    // Each manifest is held by its own unique_ptr, so a reference returned earlier stays valid
    // while the list grows.
    m_itens.push_back(std::make_unique<TManifesto>(m_componente));
    return *m_itens.back();
}

void TManifestos::GerarMDFe() {
    for (auto& m : m_itens)
        m->GerarXML();
}

// An exception stops the loop; the manifests before the failing one stay signed.
void TManifestos::Assinar() {
    for (auto& m : m_itens)
        m->Assinar();
}

void TManifestos::Validar() {
    for (auto& m : m_itens)
        m->Validar();
}

// Adds one manifest for each document found in the text, after those already in the list. A
// leading byte order mark and declaration are removed first.
bool TManifestos::LoadFromString(const QString& texto, bool gerarMDFe) {
    QString resto = texto;
    if (resto.startsWith(QChar(0xFEFF)))
        resto.remove(0, 1);
    resto = semDeclaracao(resto);
    const QString fimMDFe = QStringLiteral("</MDFe>");
    while (resto.contains(fimMDFe)) {
        qsizetype fim = -1;
        // The end of an envelope is looked for before the end of the MDFe, because the MDFe closes
        // inside the envelope and cutting there would lose the protocol that follows. With
        // "</mdfeProc>" found at 100, its 11 characters put the cut at 111.
        for (const char* envelope : {"</mdfeProc>", "</MDFeProc>", "</procMDFe>"}) {
            const qsizetype p = resto.indexOf(QLatin1String(envelope));
            if (p >= 0) {
                fim = p + qsizetype(qstrlen(envelope));
                break;
            }
        }
        if (fim < 0)
            fim = resto.indexOf(fimMDFe) + fimMDFe.size();
        const QString documento = resto.left(fim);
        resto = resto.mid(fim).trimmed();
        TManifesto& m = Add();
        m.LerXML(documento);
        if (gerarMDFe)
            m.GerarXML();
    }
    // Manifests loaded earlier count too, so true does not prove that this text held one.
    return Count() > 0;
}

bool TManifestos::GravarXML(const QString& pathNomeArquivo) {
    // A path ending in a slash has an empty file name, so each manifest is saved in that folder
    // under its own key. The loop ends at the first write that fails.
    const QString nome = pathNomeArquivo.isEmpty() ? QString() : QFileInfo(pathNomeArquivo).fileName();
    const QString pasta = pathNomeArquivo.isEmpty() ? QString() : pastaDe(pathNomeArquivo);
    bool ok = true;
    for (auto& m : m_itens) {
        ok = m->GravarXML(nome, pasta);
        if (!ok)
            break;
    }
    return ok;
}

void TManifestos::Imprimir() {
    TOrtaMDFeDAMDFeClass* d = m_componente.DAMDFE();
    if (!d)
        throw EOrtaMDFeException(kSemImpressora);
    d->ImprimirDAMDFe(nullptr);
}

void TManifestos::ImprimirPDF() {
    TOrtaMDFeDAMDFeClass* d = m_componente.DAMDFE();
    if (!d)
        throw EOrtaMDFeException(kSemImpressora);
    // The cast gives the null a type, so the overload without a device is chosen.
    d->ImprimirDAMDFePDF(static_cast<const TMDFe*>(nullptr));
}

// ---- TOrtaMDFe

TOrtaMDFe::TOrtaMDFe()
    : m_manifestos(std::make_unique<TManifestos>(*this)), m_eventoMDFe(std::make_unique<TEventoMDFe>()) {
    RegistrarEventosMDFe();
    m_webServices = std::make_unique<TWebServices>(*this);
}

TOrtaMDFe::~TOrtaMDFe() {
    // The printer lives outside this object and must not keep a pointer to it. The web services
    // hold a reference to the component, so they are destroyed while its other members still
    // exist.
    SetDAMDFE(nullptr);
    m_webServices.reset();
}

std::unique_ptr<TConfiguracoes> TOrtaMDFe::CreateConfiguracoes() {
    return std::make_unique<TConfiguracoesMDFe>(this);
}

// The callback runs only on a real change and after the new value is stored, so a handler that
// reads the status sees the current one.
void TOrtaMDFe::SetStatus(TStatusOrtaMDFe valor) {
    if (valor == m_status)
        return;
    m_status = valor;
    if (OnStatusChange)
        OnStatusChange();
}

// The mirror of SetOrtaMDFe: the field is set first, so the call coming back from the printer
// finds nothing to do and returns. The old printer is detached only if it still points here.
void TOrtaMDFe::SetDAMDFE(TOrtaMDFeDAMDFeClass* valor) {
    if (valor == m_damdfe)
        return;
    TOrtaMDFeDAMDFeClass* anterior = m_damdfe;
    m_damdfe = valor;
    if (anterior && anterior->OrtaMDFe() == this)
        anterior->SetOrtaMDFe(nullptr);
    if (valor)
        valor->SetOrtaMDFe(this);
}

bool TOrtaMDFe::Enviar(qint64 ALote, bool Imprimir, bool ASincrono) {
    return Enviar(QString::number(ALote), Imprimir, ASincrono);
}

// Accepts exactly one manifest. The previous answers are cleared first, so a refused lot does not
// leave old results to be read.
bool TOrtaMDFe::Enviar(const QString& ALote, bool Imprimir, bool ASincrono) {
    WebServices().Enviar->Clear();
    WebServices().Retorno->Clear();
    TManifestos& lista = Manifestos();
    if (lista.Count() <= 0) {
        GerarException(QStringLiteral("ERRO: Nenhum MDF-e adicionado ao Lote"));
        return false;
    }
    if (lista.Count() > 1) {
        GerarException(QStringLiteral("ERRO: Conjunto de MDF-e transmitidos (máximo de 1 MDF-e) excedido. "
                                      "Quantidade atual: %1")
                           .arg(lista.Count()));
        return false;
    }
    // Signing comes first because Validar checks the signed text when there is one, which is the
    // text meant for sending.
    lista.Assinar();
    lista.Validar();
    const bool resultado = WebServices().Envia(ALote, ASincrono);
    // Printing depends on the status of each manifest, not on resultado, so a rejected manifest is
    // not printed.
    if (DAMDFE() && Imprimir)
        for (int i = 0; i < lista.Count(); ++i)
            if (lista[i].Confirmado())
                lista[i].Imprimir();
    return resultado;
}

bool TOrtaMDFe::Consultar(const QString& AChave, bool AExtrairEventos) {
    TMDFeConsulta& consulta = *WebServices().Consulta;
    if (Manifestos().Count() == 0 && AChave.isEmpty())
        GerarException(QStringLiteral("ERRO: Nenhum MDF-e ou Chave Informada!"));
    // A given key empties the list of loaded manifests and queries that key alone. Without one,
    // each loaded manifest is queried by its own number. The return value says that the queries
    // were made, not what they answered.
    if (!AChave.isEmpty()) {
        Manifestos().Clear();
        consulta.SetMDFeChave(AChave);
        consulta.ExtrairEventos = AExtrairEventos;
        consulta.Executar();
        return true;
    }
    for (int i = 0; i < Manifestos().Count(); ++i) {
        consulta.SetMDFeChave(Manifestos()[i].NumID());
        consulta.ExtrairEventos = AExtrairEventos;
        consulta.Executar();
    }
    return true;
}

// Sends a single event, filling in what the caller left blank from a loaded manifest. Values
// already set, such as the issuer's number or the protocol, are kept; the environment is always
// taken from the configuration.
bool TOrtaMDFe::EnviarEvento(qint64 idLote) {
    TEventoMDFe& req = EventoMDFe();
    if (req.Evento.Count() <= 0)
        GerarException(QStringLiteral("ERRO: Nenhum Evento adicionado ao Lote"));
    if (req.Evento.Count() > 1)
        GerarException(QStringLiteral("ERRO: Conjunto de Eventos transmitidos (máximo de 1) excedido. "
                                      "Quantidade atual: %1")
                           .arg(req.Evento.Count()));
    TMDFeEnvEvento& servico = *WebServices().EnvEvento;
    servico.idLote = idLote;
    TInfEvento& ev = req.Evento[0].InfEvento;
    if (ev.nSeqEvento == 0)
        ev.nSeqEvento = 1;
    ev.tpAmbiente = Configuracoes().WebServices().Ambiente;
    if (Manifestos().Count() > 0) {
        const QString chave = OrtaUtil::OnlyNumber(ev.Chave);
        TManifesto* manifesto = nullptr;
        // An event without a key belongs to the first loaded manifest. One with a key must match a
        // loaded manifest by its digits, and if none matches an exception is raised.
        if (chave.isEmpty()) {
            manifesto = &Manifestos()[0];
        } else {
            for (int i = 0; i < Manifestos().Count() && !manifesto; ++i)
                if (Manifestos()[i].NumID() == chave)
                    manifesto = &Manifestos()[i];
            if (!manifesto)
                GerarException(QStringLiteral("Não existe MDFe com a chave [%1] carregado").arg(chave));
        }
        if (manifesto) {
            if (ev.CNPJCPF.trimmed().isEmpty())
                ev.CNPJCPF = manifesto->MDFe().Emit.CNPJCPF;
            if (chave.isEmpty())
                ev.Chave = manifesto->NumID();
            // A cancellation has to name the authorization protocol. It is taken from the loaded
            // manifest, and only if that has none is the service queried. ev.Chave is already
            // filled in above, so the query has a key to use.
            if (ev.TpEvento == TOrtaTipoEvento::teCancelamento && ev.DetEvento.nProt.trimmed().isEmpty()) {
                ev.DetEvento.nProt = manifesto->MDFe().procMDFe.nProt.trimmed();
                if (ev.DetEvento.nProt.isEmpty()) {
                    TMDFeConsulta& consulta = *WebServices().Consulta;
                    consulta.SetMDFeChave(ev.Chave);
                    if (!consulta.Executar())
                        GerarException(consulta.Msg);
                    ev.DetEvento.nProt = consulta.Protocolo;
                }
            }
        }
    }
    if (!servico.Executar())
        GerarException(servico.Msg);
    return true;
}

// Looks only inside infModal, so an element with the same name elsewhere does not count. The
// opening tag is matched without its closing bracket because it may carry attributes. If either
// tag is missing, or no known transport is inside, the result is schErro.
TSchemaMDFe TOrtaMDFe::IdentificaSchemaModal(const QString& xml) {
    const qsizetype i = xml.indexOf(QLatin1String("<infModal"));
    const qsizetype j = xml.indexOf(QLatin1String("</infModal>"), i < 0 ? 0 : i);
    const QString modal = i < 0 || j < 0 ? QString() : xml.mid(i, j - i).trimmed();
    if (modal.contains(QLatin1String("<rodo>")))
        return TSchemaMDFe::schmdfeModalRodoviario;
    if (modal.contains(QLatin1String("<aereo>")))
        return TSchemaMDFe::schmdfeModalAereo;
    if (modal.contains(QLatin1String("<aquav>")))
        return TSchemaMDFe::schmdfeModalAquaviario;
    if (modal.contains(QLatin1String("<ferrov>")))
        return TSchemaMDFe::schmdfeModalFerroviario;
    return TSchemaMDFe::schErro;
}

// A service name with no known layout falls back to "MDFe".
QString TOrtaMDFe::NomeServicoToNomeSchema(const QString& nomeServico) const {
    bool ok = false;
    const TLayOutMDFe layout = ServicoToLayOut(ok, nomeServico);
    if (!ok)
        return QStringLiteral("MDFe");
    return SchemaMDFeToStr(LayOutToSchema(layout));
}

QString TOrtaMDFe::GerarNomeArqSchema(TLayOutMDFe layout, double versaoServico) {
    const QString schema = NomeServicoToNomeSchema(LayOutToServico(layout));
    if (schema.isEmpty())
        return QString();
    QString arquivo;
    AchaArquivoSchema(schema, versaoServico, arquivo);
    return arquivo;
}

// Joins the schema folder, the schema's name and the version with two decimals: version 3 ends in
// "_v3.00.xsd". Version 0 gives an empty name.
QString TOrtaMDFe::GerarNomeArqSchemaModal(const QString& xml, double versaoServico) {
    if (versaoServico == 0)
        return QString();
    QString pasta = Configuracoes().Arquivos().PathSchemas();
    if (!pasta.endsWith(QLatin1Char('/')))
        pasta += QLatin1Char('/');
    return pasta + SchemaMDFeToStr(IdentificaSchemaModal(xml)) + QStringLiteral("_v") +
           QString::number(versaoServico, 'f', 2) + QStringLiteral(".xsd");
}

QString TOrtaMDFe::GerarNomeArqSchemaEvento(TSchemaMDFe schema, double versaoServico) {
    if (versaoServico == 0)
        return QString();
    QString pasta = Configuracoes().Arquivos().PathSchemas();
    if (!pasta.endsWith(QLatin1Char('/')))
        pasta += QLatin1Char('/');
    return pasta + SchemaMDFeToStr(schema) + QStringLiteral("_v") + QString::number(versaoServico, 'f', 2) +
           QStringLiteral(".xsd");
}

QString TOrtaMDFe::LerVersaoDeParams(TLayOutMDFe layout) {
    TConfiguracoesMDFe& c = Configuracoes();
    const double v =
        TOrtaDFe::LerVersaoDeParams(QStringLiteral("MDFe"), c.WebServices().UF(), c.WebServices().Ambiente,
                                    LayOutToServico(layout), VersaoMDFeToDbl(c.Geral().VersaoDF()));
    // Two decimals keep the form used in the schema names: 3 becomes "3.00".
    return QString::number(v, 'f', 2);
}

void TOrtaMDFe::LerServicoDeParams(TLayOutMDFe layout, double& versao, QString& url) {
    TConfiguracoesMDFe& c = Configuracoes();
    // versao goes into the lookup as the configured version, and url is emptied so that an address
    // from an earlier call cannot remain.
    versao = VersaoMDFeToDbl(c.Geral().VersaoDF());
    url.clear();
    TOrtaDFe::LerServicoDeParams(QStringLiteral("MDFe"), c.WebServices().UF(), c.WebServices().Ambiente,
                                 LayOutToServico(layout), versao, url);
}

// Builds the address from the manifest's own state, environment and emission type, not from the
// configuration, so a loaded manifest gets the address that fits its data.
QString TOrtaMDFe::GetURLQRCode(const TMDFe& mdfe) {
    QString url = LerURLDeParams(QStringLiteral("MDFe"), dfeConversao::CUFtoUF(mdfe.Ide.cUF), mdfe.Ide.tpAmb,
                                 QStringLiteral("URL-QRCode"), 0);
    // An address with a query of its own gets the key as one more parameter.
    if (!url.contains(QLatin1Char('?')))
        url += QLatin1Char('?');
    else if (!url.endsWith(QLatin1Char('?')) && !url.endsWith(QLatin1Char('&')))
        url += QLatin1Char('&');
    const QString chave = OrtaUtil::OnlyNumber(mdfe.infMDFe.Id);
    url += QStringLiteral("chMDFe=") + chave + QStringLiteral("&tpAmb=") +
           OrtaDFe::Conversao::TipoAmbienteToStr(mdfe.Ide.tpAmb);
    // In contingency the address also carries a value computed from the key's digits with SHA-1
    // and written in Base64. The certificate is loaded beforehand because GetURLQRCode can be
    // called without Assinar having run.
    if (mdfe.Ide.tpEmis == TOrtaTipoEmissao::teContingencia) {
        SSL().CarregarCertificadoSeNecessario();
        url += QStringLiteral("&sign=") +
               QString::fromLatin1(
                   SSL().CalcHash(chave.toLatin1(), TSSLDgst::dgstSHA1, true, TSSLHashOutput::outBase64));
    }
    return url;
}

} // namespace ortaga::fiscal::mdfe
