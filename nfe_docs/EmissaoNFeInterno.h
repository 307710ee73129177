/*
 * Gathers a company's data from two tables into one plain value and offers conversions that either
 * fall back to a default or raise Erro. lerEmitente makes the value anew on each call, so a change
 * in the settings is seen at the next read.
 */
#pragma once

// What the NF-e document and its send share: the company row and settings the document reads, and small
// conversions.

#include "Conexao.h"
#include "Currency.h"
#include "EmissaoNFe.h"
#include "Erro.h"

#include <QString>

#include <initializer_list>
#include <utility>

namespace ortaga::nfe::emissao {

inline const QString kSuporte = QStringLiteral("Entre em contato com o suporte técnico");

inline bool em(int s, std::initializer_list<int> lista) {
    for (int x : lista)
        if (s == x)
            return true;
    return false;
}

// The number is taken as the enum's underlying value. Negatives become 0, so -1 gives the value 0,
// but there is no upper limit: the caller has to pass a number the enum has.
template <typename E> E posicao(int valor) {
    return static_cast<E>(valor < 0 ? 0 : valor);
}

// The company row and the fiscal settings the document reads.
struct Emitente {
    int codigo = 0;
    QString cnpj, ie, razao, fantasia, im, cnae, endereco, numero, complemento, bairro, cidade, uf, cep, fone;
    QString obsFisco;
    int idCidade = 0, idUf = 0, crt = 0;
    bool informarGtin = false, ativarReforma = false, enviarEmail = false;
    QString exibeEstoqueFiscal;
    Currency aliquotaSimples;
    // VENDAS_PARAMETROS
    bool temParametros = false;
    // These stay 0 when the company has no parameters row, and 0 is also a valid form of emission,
    // so temParametros has to be tested before they are relied on.
    int ambiente = 0, formaEmissao = 0, transportadorPadrao = 0;
    QString ufServicos;
};

// A missing company raises Erro, while missing parameters are no error here and show in
// temParametros; Transmitir stops on that itself.
inline Emitente lerEmitente(const Conexao& conexao, int empresa) {
    Consulta c(
        conexao,
        QStringLiteral("SELECT CODIGO, CNPJ, IE, RAZAO, FANTASIA, IM, CNAE, ENDERECO, NUMERO, COMPLEMENTO, "
                       "BAIRRO, CIDADE, UF, CEP, FONE, OBSFISCO, ID_CIDADE, ID_UF, CRT, INFORMAR_GTIN, "
                       "ATIVAR_REFORMA, ENVIAR_EMAIL_NFE, EXIBE_ESTOQUE_FISCAL, ALIQUOTA_SIMPLES FROM "
                       "EMPRESA WHERE CODIGO = :E"));
    c.bind(QStringLiteral(":E"), empresa).executar();
    Emitente e;
    if (!c.proximo())
        throw Erro(QStringLiteral("Empresa não encontrada."));
    const auto t = [&](const char* col) { return c.texto(QLatin1String(col)).trimmed(); };
    e.codigo = empresa;
    e.cnpj = t("CNPJ");
    e.ie = t("IE");
    e.razao = t("RAZAO");
    e.fantasia = t("FANTASIA");
    e.im = t("IM");
    e.cnae = t("CNAE");
    e.endereco = t("ENDERECO");
    e.numero = t("NUMERO");
    e.complemento = t("COMPLEMENTO");
    e.bairro = t("BAIRRO");
    e.cidade = t("CIDADE");
    e.uf = t("UF");
    e.cep = t("CEP");
    e.fone = t("FONE");
    // Taken without trimming, unlike the other texts, so its spaces and line breaks stay as
    // stored.
    e.obsFisco = c.texto(QStringLiteral("OBSFISCO"));
    e.idCidade = int(c.inteiro(QStringLiteral("ID_CIDADE")));
    e.idUf = int(c.inteiro(QStringLiteral("ID_UF")));
    e.crt = int(c.inteiro(QStringLiteral("CRT")));
    // A flag is on for exactly "S" after trimming; an empty text or "s" leaves it off.
    e.informarGtin = t("INFORMAR_GTIN") == QLatin1String("S");
    e.ativarReforma = t("ATIVAR_REFORMA") == QLatin1String("S");
    e.enviarEmail = t("ENVIAR_EMAIL_NFE") == QLatin1String("S");
    e.exibeEstoqueFiscal = t("EXIBE_ESTOQUE_FISCAL");
    e.aliquotaSimples = c.moeda(QStringLiteral("ALIQUOTA_SIMPLES"));
    Consulta p(conexao, QStringLiteral("SELECT AMBIENTE, FORMAEMISSAO, TRANSPORTADOR_PADRAO, UF FROM "
                                       "VENDAS_PARAMETROS WHERE EMPRESA = :E"));
    p.bind(QStringLiteral(":E"), empresa).executar();
    if (p.proximo()) {
        e.temParametros = true;
        e.ambiente = int(p.inteiro(QStringLiteral("AMBIENTE")));
        e.formaEmissao = int(p.inteiro(QStringLiteral("FORMAEMISSAO")));
        e.transportadorPadrao = int(p.inteiro(QStringLiteral("TRANSPORTADOR_PADRAO")));
        e.ufServicos = p.texto(QStringLiteral("UF")).trimmed();
    }
    return e;
}

// States whose SVC is the one of Rio Grande do Sul.
inline bool contingenciaRS(int cUF) {
    return em(cUF, {13, 21, 26, 29, 41, 50, 51, 52});
}

// Punctuation is dropped before the conversion: "1.234-5" gives 12345. A text with letters, an
// empty one or a number too large for int raises Erro with the text as it came in.
inline int inteiroDigitos(const QString& texto) {
    bool ok = false;
    const int v = somenteDigitos(texto).toInt(&ok);
    if (!ok)
        throw Erro(QStringLiteral("Número inválido: %1").arg(texto));
    return v;
}

// The PIS/COFINS codes "01" ... "09", "49", "99" as the model's values; anything else the first one.
template <typename E>
E cstPisCofins(const QString& cst, std::initializer_list<std::pair<const char*, E>> tabela) {
    for (const auto& [codigo, valor] : tabela)
        if (cst.trimmed() == QLatin1String(codigo))
            return valor;
    // The first entry is the default, so the order of the table matters and it must not be empty.
    return tabela.begin()->second;
}

inline Currency arred2(Currency v) {
    return v.rounded(2);
}

} // namespace ortaga::nfe::emissao
