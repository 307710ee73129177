/*
 * Translates between the finance enums and the short text codes kept in the database, with
 * Portuguese labels for display. Each enum has one constant table whose rows pair an enumerator
 * with its code and label. Both directions scan that same table, so code and enumerator cannot
 * drift apart. The public overloads only pick the table and pass it to the shared templates.
 * Nothing here changes after start-up or touches the database.
 */
#include "CodigosFinanceiros.h"

#include <span>

namespace ortaga::financeiro {

namespace {

template <class E> struct Codigo {
    E valor;
    const char* codigo;
    const char* descricao;
};

// The reference points into the table behind the span, so it stays valid because the tables have
// static storage. A new enumerator needs its row as well: without one, the fallback would silently
// hand out the first row, for example "RD" for a Movimento.
template <class E> const Codigo<E>& linha(std::span<const Codigo<E>> tabela, E valor) {
    for (const auto& l : tabela)
        if (l.valor == valor)
            return l;
    return tabela.front(); // every enumerator has its row
}

// The comparison is exact, with no trimming or case folding: "RD" finds ReceitaManual, while "rd",
// "RD " and an empty string give nullopt. The first match wins, so a code must appear only once in
// its table.
template <class E> std::optional<E> procurar(std::span<const Codigo<E>> tabela, const QString& codigo) {
    for (const auto& l : tabela)
        if (codigo == QLatin1String(l.codigo))
            return l.valor;
    return std::nullopt;
}

const Codigo<Movimento> kMovimentos[] = {
    {Movimento::ReceitaManual, "RD", "RECEITA AVULSA"},
    {Movimento::DespesaManual, "DD", "DESPESA AVULSA"},
    {Movimento::TransferenciaSaida, "TS", "TRANSFERÊNCIA - SAÍDA"},
    {Movimento::TransferenciaEntrada, "TE", "TRANSFERÊNCIA - ENTRADA"},
    {Movimento::DepositoVenda, "DP", "DEPÓSITO DE VENDA"},
    {Movimento::Recebimento, "RE", "RECEBIMENTO"},
    {Movimento::Pagamento, "PA", "PAGAMENTO"},
    {Movimento::TaxaCartaoCredito, "TC", "TAXA CARTÃO DE CRÉDITO"},
    {Movimento::TaxaCartaoDebito, "TD", "TAXA CARTÃO DE DÉBITO"},
    {Movimento::CartaoCredito, "CC", "VENDA CARTÃO DE CRÉDITO"},
    {Movimento::CartaoDebito, "CD", "VENDA CARTÃO DE DÉBITO"},
    {Movimento::EntradaCompra, "CO", "ENTRADA DE COMPRA"},
    {Movimento::DevolucaoVenda, "DE", "DEVOLUÇÃO DE VENDA"},
    {Movimento::MovimentoCaixa, "VA", "MOVIMENTO DE CAIXA"},
};

// Letters have meaning only within their own table. "C" is a credit card here, the customer's
// ledger in kDestinos, a safe in kTiposConta and a credit in kNaturezas, so the lookup must match
// the column the code came from.
const Codigo<TipoForma> kTiposForma[] = {
    {TipoForma::Dinheiro, "D", "DINHEIRO"},
    {TipoForma::Cheque, "Q", "CHEQUE"},
    {TipoForma::CreditoLoja, "F", "CRÉDITO LOJA"},
    {TipoForma::Deposito, "X", "DEPÓSITO"},
    {TipoForma::CartaoCredito, "C", "CARTÃO DE CRÉDITO"},
    {TipoForma::CartaoDebito, "E", "CARTÃO DE DÉBITO"},
    {TipoForma::Boleto, "B", "BOLETO BANCÁRIO"},
    {TipoForma::Notinha, "N", "NOTINHA"},
    {TipoForma::Outros, "T", "OUTROS"},
    {TipoForma::Pix, "P", "PIX"},
};

struct RotuloResumo {
    const char* tipo;
    const char* rotulo;
};
// Keyed by text rather than by TipoForma, since some of these letters have no enumerator.
const RotuloResumo kResumoCaixa[] = {
    {"D", "DINHEIRO"},          {"Q", "CHEQUE"},           {"F", "CRÉDITO LOJA"},    {"X", "DEPÓSITO"},
    {"C", "CARTÃO DE CRÉDITO"}, {"E", "CARTÃO DE DÉBITO"}, {"B", "BOLETO BANCÁRIO"}, {"R", "VALE REFEIÇÃO"},
    {"O", "VALE COMBUSTIVEL"},  {"P", "VALE PRESENTE"},    {"V", "CONVÊNIO"},        {"T", "OUTROS"},
};

// "X" is the cash destination here but a deposit in kTiposForma, where "D" in turn means cash.
const Codigo<DestinoVenda> kDestinos[] = {
    {DestinoVenda::Caixa, "X", "Caixa"},
    {DestinoVenda::ContasReceber, "R", "Contas à Receber"},
    {DestinoVenda::FichaCliente, "C", "Ficha Cliente"},
    {DestinoVenda::Troca, "T", "Troca"},
    {DestinoVenda::Deposito, "D", "Depósito"},
    {DestinoVenda::Nenhum, "N", "Nenhum"},
};

const Codigo<TipoConta> kTiposConta[] = {
    {TipoConta::Banco, "B", "BANCO"},
    {TipoConta::Caixa, "X", "CAIXA"},
    {TipoConta::SubCaixa, "S", "SUBCAIXA"},
    {TipoConta::Cofre, "C", "COFRE"},
};

// A settled title is "T"; "P" means partly paid, not paid.
const Codigo<SituacaoTitulo> kSituacoes[] = {
    {SituacaoTitulo::Aberto, "A", "ABERTO"},
    {SituacaoTitulo::Parcial, "P", "PARCIAL"},
    {SituacaoTitulo::Quitado, "T", "QUITADO"},
};

const Codigo<NaturezaPlano> kNaturezas[] = {
    {NaturezaPlano::Credito, "C", "CRÉDITO"},
    {NaturezaPlano::Debito, "D", "DÉBITO"},
};

// E is given explicitly because a template argument cannot be deduced through the conversion from
// array to span.
template <class E, size_t N> QString codigoDe(const Codigo<E> (&t)[N], E v) {
    return QLatin1String(linha<E>(t, v).codigo);
}
// Labels carry accents and are decoded as UTF-8; reading them as Latin-1, as is done for the plain
// ASCII codes, would garble "TRANSFERÊNCIA".
template <class E, size_t N> QString descricaoDe(const Codigo<E> (&t)[N], E v) {
    return QString::fromUtf8(linha<E>(t, v).descricao);
}

} // namespace

QString codigo(Movimento m) {
    return codigoDe(kMovimentos, m);
}
QString descricao(Movimento m) {
    return descricaoDe(kMovimentos, m);
}
std::optional<Movimento> movimentoPorCodigo(const QString& c) {
    return procurar<Movimento>(kMovimentos, c);
}

QString codigo(TipoForma t) {
    return codigoDe(kTiposForma, t);
}
QString descricao(TipoForma t) {
    return descricaoDe(kTiposForma, t);
}
std::optional<TipoForma> tipoFormaPorCodigo(const QString& c) {
    return procurar<TipoForma>(kTiposForma, c);
}

// "P" gives "VALE PRESENTE" here, while descricao(TipoForma::Pix) gives "PIX". "N" has no row, so
// it yields an empty string although the register knows it as "NOTINHA".
QString rotuloResumoCaixa(const QString& tipo) {
    for (const RotuloResumo& r : kResumoCaixa)
        if (tipo == QLatin1String(r.tipo))
            return QString::fromUtf8(r.rotulo);
    return {};
}

QString codigo(DestinoVenda d) {
    return codigoDe(kDestinos, d);
}
QString descricao(DestinoVenda d) {
    return descricaoDe(kDestinos, d);
}
std::optional<DestinoVenda> destinoVendaPorCodigo(const QString& c) {
    return procurar<DestinoVenda>(kDestinos, c);
}

QString codigo(TipoConta t) {
    return codigoDe(kTiposConta, t);
}
QString descricao(TipoConta t) {
    return descricaoDe(kTiposConta, t);
}
std::optional<TipoConta> tipoContaPorCodigo(const QString& c) {
    return procurar<TipoConta>(kTiposConta, c);
}

QString codigo(SituacaoTitulo s) {
    return codigoDe(kSituacoes, s);
}
std::optional<SituacaoTitulo> situacaoPorCodigo(const QString& c) {
    return procurar<SituacaoTitulo>(kSituacoes, c);
}

QString codigo(NaturezaPlano n) {
    return codigoDe(kNaturezas, n);
}
QString descricao(NaturezaPlano n) {
    return descricaoDe(kNaturezas, n);
}
std::optional<NaturezaPlano> naturezaPorCodigo(const QString& c) {
    return procurar<NaturezaPlano>(kNaturezas, c);
}

} // namespace ortaga::financeiro
