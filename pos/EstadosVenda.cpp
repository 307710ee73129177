/*
 * Ties the states of a sale and of its NFC-e to their stored letters and decides which moves
 * between them are allowed. A sale's move is checked first by exigirTransicao, then written
 * through guardada, which names the state the row is expected to be in, so a row changed meanwhile
 * by another terminal is refused instead of overwritten. Neither type lets a state move to itself,
 * so manterSituacaoVenda, which keeps the state, goes straight to guardada.
 */
#include "EstadosVenda.h"

#include "TransicaoSituacao.h"

namespace ortaga::pos {

namespace {

struct LetraSituacao {
    SituacaoVenda::Valor valor;
    char letra;
};
// Read in both directions, by daLetra and letra, so a new state needs its row here: without one,
// letra would answer "X", the letter of an open sale.
constexpr LetraSituacao Letras[] = {
    {SituacaoVenda::Valor::Aberta, 'X'},    {SituacaoVenda::Valor::Finalizada, 'F'},
    {SituacaoVenda::Valor::PreVenda, 'G'},  {SituacaoVenda::Valor::Cancelada, 'C'},
    {SituacaoVenda::Valor::Aprovacao, 'A'}, {SituacaoVenda::Valor::Producao, 'P'},
    {SituacaoVenda::Valor::Entrega, 'E'},
};

} // namespace

std::optional<SituacaoVenda> SituacaoVenda::daLetra(const QString& letra) {
    const QString t = letra.trimmed();
    // Exactly one character must be left after trimming, and case counts: " F " is a finished
    // sale, while "f", "FF" and blank text give nullopt.
    if (t.size() != 1)
        return std::nullopt;
    for (const LetraSituacao& l : Letras)
        if (t[0] == QLatin1Char(l.letra))
            return SituacaoVenda(l.valor);
    return std::nullopt;
}

QString SituacaoVenda::letra() const {
    for (const LetraSituacao& l : Letras)
        if (l.valor == m_valor)
            return QString(QLatin1Char(l.letra));
    return QStringLiteral("X");
}

bool SituacaoVenda::podeIrPara(SituacaoVenda destino) const {
    using V = Valor;
    const V d = destino.m_valor;
    // Settled before the switch, so the cases below list only the other moves.
    if (d == V::Cancelada)
        return m_valor != V::Cancelada;
    switch (m_valor) {
    case V::Aberta:
        return d == V::Finalizada || d == V::PreVenda || d == V::Aprovacao || d == V::Producao;
    // Both only reopen: a finished sale becomes a pre-sale in two moves, F to X and then X to G.
    case V::PreVenda:
    case V::Finalizada:
        return d == V::Aberta;
    case V::Aprovacao:
        return d == V::Producao;
    case V::Producao:
        return d == V::Entrega || d == V::Finalizada;
    case V::Entrega:
        return d == V::Finalizada;
    case V::Cancelada:
        break;
    }
    return false;
}

std::optional<SituacaoVenda> situacaoVenda(Conexao& conexao, int venda) {
    Consulta c(conexao, QStringLiteral("SELECT SITUACAO FROM VENDAS_MASTER WHERE CODIGO = :C"));
    c.bind(QStringLiteral(":C"), venda).executar();
    if (!c.proximo())
        return std::nullopt;
    return SituacaoVenda::daLetra(c.texto(QStringLiteral("SITUACAO")));
}

namespace {
void guardada(Conexao& conexao, int venda, SituacaoVenda atual, const MudancaSituacao& mudanca,
              SituacaoVenda nova) {
    executarTransicao(conexao, QStringLiteral("VENDAS_MASTER"), venda, atual.letra(), nova.letra(), mudanca,
                      QStringLiteral("A venda %1 não está mais na situação %2: outro terminal a alterou.")
                          .arg(venda)
                          .arg(atual.letra()));
}
} // namespace

void manterSituacaoVenda(Conexao& conexao, int venda, SituacaoVenda situacao,
                         const MudancaSituacao& mudanca) {
    guardada(conexao, venda, situacao, mudanca, situacao);
}

void mudarSituacaoVenda(Conexao& conexao, int venda, SituacaoVenda atual, SituacaoVenda nova,
                        const MudancaSituacao& mudanca) {
    exigirTransicao(atual, nova,
                    QStringLiteral("A venda %1 não pode passar da situação %2 para %3.")
                        .arg(venda)
                        .arg(atual.letra(), nova.letra()));
    guardada(conexao, venda, atual, mudanca, nova);
}

void mudarSituacaoVenda(Conexao& conexao, int venda, SituacaoVenda nova, const MudancaSituacao& mudanca) {
    // The state read here is also the one the UPDATE expects, so a change made between the two is
    // still caught.
    const std::optional<SituacaoVenda> atual = situacaoVenda(conexao, venda);
    if (!atual)
        throw TransicaoRecusada(TransicaoRecusada::Motivo::Concorrente,
                                QStringLiteral("A venda %1 não foi encontrada.").arg(venda));
    mudarSituacaoVenda(conexao, venda, *atual, nova, mudanca);
}

std::optional<EstadoNFCe> EstadoNFCe::daLetra(const QString& letra) {
    // Compares with letra(), which alone holds the letters; a state left out of this list could be
    // written but not read back.
    for (EstadoNFCe e : {Gravado, Transmitido, Contingencia, Duplicidade, Cancelado, Denegado, Inutilizado})
        if (e.letra() == letra.trimmed())
            return e;
    return std::nullopt;
}

// "X" is a denied receipt here but an open sale in SituacaoVenda, so a stored letter must be read
// with its own type.
QString EstadoNFCe::letra() const {
    switch (m_valor) {
    case Gravado:
        return QStringLiteral("G");
    case Transmitido:
        return QStringLiteral("T");
    case Contingencia:
        return QStringLiteral("O");
    case Duplicidade:
        return QStringLiteral("D");
    case Cancelado:
        return QStringLiteral("C");
    case Denegado:
        return QStringLiteral("X");
    case Inutilizado:
        break;
    }
    return QStringLiteral("I");
}

bool EstadoNFCe::podeIrPara(EstadoNFCe destino) const {
    switch (m_valor) {
    case Gravado:
        return destino != Gravado;
    // An off-line receipt's number is not voided directly, but can be in two moves: O to D, then D
    // to I.
    case Contingencia:
        return destino == Transmitido || destino == Cancelado || destino == Denegado ||
               destino == Duplicidade;
    case Duplicidade:
        return destino == Transmitido || destino == Inutilizado;
    case Transmitido:
        return destino == Cancelado;
    case Cancelado:
    case Denegado:
    case Inutilizado:
        break;
    }
    return false;
}

} // namespace ortaga::pos
