/*
 * Holds the settings screen's logic for one company: which settings exist, how the application
 * type changes them, whether they may be saved, and how they go to and from VENDAS_PARAMETROS.
 * camposConfig() is the backbone, since a position in it is also the position of the value in
 * ConfigSistema, and reading and saving both walk it. Data goes from ConfiguracoesSistema::ler
 * through the edits of escolherTipoAplicativo and aplicarPresetCriptografia, and back through
 * gravar. verificarConfig is a separate step that gravar does not call, so the caller has to run
 * it before saving. Secrets are never loaded into the values: ler only flags that one is stored,
 * and an empty one means "unchanged" when checking the certificate and when saving.
 */
#include "ConfigSistema.h"

#include "ConfigPadrao.h"
#include "DFeSSL.h"
#include "OrtaDFe.h" // the fiscal settings tree and its crypto presets
#include "Programa.h"
#include "Segredos.h"

namespace ortaga::admin {

namespace {

using P = PaginaConfig;
using T = TipoConfig;
using R = PapelConfig;

// Both ends are included: numeros(1, 4) gives "1", "2", "3", "4", the stored values behind the
// scale models "01" to "04". When de is greater than ate the list is empty.
QStringList numeros(int de, int ate) {
    QStringList r;
    for (int i = de; i <= ate; ++i)
        r << QString::number(i);
    return r;
}

// The names of the crypto libraries by ordinal, as stored; the choices offer those this build has.
const char* const NomesSSLLib[] = {"libNone",        "libOpenSSL",  "libCapicom",
                                   "libCapicomSoap", "libWinCrypt", "libCustom"};
// In these arrays the position is the enum's ordinal, so an entry may not be moved or left out.
// Their lengths (6, 4, 5 and 5) are repeated as the limits in lerBibliotecasDisponiveis and have
// to change together with them.
const char* const NomesCryptLib[] = {"cryNone", "cryOpenSSL", "cryCapicom", "cryWinCrypt"};
const char* const NomesHttpLib[] = {"httpNone", "httpWinINet", "httpWinHttp", "httpOpenSSL", "httpIndy"};
const char* const NomesXmlSign[] = {"xsNone", "xsXmlSec", "xsMsXml", "xsMsXmlCapicom", "xsLibXml2"};

// E cannot be deduced and must be named by the caller, while N comes from the array. The enum has
// to match the array passed, because the index is cast straight to E.
template <class E, size_t N> QStringList nomesDisponiveis(const char* const (&nomes)[N]) {
    QStringList r;
    for (size_t i = 0; i < N; ++i)
        if (fiscal::disponivel(static_cast<E>(i)))
            r << QLatin1String(nomes[i]);
    return r;
}
// Uses the array for its length only. It applies the same test in the same order as
// nomesDisponiveis, which keeps caption and stored value paired by position: if only ordinals 1
// and 4 of NomesSSLLib were available, the captions would be libOpenSSL and libWinCrypt and the
// values "1" and "4".
template <class E, size_t N> QStringList ordinaisDisponiveis(const char* const (&)[N]) {
    QStringList r;
    for (size_t i = 0; i < N; ++i)
        if (fiscal::disponivel(static_cast<E>(i)))
            r << QString::number(i);
    return r;
}

// A stored library ordinal as this build reads it (the nearest one it has); other texts as they are.
template <class E> QString ordinalProximo(const QString& v, int n) {
    // Text that is not a number, or lies outside 0 to n - 1, is handed back untouched. With n = 6,
    // "9" stays "9" and an empty value stays empty. The range test has to come before the cast, so
    // that maisProximo gets an ordinal the name arrays know.
    bool ok = false;
    const int i = v.trimmed().toInt(&ok);
    if (!ok || i < 0 || i >= n)
        return v;
    return QString::number(static_cast<int>(fiscal::maisProximo(static_cast<E>(i))));
}

// Texts that escolherTipoAplicativo puts in the "Assinatura AC" field when the stored environment
// is "1" (Homologação): this one for SAT, the next for MFE.
const QString TesteSat = QStringLiteral("SGR-SAT SISTEMA DE GESTAO E RETAGUARDA DO SAT");
const QString TesteMfe = QStringLiteral("CODIGO DE VINCULACAO AC DO MFE-CFE");

} // namespace

// The same list serves as captions and as stored values of the UF field. It is built on the first
// call and lives until the program ends, so the reference returned stays valid.
const QStringList& ufsSefaz() {
    // All 27 states: MT and RS were missing from the old list, so shops there could not set up the SEFAZ.
    static const QStringList u{
        QStringLiteral("AC"), QStringLiteral("AL"), QStringLiteral("AP"), QStringLiteral("AM"),
        QStringLiteral("BA"), QStringLiteral("CE"), QStringLiteral("DF"), QStringLiteral("ES"),
        QStringLiteral("GO"), QStringLiteral("MA"), QStringLiteral("MT"), QStringLiteral("MS"),
        QStringLiteral("MG"), QStringLiteral("PA"), QStringLiteral("PB"), QStringLiteral("PR"),
        QStringLiteral("PE"), QStringLiteral("PI"), QStringLiteral("RJ"), QStringLiteral("RN"),
        QStringLiteral("RS"), QStringLiteral("RO"), QStringLiteral("RR"), QStringLiteral("SC"),
        QStringLiteral("SE"), QStringLiteral("SP"), QStringLiteral("TO")};
    return u;
}

// Each entry gives, in order, the column, caption, page, kind, length, captions of the choices,
// stored values, role and whether it is a secret; trailing parts may be left out. The column names
// go as they are into the UPDATE of gravar, so they must exist in VENDAS_PARAMETROS. Beware of
// TIPO_EMISSAO: it holds the crypto library preset, while the emission form is in FORMAEMISSAO.
const std::vector<CampoConfig>& camposConfig() {
    // Built once, on the first call, including the lists of available libraries. Positions do not
    // change afterwards, which is what lets ConfigSistema keep its values by index.
    static const std::vector<CampoConfig> c{
        {"AMBIENTE",
         "Ambiente",
         P::Sefaz,
         T::Escolha,
         0,
         {"Produção", "Homologação"},
         {"0", "1"},
         R::Ambiente},
        {"TIPO_APLICATIVO",
         "Tipo Aplicativo ",
         P::Sefaz,
         T::Escolha,
         0,
         {"NFCe", "SAT", " MFE"},
         {"N", "S", "M"},
         R::TipoAplicativo},
        {"AGUARDAR", "Aguardar Consulta (segundos)", P::Sefaz, T::Numero, 3},
        {"TENTATIVAS", "Nº Tentativas", P::Sefaz, T::Numero, 2},
        {"INTERVALO", "Intervalo (segundos)", P::Sefaz, T::Numero, 3},
        {"TIMEOUT", "Aguardar Envio (segundos)", P::Sefaz, T::Numero, 3},
        {"PROXY_HOST", "Proxy: Host", P::Sefaz, T::Texto, 100},
        {"PROXY_PORTA", "Proxy: Porta", P::Sefaz, T::Texto, 50},
        {"PROXY_USUARIO", "Proxy: Usuário", P::Sefaz, T::Texto, 50},
        {"PROXY_SENHA", "Proxy: Senha", P::Sefaz, T::Senha, 100, {}, {}, R::Nenhum, true},
        {"UF", "UF ", P::Sefaz, T::Escolha, 2, ufsSefaz(), ufsSefaz(), R::Uf},
        {"TIPO_EMISSAO", "Tipo Criptografia", P::Certificado, T::Escolha, 0,
         nomesDisponiveis<fiscal::TSSLLib>(NomesSSLLib), ordinaisDisponiveis<fiscal::TSSLLib>(NomesSSLLib),
         R::TipoCriptografia},
        {"CRYPTLIB", "Criptografia", P::Certificado, T::Escolha, 0,
         nomesDisponiveis<fiscal::TSSLCryptLib>(NomesCryptLib),
         ordinaisDisponiveis<fiscal::TSSLCryptLib>(NomesCryptLib), R::CryptLib},
        {"HTTPLIB", "Protocolo Http", P::Certificado, T::Escolha, 0,
         nomesDisponiveis<fiscal::TSSLHttpLib>(NomesHttpLib),
         ordinaisDisponiveis<fiscal::TSSLHttpLib>(NomesHttpLib), R::HttpLib},
        {"XMLSIGN", "Assinatura XML", P::Certificado, T::Escolha, 0,
         nomesDisponiveis<fiscal::TSSLXmlSignLib>(NomesXmlSign),
         ordinaisDisponiveis<fiscal::TSSLXmlSignLib>(NomesXmlSign), R::XmlSign},
        {"SSL_TIPO",
         "Tipo SSL",
         P::Certificado,
         T::Escolha,
         0,
         {"LT_all", "LT_SSLv2", "LT_SSLv3", "LT_TLSv1", "LT_TLSv1_1", "LT_TLSv1_2", "LT_SSHv2"}},
        {"CAMINHO_CERTIFICADO",
         "Caminho do Arquivo (Tipo A1)",
         P::Certificado,
         T::Arquivo,
         200,
         {},
         {},
         R::CaminhoCertificado},
        {"NUMEROSERIECERTFICADO",
         "Número de Série (Tipo A3)",
         P::Certificado,
         T::Texto,
         100,
         {},
         {},
         R::NumeroSerie},
        {"SENHACERTIFICADO", "Senha", P::Certificado, T::Senha, 100, {}, {}, R::SenhaCertificado, true},
        {"VERSAONFE", "Versão", P::NFeGeral, T::Escolha, 0, {"2.00", "3.00", "3.10", "4.00"}},
        {"PATHSCHEMAS_NFE", "Schemas", P::NFeGeral, T::Pasta, 100},
        {"PATHSALVARNFE", "Salvar arquivos de Envio e Resposta", P::NFeGeral, T::Pasta, 100},
        {"FORMAEMISSAO",
         "Forma de Emissão",
         P::NFeGeral,
         T::Escolha,
         0,
         {"Normal", "SVC"},
         {"0", "1"},
         R::FormaEmissao},
        {"JUSTIFICATIVA_NFE",
         "Justificativa de Contingência",
         P::NFeGeral,
         T::Texto,
         100,
         {},
         {},
         R::Justificativa},
        {"TRANSPORTADOR_PADRAO", "Transportadora Padrão", P::NFeGeral, T::Numero, 9},
        {"LOGOMARCA", "Logomarca", P::NFeGeral, T::Imagem, 100},
        {"PATHENVIADA_NFE", "Enviadas", P::NFeArquivos, T::Pasta, 100},
        {"PATHCAN_NFE", "Canceladas", P::NFeArquivos, T::Pasta, 100},
        {"PATHCCE_NFE", "Carta de Correção", P::NFeArquivos, T::Pasta, 100},
        {"PATHINUTI_NFE", "Inutilizadas", P::NFeArquivos, T::Pasta, 100},
        {"PATHDPEC_NFE", "DPEC", P::NFeArquivos, T::Pasta, 100},
        {"PATHEVENTO_NFE", "Eventos", P::NFeArquivos, T::Pasta, 100},
        {"PATHPDF_NFE", "PDF", P::NFeArquivos, T::Pasta, 100},
        {"VERSAODF", "Versão NFCe", P::NFCeGeral, T::Escolha, 0, {"2.00", "3.00", "3.10", "4.00"}},
        {"PATHSCHEMAS", "Schemas", P::NFCeGeral, T::Pasta, 100},
        {"PATHSALVAR", "Salvar", P::NFCeGeral, T::Pasta, 100},
        {"SALVARARQUIVO", "Salvar arquivos de envio e resposta", P::NFCeGeral, T::Marca},
        {"CLIENTE_PADRAO", "Cliente Padrão", P::NFCeGeral, T::Numero, 9},
        {"VENDEDOR_PADRAO", "Vendedor Padrão", P::NFCeGeral, T::Numero, 9},
        {"VERSAOQRCODE",
         "Versão QR Code",
         P::NFCeGeral,
         T::Escolha,
         0,
         {"Versão 0", "Versão 1", "Versão 2", "Versão 3"}},
        {"IDTOKEN", "Id Token/Id CSC", P::NFCeGeral, T::Texto, 30},
        {"TOKEN", "Token/CSC", P::NFCeGeral, T::Senha, 100, {}, {}, R::Nenhum, true},
        {"IDCSRT", "Id CSRT", P::NFCeGeral, T::Numero, 9},
        {"CSRT", "CSRT", P::NFCeGeral, T::Senha, 100, {}, {}, R::Nenhum, true},
        {"PATHNFE", "NFCe", P::NFCeArquivos, T::Pasta, 100},
        {"PATHCAN", "Canceladas", P::NFCeArquivos, T::Pasta, 100},
        {"PATHINUTI", "Inutilizadas", P::NFCeArquivos, T::Pasta, 100},
        {"PATHEVENTO", "Eventos", P::NFCeArquivos, T::Pasta, 100},
        {"PATHPDF", "PDF", P::NFCeArquivos, T::Pasta, 100},
        {"CODIGO_ATIVACAO", "Código de Ativação", P::Sat, T::Senha, 32, {}, {}, R::Nenhum, true},
        {"CODIGO_VINCULACAO", "Assinatura AC", P::Sat, T::Texto, 350, {}, {}, R::CodigoVinculacao},
        {"PASTA_CFE_VENDA", "Pasta Venda", P::Sat, T::Pasta, 200},
        {"PASTA_CFE_ENVIO", "Pasta Envio", P::Sat, T::Pasta, 200},
        {"PASTA_CFE_PDF", "Pasta PDF", P::Sat, T::Pasta, 200},
        {"PASTA_CFE_CANCELAMENTO", "Pasta Cancelamento", P::Sat, T::Pasta, 200},
        {"PASTA_CFE_SCHEMA", "Pasta Schema", P::Sat, T::Pasta, 200},
        {"MFE_INPUT", "Pasta de Entrada", P::Mfe, T::Pasta, 200},
        {"MFE_OUTPUT", "Pasta de Saída", P::Mfe, T::Pasta, 200},
        {"CTE_SERIE", "Série", P::CTe, T::Numero, 2, {}, {}, R::SerieCTe},
        {"VERSAO_CTE", "Versão", P::CTe, T::Escolha, 0, {"2.00", "3.00", "4.00"}},
        {"PATH_SCHEMA_CTE", "Schemas", P::CTe, T::Pasta, 100},
        {"PATH_SALVAR_CTE", "Salvar arquivos de Envio e Resposta", P::CTe, T::Pasta, 100},
        {"PATH_ENVIADAS_CTE", "Enviadas", P::CTe, T::Pasta, 100},
        {"PATH_CCE_CTE", "Carta de Correção", P::CTe, T::Pasta, 100},
        {"PATH_INU_CTE", "Inutilizadas", P::CTe, T::Pasta, 100},
        {"PATH_EVENTO_CTE", "Eventos", P::CTe, T::Pasta, 100},
        {"PATH_PDF_CTE", "PDF", P::CTe, T::Pasta, 100},
        {"MDFE_SERIE", "Série", P::MDFe, T::Numero, 3, {}, {}, R::SerieMDFe},
        {"MDFE_VERSAO", "Versão", P::MDFe, T::Escolha, 0, {"1.00", "3.00"}},
        {"MDFE_PATH_SCHEMA", "Schemas", P::MDFe, T::Pasta, 100},
        {"MDFE_PATH_SALVAR", "Salvar arquivos de Envio e Resposta", P::MDFe, T::Pasta, 100},
        {"MDFE_PATH_MDFE", "Enviadas", P::MDFe, T::Pasta, 100},
        {"MDFE_PATH_EVENTO", "Eventos", P::MDFe, T::Pasta, 100},
        {"MDFE_PATH_PDF", "PDF", P::MDFe, T::Pasta, 100},
        {"MODELO_BALANCA", "Modelo", P::Balanca, T::Escolha, 0, {"01", "02", "03", "04"}, numeros(1, 4)},
        {"PREFIXO_BALANCA", "Prefixo Cód.Barra", P::Balanca, T::Texto, 1},
        {"ZERO_BALANCA", "Dígitos", P::Balanca, T::Texto, 6},
        {"EMAILHOST", "Servidor SMTP", P::Email, T::Texto, 100},
        {"EMAILPORTA", "Porta", P::Email, T::Texto, 10},
        {"EMAILUSER", "Usuário", P::Email, T::Texto, 100},
        {"EMAILSENHA", "Senha", P::Email, T::Senha, 100, {}, {}, R::Nenhum, true},
        {"EMAILSSL", "Requer SSL", P::Email, T::Marca},
        {"EMAILTLS", "Requer TLS", P::Email, T::Marca},
    };
    return c;
}

// Returns the first field with the role, so a role looked up here must belong to one field.
// R::Nenhum does not: PROXY_SENHA and TOKEN, among others, share it. A role without a field is a
// mistake in the table and throws instead of returning an index that would hit another setting.
size_t indiceConfig(PapelConfig papel) {
    const auto& c = camposConfig();
    for (size_t i = 0; i < c.size(); ++i)
        if (c[i].papel == papel)
            return i;
    throw Erro(QStringLiteral("Configuração sem campo para o papel %1").arg(static_cast<int>(papel)));
}

// "N" turns on the certificate and NFC-e pages, "S" and "M" share the SAT page under different
// captions, and another text leaves the pages off with the caption "SAT". The mfe flag stays false
// here even for "M"; escolherTipoAplicativo sets it when the type is chosen.
PaginasFiscais paginasFiscais(const QString& tipo) {
    PaginasFiscais p;
    p.certificado = p.nfce = p.ufERetorno = tipo == QLatin1String("N");
    p.sat = tipo == QLatin1String("S") || tipo == QLatin1String("M");
    p.legendaSat = tipo == QLatin1String("M") ? QStringLiteral("MFE") : QStringLiteral("SAT");
    p.mfe = false;
    return p;
}

// Changes the settings in c as well as returning the pages to show. The stored environment comes
// in as a parameter because the one in c is overwritten at the end.
EscolhaTipo escolherTipoAplicativo(ConfigSistema& c, const QString& tipo, const QString& ambienteGravado) {
    EscolhaTipo r;
    r.paginas = paginasFiscais(tipo);
    c[R::TipoAplicativo] = tipo;
    if (tipo == QLatin1String("S") || tipo == QLatin1String("M")) {
        const bool sat = tipo == QLatin1String("S");
        // SAT is tied to São Paulo and MFE to Ceará, so the state is forced and the result marked
        // travado. For SAT this also meets the check in verificarConfig that refuses a state other
        // than SP.
        c[R::Uf] = sat ? QStringLiteral("SP") : QStringLiteral("CE");
        r.paginas.mfe = !sat;
        r.travado = true;
        // The signature is replaced only when the stored environment is "1"; otherwise the one
        // already in c is kept.
        if (ambienteGravado == QLatin1String("1"))
            c[R::CodigoVinculacao] = sat ? TesteSat : TesteMfe;
    }
    // Runs for every type, "N" included: choosing a type puts the environment back to "0"
    // (Produção), and whoever wants Homologação selects it again afterwards.
    c[R::Ambiente] = QStringLiteral("0");
    return r;
}

// Moves stored ordinals to libraries this build has, so that they match an entry of the choices
// offered by camposConfig. Each number is the length of the matching name array.
void lerBibliotecasDisponiveis(ConfigSistema& c) {
    c[R::TipoCriptografia] = ordinalProximo<fiscal::TSSLLib>(c[R::TipoCriptografia], 6);
    c[R::CryptLib] = ordinalProximo<fiscal::TSSLCryptLib>(c[R::CryptLib], 4);
    c[R::HttpLib] = ordinalProximo<fiscal::TSSLHttpLib>(c[R::HttpLib], 5);
    c[R::XmlSign] = ordinalProximo<fiscal::TSSLXmlSignLib>(c[R::XmlSign], 5);
}

// Overwrites the three individual library choices with those the preset implies; the preset itself
// is not changed. Text that is not a number, or an ordinal beyond libCustom, leaves all of them as
// they were.
void aplicarPresetCriptografia(ConfigSistema& c) {
    bool ok = false;
    const int preset = c[R::TipoCriptografia].toInt(&ok);
    if (!ok || preset < 0 || preset > static_cast<int>(fiscal::TSSLLib::libCustom))
        return;
    // A throwaway settings tree does the mapping: SetSSLLib takes the preset and the getters give
    // the libraries it selected. That keeps the preset rules in the fiscal library instead of
    // repeating them here.
    fiscal::TConfiguracoes cfg;
    cfg.Geral().SetSSLLib(static_cast<fiscal::TSSLLib>(preset));
    c[R::CryptLib] = QString::number(static_cast<int>(cfg.Geral().SSLCryptLib()));
    c[R::HttpLib] = QString::number(static_cast<int>(cfg.Geral().SSLHttpLib()));
    c[R::XmlSign] = QString::number(static_cast<int>(cfg.Geral().SSLXmlSignLib()));
}

// The file, password and crypto library have to be set before CarregarCertificado, which works
// from them. The result holds its own copies, as the data read belongs to the local ssl object and
// ends with it.
CertificadoLido lerCertificadoA1(const QString& arquivo, const QString& senha) {
    fiscal::TDFeSSL ssl;
    ssl.SetSSLCryptLib(fiscal::TSSLCryptLib::cryOpenSSL);
    // gravar keeps paths inside the program folder relative to it, so the path is resolved against
    // that folder before the file is opened.
    ssl.SetArquivoPFX(caminhoNoPrograma(arquivo, pastaPrograma()));
    ssl.SetSenha(senha.toUtf8());
    ssl.CarregarCertificado();
    const auto& d = ssl.GetDadosCertificado();
    return {d.CNPJ, d.DataVenc.date()};
}

// Gives the list by value because the ssl object that holds it ends with this call. An empty list
// becomes an exception, so a caller that gets a result has at least one certificate to offer.
fiscal::TListaCertificados certificadosA3() {
    fiscal::TDFeSSL ssl;
    ssl.SetSSLCryptLib(fiscal::TSSLCryptLib::cryOpenSSL);
    ssl.LerCertificadosStore();
    if (ssl.GetListaCertificados().isEmpty())
        throw Erro(QStringLiteral("Nenhum certificado encontrado no token ou cartão conectado."));
    return ssl.GetListaCertificados();
}

// Stops at the first objection, so the order of the checks decides which message the user sees.
// The date and the certificate loader are passed in, which leaves the function free of clock and
// file access of its own; what carregar throws goes through to the caller.
VerificacaoConfig
verificarConfig(const ConfigSistema& c, const QString& ufEmpresa, const QString& cnpjEmpresa,
                const QString& senhaGravada, const QDate& hoje,
                const std::function<CertificadoLido(const QString&, const QString&)>& carregar) {
    using N = VerificacaoConfig::Nivel;
    // foco names the field to go to; it stays Nenhum where no single field is to blame, as when
    // the certificate belongs to another CNPJ.
    auto pare = [](N nivel, const QString& m, PapelConfig foco = R::Nenhum) {
        return VerificacaoConfig{nivel, m, foco};
    };
    const QString tipo = c[R::TipoAplicativo];
    const QString uf = c[R::Uf].trimmed();
    if (tipo.isEmpty())
        return pare(N::Atencao, QStringLiteral("Tipo de aplicativo não configurado!"), R::TipoAplicativo);
    // MFE ends here, so the checks below only meet "N", "S" or an unknown text.
    if (tipo == QLatin1String("M"))
        return pare(N::Atencao, QStringLiteral("Tipo de aplicativo não habilitado!"), R::TipoAplicativo);
    const QString arquivo = c[R::CaminhoCertificado].trimmed();
    if (tipo == QLatin1String("N")) {
        // Either a file (A1) or a serial number (A3) is enough. With only a serial number, the
        // password, CNPJ and expiry checks further down are skipped, since they need the file.
        if (arquivo.isEmpty() && c[R::NumeroSerie].trimmed().isEmpty())
            return pare(N::Informacao, QStringLiteral("Certificado não foi configurado!"),
                        R::CaminhoCertificado);
        if (uf != ufEmpresa.trimmed())
            return pare(N::Informacao, QStringLiteral("UF da SEFAZ difere da UF da Empresa!"), R::Uf);
        const QString justificativa = c[R::Justificativa];
        // Only looked at when the emission form is "1" (SVC), and a blank justification skips both
        // limits. The lower limit counts the text without outer spaces, the upper one counts it as
        // typed, which is also how gravar stores it.
        if (c[R::FormaEmissao] == QLatin1String("1") && !justificativa.trimmed().isEmpty()) {
            if (justificativa.trimmed().size() < 15)
                return pare(N::Atencao, QStringLiteral("Justificativa deve ter mais de 15 caracteres!"),
                            R::Justificativa);
            if (justificativa.size() > 100)
                return pare(N::Atencao, QStringLiteral("Justificativa deve ter no máximo 100 caracteres"),
                            R::Justificativa);
        }
        if (!arquivo.isEmpty()) {
            // An empty password field means the user did not retype it, because ler never fills
            // secrets in; the stored password then opens the file.
            const QString senha = c[R::SenhaCertificado].isEmpty() ? senhaGravada : c[R::SenhaCertificado];
            if (senha.isEmpty())
                return pare(N::Informacao, QStringLiteral("Digite a senha do certificado digital!"),
                            R::SenhaCertificado);
            const CertificadoLido cert = carregar(arquivo, senha);
            if (cert.cnpj.trimmed() != cnpjEmpresa.trimmed())
                return pare(N::Atencao, QStringLiteral("CNPJ do certificado diferente do CNPJ da Empresa!"));
            // The last day still counts: a certificate valid until 10/05 passes on 10/05 and is
            // refused on 11/05.
            if (hoje > cert.validade)
                return pare(N::Atencao, QStringLiteral("Certificado expirou a data de validade em %1!")
                                            .arg(cert.validade.toString(QStringLiteral("dd/MM/yyyy"))));
        }
    }
    // The isEmpty test at the top lets a type made only of spaces through; it is caught here.
    if (tipo.trimmed().isEmpty())
        return pare(N::Atencao, QStringLiteral("Tipo de aplicativo não informado!"), R::TipoAplicativo);
    if (tipo == QLatin1String("S") && uf != QLatin1String("SP"))
        return pare(N::Atencao, QStringLiteral("Tipo de aplicativo não permitido para a UF!"), R::Uf);
    // The state is already known to be SP at this point, so this check really asks whether the
    // company itself is in SP.
    if (tipo == QLatin1String("S") && uf != ufEmpresa.trimmed())
        return pare(N::Informacao, QStringLiteral("UF da Empresa difere da UF da SEFAZ/SP!"), R::Uf);
    // A question rather than a refusal, and therefore last: the user is asked to confirm only when
    // nothing else stands in the way.
    if (c[R::Ambiente] == QLatin1String("1") && tipo == QLatin1String("N"))
        return pare(
            N::Confirmar,
            QStringLiteral("O ambiente selecionado é HOMOLOGAÇÃO usado somente para testes!\r\nOs documentos "
                           "eletrônicos não tem validade jurídica e não podem acobertar venda de "
                           "mercadorias\r\nConfirma a configuração deste ambiente?"));
    // A default result means that no check objected.
    return {};
}

// The company number selects the rows in the queries below; the user number is needed only when
// gravar creates the SPED_CONFIG row.
ConfiguracoesSistema::ConfiguracoesSistema(Conexao& conexao, int empresa, int usuario)
    : m_conexao(conexao), m_empresa(empresa), m_usuario(usuario) {}

// A company that is not found gives an empty summary, not an error; ler then asks for the defaults
// with an empty state.
ResumoEmpresa ConfiguracoesSistema::empresa() {
    Consulta c(m_conexao, QStringLiteral("SELECT RAZAO, CNPJ, UF FROM EMPRESA WHERE CODIGO = :C"));
    c.bind(QStringLiteral(":C"), m_empresa).executar();
    if (!c.proximo())
        return {};
    return {c.texto(QStringLiteral("RAZAO")), c.texto(QStringLiteral("CNPJ")), c.texto(QStringLiteral("UF"))};
}

// Never writes: without a row for the company it returns the defaults, and the row is created only
// by gravar. The parameter hides the pastaPrograma() function used by lerCertificadoA1.
ConfigSistema ConfiguracoesSistema::ler(const QString& pastaPrograma) {
    const auto& campos = camposConfig();
    ConfigSistema r;
    // Both lists are sized to camposConfig() up front, so every field has an entry even when its
    // column gives nothing.
    r.valores.resize(campos.size());
    r.gravado.resize(campos.size());
    Consulta c(m_conexao, QStringLiteral("SELECT * FROM VENDAS_PARAMETROS WHERE EMPRESA = :E"));
    c.bind(QStringLiteral(":E"), m_empresa).executar();
    if (c.proximo()) {
        for (size_t i = 0; i < campos.size(); ++i) {
            const QString v = c.texto(QLatin1String(campos[i].coluna));
            // For a secret only the fact that one is stored leaves this method. The value stays
            // empty, which gravar takes as "keep the stored one".
            if (campos[i].segredo)
                r.gravado[i] = !v.isEmpty();
            else
                r.valores[i] = v;
        }
        lerBibliotecasDisponiveis(r);
        return r;
    }
    // Defaults are matched by column name. A field without a default stays empty, and a default
    // for a secret is dropped, so the screen does not show it as a value.
    const Valores padrao = padraoVendasParametros(m_empresa, empresa().uf, pastaPrograma);
    for (size_t i = 0; i < campos.size(); ++i)
        for (const auto& [coluna, v] : padrao)
            if (coluna == QLatin1String(campos[i].coluna) && !campos[i].segredo)
                r.valores[i] = v.toString();
    return r;
}

// The way to get the password that ler withholds, for instance as the senhaGravada argument of
// verificarConfig.
QString ConfiguracoesSistema::senhaCertificado() {
    return lerSegredo(m_conexao, QStringLiteral("VENDAS_PARAMETROS"), QStringLiteral("SENHACERTIFICADO"),
                      m_empresa);
}

// The check on the activation code comes before the transaction, so a refusal leaves the database
// untouched. The values are then prepared in memory, and the writes run together at the end.
void ConfiguracoesSistema::gravar(const ConfigSistema& c, const QString& pastaPrograma,
                                  const std::function<void()>& tambem) {
    const auto& campos = camposConfig();
    // An empty code passes because it means "unchanged". Outer spaces do not count: seven
    // characters and a space are refused. Both loops also stop at the end of c.valores, in case it
    // is shorter than the field table.
    for (size_t i = 0; i < campos.size() && i < c.valores.size(); ++i)
        if (QLatin1String(campos[i].coluna) == QLatin1String("CODIGO_ATIVACAO") && !c.valores[i].isEmpty() &&
            c.valores[i].trimmed().size() < 8)
            throw Erro(
                QStringLiteral("Tamanho do código de ativação não pode ter menos de oito caracteres!"));
    Parametros valores;
    QStringList sets;
    for (size_t i = 0; i < campos.size() && i < c.valores.size(); ++i) {
        const QString coluna = QLatin1String(campos[i].coluna);
        const QString& v = c.valores[i];
        if (campos[i].segredo) {
            // Skipping the field leaves its column out of the UPDATE altogether. It follows that
            // clearing the field on the screen cannot erase a stored secret.
            if (v.isEmpty())
                continue; // nothing typed: the stored secret stays
            valores.push_back({QLatin1Char(':') + coluna, cifrarSegredo(v)});
        } else {
            // A folder or file inside the program folder is kept relative to it, for every terminal.
            const QString guardado = colunaCaminhoDoPrograma(coluna) ? caminhoGuardado(v, pastaPrograma) : v;
            // Empty text is stored as NULL rather than as an empty string.
            valores.push_back(
                {QLatin1Char(':') + coluna, guardado.isEmpty() ? QVariant() : QVariant(guardado)});
        }
        // Must stay in step with valores: each column gets one placeholder with its own name, as
        // in "UF = :UF". A skipped secret reaches neither list.
        sets << coluna + QStringLiteral(" = :") + coluna;
    }
    // Named apart from the column placeholders so that the key of the WHERE clause cannot be
    // confused with a value being set.
    valores.push_back({QStringLiteral(":EMPRESA_CHAVE"), m_empresa});
    // Everything from here to commit() belongs together; an exception on the way leaves before the
    // commit.
    Transacao t(m_conexao);
    criarConfigGlobal(m_conexao);
    // The UPDATE below changes only an existing row, so the company's parameters have to be
    // created before it for a first save to be kept.
    criarParametrosEmpresa(m_conexao, m_empresa, pastaPrograma);
    m_conexao.executar(QStringLiteral("UPDATE VENDAS_PARAMETROS SET %1 WHERE EMPRESA = :EMPRESA_CHAVE")
                           .arg(sets.join(QStringLiteral(", "))),
                       valores);
    // The company's empty EFD profile (the tax files' table, in this library's schema through
    // ortaga_taxfiles_schema).
    Consulta existe(m_conexao, QStringLiteral("SELECT COUNT(*) FROM SPED_CONFIG WHERE FK_EMPRESA = :E"));
    // The row is inserted only when the count is 0, so saving again adds no second profile and the
    // user recorded is the one of the save that created it.
    existe.bind(QStringLiteral(":E"), m_empresa).executar();
    if (existe.proximo() && existe.valor(0).toInt() == 0)
        m_conexao.executar(QStringLiteral("INSERT INTO SPED_CONFIG (FK_EMPRESA, FK_USUARIO) VALUES (:E, :U)"),
                           {{QStringLiteral(":E"), m_empresa}, {QStringLiteral(":U"), m_usuario}});
    // The caller's extra work runs before the commit, so what it writes through the same
    // connection is kept or lost with the settings. An exception thrown by it prevents the commit.
    if (tambem)
        tambem();
    t.commit();
}

// Checks the typed settings first, so that incomplete ones give their own message without a
// connection attempt. There is no return value: a failure can reach the caller only as an
// exception, and coming back normally means the test passed.
void ConfiguracoesSistema::testarAplicativo(const ConfigAplicativoWeb& c) {
    if (const QString m = verificarConfigAplicativo(c); !m.isEmpty())
        throw Erro(m);
    mysql::ClienteMySql web;
    web.conectar(parametrosAplicativo(m_conexao, c));
    web.desconectar();
}

} // namespace ortaga::admin
