#pragma once

// Codes that the CF-e XML carries for the enumerations of its model. The CF-e shares the rows of the
// common fiscal tables (CodigosDFe.h); only the ICMS situation has a table of its own, because the CF-e
// knows fewer situations than the NF-e. A CF-e table carries the name its messages use and refuses an
// unknown code with EOrtaDFeException.

#include "OrtaException.h"
#include "xml/CodigosDFe.h"
#include "xml/TabelaCodigos.h"

#include <QString>

namespace ortaga::fiscal::sat {

namespace internal {

[[noreturn]] inline void recusaCodigo(const char* tipo, const QString& codigo) {
    throw EOrtaDFeException(
        QStringLiteral("Código \"%1\" inválido para %2.").arg(codigo, QString::fromUtf8(tipo)));
}

// CF-e situations of the ICMS. The situations the CF-e does not know write no code and are never read.
using C = TCSTIcms;
inline constexpr Codigo<TCSTIcms> linhasCSTICMS[] = {
    {C::cstVazio, ""},
    {C::cst00, "00"},
    {C::cst10, "10"},
    {C::cst20, "20"},
    {C::cst30, "30"},
    {C::cst40, "40"},
    {C::cst41, "41"},
    {C::cst45, "45"},
    {C::cst50, "50"},
    {C::cst51, "51"},
    {C::cst60, "60"},
    {C::cst70, "70"},
    {C::cst80, "80"},
    {C::cst81, "81"},
    {C::cst90, "90"},
    {C::cstICMSOutraUF, "90", "", "91"},
    {C::cstICMSSN, "SN"},
    {C::cstPart10, "10", "", "10part"},
    {C::cstPart90, "90", "", "90part"},
    {C::cstRep41, "41", "", "41rep"},
    {C::cstRep60, "60", "", "60rep"},
    {C::cst02, "02"},
    {C::cst15, "15"},
    {C::cst53, "53"},
    {C::cst61, "61"},
    {C::cst01, "", "", soEscrito},
    {C::cst12, "", "", soEscrito},
    {C::cst13, "", "", soEscrito},
    {C::cst14, "", "", soEscrito},
    {C::cst21, "", "", soEscrito},
    {C::cst72, "", "", soEscrito},
    {C::cst73, "", "", soEscrito},
    {C::cst74, "", "", soEscrito},
    {C::cstPart20, "20", "", "20part"},
};

} // namespace internal

namespace codigos {

template <typename E, std::size_t N> constexpr auto tabela(const char* nome, const Codigo<E> (&linhas)[N]) {
    return tabelaCodigos(nome, linhas, &internal::recusaCodigo);
}

inline constexpr auto TipoAmbiente = tabela("tipo de ambiente", linhasTOrtaTipoAmbiente);
inline constexpr auto RegTrib = tabela("regime tributário", linhasTRegTrib);
inline constexpr auto RegTribISSQN = tabela("regime especial de tributação do ISSQN", linhasTRegTribISSQN);
inline constexpr auto IndRatISSQN = tabela("rateio do desconto do ISSQN", linhasTindRatISSQN);
inline constexpr auto IndRegra = tabela("regra de cálculo do item", linhasTindRegra);
inline constexpr auto IndIncentivo = tabela("incentivo fiscal do ISSQN", linhasTindIncentivo);
inline constexpr auto Origem = tabela("origem da mercadoria", linhasTOrigemMercadoria);
inline constexpr auto CSOSN = tabela("CSOSN", linhasTCSOSNIcms);
inline constexpr auto CSTICMS = tabela("CST do ICMS", internal::linhasCSTICMS);
inline constexpr auto CSTPIS = tabela("CST do PIS", linhasTCSTPis);
inline constexpr auto CSTCOFINS = tabela("CST da COFINS", linhasTCSTCofins);
inline constexpr auto CodigoMP = tabela("meio de pagamento", linhasTCodigoMP);

} // namespace codigos

} // namespace ortaga::fiscal::sat
