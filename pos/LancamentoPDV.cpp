/*
 * Runs the checks made before a sale or fiscal screen opens and turns each finding into a message
 * box value, a notice line or a stop flag. Nothing here shows a window or keeps state between
 * calls: each function works from the configuration, the database connection or the dates it is
 * given, and the caller decides what to do with the result. The certificate path has an order:
 * usaCertificado tells whether there is one to load, carregarCertificado reads its expiry and
 * CNPJ, and avaliarCertificado judges those two values without touching the certificate again.
 */
#include "LancamentoPDV.h"

#include "ConfigPadrao.h"
#include "DFeSSL.h"
#include "GravaLog.h"
#include "Schema.h"

namespace ortaga::pos {

namespace {

using Tipo = Mensagens::Tipo;

// Answers only whether the query yields a row. No column is read, so the select list does not
// matter to the callers.
bool temLinha(Conexao& conexao, const QString& sql, const Parametros& p = {}) {
    Consulta c(conexao, sql);
    c.bind(p).executar();
    return c.proximo();
}

// "S" and "M" share the same settings, titles and printer text, so every test for either kind goes
// through here.
bool sat(const QString& tipo) {
    return tipo == QLatin1String("S") || tipo == QLatin1String("M");
}

} // namespace

// Both queries sit in one try block, so a failure in the first skips the second. Notices gathered
// before a failure are kept: with no products and a failing payment query, the list holds the
// information box followed by the error box.
QList<AvisoLancamento> verificarCadastrosBasicos(Conexao& conexao, int empresa) {
    QList<AvisoLancamento> r;
    try {
        // Products are counted for this company alone, while the payment methods below are looked
        // up without a company filter.
        if (!temLinha(conexao, QStringLiteral("SELECT FIRST 1 CODIGO FROM PRODUTO WHERE EMPRESA = :E"),
                      {{QStringLiteral(":E"), empresa}}))
            r << AvisoLancamento{Tipo::Informacao, QStringLiteral("Não existem produtos cadastrados!")};
        if (!temLinha(conexao, QStringLiteral("SELECT FIRST 1 * FROM FORMA_PAGAMENTO")))
            r << AvisoLancamento{Tipo::Informacao,
                                 QStringLiteral("Não existem formas de pagamento cadastradas!")};
    } catch (const std::exception& e) {
        const QString m = mensagemDe(e);
        GravaLog(QStringLiteral("Erro -181: ") + m);
        r << AvisoLancamento{Tipo::Erro, m + QStringLiteral("\r\nEntre em contato com o suporte técnico.")};
    }
    return r;
}

// Builds a table of rules whose conditions are all evaluated up front, then collects the rows that
// fail. A new requirement is one more row, guarded by `nfce` or `sat(tipo)` when it concerns one
// kind only; rows without such a guard apply to every kind.
std::optional<AvisoLancamento> verificarConfiguracaoFiscal(const ConfiguracaoPDV& c) {
    const ParametrosPDV& p = c.parametros;
    const QString tipo = c.tipoAplicativo();
    const bool nfce = tipo == QLatin1String("N");
    // `tipo` defaults to a warning, so a row names it only when the missing setting is mere
    // information.
    struct Regra {
        bool falta;
        const char* texto;
        const char* onde; // the window that sets it
        Tipo tipo = Tipo::Atencao;
    };
    const char* const Certificado = "Fiscal → Configurações, página Certificado";
    const char* const NFCeGeral = "Fiscal → Configurações, página NFCe → Geral";
    const char* const NFCeArquivos = "Fiscal → Configurações, página NFCe → Arquivos";
    const char* const Sefaz = "Fiscal → Configurações, página SEFAZ";
    const char* const Sat = "Fiscal → Configurações, página SAT";
    const char* const Empresa = "Sistema → Empresa";
    const char* const Terminais = "Sistema → Terminais, página Configurações";
    // The row for the missing kind must stay first, because the early return below takes its text
    // by index 0. The order of the others is the order of the lines in the message. An unset
    // `ambiente` is itself missing for NFC-e, whereas the SAT row reads it as 0 and then requires
    // `codigoVinculacao`.
    const Regra regras[] = {
        {tipo.isEmpty(), "Tipo de aplicativo não configurado!", Sefaz},
        {nfce && p.caminhoCertificado.isEmpty() && p.numeroSerieCertificado.isEmpty(),
         "Empresa não possui certificado digital cadastrado!", Certificado},
        {!c.empresa.crt, "Regime tributário da Empresa não configurado!", Empresa},
        {c.empresa.ie.isEmpty(), "Inscrição estadual da Empresa não configurado!", Empresa},
        {nfce && c.empresa.idCidade <= 0, "Código IBGE da cidade da Empresa não configurado!", Empresa},
        {nfce && (c.terminal.serie.trimmed().isEmpty() || c.terminal.serie.trimmed() == QLatin1String("0")),
         "Série (Zero) inválida para NFCe!", Terminais},
        {nfce && c.terminal.numeracaoInicial == 0, "Nº inicial (Zero) inválido para NFCe!", Terminais,
         Tipo::Informacao},
        {nfce && (p.idToken.value_or(QString()).isEmpty() || p.token.value_or(QString()).trimmed().isEmpty()),
         "Token/CSC da Empresa não cadastrado! (Id Token/Id CSC e Token/CSC)", NFCeGeral},
        {nfce && !p.ambiente, "Ambiente da SEFAZ (Produção ou Homologação) não configurado!", Sefaz},
        {nfce && p.pathNFe.isEmpty(), "Pasta arquivos XML não configurada!", NFCeArquivos},
        {nfce && p.pathCancelamento.isEmpty(), "Pasta arquivos cancelamento não configurada!", NFCeArquivos},
        {nfce && p.pathEvento.isEmpty(), "Pasta arquivos evento não configurada!", NFCeArquivos},
        {nfce && p.pathPdf.isEmpty(), "Pasta arquivos PDF não configurada!", NFCeArquivos},
        {sat(tipo) && p.codigoAtivacao.isEmpty(), "Código de ativação SAT não cadastrado!", Sat},
        {sat(tipo) && p.ambiente.value_or(0) == 0 && p.codigoVinculacao.isEmpty(),
         "Assinatura AC SAT não cadastrada!", Sat},
        {sat(tipo) && p.pastaCfeSchema.isEmpty(), "Pasta CFe de XML schemas não cadastrada!", Sat},
        {sat(tipo) && p.pastaCfeVenda.isEmpty(), "Pasta CFe XML venda não cadastrada!", Sat},
        {sat(tipo) && p.pastaCfeCancelamento.isEmpty(), "Pasta CFe de XML cancelamento não cadastrada!", Sat},
        {sat(tipo) && p.pastaCfePdf.isEmpty(), "Pasta CFe de arquivos PDF não cadastrada!", Sat},
    };
    // Without the kind nothing else can be judged: that alone is said.
    if (tipo.isEmpty())
        return AvisoLancamento{Tipo::Atencao, QString::fromUtf8(regras[0].texto)};
    QStringList faltam;
    // Starts at the lowest level and is only ever raised. If just the initial number is 0 the box
    // stays information; if the PDF folder is missing too, the whole box becomes a warning.
    Tipo nivel = Tipo::Informacao;
    for (const Regra& r : regras)
        if (r.falta) {
            // The texts are UTF-8 literals with accents, hence fromUtf8. Passing both strings to
            // one arg call fills the two markers in a single pass, so a "%" sequence inside a text
            // would not be substituted again.
            faltam << QStringLiteral("- %1\r\n   em %2")
                          .arg(QString::fromUtf8(r.texto), QString::fromUtf8(r.onde));
            if (r.tipo == Tipo::Atencao)
                nivel = Tipo::Atencao;
        }
    if (faltam.isEmpty())
        return std::nullopt;
    // The last title serves a kind that is neither NFC-e nor SAT; only the unguarded company rows
    // can be listed under it.
    const QString titulo = nfce        ? QStringLiteral("Para emitir a NFC-e ainda falta:")
                           : sat(tipo) ? QStringLiteral("Para emitir o CF-e ainda falta:")
                                       : QStringLiteral("Para vender ainda falta:");
    return AvisoLancamento{nivel, titulo + QStringLiteral("\r\n") + faltam.join(QStringLiteral("\r\n"))};
}

// One of the two sources is enough. For kind "N" this is the exact opposite of the missing
// certificate rule in verificarConfiguracaoFiscal, so both conditions have to change together.
bool usaCertificado(const ConfiguracaoPDV& c) {
    return c.tipoAplicativo() == QLatin1String("N") &&
           (!c.parametros.caminhoCertificado.isEmpty() || !c.parametros.numeroSerieCertificado.isEmpty());
}

// The file wins when both a path and a serial number are set, and the stored password is read only
// in that case. With neither set the serial branch would run with an empty number, so call
// usaCertificado first.
DadosCertificado carregarCertificado(const Conexao& conexao, const ConfiguracaoPDV& c, int empresa) {
    using namespace ortaga::fiscal;
    TDFeSSL ssl;
    ssl.SetSSLCryptLib(TSSLCryptLib::cryOpenSSL);
    if (!c.parametros.caminhoCertificado.isEmpty()) {
        ssl.SetArquivoPFX(c.parametros.caminhoCertificado);
        ssl.SetSenha(admin::lerSegredo(conexao, QStringLiteral("VENDAS_PARAMETROS"),
                                       QStringLiteral("SENHACERTIFICADO"), empresa)
                         .toUtf8());
    } else {
        ssl.SetNumeroSerie(c.parametros.numeroSerieCertificado);
    }
    // Loading comes after the source is set and before the getters, which read from the loaded
    // certificate. Nothing is caught here, so a failure reaches the caller.
    ssl.CarregarCertificado();
    return {ssl.GetCertDataVenc(), ssl.GetCertCNPJ()};
}

// The current time is a parameter, so the result depends on the arguments alone. An expired
// certificate with `verificarValidade` true gets no notice here and goes on to the CNPJ
// comparison.
ResultadoCertificado avaliarCertificado(const DadosCertificado& d, const QDateTime& agora,
                                        bool verificarValidade, const QString& cnpjEmpresa) {
    ResultadoCertificado r;
    const QString validade = d.validade.date().toString(QStringLiteral("dd/MM/yyyy"));
    if (d.validade.isValid()) {
        // Integer division drops the part day: 30 days and 23 hours left gives 30 and a notice, 31
        // full days gives none, and 23 hours gives 0, also none. An expiry already reached counts
        // as 0.
        const qint64 dias = agora < d.validade ? agora.secsTo(d.validade) / 86400 : 0;
        if (dias >= 1 && dias <= 30)
            r.aviso = QStringLiteral("Certificado digital é válido até ") + validade;
        if (!verificarValidade && d.validade < agora) {
            r.aviso = QStringLiteral("Data de validade do certificado digital já expirou em ") + validade;
            // Returning at once means an expired certificate is reported alone, without the CNPJ
            // box.
            r.parar = true;
            return r;
        }
    }
    // Digits only: the company's CNPJ may be kept with its punctuation.
    const auto raiz = [](const QString& cnpj) {
        QString digitos;
        for (QChar ch : cnpj)
            if (ch.isDigit())
                digitos += ch;
        // The first 8 digits are compared, so another branch of the same company is accepted:
        // "12.345.678/0001-00" and "12345678000200" both give "12345678".
        return digitos.left(8);
    };
    // An expiry notice set above stays in `r.aviso`, so the result can carry both that line and
    // this stopping box.
    if (raiz(d.cnpj) != raiz(cnpjEmpresa)) {
        r.parar = true;
        r.erro = AvisoLancamento{
            Tipo::Atencao, QStringLiteral("O CNPJ do certificado digital é diferente do CNPJ da Empresa!")};
    }
    return r;
}

std::optional<AvisoLancamento> verificarImpressora(const ConfiguracaoPDV& c) {
    if (c.terminal.impressoraConfigurada())
        return std::nullopt;
    const QString tipo = c.tipoAplicativo();
    QString texto = QStringLiteral("Impressora não está configurada!\r\nObrigatoriedade de impressão ");
    if (tipo == QLatin1String("N"))
        texto += QStringLiteral("do DANFE NFCe");
    else if (sat(tipo))
        texto += QStringLiteral("do cupom fiscal SAT");
    return AvisoLancamento{Tipo::Atencao, texto};
}

// Takes the row with the latest end date as the current table. An empty table returns a warning
// with `versao` empty. Database exceptions are not caught here, unlike in
// verificarCadastrosBasicos.
SituacaoIbpt verificarIbpt(Conexao& conexao, const QDate& hoje) {
    SituacaoIbpt r;
    Consulta c(conexao,
               QStringLiteral("SELECT FIRST 1 VIGENCIAINICIO, VIGENCIAFIM, VERSAO FROM IBPT ORDER BY "
                              "VIGENCIAFIM DESC"));
    c.executar();
    if (!c.proximo()) {
        r.aviso =
            AvisoLancamento{Tipo::Atencao, QStringLiteral("Tabela IBPT (Lei Federal 12.741/12) não há dados "
                                                          "cadastrados!\r\nEntre em contato com o suporte "
                                                          "técnico")};
        return r;
    }
    // Set before the date is judged, so the caller gets the version whether or not the table has
    // expired.
    r.versao = c.texto(QStringLiteral("VERSAO"));
    const QDate fim = c.valor(QStringLiteral("VIGENCIAFIM")).toDate();
    // The end date itself still counts as valid: with an end of 31/01 the warning first appears on
    // 01/02. A null end date converts to an invalid QDate and gives no warning.
    if (fim.isValid() && hoje > fim)
        r.aviso =
            AvisoLancamento{Tipo::Atencao, QStringLiteral("Tabela IBPT (Lei Federal 12.741/12) versão ") +
                                               r.versao + QStringLiteral(" expirou a data da vigência em ") +
                                               fim.toString(QStringLiteral("dd/MM/yyyy")) +
                                               QStringLiteral("!\r\nEntre em contato com o suporte técnico")};
    return r;
}

// The number fills the first marker and the word the second, so the two arg calls must keep this
// order. 1 gives "1 dia" and 2 gives "2 dias".
QString textoNFCePendente(qint64 dias) {
    return QStringLiteral(
               "\r\nExistem NFCe pendentes em \r\ncontingência à mais de %1 %2\r\nO prazo máximo para "
               "autorizar é \r\nde até 24 horas após sua emissão")
        .arg(dias)
        .arg(dias < 2 ? QStringLiteral("dia") : QStringLiteral("dias"));
}

// The date is not filtered here: any `emissao` passed on an NFC-e cash register produces the text,
// so the caller chooses which receipts count. Days are calendar days, not 24-hour spans: issued on
// the 10th and checked on the 12th gives 2.
QString avisoNFCePendente(const ConfiguracaoPDV& c, const std::optional<QDate>& emissao, const QDate& hoje) {
    if (!c.terminalCaixa() || c.tipoAplicativo() != QLatin1String("N"))
        return {};
    if (!emissao)
        return {};
    return textoNFCePendente(emissao->daysTo(hoje));
}

std::optional<AvisoLancamento> verificarVendedor(Conexao& conexao) {
    if (existeVendedor(conexao))
        return std::nullopt;
    return AvisoLancamento{
        Tipo::Informacao,
        QStringLiteral("Nenhum vendedor cadastrado!\r\nCadastre um vendedor para iniciar o PDV")};
}

std::optional<AvisoLancamento> avisoHomologacaoFiscal(const ConfiguracaoPDV& c) {
    if (!c.homologacao())
        return std::nullopt;
    return AvisoLancamento{
        Tipo::Atencao,
        QStringLiteral("Este terminal está em AMBIENTE DE HOMOLOGAÇÃO!\r\nOs documentos eletrônicos "
                       "não tem validade jurídica e não podem acobertar venda de mercadorias\r\n"
                       "Entre em contato com o suporte técnico.")};
}

// Same wording and level as the early return of verificarConfiguracaoFiscal, for callers that have
// no configuration to check; the text exists in both places and should be changed in both.
AvisoLancamento tipoAplicativoNaoConfigurado() {
    return {Tipo::Atencao, QStringLiteral("Tipo de aplicativo não configurado!")};
}

} // namespace ortaga::pos
