/*
 * Turns stored codes and amounts into display text, and fills or adjusts rows held as QVariantMap
 * keyed by column name. Nothing here runs a query or keeps changing state between calls: keys,
 * dates and defaults come in as arguments, and saving is left to the caller. The row functions
 * edit the map in place, while the transfer mirror leaves its input alone and builds a second row.
 */
#include "RegrasConjuntos.h"

#include "Conexao.h"
#include "ufuncoes.h"

#include <optional>

namespace ortaga::regras {

QString calcularST(const QString& situacaoTributaria, Currency aliquota) {
    if (aliquota <= Currency())
        return situacaoTributaria;
    // Thousands dots are dropped so that only the decimal comma stays: 1234.5 goes from "1.234,50"
    // to "1234,50".
    return situacaoTributaria + aliquota.toBrazilian(2).remove(QLatin1Char('.'));
}

QString situacaoConta(const QString& s) {
    if (s == QLatin1String("A"))
        return QStringLiteral("ABERTO");
    if (s == QLatin1String("F"))
        return QStringLiteral("FECHADO");
    return QString();
}

QString situacaoOrcamento(const QString& s) {
    if (s == QLatin1String("C"))
        return QStringLiteral("CANCELADO");
    // Only "C" is special to a quote; the other codes follow the account rule, so an unknown one
    // still ends up empty.
    return situacaoConta(s);
}

QString situacaoMesa(const QString& s) {
    if (s == QLatin1String("L"))
        return QStringLiteral("LIVRE");
    if (s == QLatin1String("O"))
        return QStringLiteral("OCUPADA");
    return QString();
}

QString nomeMesa(int codigo) {
    // Three is a minimum width, not a limit: 1234 gives "MESA 1234", uncut.
    return QStringLiteral("MESA %1").arg(codigo, 3, 10, QLatin1Char('0'));
}

QString textoTotal(const QVariant& soma) {
    // SQL's SUM over no rows is null, so an empty set shows as zero.
    if (soma.isNull())
        return QStringLiteral("0,00");
    return paraMoeda(soma).toBrazilian(2);
}

QString cnpjExibicao(const QVariant& cnpj) {
    const QString v = cnpj.toString();
    // The size counts characters, not digits, so a CNPJ that already has its punctuation (18
    // characters) or an 11-digit CPF shows empty.
    return v.size() == 14 ? FormataCPFCNPJ(v) : QString();
}

void antesPostarFormaPagamento(QVariantMap& l) {
    // value() also returns a null variant for a missing key, so absent and null columns both get
    // the default; an explicit 0 stays.
    if (l.value(QStringLiteral("INTERVALO")).isNull())
        l.insert(QStringLiteral("INTERVALO"), 0);
    if (l.value(QStringLiteral("PARCELAS")).isNull())
        l.insert(QStringLiteral("PARCELAS"), 1);
    // Must follow the INTERVALO default, or a row without one would get a null DIAS instead of 0.
    // Any DIAS already in the row is overwritten.
    l.insert(QStringLiteral("DIAS"), l.value(QStringLiteral("INTERVALO")));
}

QString campoEtiqueta(const QString& descricao, const QVariant& campoAtual) {
    // Captions are compared whole and case-sensitively, and read as UTF-8 because of their
    // accents; the column names are plain ASCII.
    static const std::pair<const char*, const char*> mapa[] = {
        {"CÓDIGO", "FK_PRODUTO"},     {"DESCRIÇÃO", "DESCRICAO"}, {"CÓDIGO DE BARRA", "CODBARRA"},
        {"REFERÊNCIA", "REFERENCIA"}, {"PREÇO", "PR_VENDA"},      {"PREÇO ATACADO", "PRECO_ATACADO"},
        {"UNIDADE", "UNIDADE"},       {"GRUPO", "GRUPO"},         {"LOCALIZAÇÃO", "LOCALIZACAO"},
    };
    for (const auto& [d, c] : mapa)
        if (descricao == QString::fromUtf8(d))
            return QString::fromLatin1(c);
    return campoAtual.toString();
}

QString validarCodigoAtivacao(const QVariant& codigo) {
    // Outer spaces do not count: " 1234567 " measures 7 and is refused, as is a null code. The
    // value itself is not trimmed for the caller.
    if (codigo.toString().trimmed().size() < 8)
        return QStringLiteral("Tamanho do código de ativação não pode ter menos de oito caracteres!");
    return QString();
}

// Every key written here replaces what the map held; other keys stay as they were.
void novaPessoa(QVariantMap& l, qint64 codigo, int empresa, const QString& uf, const QVariant& codMun,
                const QString& cidade, const QDate& hoje) {
    l.insert(QStringLiteral("CODIGO"), codigo);
    l.insert(QStringLiteral("ATIVO"), QStringLiteral("S"));
    l.insert(QStringLiteral("CLI"), QStringLiteral("S"));
    l.insert(QStringLiteral("EMPRESA"), empresa);
    for (const char* c : {"FORN", "FAB", "FUN", "ADM", "CCF", "SPC", "TRAN", "FATURA", "CHEQUE"})
        l.insert(QString::fromLatin1(c), QStringLiteral("N"));
    l.insert(QStringLiteral("IE"), QStringLiteral(""));
    l.insert(QStringLiteral("LIMITE"), 0);
    l.insert(QStringLiteral("SALARIO"), 0);
    l.insert(QStringLiteral("ISENTO"), QStringLiteral("2"));
    l.insert(QStringLiteral("UF"), uf);
    l.insert(QStringLiteral("DT_CADASTRO"), hoje);
    l.insert(QStringLiteral("CODMUN"), codMun);
    l.insert(QStringLiteral("MUNICIPIO"), cidade);
}

void antesPostarPessoa(QVariantMap& l) {
    // Only null or zero-length text is replaced; a REFERENCIA of blanks is kept. CODIGO must
    // already be in the row, otherwise the reference stays empty.
    if (l.value(QStringLiteral("REFERENCIA")).isNull() ||
        l.value(QStringLiteral("REFERENCIA")).toString().isEmpty())
        l.insert(QStringLiteral("REFERENCIA"), l.value(QStringLiteral("CODIGO")).toString());
}

void novoTerminal(QVariantMap& l, int empresa) {
    l.insert(QStringLiteral("EMPRESA"), empresa);
    for (const char* c : {"MARGEM_ESQUERDA", "MARGEM_DIREITA", "MARGEM_INFERIOR", "MARGEM_SUPERIOR"})
        l.insert(QString::fromLatin1(c), QStringLiteral("0.7"));
    l.insert(QStringLiteral("LARGURA_BOBINA"), 302);
    l.insert(QStringLiteral("TAMANHO_FONTE"), 8);
    l.insert(QStringLiteral("LINHAS_ENTRE_CUPOM"), QStringLiteral("5"));
    l.insert(QStringLiteral("ESPACO_ENTRE_LINHAS"), QStringLiteral("0"));
}

// Builds the other account's side by swapping accounts and amounts. A posted row with CODIGO 10,
// FKCONTA 1, FK_CONTA1 2 and SAIDA 50 gives FKCONTA 2, FK_PAI 1, DOC "TRF.10", ENTRADA 50, SAIDA 0
// and the plan planoC.
std::optional<QVariantMap> espelhoTransferencia(const QVariantMap& p, qint64 codigo, const QDate& hoje,
                                                const QVariant& planoD, const QVariant& planoC) {
    if (p.value(QStringLiteral("TRANSFERENCIA")).toInt() != 1)
        return std::nullopt;
    QVariantMap m;
    m.insert(QStringLiteral("CODIGO"), codigo);
    m.insert(QStringLiteral("EMISSAO"), hoje);
    m.insert(QStringLiteral("DOC"), QStringLiteral("TRF.") + p.value(QStringLiteral("CODIGO")).toString());
    m.insert(QStringLiteral("FKCONTA"), p.value(QStringLiteral("FK_CONTA1")));
    m.insert(QStringLiteral("FK_PAI"), p.value(QStringLiteral("FKCONTA")));
    m.insert(QStringLiteral("HISTORICO"),
             QStringLiteral("TRANSFERENCIA P/ CAIXA Nº") + p.value(QStringLiteral("FKCONTA")).toString());
    const Currency entrada = paraMoeda(p.value(QStringLiteral("SAIDA")));
    const Currency saida = paraMoeda(p.value(QStringLiteral("ENTRADA")));
    m.insert(QStringLiteral("ENTRADA"), entrada.toString(4));
    m.insert(QStringLiteral("SAIDA"), saida.toString(4));
    m.insert(QStringLiteral("SALDO"), 0);
    // The plan follows the mirror's own amounts, not the posted row's. If both are above zero the
    // later test wins and planoC is used; if neither is, the plan stays 0.
    QVariant plano = 0;
    if (saida > Currency())
        plano = planoD;
    if (entrada > Currency())
        plano = planoC;
    m.insert(QStringLiteral("FKPLANO"), plano);
    m.insert(QStringLiteral("BLOQUEADO"), QStringLiteral("S"));
    m.insert(QStringLiteral("FKVENDA"), p.value(QStringLiteral("FKVENDA")));
    // The mirror carries the transfer mark too, so passing it back to this function would produce
    // yet another mirror.
    m.insert(QStringLiteral("TRANSFERENCIA"), 1);
    return m;
}

} // namespace ortaga::regras
