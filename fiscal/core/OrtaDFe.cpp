/*
 * Holds the base of the fiscal-document components together with the INI table it searches for web
 * services. The settings tree is built on the first call to Configuracoes() and its certificate,
 * proxy and library choices are then pushed into the SSL facade. Service lookups load the table on
 * demand, pick the nearest usable version, follow redirections between sections and may let a
 * schema file decide the final version. Failures go through the log hook, which can mark an error
 * as handled, so GerarException may return to its caller and Gravar may answer false instead of
 * raising.
 */
#include "OrtaDFe.h"

#include "Currency.h"
#include "DFeInterno.h"
#include "OrtaUtil.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTimeZone>

namespace ortaga::fiscal {

// ---- TOrtaIniMem

void TOrtaIniMem::Carregar(const QStringList& linhas) {
    // A new load replaces the previous table; nothing is merged.
    m_secoes.clear();
    Secao* atual = nullptr;
    for (const QString& raw : linhas) {
        const QString l = raw.trimmed();
        if (l.isEmpty() || l.startsWith(QLatin1Char(';')))
            continue;
        if (l.startsWith(QLatin1Char('[')) && l.endsWith(QLatin1Char(']'))) {
            // The append may move the list's elements, so atual is taken again right after it; a
            // pointer kept from before would dangle.
            m_secoes.append({l.mid(1, l.size() - 2).trimmed(), {}});
            atual = &m_secoes.last();
            continue;
        }
        const qsizetype eq = l.indexOf(QLatin1Char('='));
        // Entries ahead of the first section and lines with nothing before '=' are dropped. The
        // split is at the first '=', so "k=a=b" gives key "k" and value "a=b".
        if (atual && eq > 0)
            atual->valores.append({l.left(eq).trimmed(), l.mid(eq + 1).trimmed()});
    }
}

// The pointer refers into m_secoes and holds only until the next Carregar. When a section name is
// repeated the first one wins, so the keys of the later ones are not reached.
const TOrtaIniMem::Secao* TOrtaIniMem::find(const QString& section) const {
    for (const auto& s : m_secoes)
        if (s.nome.compare(section, Qt::CaseInsensitive) == 0)
            return &s;
    return nullptr;
}

bool TOrtaIniMem::SectionExists(const QString& section) const {
    return find(section) != nullptr;
}

// The default stands in for a missing section or key only; a key present with nothing after '='
// returns its empty value. The first of several equal keys is used.
QString TOrtaIniMem::ReadString(const QString& section, const QString& key, const QString& def) const {
    if (const Secao* s = find(section))
        for (const auto& kv : s->valores)
            if (kv.first.compare(key, Qt::CaseInsensitive) == 0)
                return kv.second;
    return def;
}

// Keys come back in file order with their original letter case and with duplicates, so callers
// that compare them must fold the case themselves.
QStringList TOrtaIniMem::Keys(const QString& section) const {
    QStringList r;
    if (const Secao* s = find(section))
        for (const auto& kv : s->valores)
            r << kv.first;
    return r;
}

// ---- TOrtaDFe

TOrtaDFe::TOrtaDFe() : m_ssl(std::make_unique<TDFeSSL>()) {
    // The base class gets a plain pointer; ownership stays with m_ssl.
    m_facadeDoDono = m_ssl.get();
    // Wrapped in a lambda so the virtual call happens later: made directly in this constructor, it
    // would reach this class's empty version and not the derived one.
    m_modeloDoDono = [this] { return GetNomeModeloDFe(); };
}

// Members go in reverse order of declaration, so the settings tree is destroyed before the SSL
// facade.
TOrtaDFe::~TOrtaDFe() = default;

std::unique_ptr<TConfiguracoes> TOrtaDFe::CreateConfiguracoes() {
    return std::make_unique<TConfiguracoes>(this);
}

// Built here and not in the constructor because configurar() calls CreateConfiguracoes and
// GetNameSpaceURI, which derived classes override and which would not yet dispatch to them during
// construction.
TConfiguracoes& TOrtaDFe::Configuracoes() {
    if (!m_configuracoes)
        configurar();
    return *m_configuracoes;
}

void TOrtaDFe::configurar() {
    // The member is set before CriarSecoes runs, so a call to Configuracoes() made from then on
    // finds the object and does not start configurar() again.
    m_configuracoes = CreateConfiguracoes();
    m_configuracoes->CriarSecoes();
    TConfiguracoes& c = *m_configuracoes;
    TDFeSSL& ssl = *m_ssl;
    ssl.SetURLPFX(c.Certificados().URLPFX());
    ssl.SetArquivoPFX(c.Certificados().ArquivoPFX());
    ssl.SetDadosPFX(c.Certificados().DadosPFX());
    ssl.NameSpaceURI = GetNameSpaceURI();
    ssl.SetNumeroSerie(c.Certificados().NumeroSerie());
    ssl.SetSenha(c.Certificados().Senha());
    ssl.ArquivoCA = c.Certificados().ArquivoCA();
    ssl.ProxyHost = c.WebServices().ProxyHost();
    ssl.ProxyPort = c.WebServices().ProxyPort();
    ssl.ProxyUser = c.WebServices().ProxyUser();
    ssl.ProxyPass = c.WebServices().ProxyPass();
    ssl.TimeOut = c.WebServices().TimeOut();
    ssl.TimeOutPorThread = c.WebServices().TimeOutPorThread();
    ssl.SSLType = c.WebServices().SSLType();
    ssl.SetSSLCryptLib(c.Geral().SSLCryptLib());
    ssl.SetSSLHttpLib(c.Geral().SSLHttpLib());
    ssl.SetSSLXmlSignLib(c.Geral().SSLXmlSignLib());
}

// Passing false parses ws.Params again, but the text itself is fetched only while Params is empty.
// A caller that fills Params beforehand therefore supplies its own table.
void TOrtaDFe::LerParamsIni(bool apenasSeNaoLido) {
    if (apenasSeNaoLido && m_servicosLidos)
        return;
    TWebServicesConf& ws = Configuracoes().WebServices();
    if (ws.Params.isEmpty())
        ws.LerParams();
    m_servicos.Carregar(ws.Params);
    // Set last, so a load that throws is tried again on the next lookup.
    m_servicosLidos = true;
}

// An empty name means the service has no schema, and LerServicoDeParams then keeps the version
// found in the services table. Derived classes override this to map their services.
QString TOrtaDFe::NomeServicoToNomeSchema(const QString&) const {
    return QString();
}

// Takes what lies between the first "_v" and ".xsd": "nfe_v4.00.xsd" gives "4.00". A name without
// the separator gives an empty string.
QString TOrtaDFe::ExtrairVersaoNomeArquivoSchema(const QString& arqSchema) const {
    const QString nome = QFileInfo(arqSchema).fileName();
    const qsizetype p = nome.indexOf(m_separadorVersao);
    if (p < 0)
        return QString();
    QString v = nome.mid(p + m_separadorVersao.size());
    const qsizetype ext = v.indexOf(QLatin1String(".xsd"), 0, Qt::CaseInsensitive);
    return ext >= 0 ? v.left(ext) : v;
}

QString TOrtaDFe::VersaoSchemaDoubleToString(double versao) const {
    return versao <= 0 ? QString() : ortaga::Decimal<2>::fromDouble(versao).toString();
}

// Unreadable text becomes 0, which AchaArquivoSchema discards with its v > 0 test.
double TOrtaDFe::VersaoSchemaStringToDouble(const QString& versao) const {
    return OrtaUtil::StringToFloatDef(versao, 0);
}

// versao is both input and output. An exact file name leaves it as asked, a fallback sets it to
// the version of the file chosen, and no match sets it to 0 with arqSchema empty. An empty schema
// name leaves it untouched.
void TOrtaDFe::AchaArquivoSchema(const QString& nomeSchema, double& versao, QString& arqSchema) {
    arqSchema.clear();
    if (nomeSchema.isEmpty())
        return;
    const QString pasta = Configuracoes().Arquivos().PathSchemas();
    // The listing is cached for one folder and dropped when the configured folder changes. Files
    // added later to the same folder are not noticed once a listing with entries is held.
    if (pasta != m_pastaSchemas) {
        m_schemas.clear();
        m_pastaSchemas = pasta;
    }
    if (m_schemas.isEmpty()) {
        m_schemas = QDir(pasta).entryList({QStringLiteral("*.xsd")}, QDir::Files, QDir::Name);
        if (m_schemas.isEmpty())
            throw EOrtaDFeException(
                QStringLiteral("Nenhum arquivo de Schema encontrado na pasta: \r\n") + pasta +
                (QDir(pasta).exists() ? QString() : QStringLiteral("\r\n(a pasta não existe)")));
    }
    // With no version asked, only the plain name plus ".xsd" can match, and the search by version
    // further down is skipped.
    const QString procurado = versao > 0 ? nomeSchema + m_separadorVersao +
                                               VersaoSchemaDoubleToString(versao) + QStringLiteral(".xsd")
                                         : nomeSchema + QStringLiteral(".xsd");
    for (const QString& s : std::as_const(m_schemas)) {
        if (s.compare(procurado, Qt::CaseInsensitive) == 0) {
            // Folder and file name are joined as they stand, so PathSchemas() has to end with a
            // separator.
            arqSchema = pasta + s;
            return;
        }
    }
    double encontrada = 0;
    QString arquivo;
    if (versao > 0) {
        const QString prefixo = nomeSchema + m_separadorVersao;
        for (const QString& s : std::as_const(m_schemas)) {
            if (!s.startsWith(prefixo, Qt::CaseInsensitive))
                continue;
            const double v = VersaoSchemaStringToDouble(ExtrairVersaoNomeArquivoSchema(s));
            // Keeps the highest version that does not exceed the one asked: with files for 3.10
            // and 4.00, a request for 3.50 settles on 3.10.
            if (v > 0 && v <= versao && v > encontrada) {
                encontrada = v;
                arquivo = s;
            }
        }
    }
    versao = encontrada;
    arqSchema = arquivo.isEmpty() ? QString() : pasta + arquivo;
}

void TOrtaDFe::EnviarEmail(const QString& sPara, const QString& sAssunto, const QStringList& sMensagem,
                           const QStringList& sCC, const QStringList& anexos, const QByteArray& streamNFe,
                           const QString& nomeArq, const QStringList& sReplyTo, const QStringList& sBCC) {
    if (!MAIL)
        GerarException(QStringLiteral("Componente OrtaMail não associado"));
    // GerarException returns when the log hook handles the error, so this second test keeps the
    // null pointer from being used below.
    if (!MAIL)
        return;
    // The mail object belongs to the caller and may still hold an earlier message, so recipients
    // and attachments are reset before new ones are added.
    MAIL->Clear();
    MAIL->AddAddress(sPara);
    MAIL->SetSubject(sAssunto);
    if (!sMensagem.isEmpty()) {
        const QString texto = sMensagem.join(QStringLiteral("\r\n"));
        QString plano = texto;
        static const QRegularExpression tags(QStringLiteral("<[^>]*>"));
        // Only tags are cut for the plain alternative: "<b>Oi</b>" becomes "Oi", while entities
        // such as "&amp;" stay as written.
        plano.remove(tags);
        MAIL->SetBody(texto, plano);
    }
    MAIL->ClearAttachments();
    if (!streamNFe.isEmpty())
        MAIL->AddAttachment(streamNFe, nomeArq);
    for (const QString& a : anexos)
        MAIL->AddAttachmentFile(a);
    for (const QString& a : sCC)
        MAIL->AddCC(a);
    for (const QString& a : sBCC)
        MAIL->AddBCC(a);
    for (const QString& a : sReplyTo)
        MAIL->AddReplyTo(a);
    MAIL->Send();
}

double TOrtaDFe::LerVersaoDeParams(const QString& modeloDFe, const QString& uf, TOrtaTipoAmbiente ambiente,
                                   const QString& nomeServico, double versaoBase) {
    QString url;
    double versao = versaoBase;
    LerServicoDeParams(modeloDFe, uf, ambiente, nomeServico, versao, url);
    return versao;
}

QString TOrtaDFe::LerURLDeParams(const QString& modeloDFe, const QString& uf, TOrtaTipoAmbiente ambiente,
                                 const QString& nomeServico, double versaoBase) {
    QString url;
    double versao = versaoBase;
    LerServicoDeParams(modeloDFe, uf, ambiente, nomeServico, versao, url);
    return url;
}

// On return versao tells which version supplied the value: the one asked, a lower one, or 0 when
// the key without version was used. A missing section returns empty and leaves versao alone.
QString TOrtaDFe::LerServicoChaveDeParams(const QString& nomeSessao, const QString& nomeServico,
                                          double& versao) {
    LerParamsIni(true);
    if (!m_servicos.SectionExists(nomeSessao))
        return QString();
    const double pedida = versao;
    // The underscore keeps a service from matching a longer name that merely begins the same way;
    // what follows it must also read as a number.
    const QString k = nomeServico.toUpper() + QLatin1Char('_');
    QString chave;
    const QString comVersao = k + ortaga::Decimal<2>::fromDouble(versao).toString();
    if (!m_servicos.ReadString(nomeSessao, comVersao).isEmpty()) {
        chave = comVersao;
    } else {
        versao = 0;
        for (const QString& key : m_servicos.Keys(nomeSessao)) {
            const QString upper = key.toUpper();
            if (!upper.startsWith(k))
                continue;
            double v = 0;
            if (!OrtaUtil::LerNumero(upper.mid(k.size()), v))
                continue;
            // Finds the highest version up to the one asked. With keys ending in _3.10 and _4.00
            // and 3.50 requested, the first is used; keys above the request are ignored.
            if (v > versao && v <= pedida) {
                versao = v;
                chave = key;
            }
        }
    }
    return versao > 0 ? m_servicos.ReadString(nomeSessao, chave)
                      : m_servicos.ReadString(nomeSessao, nomeServico);
}

// Resolves one service to its address, service name and SOAP action. versao enters as the version
// wanted and leaves as the version to use.
void TOrtaDFe::LerServicoDeParams(const QString& modeloDFe, const QString& uf, TOrtaTipoAmbiente ambiente,
                                  const QString& nomeServico, double& versao, QString& url, QString& servico,
                                  QString& soapAction) {
    if (modeloDFe.isEmpty())
        GerarException(QStringLiteral("ModeloDFe não pode ser vazio"));
    if (uf.isEmpty())
        GerarException(QStringLiteral("UF não pode ser vazia"));
    LerParamsIni(true);
    const QString resource = Configuracoes().WebServices().ResourceName;
    // Builds names such as "NFE_SP_P"; any environment other than taProducao takes the suffix H.
    QString sessao = modeloDFe + QLatin1Char('_') + uf + QLatin1Char('_') +
                     (ambiente == TOrtaTipoAmbiente::taProducao ? QLatin1Char('P') : QLatin1Char('H'));
    // The lookups overwrite v, so the version asked is kept apart and each redirected section
    // starts again from it.
    const double pedida = versao;
    double v = pedida;
    // Captures sessao and v by reference, so every call works on the current section. The address
    // goes first because the version it settles on is what the other two lookups ask for. "WSDL"
    // and "SoapAction" hold the names of further sections where the same service key is searched.
    auto consultar = [&]() {
        url = LerServicoChaveDeParams(sessao, nomeServico, v);
        servico =
            LerServicoChaveDeParams(m_servicos.ReadString(sessao, QStringLiteral("WSDL")), nomeServico, v);
        soapAction = LerServicoChaveDeParams(m_servicos.ReadString(sessao, QStringLiteral("SoapAction")),
                                             nomeServico, v);
    };
    consultar();
    QSet<QString> visitadas;
    while (url.isEmpty()) {
        // Section names compare without regard to case, so they are stored in upper case;
        // otherwise a loop written with different casing would go unnoticed at first.
        const QString chave = sessao.toUpper();
        if (visitadas.contains(chave))
            GerarException(
                QStringLiteral("Redirecionamento circular detectado: Sessão \"%1\" no arquivo \"%2\"")
                    .arg(sessao, resource));
        if (!m_servicos.SectionExists(sessao))
            GerarException(
                QStringLiteral("Sessão \"%1\", não encontrada no arquivo \"%2\"").arg(sessao, resource));
        visitadas.insert(chave);
        // "Usar" must name the complete target section, as neither state nor environment suffix is
        // added to it.
        const QString usar = m_servicos.ReadString(sessao, QStringLiteral("Usar"));
        if (usar.isEmpty())
            GerarException(
                QStringLiteral("URL para o serviço \"%1\" não encontrada na sessão \"%2\" no arquivo \"%3\"")
                    .arg(nomeServico, sessao, resource));
        sessao = usar;
        v = pedida;
        consultar();
    }
    const QString schema = NomeServicoToNomeSchema(nomeServico);
    if (!schema.isEmpty()) {
        // The schema search starts from the version originally asked, not from the one the address
        // gave. If a file is found, its version replaces the table's.
        double vs = pedida;
        QString arq;
        AchaArquivoSchema(schema, vs, arq);
        if (!arq.isEmpty())
            v = vs;
    }
    // A match without version leaves v at 0; the caller then gets back the version it asked for.
    versao = v > 0 ? v : pedida;
}

void TOrtaDFe::LerServicoDeParams(const QString& modeloDFe, const QString& uf, TOrtaTipoAmbiente ambiente,
                                  const QString& nomeServico, double& versao, QString& url) {
    QString servico, soapAction;
    LerServicoDeParams(modeloDFe, uf, ambiente, nomeServico, versao, url, servico, soapAction);
}

namespace {

// Cuts through the first "?>", including blanks ahead of the declaration. A declaration that never
// closes is returned unchanged.
QString semDeclaracaoXml(const QString& xml) {
    if (!xml.trimmed().startsWith(QLatin1String("<?xml")))
        return xml;
    const qsizetype e = xml.indexOf(QLatin1String("?>"));
    return e < 0 ? xml : xml.mid(e + 2);
}

} // namespace

bool TOrtaDFe::Gravar(const QString& nomeArquivo, const QString& conteudoXML, const QString& aPath,
                      bool conteudoEhUTF8) {
    try {
        const QFileInfo info(nomeArquivo);
        if (info.fileName().isEmpty())
            throw EOrtaDFeException(QStringLiteral("Nome de arquivo não informado"));
        // For a bare file name QFileInfo::path() gives ".", which is not empty and would hide
        // aPath and the configured folder; hence the test for '/'. The folder in the name wins,
        // then aPath, then PathSalvar().
        QString pasta = nomeArquivo.contains(QLatin1Char('/')) ? info.path() : QString();
        if (pasta.isEmpty())
            pasta = aPath;
        if (pasta.isEmpty())
            pasta = Configuracoes().Arquivos().PathSalvar();
        if (!pasta.endsWith(QLatin1Char('/')))
            pasta += QLatin1Char('/');
        QString conteudo = conteudoXML;
        conteudo.remove(QStringLiteral("<-><->"));
        static const QString declaracao = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
        // Another declaration is replaced: two declarations would make the file unreadable.
        if (!declaraUtf8(conteudo))
            conteudo = declaracao + semDeclaracaoXml(conteudo);
        // mkpath creates missing parents too and succeeds when the folder already exists.
        if (!QDir().mkpath(pasta))
            throw EOrtaDFeException(QStringLiteral("Não foi possível criar a pasta %1").arg(pasta));
        QFile f(pasta + info.fileName());
        const QByteArray bytes = conteudo.toUtf8();
        // The write only fills QFile's buffer: a full disk shows when the bytes are flushed.
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size() ||
            !f.flush())
            throw ortaga::Erro( // the file system's own failure, reported below as a failure to save
                QStringLiteral("Não foi possível gravar o arquivo %1: %2")
                    .arg(f.fileName(), f.errorString()));
        (void)conteudoEhUTF8; // text is held as Unicode: always written as UTF-8
        return true;
    } catch (const EOrtaDFeException& e) {
        // Errors already raised as EOrtaDFeException keep their text and type; the handler below
        // adds the "Erro ao salvar" prefix and converts other exceptions to that type.
        bool tratado = false;
        FazerLog(QStringLiteral("ERRO: ") + e.mensagem(), tratado);
        if (!tratado)
            throw;
        return false;
    } catch (const std::exception& e) {
        bool tratado = false;
        const QString msg = QStringLiteral("Erro ao salvar.\r\n") + QString::fromUtf8(e.what());
        FazerLog(QStringLiteral("ERRO: ") + msg, tratado);
        if (!tratado)
            throw EOrtaDFeException(msg);
        return false;
    }
}

// tratado is reset first, so without a hook, or with an empty message, the error counts as not
// handled and the callers raise it.
void TOrtaDFe::FazerLog(const QString& msg, bool& tratado) {
    tratado = false;
    if (!msg.isEmpty() && OnGerarLog)
        OnGerarLog(msg, tratado);
}

// Text and cause are joined on two lines, or the cause stands alone when msg is empty. Because the
// hook can make this return normally, code that cannot go on needs its own exit after the call.
void TOrtaDFe::GerarException(const QString& msg, const std::exception* e) {
    QString message = msg;
    if (e) {
        const QString emsg = ortaga::mensagemDe(*e);
        message = msg.isEmpty() ? emsg : msg + QStringLiteral("\r\n") + emsg;
    }
    bool tratado = false;
    FazerLog(QStringLiteral("ERRO: ") + message, tratado);
    if (!tratado)
        throw EOrtaDFeException(message);
}

QDateTime DataHoraTimeZoneModoDeteccao(TOrtaDFe& componente) {
    const TWebServicesConf& ws = componente.Configuracoes().WebServices();
    const TTimeZoneConf& tz = ws.TimeZoneConf;
    if (tz.ModoDeteccao == TTimeZoneModoDeteccao::tzSistema)
        return QDateTime::currentDateTime();
    // Minutes from UTC. The value -180 (UTC-3) also serves states absent from the table and zone
    // text that does not match the pattern.
    int offsetMin = -180;
    if (tz.ModoDeteccao == TTimeZoneModoDeteccao::tzTabelaUF) {
        // Standard offsets of the states (Brazil keeps no daylight saving time since 2019).
        static const QMap<QString, int> offsets = {
            {QStringLiteral("AC"), -300}, {QStringLiteral("AM"), -240}, {QStringLiteral("MS"), -240},
            {QStringLiteral("MT"), -240}, {QStringLiteral("RO"), -240}, {QStringLiteral("RR"), -240}};
        offsetMin = offsets.value(ws.UF(), -180);
    } else {
        // Accepts the offset with or without a colon: "-04:00" and "-0400" both give -1 * (4 * 60
        // + 0) = -240.
        static const QRegularExpression re(QStringLiteral("^([+-])(\\d{2}):?(\\d{2})$"));
        const auto m = re.match(tz.TimeZoneStr.trimmed());
        if (m.hasMatch())
            offsetMin = (m.captured(1) == QLatin1String("-") ? -1 : 1) *
                        (m.captured(2).toInt() * 60 + m.captured(3).toInt());
    }
    // The UTC clock is moved by the offset and rebuilt from its date and time alone: 12:00 UTC at
    // -180 gives 09:00. The result carries the wall clock of that zone but is marked as local
    // time, so converting it to another zone would apply the machine's offset.
    const QDateTime shifted = QDateTime::currentDateTimeUtc().addSecs(qint64(offsetMin) * 60);
    return QDateTime(shifted.date(), shifted.time());
}

} // namespace ortaga::fiscal
