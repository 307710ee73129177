#pragma once

// Data modules created at start after TDados, in this order. Each is filled by the subsystem that owns it;
// until then it is an empty class here so that the start keeps its order.
namespace ortaga::modulos {

class TDadosSped {}; // tax files
class TDadosWeb {};  // web sales-app exchange
class TDMRotinas {}; // company lookup and connectivity check
class TdtmCBR {};    // bank slips
class TdmNFe {};     // NF-e/NFC-e
class TDMSat {};     // SAT
class TDmMDFe {};    // MDF-e
class TdmCTe {};     // CT-e
class TdmPDV {};     // sale screen

} // namespace ortaga::modulos
