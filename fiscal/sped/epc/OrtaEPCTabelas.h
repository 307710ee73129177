#pragma once

#include "OrtaEPCBlocos.h"
#include "xml/TabelaCodigos.h"

// Code tables of the fields the block writers code themselves (shared by blocks A, C, D and F).
namespace ortaga::fiscal::sped::epc::tabelas {

using ortaga::fiscal::Codigo;
using ortaga::fiscal::tabelaCodigos;

inline constexpr Codigo<TOrtaIndOper> kIndOperLinhas[] = {{itoContratado, "0"}, {itoPrestado, "1"}};
inline constexpr auto kIndOper = tabelaCodigos("TOrtaIndOper", kIndOperLinhas);

inline constexpr Codigo<TOrtaIndEmit> kIndEmitLinhas[] = {{iedfProprio, "0"}, {iedfTerceiro, "1"}};
inline constexpr auto kIndEmit = tabelaCodigos("TOrtaIndEmit", kIndEmitLinhas);

inline constexpr Codigo<TOrtaLocalExecServico> kLocExeLinhas[] = {{lesExecutPais, "0"},
                                                                  {lesExecutExterior, "1"}};
inline constexpr auto kLocExe = tabelaCodigos("TOrtaLocalExecServico", kLocExeLinhas);

} // namespace ortaga::fiscal::sped::epc::tabelas
