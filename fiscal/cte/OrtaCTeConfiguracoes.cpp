/*
 * Holds the CT-e settings tree: the document model and layout version in the general branch, the
 * folders and saving rules in the file branch. TConfiguracoesCTe hands out both branches through
 * Geral() and Arquivos(), which create them on first use when the tree has an owner. Assign copies
 * a whole tree branch by branch, while GravarIni and LerIni move only the CT-e keys of the two
 * branches through one ini section. The folder methods of the file branch ask back up the tree for
 * the owner's model when the caller gives none.
 */
#include "OrtaCTeConfiguracoes.h"

#include "ArquivoIni.h"
#include "OrtaDFe.h"
#include "OrtaException.h"
#include "xml/dfeConversao.h"

#include <QDir>

namespace ortaga::fiscal::cte {

namespace {

using namespace dfeConversaoCTe;

// Ordinal read from an ini key; a missing key or one outside the enumeration keeps the current value.
template <typename E>
E lerOrdinal(const ArquivoIni& ini, const QString& secao, const QString& chave, E atual, E ultimo) {
    bool ok = false;
    // Text that is not a whole number, such as "abc" or "1.5", leaves ok false and so also keeps
    // atual. ultimo has to be the last enumerator: an ordinal above it is refused even when a
    // newer enumerator exists.
    const int v = ini.ler(secao, chave).trimmed().toInt(&ok);
    return ok && v >= 0 && v <= static_cast<int>(ultimo) ? static_cast<E>(v) : atual;
}

// "false", "0" and an empty value are false, as the files of earlier versions were read.
void lerBool(const ArquivoIni& ini, const QString& secao, const QString& chave, bool& campo) {
    // A missing key and an empty value differ: without the key campo keeps what it had, while a
    // key with nothing after it sets campo to false.
    if (!ini.contem(secao, chave))
        return;
    const QString v = ini.ler(secao, chave).trimmed();
    // Any other text counts as true, so "1", "true" and "sim" all switch the setting on.
    campo = !(v.isEmpty() || v == QLatin1String("0") ||
              v.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0);
}
void lerTexto(const ArquivoIni& ini, const QString& secao, const QString& chave, QString& campo) {
    campo = ini.ler(secao, chave, campo);
}
QString textoBool(bool v) {
    return v ? QStringLiteral("true") : QStringLiteral("false");
}

// The common branches hold no copy of their own: they are copied through what they publish.
void copiarGeral(TGeralConf& d, const TGeralConf& s) {
    // The list is written out by hand: a setting added to TGeralConf needs a line here too, or
    // Assign leaves the target with its old value. The same holds for the three copy functions
    // below.
    d.SetSSLCryptLib(s.SSLCryptLib());
    d.SetSSLHttpLib(s.SSLHttpLib());
    d.SetSSLXmlSignLib(s.SSLXmlSignLib());
    d.FormaEmissao = s.FormaEmissao;
    d.Salvar = s.Salvar;
    d.ExibirErroSchema = s.ExibirErroSchema;
    d.SetFormatoAlerta(s.FormatoAlerta());
    d.RetirarAcentos = s.RetirarAcentos;
    d.RetirarEspacos = s.RetirarEspacos;
    d.IdentarXML = s.IdentarXML;
    d.ValidarDigest = s.ValidarDigest;
}

void copiarWebServices(TWebServicesConf& d, const TWebServicesConf& s) {
    d.SetUF(s.UF());
    d.Ambiente = s.Ambiente;
    d.Visualizar = s.Visualizar;
    d.SetProxyHost(s.ProxyHost());
    d.SetProxyPort(s.ProxyPort());
    d.SetProxyUser(s.ProxyUser());
    d.SetProxyPass(s.ProxyPass());
    d.AguardarConsultaRet = s.AguardarConsultaRet;
    d.SetTentativas(s.Tentativas());
    d.SetIntervaloTentativas(s.IntervaloTentativas());
    d.AjustaAguardaConsultaRet = s.AjustaAguardaConsultaRet;
    d.Salvar = s.Salvar;
    d.Params = s.Params;
    d.SetTimeOut(s.TimeOut());
    d.SetTimeOutPorThread(s.TimeOutPorThread());
    d.QuebradeLinha = s.QuebradeLinha;
    d.TimeZoneConf = s.TimeZoneConf;
    d.SetSSLType(s.SSLType());
    d.ResourceName = s.ResourceName;
}

void copiarCertificados(TCertificadosConf& d, const TCertificadosConf& s) {
    d.SetURLPFX(s.URLPFX());
    d.SetArquivoPFX(s.ArquivoPFX());
    d.SetDadosPFX(s.DadosPFX());
    d.SetNumeroSerie(s.NumeroSerie());
    d.SetSenha(s.Senha());
    d.VerificarValidade = s.VerificarValidade;
    d.SetArquivoCA(s.ArquivoCA());
}

void copiarArquivos(TArquivosConf& d, TArquivosConf& s) {
    d.SetPathSalvar(s.PathSalvar());
    d.SetPathSchemas(s.PathSchemas());
    d.SetIniServicos(s.IniServicos());
    d.Salvar = s.Salvar;
    d.AdicionarLiteral = s.AdicionarLiteral;
    d.SepararPorCNPJ = s.SepararPorCNPJ;
    d.SepararPorIE = s.SepararPorIE;
    d.SepararPorModelo = s.SepararPorModelo;
    d.SepararPorAno = s.SepararPorAno;
    d.SetSepararPorMes(s.SepararPorMes());
    d.SetSepararPorDia(s.SepararPorDia());
    d.OrdenacaoPath = s.OrdenacaoPath;
    d.DownloadDFe = s.DownloadDFe;
}

} // namespace

// ---- TGeralConfCTe

void TGeralConfCTe::SetModeloDF(TModeloCTe value) {
    m_modeloDF = value;
    // The numeric code is derived from the model here, and Assign and LerIni both come through
    // this method, so the two fields cannot drift apart. Text that is no number would give 0.
    m_modeloDFCodigo = ModeloCTeToStr(value).toInt();
}

void TGeralConfCTe::Assign(const TGeralConfCTe& source) {
    copiarGeral(*this, source);
    SetModeloDF(source.ModeloDF());
    m_versaoDF = source.VersaoDF();
}

void TGeralConfCTe::GravarIni(ArquivoIni& ini, const QString& secao) const {
    // Model and version are stored as enumerator ordinals, not as fiscal codes. Reordering the
    // enumerators would make files already written read back as another model or version.
    ini.escrever(secao, QStringLiteral("ModeloDF"), QString::number(static_cast<int>(m_modeloDF)));
    ini.escrever(secao, QStringLiteral("VersaoDF"), QString::number(static_cast<int>(m_versaoDF)));
}

void TGeralConfCTe::LerIni(const ArquivoIni& ini, const QString& secao) {
    SetModeloDF(lerOrdinal(ini, secao, QStringLiteral("ModeloDF"), m_modeloDF, TModeloCTe::moCTeSimp));
    m_versaoDF = lerOrdinal(ini, secao, QStringLiteral("VersaoDF"), m_versaoDF, TVersaoCTe::ve400);
}

// ---- TArquivosConfCTe

TArquivosConfCTe::TArquivosConfCTe(TConfiguracoesCTe& owner) : TArquivosConf(owner), m_tree(owner) {}

QString TArquivosConfCTe::GetPathCTe(const QDateTime& Data, const QString& CNPJ, const QString& IE,
                                     int Modelo) {
    QString descricao;
    switch (Modelo) {
    case 0:
        // A tree without an owner has no component to ask, so the plain CT-e name is used.
        descricao = m_tree.Componente() ? m_tree.Componente()->GetNomeModeloDFe() : QStringLiteral("CTe");
        break;
    case 57:
        descricao = QStringLiteral("CTe");
        break;
    case 64:
        descricao = QStringLiteral("GTVe");
        break;
    case 67:
        descricao = QStringLiteral("CTeOS");
        break;
    default:
        break;
    }
    // The description goes to GetPath twice, as the second and the last argument; for a model
    // outside the list both are empty.
    return GetPath(PathCTe, descricao, CNPJ, IE, Data, descricao);
}

QString TArquivosConfCTe::GetPathInu(const QDateTime& Data, const QString& CNPJ, const QString& IE) {
    return GetPath(PathInu, QStringLiteral("Inu"), CNPJ, IE, Data);
}

QString TArquivosConfCTe::GetPathEvento(TOrtaTipoEvento tipoEvento, const QString& CNPJ, const QString& IE,
                                        const QDateTime& Data) {
    // Data is the last parameter here, while GetPathCTe and GetPathInu take it first.
    QString pasta = GetPath(PathEvento, QStringLiteral("Evento"), CNPJ, IE, Data);
    if (AdicionarLiteral) {
        if (!pasta.endsWith(QLatin1Char('/')))
            pasta += QLatin1Char('/');
        pasta += dfeConversao::TpEventoToDescStr(tipoEvento);
        // The event type's subfolder is appended after GetPath has returned, so it has to be
        // created here. With a base folder "/x/Evento" the result is "/x/Evento/" plus the type's
        // description.
        QDir().mkpath(pasta);
    }
    return pasta;
}

void TArquivosConfCTe::Assign(TArquivosConfCTe& source) {
    // The inherited settings go first, then the fields of this class. source is not const because
    // copiarArquivos takes it that way.
    copiarArquivos(*this, source);
    EmissaoPathCTe = source.EmissaoPathCTe;
    SalvarEvento = source.SalvarEvento;
    SalvarApenasCTeProcessados = source.SalvarApenasCTeProcessados;
    NormatizarMunicipios = source.NormatizarMunicipios;
    PathCTe = source.PathCTe;
    PathInu = source.PathInu;
    PathEvento = source.PathEvento;
    PathArquivoMunicipios = source.PathArquivoMunicipios;
}

void TArquivosConfCTe::GravarIni(ArquivoIni& ini, const QString& secao) const {
    // Only the fields declared in this class go to the ini; inherited ones such as PathSalvar and
    // PathSchemas are not written. textoBool writes the words that lerBool understands.
    ini.escrever(secao, QStringLiteral("SalvarEvento"), textoBool(SalvarEvento));
    ini.escrever(secao, QStringLiteral("SalvarApenasCTeProcessados"), textoBool(SalvarApenasCTeProcessados));
    ini.escrever(secao, QStringLiteral("EmissaoPathCTe"), textoBool(EmissaoPathCTe));
    ini.escrever(secao, QStringLiteral("NormatizarMunicipios"), textoBool(NormatizarMunicipios));
    ini.escrever(secao, QStringLiteral("PathCTe"), PathCTe);
    ini.escrever(secao, QStringLiteral("PathInu"), PathInu);
    ini.escrever(secao, QStringLiteral("PathEvento"), PathEvento);
    ini.escrever(secao, QStringLiteral("PathArquivoMunicipios"), PathArquivoMunicipios);
}

void TArquivosConfCTe::LerIni(const ArquivoIni& ini, const QString& secao) {
    lerBool(ini, secao, QStringLiteral("SalvarEvento"), SalvarEvento);
    lerBool(ini, secao, QStringLiteral("SalvarApenasCTeProcessados"), SalvarApenasCTeProcessados);
    lerBool(ini, secao, QStringLiteral("EmissaoPathCTe"), EmissaoPathCTe);
    lerBool(ini, secao, QStringLiteral("NormatizarMunicipios"), NormatizarMunicipios);
    lerTexto(ini, secao, QStringLiteral("PathCTe"), PathCTe);
    lerTexto(ini, secao, QStringLiteral("PathInu"), PathInu);
    lerTexto(ini, secao, QStringLiteral("PathEvento"), PathEvento);
    lerTexto(ini, secao, QStringLiteral("PathArquivoMunicipios"), PathArquivoMunicipios);
}

// ---- TConfiguracoesCTe

TConfiguracoesCTe::TConfiguracoesCTe(TOrtaDFe* owner) : TConfiguracoes(owner), m_componente(owner) {
    // While the base constructor runs, virtual calls do not reach the Create methods of this
    // class. A tree without an owner therefore sets the resource name and builds its typed
    // branches here. The raw pointers refer to objects held by the two unique_ptr members and live
    // as long as the tree.
    if (!owner) {
        WebServices().ResourceName = QStringLiteral("OrtaCTeServicos");
        m_geralProprio = std::make_unique<TGeralConfCTe>(*this);
        m_arquivosProprio = std::make_unique<TArquivosConfCTe>(*this);
        m_geral = m_geralProprio.get();
        m_arquivos = m_arquivosProprio.get();
    }
}

std::unique_ptr<TGeralConf> TConfiguracoesCTe::CreateGeralConf() {
    auto r = std::make_unique<TGeralConfCTe>(*this);
    // The typed pointer is kept before ownership passes to the caller; it is valid only while the
    // caller keeps the branch alive.
    m_geral = r.get();
    return r;
}

std::unique_ptr<TArquivosConf> TConfiguracoesCTe::CreateArquivosConf() {
    auto r = std::make_unique<TArquivosConfCTe>(*this);
    m_arquivos = r.get();
    return r;
}

std::unique_ptr<TWebServicesConf> TConfiguracoesCTe::CreateWebServicesConf() {
    auto r = std::make_unique<TWebServicesConf>(*this);
    // The constructor sets this same name for a tree without an owner, so a change has to be made
    // in both places.
    r->ResourceName = QStringLiteral("OrtaCTeServicos");
    return r;
}

void TConfiguracoesCTe::prepararRamos() {
    // m_geral stands for both branches: a null value means that CriarSecoes has not yet gone
    // through the Create methods.
    if (!m_geral)
        CriarSecoes();
}

TGeralConfCTe& TConfiguracoesCTe::Geral() {
    prepararRamos();
    return *m_geral;
}

TArquivosConfCTe& TConfiguracoesCTe::Arquivos() {
    prepararRamos();
    return *m_arquivos;
}

void TConfiguracoesCTe::Assign(TConfiguracoesCTe& source) {
    // Copying a tree onto itself would change nothing, so it ends early.
    if (&source == this)
        return;
    // Both sides go through the accessors, so a tree whose branches do not exist yet gets them
    // first; this is why source is not const. SessaoIni is not copied, and each tree keeps its own
    // section name.
    Geral().Assign(source.Geral());
    copiarWebServices(WebServices(), source.WebServices());
    copiarCertificados(Certificados(), source.Certificados());
    Arquivos().Assign(source.Arquivos());
    RespTec().IdCSRT = source.RespTec().IdCSRT;
    RespTec().CSRT = source.RespTec().CSRT;
}

void TConfiguracoesCTe::GravarIni(const QString& arquivo) {
    ArquivoIni ini = ArquivoIni::convertido(arquivo);
    // Both branches share one section, so their key names must differ from each other. gravar()
    // comes after both have put in their keys, and its false result becomes an exception that
    // names the file.
    Geral().GravarIni(ini, SessaoIni);
    Arquivos().GravarIni(ini, SessaoIni);
    if (!ini.gravar())
        throw EOrtaException(QStringLiteral("Não foi possível gravar as configurações do CT-e em %1")
                                 .arg(QDir::toNativeSeparators(arquivo)));
}

void TConfiguracoesCTe::LerIni(const QString& arquivo) {
    const ArquivoIni ini = ArquivoIni::convertido(arquivo);
    // Nothing is reset before reading: a key the file lacks leaves the setting as it was, so
    // reading two files in turn lays the second over the first.
    Geral().LerIni(ini, SessaoIni);
    Arquivos().LerIni(ini, SessaoIni);
}

} // namespace ortaga::fiscal::cte
