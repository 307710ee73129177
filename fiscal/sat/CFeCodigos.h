#pragma once

// Codes that the CF-e XML carries for the enumerations of its model. Each table is written once as data;
// the written code, the lenient reading of the CF-e reader and the strict reading all come from it.

#include "OrtaException.h"
#include "xml/OrtaDFeConversao.h"

#include <QString>
#include <array>
#include <optional>
#include <string_view>

namespace ortaga::fiscal::sat {

// One row: the value, the code written for it and the code read as it. A row that is never read leaves
// `lido` off (values whose written code belongs to another value).
template <typename E> struct TCodigo {
    E valor;
    std::string_view escrito;
    std::string_view leitura;
    bool lido = true;
};

template <typename E> constexpr TCodigo<E> codigo(E valor, std::string_view c) {
    return {valor, c, c, true};
}
template <typename E> constexpr TCodigo<E> codigo(E valor, std::string_view escrito, std::string_view lido) {
    return {valor, escrito, lido, true};
}
template <typename E> constexpr TCodigo<E> soEscrito(E valor, std::string_view escrito) {
    return {valor, escrito, {}, false};
}

template <typename E, std::size_t N> class TTabelaCodigos {
public:
    constexpr TTabelaCodigos(std::string_view nome, std::array<TCodigo<E>, N> linhas)
        : m_nome(nome), m_linhas(linhas) {}

    // Code of the value (the last row naming it); empty for a value without code.
    QString Codigo(E valor) const {
        std::string_view r;
        for (const auto& l : m_linhas)
            if (l.valor == valor)
                r = l.escrito;
        return QString::fromLatin1(r.data(), qsizetype(r.size()));
    }

    // The value of the last row whose read code equals the text, ignoring letter case.
    std::optional<E> Ler(const QString& texto) const {
        std::optional<E> r;
        for (const auto& l : m_linhas)
            if (l.lido && texto.compare(QLatin1String(l.leitura.data(), qsizetype(l.leitura.size())),
                                        Qt::CaseInsensitive) == 0)
                r = l.valor;
        return r;
    }

    // The reader's rule: a code not in the table gives the first value of the table.
    E LerOuPrimeiro(const QString& texto) const { return Ler(texto).value_or(m_linhas.front().valor); }

    // Raises EOrtaDFeException for a code not in the table.
    E LerEstrito(const QString& texto) const {
        if (const auto v = Ler(texto))
            return *v;
        throw EOrtaDFeException(
            QStringLiteral("Código \"%1\" inválido para %2.")
                .arg(texto, QString::fromLatin1(m_nome.data(), qsizetype(m_nome.size()))));
    }

private:
    std::string_view m_nome;
    std::array<TCodigo<E>, N> m_linhas;
};

template <typename E, std::size_t N>
TTabelaCodigos(std::string_view, std::array<TCodigo<E>, N>) -> TTabelaCodigos<E, N>;

namespace codigos {

using A = TOrtaTipoAmbiente;
inline constexpr TTabelaCodigos TipoAmbiente{
    "tipo de ambiente", std::array{codigo(A::taProducao, "1"), codigo(A::taHomologacao, "2")}};

using RT = TRegTrib;
inline constexpr TTabelaCodigos RegTrib{
    "regime tributário", std::array{codigo(RT::RTRegimeNormal, "3"), codigo(RT::RTSimplesNacional, "1"),
                                    codigo(RT::RTRegimeNormal, "3", "0")}};

using RI = TRegTribISSQN;
inline constexpr TTabelaCodigos RegTribISSQN{
    "regime especial de tributação do ISSQN",
    std::array{codigo(RI::RTISSMicroempresaMunicipal, "1"), codigo(RI::RTISSEstimativa, "2"),
               codigo(RI::RTISSSociedadeProfissionais, "3"), codigo(RI::RTISSCooperativa, "4"),
               codigo(RI::RTISSMEI, "5"), codigo(RI::RTISSMEEPP, "6"), codigo(RI::RTISSNenhum, "0")}};

inline constexpr TTabelaCodigos IndRatISSQN{
    "rateio do desconto do ISSQN",
    std::array{codigo(TindRatISSQN::irSim, "S"), codigo(TindRatISSQN::irNao, "N")}};

inline constexpr TTabelaCodigos IndRegra{
    "regra de cálculo do item",
    std::array{codigo(TindRegra::irArredondamento, "A"), codigo(TindRegra::irTruncamento, "T")}};

inline constexpr TTabelaCodigos IndIncentivo{
    "incentivo fiscal do ISSQN",
    std::array{codigo(TindIncentivo::iiSim, "1"), codigo(TindIncentivo::iiNao, "2")}};

using O = TOrigemMercadoria;
inline constexpr TTabelaCodigos Origem{
    "origem da mercadoria",
    std::array{codigo(O::oeNacional, "0"), codigo(O::oeEstrangeiraImportacaoDireta, "1"),
               codigo(O::oeEstrangeiraAdquiridaBrasil, "2"),
               codigo(O::oeNacionalConteudoImportacaoSuperior40, "3"),
               codigo(O::oeNacionalProcessosBasicos, "4"),
               codigo(O::oeNacionalConteudoImportacaoInferiorIgual40, "5"),
               codigo(O::oeEstrangeiraImportacaoDiretaSemSimilar, "6"),
               codigo(O::oeEstrangeiraAdquiridaBrasilSemSimilar, "7"),
               codigo(O::oeNacionalConteudoImportacaoSuperior70, "8"),
               codigo(O::oeReservadoParaUsoFuturo, "9"), codigo(O::oeVazio, "")}};

using SN = TCSOSNIcms;
inline constexpr TTabelaCodigos CSOSN{
    "CSOSN", std::array{codigo(SN::csosnVazio, ""), codigo(SN::csosn101, "101"), codigo(SN::csosn102, "102"),
                        codigo(SN::csosn103, "103"), codigo(SN::csosn201, "201"), codigo(SN::csosn202, "202"),
                        codigo(SN::csosn203, "203"), codigo(SN::csosn300, "300"), codigo(SN::csosn400, "400"),
                        codigo(SN::csosn500, "500"), codigo(SN::csosn900, "900")}};

using C = TCSTIcms;
inline constexpr TTabelaCodigos CSTICMS{"CST do ICMS", std::array{codigo(C::cstVazio, ""),
                                                                  codigo(C::cst00, "00"),
                                                                  codigo(C::cst10, "10"),
                                                                  codigo(C::cst20, "20"),
                                                                  codigo(C::cst30, "30"),
                                                                  codigo(C::cst40, "40"),
                                                                  codigo(C::cst41, "41"),
                                                                  codigo(C::cst45, "45"),
                                                                  codigo(C::cst50, "50"),
                                                                  codigo(C::cst51, "51"),
                                                                  codigo(C::cst60, "60"),
                                                                  codigo(C::cst70, "70"),
                                                                  codigo(C::cst80, "80"),
                                                                  codigo(C::cst81, "81"),
                                                                  codigo(C::cst90, "90"),
                                                                  codigo(C::cstICMSOutraUF, "90", "91"),
                                                                  codigo(C::cstICMSSN, "SN"),
                                                                  codigo(C::cstPart10, "10", "10part"),
                                                                  codigo(C::cstPart90, "90", "90part"),
                                                                  codigo(C::cstRep41, "41", "41rep"),
                                                                  codigo(C::cstRep60, "60", "60rep"),
                                                                  codigo(C::cst02, "02"),
                                                                  codigo(C::cst15, "15"),
                                                                  codigo(C::cst53, "53"),
                                                                  codigo(C::cst61, "61"),
                                                                  soEscrito(C::cst01, ""),
                                                                  soEscrito(C::cst12, ""),
                                                                  soEscrito(C::cst13, ""),
                                                                  soEscrito(C::cst14, ""),
                                                                  soEscrito(C::cst21, ""),
                                                                  soEscrito(C::cst72, ""),
                                                                  soEscrito(C::cst73, ""),
                                                                  soEscrito(C::cst74, ""),
                                                                  codigo(C::cstPart20, "20", "20part")}};

// PIS and COFINS share their 33 codes, in enumeration order.
inline constexpr std::array<std::string_view, 33> kCodigosCSTPisCofins = {
    "01", "02", "03", "04", "05", "06", "07", "08", "09", "49", "50", "51", "52", "53", "54", "55", "56",
    "60", "61", "62", "63", "64", "65", "66", "67", "70", "71", "72", "73", "74", "75", "98", "99"};

template <typename E> constexpr std::array<TCodigo<E>, 33> linhasPisCofins() {
    std::array<TCodigo<E>, 33> r{};
    for (std::size_t i = 0; i < r.size(); ++i)
        r[i] = codigo(static_cast<E>(i), kCodigosCSTPisCofins[i]);
    return r;
}

inline constexpr TTabelaCodigos CSTPIS{"CST do PIS", linhasPisCofins<TCSTPis>()};
inline constexpr TTabelaCodigos CSTCOFINS{"CST da COFINS", linhasPisCofins<TCSTCofins>()};

using MP = TCodigoMP;
inline constexpr TTabelaCodigos CodigoMP{
    "meio de pagamento",
    std::array{codigo(MP::mpDinheiro, "01"), codigo(MP::mpCheque, "02"), codigo(MP::mpCartaodeCredito, "03"),
               codigo(MP::mpCartaodeDebito, "04"), codigo(MP::mpCreditoLoja, "05"),
               codigo(MP::mpValeAlimentacao, "10"), codigo(MP::mpValeRefeicao, "11"),
               codigo(MP::mpValePresente, "12"), codigo(MP::mpValeCombustivel, "13"),
               codigo(MP::mpBoletoBancario, "15"), codigo(MP::mpDepositoBancario, "16"),
               codigo(MP::mpPagamentoInstantaneo, "17"), codigo(MP::mpTransfBancario, "18"),
               codigo(MP::mpProgramaFidelidade, "19"), codigo(MP::mpSemPagamento, "90"),
               codigo(MP::mpOutros, "99")}};

} // namespace codigos

} // namespace ortaga::fiscal::sat
