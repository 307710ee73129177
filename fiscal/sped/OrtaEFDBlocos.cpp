/*
 * Turns the coded indicators of the EFD registers into the text or number written to the file.
 * Codes that equal the member's position go through posicaoDentro, codes that differ come from
 * small tables or switches, so the order of the enum members is part of the result. Values outside
 * an enum mostly give empty text, but three of the converters raise instead.
 */
#include "OrtaEFDBlocos.h"

#include <array>

namespace ortaga::fiscal::sped::efd {

namespace {

// Code text of a member by table; empty text outside the table.
template <size_t N> QString porTabela(int posicao, const char* const (&codigos)[N]) {
    // N is deduced from the braced list at the call, so the bound follows the table when a code is
    // added.
    return posicao >= 0 && posicao < static_cast<int>(N) ? QString::fromLatin1(codigos[posicao]) : QString();
}

// membros is the number of enum members, so the last valid position is membros - 1; largura is the
// least number of digits, filled with zeros.
QString posicaoDentro(int posicao, int membros, int largura = 1) {
    if (posicao < 0 || posicao >= membros)
        return {};
    // Codes of one or two digits come from a table made once: some are written for every document.
    constexpr int kNaTabela = 100;
    // Built on the first call, which C++ makes safe between threads. Row 0 holds one-digit codes
    // and row 1 two-digit ones: position 6 is "6" in the first and "06" in the second.
    static const auto tabela = [] {
        std::array<std::array<QString, kNaTabela>, 2> t;
        for (int l = 1; l <= 2; ++l)
            for (int p = 0; p < kNaTabela; ++p)
                t[static_cast<size_t>(l - 1)][static_cast<size_t>(p)] =
                    QStringLiteral("%1").arg(p, l, 10, QLatin1Char('0'));
        return t;
    }();
    // Returning a table entry only shares the QString's data, so no new text is formatted.
    if (posicao < kNaTabela && (largura == 1 || largura == 2))
        return tabela[static_cast<size_t>(largura - 1)][static_cast<size_t>(posicao)];
    return QStringLiteral("%1").arg(posicao, largura, 10, QLatin1Char('0'));
}

} // namespace

QString CodVerToStr(TOrtaVersaoLeiauteSPEDFiscal AValue) {
    // The code is the position plus one in three digits: vlVersao100 gives "001" and vlVersao117
    // gives "018". The limit of 20 is the number of members and must grow with the enum.
    const int n = AValue;
    return n >= 0 && n < 20 ? QStringLiteral("%1").arg(n + 1, 3, 10, QLatin1Char('0')) : QString();
}

QString IndPerfilToStr(TOrtaIndPerfil AValue) {
    return porTabela(AValue, {"A", "B", "C", "D", ""});
}

QString IndOperToStr(TOrtaIndOper AValue) {
    return posicaoDentro(AValue, 2);
}

QString IndEmitToStr(TOrtaIndEmit AValue) {
    return posicaoDentro(AValue, 2);
}

QString CodSitToStr(TOrtaCodSit AValue) {
    // sdFiscalCompl is at position 6 and gives "06".
    return posicaoDentro(AValue, 9, 2);
}

QString GrupoTensaoToStr(TOrtaGrupoTensao AValue) {
    // gtNenhum is position 0 and would otherwise come out as "00"; gtA1 gives "01" and gtB4b "14".
    return AValue == gtNenhum ? QString() : posicaoDentro(AValue, 15, 2);
}

QString MovimentoBensToStr(TOrtaMovimentoBens AValue) {
    return porTabela(AValue, {"SI", "IM", "IA", "CI", "MC", "BA", "AT", "PE", "OT"});
}

QString MotivoRessarcimentoToStr(TOrtaMotivoRessarcimento AValue) {
    const int v = AValue;
    // 7 and 8 are not members, so a plain range check up to 9 would let them through.
    if ((v >= 1 && v <= 6) || v == 9)
        return QString::number(v);
    return {};
}

QString IndicadorDeducaoToStr(TOrtaIndicadorDeducao AValue) {
    // The last member is at position 3 but its code is "9", hence a table.
    return porTabela(AValue, {"0", "1", "2", "9"});
}

QString IndicadorProcessoToStr(TOrtaIndicadorProcesso AValue) {
    return porTabela(AValue, {"0", "1", "2", "9"});
}

QString IndicadorObrigacaoToStr(TOrtaIndicadorObrigacao AValue) {
    return posicaoDentro(AValue, 3);
}

int TipoLigacaoToInt(TOrtaTpLigacao AValue) {
    // An unknown value becomes 0, the same result as tlNenhum.
    return AValue >= tlNenhum && AValue <= tlTrifasico ? AValue : 0;
}

QString FinalidadeEmissaoDocEletToStr(TOrtaFinalidadeEmissaoDocumentoEletronico AValue) {
    switch (AValue) {
    case fedcNaoDefinida:
        return {};
    case fedcNormal:
        return QStringLiteral("1");
    case fedcSubstituicao:
        return QStringLiteral("2");
    case fedcNormalComAjuste:
        return QStringLiteral("3");
    }
    // Reached only by a value that is no member, for example a cast integer; fedcNaoDefinida is
    // legitimate and gives empty text.
    throw EOrtaSPEDFiscalException(
        QStringLiteral("TOrtaFinalidadeEmissaoDocumentoEletronico com valor inválido."));
}

int IndicadorDestinatarioAcessanteToInt(TOrtaIndicadorDestinatarioAcessante AValue) {
    switch (AValue) {
    case iedaContribuinteICMS:
        return 1;
    case iedaContribuinteIsentoInscricaoCadastroICMS:
        return 2;
    case iedaNaoContribuinte:
        return 9;
    }
    throw EOrtaSPEDFiscalException(QStringLiteral("TOrtaIndicadorDestinatarioAcessante com valor inválido."));
}

QString IndFormaPagtoToStr(TOrtaIndicadorFormaPagto AValue) {
    return posicaoDentro(AValue, 2);
}

QString FinEmissaoFatEletToStr(TOrtaFinEmissaoFaturaEletronica AValue) {
    // Codes and positions differ: ffcNormal is 1 but gives "0", and ffcSubstituicao is 2 but gives
    // "3".
    switch (AValue) {
    case ffcNaoDefinida:
        return {};
    case ffcNormal:
        return QStringLiteral("0");
    case ffcSubstituicao:
        return QStringLiteral("3");
    case ffcAjuste:
        return QStringLiteral("4");
    }
    throw EOrtaSPEDFiscalException(QStringLiteral("TOrtaFinEmissaoFaturaEletronica com valor inválido"));
}

QString TipoFaturamentoDOCeToStr(TOrtaTipoFaturamentoDocumentoEletronico AValue) {
    return posicaoDentro(AValue, 3);
}

QString IndTipoOperacaoStToStr(TOrtaIndTipoOperacaoST AValue) {
    return posicaoDentro(AValue, 3);
}

const char* IndFrtToStr(TOrtaIndFrt AValue, TPeriodoFrete periodo) {
    // One row per TOrtaIndFrt value, one column per period.
    static constexpr const char* kIndFrt[][3] = {
        {"1", "0", "0"}, {"2", "1", "1"}, {"0", "2", "2"}, {"1", "0", "3"},
        {"2", "1", "4"}, {"9", "9", "9"}, {"", "", ""},
    };
    // Only AValue is checked, so periodo must be one of the three members. tfPorContaTerceiros,
    // row 2, gives "0" for pfAte2011 and "2" for the later periods.
    return AValue >= 0 && AValue <= tfNenhum ? kIndFrt[AValue][periodo] : "";
}

} // namespace ortaga::fiscal::sped::efd
