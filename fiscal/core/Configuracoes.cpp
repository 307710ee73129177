/*
 * Holds the settings used to issue fiscal documents: the SSL back ends, web service access, the
 * certificate, and the folders where files go. The sections reach each other and the SSL object
 * through their owner; a setter keeps the value in its section and also hands it to the SSL object
 * when there is one. Paths left empty get defaults under the program folder when they are first
 * asked for and an owner exists. GetPath turns the folder options into a path and creates it, and
 * the download paths are built on top of it.
 */
#include "Configuracoes.h"

#include "Guarda.h"
#include "OrtaUtil.h"
#include "xml/dfeConversao.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>

namespace ortaga::fiscal {

namespace {

// An empty path stays empty instead of becoming "/", which would point at the root. Otherwise "
// /x/Docs " becomes "/x/Docs/".
QString comBarra(const QString& path) {
    const QString p = path.trimmed();
    return p.isEmpty() || p.endsWith(QLatin1Char('/')) ? p : p + QLatin1Char('/');
}

// Puts a slash between levels but none at the end: "/x/Docs/" plus "2024" gives "/x/Docs/2024". An
// empty folder gets no leading slash, so the result stays relative.
void acrescentar(QString& folder, const QString& level) {
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    folder += level;
}

struct Preset {
    TSSLLib lib;
    TSSLCryptLib crypt;
    TSSLHttpLib http;
    TSSLXmlSignLib sign;
};

// Read in both directions: SetSSLLib expands a library into its three parts, and recalcularSSLLib
// finds the library from the parts. Each combination of parts must therefore stay unique, or the
// first matching row would win.
constexpr Preset kPresets[] = {
    {TSSLLib::libNone, TSSLCryptLib::cryNone, TSSLHttpLib::httpNone, TSSLXmlSignLib::xsNone},
    {TSSLLib::libOpenSSL, TSSLCryptLib::cryOpenSSL, TSSLHttpLib::httpOpenSSL, TSSLXmlSignLib::xsLibXml2},
    {TSSLLib::libCapicom, TSSLCryptLib::cryCapicom, TSSLHttpLib::httpWinINet, TSSLXmlSignLib::xsMsXmlCapicom},
    {TSSLLib::libCapicomDelphiSoap, TSSLCryptLib::cryCapicom, TSSLHttpLib::httpIndy,
     TSSLXmlSignLib::xsMsXmlCapicom},
    {TSSLLib::libWinCrypt, TSSLCryptLib::cryWinCrypt, TSSLHttpLib::httpWinHttp, TSSLXmlSignLib::xsLibXml2},
};

} // namespace

// ---- TGeralConf

void TGeralConf::SetSSLLib(TSSLLib value) {
    // While set, the three part setters skip recalcularSSLLib, which would otherwise judge
    // half-applied combinations.
    m_aplicandoPreset = true;
    {
        // Clears the flag on leaving the block, also when a part setter throws; left set, it would
        // stop later single changes from updating m_sslLib.
        ortaga::AoSair fim([this] { m_aplicandoPreset = false; });
        for (const auto& p : kPresets) {
            if (p.lib == value) {
                SetSSLCryptLib(p.crypt);
                SetSSLHttpLib(p.http);
                SetSSLXmlSignLib(p.sign);
            }
        }
    }
    // Stored after the parts. A value without a row in the table, such as libCustom, leaves the
    // parts as they are.
    m_sslLib = value;
}

void TGeralConf::SetSSLCryptLib(TSSLCryptLib value) {
    m_cryptLib = value;
    if (TDFeSSL* ssl = m_owner.SSL())
        ssl->SetSSLCryptLib(value);
    recalcularSSLLib();
}

void TGeralConf::SetSSLHttpLib(TSSLHttpLib value) {
    m_httpLib = value;
    if (TDFeSSL* ssl = m_owner.SSL())
        ssl->SetSSLHttpLib(value);
    recalcularSSLLib();
}

void TGeralConf::SetSSLXmlSignLib(TSSLXmlSignLib value) {
    if (TDFeSSL* ssl = m_owner.SSL())
        ssl->SetSSLXmlSignLib(value); // raises for a back end that is not available: the old one stays
    m_xmlSignLib = value;
    recalcularSSLLib();
}

// Derives the library from the parts now in force. With cryOpenSSL, httpOpenSSL and xsLibXml2 the
// result is libOpenSSL; changing only the HTTP part to httpIndy matches no row and gives
// libCustom.
void TGeralConf::recalcularSSLLib() {
    if (m_aplicandoPreset)
        return;
    m_sslLib = TSSLLib::libCustom;
    for (const auto& p : kPresets)
        if (p.crypt == m_cryptLib && p.http == m_httpLib && p.sign == m_xmlSignLib) {
            m_sslLib = p.lib;
            return;
        }
}

// A format without a single known placeholder would print the same text for every alert, so the
// default replaces it. One placeholder is enough to keep the configured text.
QString TGeralConf::FormatoAlerta() const {
    static const char* placeholders[] = {"%TAGNIVEL%", "%TAG%", "%ID%", "%MSG%", "%DESCRICAO%"};
    for (const char* p : placeholders)
        if (m_formatoAlerta.contains(QLatin1String(p)))
            return m_formatoAlerta;
    return QStringLiteral("TAG:%TAGNIVEL% ID:%ID%/%TAG%(%DESCRICAO%) - %MSG%.");
}

// ---- TWebServicesConf

void TWebServicesConf::SetUF(const QString& value) {
    // An unknown state abbreviation changes nothing, which keeps m_uf and m_ufCodigo a matching
    // pair.
    const int code = dfeConversao::UFtoCUF(value);
    if (code < 0)
        return;
    m_uf = value;
    m_ufCodigo = code;
}

void TWebServicesConf::SetProxyHost(const QString& value) {
    m_proxyHost = value;
    if (TDFeSSL* ssl = m_owner.SSL())
        ssl->ProxyHost = value;
}

void TWebServicesConf::SetProxyPort(const QString& value) {
    m_proxyPort = value;
    if (TDFeSSL* ssl = m_owner.SSL())
        ssl->ProxyPort = value;
}

void TWebServicesConf::SetProxyUser(const QString& value) {
    m_proxyUser = value;
    if (TDFeSSL* ssl = m_owner.SSL())
        ssl->ProxyUser = value;
}

void TWebServicesConf::SetProxyPass(const QString& value) {
    m_proxyPass.set(value.toUtf8());
    if (TDFeSSL* ssl = m_owner.SSL())
        ssl->ProxyPass = value;
}

void TWebServicesConf::SetTimeOut(int value) {
    m_timeOut = value;
    if (TDFeSSL* ssl = m_owner.SSL())
        ssl->TimeOut = value;
}

void TWebServicesConf::SetTimeOutPorThread(bool value) {
    m_timeOutPorThread = value;
    if (TDFeSSL* ssl = m_owner.SSL())
        ssl->TimeOutPorThread = value;
}

void TWebServicesConf::SetSSLType(TSSLType value) {
    m_sslType = value;
    if (TDFeSSL* ssl = m_owner.SSL())
        ssl->SSLType = value;
}

// Empty text means "use the embedded table" to LerParams, so a missing, unreadable or empty file
// is not an error here.
QString TWebServicesConf::LerParamsIniServicos() {
    const QString arquivo = m_owner.Arquivos().IniServicos().trimmed();
    if (arquivo.isEmpty())
        return QString();
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(f.readAll());
}

QString TWebServicesConf::LerParamsInterno() {
    // Embedded tables are Qt resources under ":/servicos", found without regard to letter case.
    QDirIterator it(QStringLiteral(":/servicos"), QDir::Files);
    while (it.hasNext()) {
        const QString path = it.next();
        if (QFileInfo(path).completeBaseName().compare(ResourceName, Qt::CaseInsensitive) == 0) {
            QFile f(path);
            if (f.open(QIODevice::ReadOnly))
                return QString::fromUtf8(f.readAll());
        }
    }
    // Reached when no resource has the name or the one found cannot be opened. There is no further
    // source, so LerParams fails with this exception.
    throw EOrtaDFeException(QStringLiteral("Recurso \"%1\" não encontrado").arg(ResourceName));
}

void TWebServicesConf::LerParams() {
    QString texto = LerParamsIniServicos();
    if (texto.isEmpty())
        texto = LerParamsInterno();
    // Line ends are unified before the split, or lines of a Windows file would keep a trailing
    // carriage return.
    texto.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    Params = texto.split(QLatin1Char('\n'));
}

// ---- TCertificadosConf

void TCertificadosConf::SetURLPFX(const QString& value) {
    if (value == m_urlPFX)
        return;
    m_urlPFX = value;
    if (TDFeSSL* ssl = m_owner.SSL())
        ssl->SetURLPFX(value);
}

void TCertificadosConf::SetArquivoPFX(const QString& value) {
    if (value == m_arquivoPFX)
        return;
    m_arquivoPFX = value;
    if (TDFeSSL* ssl = m_owner.SSL())
        ssl->SetArquivoPFX(value);
}

void TCertificadosConf::SetDadosPFX(const QByteArray& value) {
    if (value == m_dadosPFX)
        return;
    m_dadosPFX = value;
    if (TDFeSSL* ssl = m_owner.SSL())
        ssl->SetDadosPFX(value);
}

void TCertificadosConf::SetNumeroSerie(const QString& value) {
    // Normalised before the comparison, so another spelling of the same serial number counts as
    // unchanged and is not passed on.
    const QString v = TDFeSSL::NormalizarNumeroSerie(value);
    if (v == m_numeroSerie)
        return;
    m_numeroSerie = v;
    if (TDFeSSL* ssl = m_owner.SSL())
        ssl->SetNumeroSerie(v);
}

void TCertificadosConf::SetSenha(const QByteArray& value) {
    if (!m_senha.set(value))
        return;
    if (TDFeSSL* ssl = m_owner.SSL())
        ssl->SetSenha(value);
}

// The default is worked out on each call and not stored, so m_arquivoCA stays empty until a path
// is set.
QString TCertificadosConf::ArquivoCA() const {
    if (m_arquivoCA.isEmpty() && m_owner.Owner())
        return TConfiguracoes::PathAplicacao() + QStringLiteral("certs/icp-brasil");
    return m_arquivoCA;
}

void TCertificadosConf::SetArquivoCA(const QString& value) {
    m_arquivoCA = value;
    // Passes the getter's result, not the raw value: clearing the setting hands over the default
    // folder when there is an owner.
    if (TDFeSSL* ssl = m_owner.SSL())
        ssl->ArquivoCA = ArquivoCA();
}

// ---- TArquivosConf

QString TArquivosConf::PathSalvar() {
    if (m_pathSalvar.isEmpty() && m_owner.Owner())
        m_pathSalvar = TConfiguracoes::PathAplicacao() + QStringLiteral("Docs");
    m_pathSalvar = comBarra(m_pathSalvar);
    return m_pathSalvar;
}

QString TArquivosConf::PathSchemas() {
    if (m_pathSchemas.isEmpty() && m_owner.Owner())
        m_pathSchemas = TConfiguracoes::PathAplicacao() + QStringLiteral("Schemas");
    m_pathSchemas = comBarra(m_pathSchemas);
    return m_pathSchemas;
}

QString TArquivosConf::IniServicos() {
    if (m_iniServicos.isEmpty() && m_owner.Owner())
        m_iniServicos =
            TConfiguracoes::PathAplicacao() + m_owner.WebServices().ResourceName + QStringLiteral(".ini");
    return m_iniServicos;
}

// Together with SetSepararPorDia this keeps one rule: separation by day implies separation by
// month. GetPath relies on it, as it adds the day level only inside the month level.
void TArquivosConf::SetSepararPorMes(bool value) {
    m_porMes = value;
    if (!value)
        m_porDia = false;
}

void TArquivosConf::SetSepararPorDia(bool value) {
    m_porDia = value;
    if (value)
        m_porMes = true;
}

QString TArquivosConf::GetPath(const QString& aPath, const QString& aLiteral, const QString& cnpj,
                               const QString& ie, const QDateTime& data, const QString& modeloDescr) {
    QString folder = aPath.isEmpty() ? PathSalvar() : aPath;
    // An order already present is used as it is; the flags build one only when the list is empty.
    // Month and day share the single opData entry with the year.
    if (OrdenacaoPath.isEmpty()) {
        if (SepararPorCNPJ)
            OrdenacaoPath << TTagOrdenacaoPath::opCNPJ;
        if (SepararPorIE)
            OrdenacaoPath << TTagOrdenacaoPath::opIE;
        if (SepararPorModelo)
            OrdenacaoPath << TTagOrdenacaoPath::opModelo;
        if (SepararPorAno || m_porMes || m_porDia)
            OrdenacaoPath << TTagOrdenacaoPath::opData;
        if (AdicionarLiteral)
            OrdenacaoPath << TTagOrdenacaoPath::opLiteral;
    }
    for (TTagOrdenacaoPath item : std::as_const(OrdenacaoPath)) {
        switch (item) {
        case TTagOrdenacaoPath::opCNPJ: {
            QString doc = OrtaUtil::OnlyAlphaNum(cnpj).toUpper();
            // Without a tax number from the caller, the one in the certificate names the folder;
            // if that is empty too, the level is left out.
            if (doc.isEmpty())
                if (TDFeSSL* ssl = m_owner.SSL())
                    doc = OrtaUtil::OnlyAlphaNum(ssl->GetCertCNPJ()).toUpper();
            if (!doc.isEmpty())
                acrescentar(folder, doc);
            break;
        }
        case TTagOrdenacaoPath::opIE: {
            const QString digits = OrtaUtil::OnlyNumber(ie);
            if (!digits.isEmpty())
                acrescentar(folder, digits);
            break;
        }
        case TTagOrdenacaoPath::opModelo: {
            QString modelo = modeloDescr;
            if (modelo.isEmpty())
                modelo = m_owner.NomeModeloDono();
            acrescentar(folder, modelo);
            break;
        }
        case TTagOrdenacaoPath::opData: {
            // A missing or zero date falls back to today. For 5 March 2024 with year, month and
            // day on, the levels are "2024/03/05"; without the year they are "202403/05", so
            // months of different years stay apart.
            const QDate d =
                data.isValid() && !OrtaUtil::IsZeroDate(data.date()) ? data.date() : QDate::currentDate();
            if (SepararPorAno)
                acrescentar(folder, d.toString(QStringLiteral("yyyy")));
            if (m_porMes) {
                acrescentar(folder,
                            d.toString(SepararPorAno ? QStringLiteral("MM") : QStringLiteral("yyyyMM")));
                if (m_porDia)
                    acrescentar(folder, d.toString(QStringLiteral("dd")));
            }
            break;
        }
        case TTagOrdenacaoPath::opLiteral:
            // Skipped when the path already ends in the literal, so a base folder ending in "Down"
            // does not get a second "Down" below it.
            if (!aLiteral.isEmpty() && !folder.endsWith(aLiteral))
                acrescentar(folder, aLiteral);
            break;
        case TTagOrdenacaoPath::opNenhum:
            break;
        }
    }
    QDir().mkpath(folder);
    return folder;
}

QString TArquivosConf::startDownload(const QString& xNome) {
    if (DownloadDFe.PathDownload.isEmpty())
        DownloadDFe.PathDownload = PathSalvar();
    QString start = DownloadDFe.PathDownload;
    // The name comes from a downloaded document of another company: only plain letters and digits may
    // become a folder name.
    QString nome;
    // Accents go first so that their letters survive the ASCII test: "São João & Cia" gives
    // "SaoJoaoCia". Slashes and dots drop out, so the name cannot add levels or climb out of the
    // folder, and 60 characters is the limit.
    for (QChar c : OrtaUtil::TiraAcentos(xNome))
        if (c.unicode() < 128 && c.isLetterOrNumber() && nome.size() < 60)
            nome += c;
    // A name with no usable character adds no level, and the files go straight into the download
    // folder.
    if (DownloadDFe.SepararPorNome && !nome.isEmpty())
        acrescentar(start, nome);
    return start;
}

QString TArquivosConf::GetPathDownload(const QString& xNome, const QString& cnpj, const QString& ie,
                                       const QDateTime& data) {
    return GetPath(startDownload(xNome), QStringLiteral("Down"), cnpj, ie, data);
}

QString TArquivosConf::GetPathDownloadEvento(TOrtaTipoEvento tipoEvento, const QString& xNome,
                                             const QString& cnpj, const QString& ie, const QDateTime& data) {
    QString folder = GetPath(startDownload(xNome), QStringLiteral("Evento"), cnpj, ie, data);
    if (AdicionarLiteral)
        acrescentar(folder, dfeConversao::TpEventoToDescStr(tipoEvento));
    // GetPath created its folder before the event description was added, so the longer path has to
    // be created here.
    QDir().mkpath(folder);
    return folder;
}

// ---- TConfiguracoes

TConfiguracoes::TConfiguracoes(TDonoConfiguracoes* owner) : m_owner(owner) {
    // With an owner the sections stay unset until CriarSecoes is called, and must not be used
    // before that.
    if (!owner)
        CriarSecoes();
}

TConfiguracoes::~TConfiguracoes() = default;

void TConfiguracoes::CriarSecoes() {
    // Makes a repeated call harmless: existing sections, and the settings in them, are not
    // replaced.
    if (m_geral)
        return;
    m_geral = CreateGeralConf();
    m_webServices = CreateWebServicesConf();
    m_certificados = CreateCertificadosConf();
    m_arquivos = CreateArquivosConf();
    m_respTec = CreateRespTecConf();
}

QString TConfiguracoes::NomeModeloDono() const {
    // Gives an empty name when there is no owner or the owner has set no function for it.
    return m_owner && m_owner->m_modeloDoDono ? m_owner->m_modeloDoDono() : QString();
}

QString TConfiguracoes::PathAplicacao() {
    const QString dir =
        QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
    return comBarra(dir);
}

} // namespace ortaga::fiscal
